// Writes a synthetic hues file for trying the viewer: every hue a smooth
// gradient from dark to light around its own tone, named "Sample 0001" on.
//
//   make_sample_hues OUTPUT [GROUPS]   (GROUPS defaults to 376)
#include "hue_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// One 5-bit channel of an HSL colour, hue in turns, saturation and lightness 0-1.
int Channel(double hue, double saturation, double lightness, double offset)
{
    const double k = std::fmod(offset + hue * 12.0, 12.0);
    const double a = saturation * std::min(lightness, 1.0 - lightness);
    const double value = lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    return std::clamp(static_cast<int>(std::lround(value * 31.0)), 0, 31);
}

std::uint16_t SampleColor(int hueIndex, int k)
{
    const double goldenTurn = 0.6180339887498949;
    const double hue = std::fmod(hueIndex * goldenTurn, 1.0) + k * 0.004;
    const double saturation = 0.45 + 0.5 * ((hueIndex / 8) % 5) / 4.0;
    const double lightness = 0.08 + 0.84 * k / 31.0;
    const int red = Channel(hue, saturation, lightness, 0);
    const int green = Channel(hue, saturation, lightness, 8);
    const int blue = Channel(hue, saturation, lightness, 4);
    return static_cast<std::uint16_t>(red << 10 | green << 5 | blue);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT [GROUPS]\n", argv[0]);
        return 2;
    }
    const int groups = argc == 3 ? std::atoi(argv[2]) : 376;
    if (groups < 0 || groups > 100000) {
        std::fprintf(stderr, "GROUPS must be 0 to 100000\n");
        return 2;
    }

    std::vector<THueGroup> table(static_cast<std::size_t>(groups));
    for (int g = 0; g < groups; ++g) {
        THueGroup &group = table[static_cast<std::size_t>(g)];
        std::memset(&group, 0, sizeof group);
        for (int j = 0; j < HuesPerGroup; ++j) {
            THueEntry &entry = group.Entries[j];
            const int index = 8 * g + j;
            for (int k = 0; k < HueColorsPerEntry; ++k)
                entry.Colors[k] = SampleColor(index, k);
            char name[HueNameLength + 1];
            std::snprintf(name, sizeof name, "Sample %04d", index + 1);
            std::memcpy(entry.Name, name, std::strlen(name));
        }
    }

    FILE *out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(table.data(), sizeof(THueGroup), table.size(), out) != table.size()
        || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
