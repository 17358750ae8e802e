#pragma once

#include "hue_file.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <span>

// The files a hue can be exported as, each made whole in memory.

enum class THueFormat { Palette, PngStrip, Text, Hex, JascPalette };

struct THueFormatType {
    THueFormat Format;
    const char *Description; // as the save dialog lists it
    const char *Suffix;      // without the dot
};

// Every format, in the order the save dialog lists them.
inline constexpr std::array<THueFormatType, 5> HueFormatTypes{{
    {THueFormat::Palette, "GIMP palette", "gpl"},
    {THueFormat::PngStrip, "PNG strip", "png"},
    {THueFormat::Text, "Text", "txt"},
    {THueFormat::Hex, "Hex colours", "hex"},
    {THueFormat::JascPalette, "JASC palette", "pal"},
}};

// The first lines of the palette formats, which their readers look for.
inline constexpr char PaletteHeader[] = "GIMP Palette";
inline constexpr char JascHeader[] = "JASC-PAL";
inline constexpr char JascVersion[] = "0100";

// The save dialog's filter of a type: "Text (*.txt)".
QString NameFilter(const THueFormatType &type);

// The type whose suffix a file name ends in (".png", letter case aside), or
// nullptr for a name that ends in none of them.
const THueFormatType *FormatTypeOfName(const QString &fileName);

// fileName with "." and suffix added when its last part holds no dot, as a
// name typed without a suffix; any other name as it is.
QString WithSuffix(const QString &fileName, const QString &suffix);

// A palette file in UTF-8: a header with HueLabelAndName as the name and 32
// columns, then one line per colour with its red, green and blue, each
// right-aligned in three characters, and its index as "Colour N".
QByteArray PaletteBytes(int index, const THueEntry &entry);

// The hue as a picture of 32 by 1 opaque pixels, colour N at x = N.
QImage HueStrip(const THueEntry &entry);
// HueStrip as a PNG file.
QByteArray PngStripBytes(const THueEntry &entry);

// What Ctrl+C copies (HueCopyText), in UTF-8 and ending with a line feed.
QByteArray TextBytes(int index, const THueEntry &entry);

// The 32 shown colours, one a line as six upper-case hexadecimal digits
// without a #, each line ending with a line feed.
QByteArray HexBytes(const THueEntry &entry);

// A JASC palette: JascHeader, JascVersion and the colour count (32) on lines
// of their own, then one line per colour with its red, green and blue in
// decimal, split by single spaces; every line ends with a line feed.
QByteArray JascPaletteBytes(const THueEntry &entry);

// The file of the hue in format.
QByteArray HueFileBytes(THueFormat format, int index, const THueEntry &entry);

// A hue of a list exported as one palette: its hue index and its entry.
struct TListedHue {
    int Index;
    const THueEntry *Entry;
};

// The file of hues, one or more, in their order, as one palette in format;
// searched names the palette. hues holds one at least. Every text type ends each line with a line
// feed:
//  - Palette: the header with searched as the name and 32 columns, then
//    32 lines per hue, each colour as PaletteBytes writes it named by the
//    hue's label and "colour K";
//  - PngStrip: a picture of 32 pixels by one row per hue, each row as
//    HueStrip;
//  - Text: each hue's TextBytes, a blank line between;
//  - Hex, JascPalette: every colour in order, as for one hue.
QByteArray HueListFileBytes(THueFormat format, const QString &searched, std::span<const TListedHue> hues);

// picture as a PNG file; an empty array if it could not be encoded, with
// the encoder's reason in error.
QByteArray PngBytes(const QImage &picture, QString &error);
