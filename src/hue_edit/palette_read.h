#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading the palettes a hue's colours are imported from: the text types
// the export writes (a GIMP palette, the copy text), one RRGGBB a line, and
// JASC palettes, and PNG strips decoded elsewhere. Every refusal gives the
// reason that "Cannot import NAME: REASON" (ImportErrorText) shows, but for
// a file of several hues, which shows as "NAME holds N hues: import takes
// one".

// The most bytes a text palette may have.
constexpr std::int64_t MaxPaletteFileBytes = std::int64_t(1) << 20;

// The fewest and the most colours a palette may have.
constexpr int MinPaletteColors = 2;
constexpr int MaxPaletteColors = 256;

// The reasons of a refusal: "not a regular file", "larger than 1 MiB",
// "not a palette", "too few colours", "too many colours" and "line N is not
// a colour" (N counts from 1, the file's first line).
QString NotRegularFileReason();
QString TooLargeReason();
QString NotAPaletteReason();
QString TooFewColorsReason();
QString TooManyColorsReason();
QString LineNotAColorReason(int line);
// The reason of a file that an export of several hues wrote (count of them,
// at least 2): "holds N hues: import takes one".
QString SeveralHuesReason(int count);

// "Cannot import NAME: REASON", NAME the last part of fileName; for the
// reason of several hues, "NAME holds N hues: import takes one".
QString ImportErrorText(const QString &fileName, const QString &reason);

// A palette read, or why it could not be.
struct TPaletteRead {
    std::vector<QRgb> Colors; // opaque; MinPaletteColors to MaxPaletteColors of them
    QString Error;            // the reason; empty when read
};

// The colours of a text palette, its type told by its first line that is
// not blank:
//  - "GIMP Palette" (PaletteHeader): a GIMP palette. Blank lines, comments
//    (#) and the Name: and Columns: lines are left out; every other line is
//    a colour, its red, green and blue in decimal split by white space,
//    with a name after them or not. Colour names that begin with more than
//    one hue's label (HueLabelEnd) are several hues.
//  - "JASC-PAL" (JascHeader): a JASC palette. Then the version line
//    (JascVersion), the count of colours, and that many lines of red, green
//    and blue in decimal; blank lines are left out.
//  - a hue's label: a hue's copy text (ParseHueText), its 32 colours taken;
//    more than one line that begins with a label is several hues.
//  - anything else: one colour a line as six hexadecimal digits, a # before
//    them or not, blank lines left out. A first line that is no colour is
//    not a palette.
// Lines end with a line feed, a carriage return before it or not; white
// space around a line is left out. The text is UTF-8, and may begin with a
// byte order mark.
TPaletteRead ParsePalette(const QByteArray &bytes);

// The reason a PNG strip of size is refused before it is decoded (it must be
// n × 1 with MinPaletteColors <= n <= MaxPaletteColors; 32 pixels wide and
// two rows or more is several hues, one a row), or an empty string.
QString StripSizeReason(QSize size);

// The colours of a decoded PNG strip, from left to right, alpha left out.
TPaletteRead PaletteFromStrip(const QImage &strip);

// A file's bytes, or why they could not be read.
struct TFileRead {
    QByteArray Bytes;
    QString Error; // the reason; empty when read
};

// Reads fileName (in the file system's encoding, as the viewer keeps names)
// whole, when it is a regular file of at most MaxPaletteFileBytes. It is
// opened without blocking, so a FIFO or a device can't stall the viewer, and
// the descriptor, not the name, is checked, so the file can't be swapped in
// between. Reasons: NotRegularFileReason, TooLargeReason (also for a file
// that grows past the limit while it is read), or the system's own reason
// for a failed open or read.
TFileRead ReadPaletteBytes(const std::string &fileName);

// The colours of the text palette in fileName: ReadPaletteBytes, then
// ParsePalette.
TPaletteRead ReadPaletteFile(const std::string &fileName);

// How many bytes of a PNG file PngHeaderSize needs: the signature, then the
// header chunk's length, type, width and height.
constexpr int PngHeadBytes = 24;

// The size a PNG file's header gives, from its first PngHeadBytes bytes: the
// PNG signature, then the header chunk (IHDR, 13 bytes long), which must come
// first. Nothing when head does not begin so, or gives a width or a height
// of 0 or past 2^31 - 1.
std::optional<QSize> PngHeaderSize(QByteArrayView head);

// The first bytes of fileName, at most count of them, opened and checked as
// ReadPaletteBytes does (without blocking, a regular file only).
TFileRead ReadFileHead(const std::string &fileName, int count);

// The colours of the palette file the user imports. A file that begins as
// a PNG file does is a strip: refused by its header's size (StripSizeReason)
// before it is decoded, then decoded as the preview's pictures are
// (ReadPicture), and read by PaletteFromStrip. Any other file is a text
// palette (ReadPaletteFile). A PNG file that does not decode is not a
// palette.
TPaletteRead ReadImportFile(const std::string &fileName);

// The import dialog's filters: one entry with every type the import reads
// (those the export writes), each type's own, then all files.
QStringList ImportNameFilters();
