#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

// The formats pictures are read in: raster formats only, each known by the
// first bytes of its files, so that a file is read in the format its bytes
// show, whatever its name says. Formats that draw or gather other pictures
// (SVG, icons, animations of several pictures) are not among them: their
// headers do not bound what they decode to, and some read other files.
struct TPictureFormat {
    const char *Name;     // what the open dialog shows
    const char *Reader;   // the format QImageReader is given
    const char *Suffixes; // the name patterns, one space apart
};

// Every format read, in the order the open dialog lists them.
std::span<const TPictureFormat> PictureFormats();

// How many first bytes PictureFormatOf looks at, at most.
constexpr int PictureSignatureBytes = 12;

// The format whose signature firstBytes begin with, or none.
const TPictureFormat *PictureFormatOf(const QByteArray &firstBytes);

// The names of the formats, "PNG, JPEG, ...", for messages and help.
QString PictureFormatNames();
