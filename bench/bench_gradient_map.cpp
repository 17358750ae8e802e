// GradientMap beside its floor: a memcpy of the picture's pixels. The
// picture is 2048 by 2048 pixels of 32 bits, greys and colours mixed, and
// recoloured with every pixel read as its grey, the costlier of the two ways.
// A picture this large is cut into at most four bands of lines, since a band
// holds a million pixels at least, each recoloured on a thread of its own:
// on as many cores as there are, up to four. The floor is one memcpy on one
// core.
#include "gradient_map.h"
#include "ratios.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int Side = 2048;

// Pseudo-random pixels: every other one a grey, the rest colours, with
// alpha of every value.
const QImage &Picture()
{
    static const QImage picture = [] {
        QImage image(Side, Side, QImage::Format_ARGB32);
        std::uint32_t state = 12345;
        for (int y = 0; y < Side; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < Side; ++x) {
                state = state * 1664525u + 1013904223u;
                const int grey = state >> 24;
                line[x] = (x + y) % 2 ? qRgba(grey, grey, grey, state >> 8 & 0xFF) : (state | 0xFF000000u);
            }
        }
        return image;
    }();
    return picture;
}

THueEntry Hue()
{
    THueEntry entry{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = static_cast<std::uint16_t>(k * 1057);
    return entry;
}

void BM_GradientMap(benchmark::State &state)
{
    const QImage &picture = Picture();
    const THueEntry hue = Hue();
    for (auto _ : state) {
        QImage mapped = GradientMap(picture, hue, true);
        benchmark::DoNotOptimize(mapped.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_GradientMapFloor(benchmark::State &state)
{
    const QImage &picture = Picture();
    const auto bytes = static_cast<std::size_t>(picture.sizeInBytes());
    std::vector<unsigned char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), picture.constBits(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_GradientMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientMapFloor)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    RegisterRatio("gradient_map", "BM_GradientMap", "BM_GradientMapFloor");
    return true;
}();

} // namespace
