#pragma once

#include "canvas.h"
#include "hue_color.h"
#include "hue_file.h"

#include <QRgb>
#include <QString>

#include <cstdint>

// The texts that tell a hue's details, the same wherever they are shown:
// tooltips, the details window, the clipboard and the find.

// The name's 20 bytes as code page 437 text, trailing zero bytes and spaces
// left out: they pad the name and show as blanks.
QString HueNameText(const THueEntry &entry);

// A colour word as 0x and four upper-case hexadecimal digits, bit 15
// included ("0x8000").
QString ColorWordText(std::uint16_t word);

// The colour a word is shown in, as an opaque RGB value: each 5-bit field
// of its low 15 bits shifted left by 3 (0xFFF8F8F8 for 0x7FFF). Inline, as
// pictures of whole tables ask it for every colour they show.
inline QRgb ShownRgb(std::uint16_t word)
{
    return ColorToRgb(HueColorToColor(word));
}

// A colour as # and six upper-case hexadecimal digits ("#204020").
QString RgbText(QRgb rgb);

// The colour a word is shown in, as RgbText gives it ("#F8F8F8" for 0x7FFF).
QString ShownColorText(std::uint16_t word);

// The label of hue index n ("1234 (0x4D2)"), 0 to HueLabelCount - 1.
QString HueLabelString(int n);

// The label of hue index and its name, one space between; the label alone
// for a hue without a name.
QString HueLabelAndName(int index, const THueEntry &entry);

// The hue as the clipboard gets it: its label and name on the first line,
// its 32 shown colours separated by single spaces on the second, no line
// feed at the end. A hue without a name has only its label on the first line.
QString HueCopyText(int index, const THueEntry &entry);
