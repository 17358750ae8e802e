#pragma once

#include "gradient_map.h"

#include <vector>

// How GradientMap recolours one line of 8-bit ARGB pixels, from into to
// (which do not overlap). colors are the greys' colours without alpha, to be
// joined to each pixel's own alpha.
using TMapLine = void (*)(const QRgb *from, QRgb *to, int width, const TGreyColors &colors, bool everyPixel);

// Pixel by pixel, as the rule is written.
void MapLinePlain(const QRgb *from, QRgb *to, int width, const TGreyColors &colors, bool everyPixel);

// A faster way of recolouring a line, several pixels at a time, the pixels
// past the last whole step as MapLinePlain does them, with the same result.
// They exist for speed alone: a table lookup per pixel keeps a plain loop to
// several times the time a copy of the picture takes.
struct TVectorMapLine {
    const char *Name;
    TMapLine MapLine;
};

// Those the processor and the build have, the fastest first; none where
// they have none. Found once, on first use.
const std::vector<TVectorMapLine> &VectorMapLines();

// Sixteen pixels at a time with AVX-512 (F and BW), and eight with AVX2;
// null where the processor or the build lacks it.
TMapLine Avx512MapLine();
TMapLine Avx2MapLine();
