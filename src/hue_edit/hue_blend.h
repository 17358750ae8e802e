#pragma once

#include "hue_encode.h"
#include "hue_file.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <span>

// Colours worked out between other colours, on straight lines in OKLab (the
// colour search's space), so that equal steps look about equally far apart.

// The 32 colours of a hue as RGB values.
using THueColors = std::array<QRgb, HueColorsPerEntry>;

// entry's words with each colour k strictly between first and last (0 <=
// first < last < 32) set to the point t = (k - first) / (last - first) on
// the line from colour first to colour last as shown (ShownRgb), back in
// sRGB, made a word by ColorWord with its own bit 15 kept. The words of
// first, last and those outside them are entry's.
THueWords RampWords(const THueEntry &entry, int first, int last);

// A palette of n colours, 2 <= n <= 256, spread over a hue's 32 along its
// own order: colour k is the point p = k * (n - 1) / 31, between palette
// colours floor(p) and ceil(p), on their line in OKLab; where p is whole,
// the palette colour itself. So 32 colours are taken as they are, and the
// first and last colours are always kept.
THueColors SpreadOverHue(std::span<const QRgb> palette);

// The words of colors, each made by ColorWord with bit 15 kept from entry's
// word at its place.
THueWords WordsOf(const THueColors &colors, const THueEntry &entry);
