#pragma once

#include "gradient_map.h"

// How GradientMap recolours one line of 8-bit ARGB pixels, from into to
// (which do not overlap). colors are the greys' colours without alpha, to be
// joined to each pixel's own alpha.
using TMapLine = void (*)(const QRgb *from, QRgb *to, int width, const TGreyColors &colors, bool everyPixel);

// Pixel by pixel, as the rule is written.
void MapLinePlain(const QRgb *from, QRgb *to, int width, const TGreyColors &colors, bool everyPixel);

// Eight pixels at a time with AVX2, the pixels past the last eight as
// MapLinePlain does them, and the same result; null where the processor or
// the build lacks AVX2. It exists for speed alone: a table lookup per pixel
// keeps a plain loop to several times the time a copy of the picture takes.
TMapLine VectorMapLine();
