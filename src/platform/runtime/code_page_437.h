#pragma once

#include <array>
#include <optional>

// Code page 437 in its display form, the character set hue names are drawn,
// copied and typed in: 0x01-0x1F and 0x7F are graphic symbols (smiley faces,
// card suits, arrows, the house), 0x80-0xFF accented letters, Greek, box
// drawing and blocks. 0x00 has no visible form and stands for a space.

// The character each byte stands for; every one is in the Basic Multilingual
// Plane, so one UTF-16 unit holds it.
extern const std::array<char16_t, 256> Cp437Chars;

// The character byte stands for.
inline char16_t Cp437Char(unsigned char byte)
{
    return Cp437Chars[byte];
}

// The byte that stands for character, or nothing when no byte does. A space
// is 0x20, although 0x00 shows as one too.
std::optional<unsigned char> Cp437Byte(char32_t character);
