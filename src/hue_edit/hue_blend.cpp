/*
 * Computes a hue's colours by mixing in OKLab and turns them into colour words. RampWords mixes
 * between two colours of one entry and yields words at once, while SpreadOverHue yields RGB values
 * that WordsOf encodes afterwards against an entry.
 */
#include "hue_blend.h"

#include "hue_encode.h"
#include "hue_texts.h"
#include "oklab.h"

#include <cassert>

namespace {

constexpr int LastColor = HueColorsPerEntry - 1;

QRgb Mix(QRgb from, QRgb to, double t)
{
    return OklabToRgb(OklabMix(RgbToOklab(from), RgbToOklab(to), t));
}

} // namespace

THueWords RampWords(const THueEntry &entry, int first, int last)
{
    assert(0 <= first && first < last && last <= LastColor);
    THueWords words;
    std::copy(std::begin(entry.Colors), std::end(entry.Colors), words.begin());
    const QRgb from = ShownRgb(entry.Colors[first]);
    const QRgb to = ShownRgb(entry.Colors[last]);
    for (int k = first + 1; k < last; ++k) {
        // The cast keeps the division from truncating to 0: with first 4 and last 8, colour 5 gets
        // t = 0.25.
        const double t = double(k - first) / (last - first);
        words[k] = ColorWord(Mix(from, to, t), entry.Colors[k]);
    }
    return words;
}

THueColors SpreadOverHue(std::span<const QRgb> palette)
{
    const int n = static_cast<int>(palette.size());
    assert(n >= 2);
    THueColors colors;
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        // p = k * (n - 1) / 31 as a whole part and a remainder, so a whole p
        // is found exactly.
        const int scaled = k * (n - 1);
        const int below = scaled / LastColor;
        const int remainder = scaled % LastColor;
        // For n = 256, k = 1 gives 255 = 8 * 31 + 7, so 7/31 of the way from colour 8 to 9. At k =
        // 31 the remainder is 0, so below + 1 never reads past the palette.
        colors[k] = remainder == 0 ? palette[below] | 0xFF000000u
                                   : Mix(palette[below], palette[below + 1], double(remainder) / LastColor);
    }
    return colors;
}

THueWords WordsOf(const THueColors &colors, const THueEntry &entry)
{
    THueWords words;
    for (int k = 0; k < HueColorsPerEntry; ++k)
        words[k] = ColorWord(colors[k], entry.Colors[k]);
    return words;
}
