#pragma once

#include "color.h"

#include <cstdint>

// Turns a hue's 16-bit colour word (5 bits each of red, green and blue in
// bits 10-14, 5-9 and 0-4) into a display colour. Each channel is widened by
// a plain shift, so the brightest channel value is 0xF8; bit 15 is ignored.
constexpr TColor HueColorToColor(std::uint16_t color)
{
    const TColor blue = color & 0x1Fu;
    const TColor green = (color >> 5) & 0x1Fu;
    const TColor red = (color >> 10) & 0x1Fu;
    return (red << 3) | ((green << 3) << 8) | ((blue << 3) << 16);
}
