#pragma once

#include "hue_file.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <array>

// Recolouring a picture through a hue, as a gradient map: the greys of the
// picture, from black to white, run through the hue's 32 colours.

// The 256 greys run through the 32 colours, eight greys to a colour.
constexpr int GreysPerColor = 256 / HueColorsPerEntry;
static_assert(GreysPerColor == 8);

// The colour index (0-31) that grey (0-255) takes.
constexpr int ColorIndexOfGrey(int grey)
{
    return grey / GreysPerColor;
}

// The weights of red, green and blue in a pixel's luma, in 256ths.
constexpr int RedWeight = 77;
constexpr int GreenWeight = 150;
constexpr int BlueWeight = 29;
static_assert(RedWeight + GreenWeight + BlueWeight == 256);

// The grey a pixel is read as when every pixel is recoloured: its luma in
// whole steps, rounded. An equal red, green and blue gives that value back.
constexpr int GreyOf(int red, int green, int blue)
{
    return (RedWeight * red + GreenWeight * green + BlueWeight * blue + 128) >> 8;
}

// The colour (opaque, as ShownRgb gives it) of each of the 256 greys.
using TGreyColors = std::array<QRgb, 256>;
TGreyColors GreyColors(const THueEntry &entry);

// picture recoloured through entry, as Format_ARGB32 (alpha not
// premultiplied). A pixel whose red, green and blue are equal takes the
// colour of its grey; every other pixel stays as it is, unless everyPixel is
// set, when every pixel is first read as its grey (GreyOf). Alpha is kept.
QImage GradientMap(const QImage &picture, const THueEntry &entry, bool everyPixel);

// The same, written into into (Format_ARGB32) with its top left at at:
// picture must lie within into. For pictures put together, recoloured in
// place without a copy.
void GradientMapInto(const QImage &picture, QImage &into, QPoint at, const THueEntry &entry, bool everyPixel);
