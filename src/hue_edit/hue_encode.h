#pragma once

#include "hue_file.h"

#include <QRgb>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// What the user gives, a colour or a name, as the bytes a hue holds.

// An 8-bit channel as the 5-bit field shown nearest to it: the viewer shows
// a field v as v << 3, so channel c becomes min(31, (c + 4) >> 3).
constexpr std::uint16_t ChannelField(int channel)
{
    return static_cast<std::uint16_t>(std::min(31, (channel + 4) >> 3));
}

// The colour word nearest rgb (its alpha ignored), bit 15 kept as it is in
// previous: the viewer does not use that bit, and a change of colour leaves
// it to whatever the file keeps there.
constexpr std::uint16_t ColorWord(QRgb rgb, std::uint16_t previous)
{
    return static_cast<std::uint16_t>((previous & 0x8000u) | ChannelField(qRed(rgb)) << 10
                                      | ChannelField(qGreen(rgb)) << 5 | ChannelField(qBlue(rgb)));
}

// The 32 colour words and the 20 name bytes of a hue.
using THueWords = std::array<std::uint16_t, HueColorsPerEntry>;
using THueName = std::array<char, HueNameLength>;

THueName NameOf(const THueEntry &entry);

// What a change sets in a hue: its colour words and its name bytes. The
// hue's 4 unused bytes are never changed.
struct THueContents {
    THueWords Colors{};
    THueName Name{};
};

THueContents ContentsOf(const THueEntry &entry);

// The name bytes EncodeName made of a text, or why it could not.
struct TNameEncoding {
    THueName Bytes{};
    // The first character that code page 437's display form has no byte for.
    std::optional<char32_t> Refused;
    // More characters than the HueNameLength bytes hold.
    bool TooLong = false;

    bool Ok() const { return !Refused && !TooLong; }
};

// text as the name of entry. Trailing spaces are dropped first, as the name
// is shown without them. A text equal to the name as shown (HueNameText)
// keeps entry's 20 bytes as they are, whatever they hold, so applying a name
// unchanged changes no byte. Any other text becomes one code page 437 byte a
// character (Cp437Byte), zeros after it. A character outside the code page
// is refused (reported in Refused), and so is a text of more than
// HueNameLength characters (TooLong): it is never cut. The name field holds
// at most HueNameLength characters, so only a paste can be too long.
TNameEncoding EncodeName(const QString &text, const THueEntry &entry);

// "The name cannot hold CHARACTER".
QString NameCannotHoldText(char32_t character);
// "The name holds at most 20 characters".
QString NameTooLongText();
