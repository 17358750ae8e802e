/*
 * Tells a picture's format by comparing its first bytes with known signatures, and holds the one
 * table of formats. TPictureJob hands the matched entry's Reader to the decoder, which has
 * detection turned off, so the match made here settles how the file is read. The open dialog's
 * filters come from the same table.
 */
#include "picture_formats.h"

#include <array>
#include <cstring>

namespace {

// Entries are picked by position, 0 to 5 in PictureFormatOf and 6 to 8 in PortableBitmapOf, so
// reordering them means changing those numbers too.
constexpr std::array<TPictureFormat, 9> Formats = {{
    {"PNG", "png", "*.png"},
    {"JPEG", "jpeg", "*.jpg *.jpeg"},
    {"BMP", "bmp", "*.bmp"},
    {"GIF", "gif", "*.gif"},
    {"WebP", "webp", "*.webp"},
    {"TIFF", "tiff", "*.tif *.tiff"},
    {"PBM", "pbm", "*.pbm"},
    {"PGM", "pgm", "*.pgm"},
    {"PPM", "ppm", "*.ppm"},
}};

bool StartsWith(const QByteArray &bytes, const char *signature, qsizetype size)
{
    return bytes.size() >= size && std::memcmp(bytes.constData(), signature, size) == 0;
}

// The portable bitmaps: "P" and a digit, 1 and 4 for PBM, 2 and 5 for PGM,
// 3 and 6 for PPM (in text and in bytes), then white space.
const TPictureFormat *PortableBitmapOf(const QByteArray &bytes)
{
    if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
        return nullptr;
    // strchr also matches the terminating zero, hence the second test.
    if (!std::strchr(" \t\r\n", bytes[2]) || bytes[2] == '\0')
        return nullptr;
    // '5' gives 4 % 3 = 1, so entry 7, PGM.
    return &Formats[6 + (bytes[1] - '1') % 3];
}

} // namespace

std::span<const TPictureFormat> PictureFormats()
{
    return Formats;
}

const TPictureFormat *PictureFormatOf(const QByteArray &bytes)
{
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
        return &Formats[0];
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3))
        return &Formats[1];
    if (StartsWith(bytes, "BM", 2))
        return &Formats[2];
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
        return &Formats[3];
    // Bytes 4 to 7 differ between files and are skipped.
    if (StartsWith(bytes, "RIFF", 4) && bytes.size() >= 12 && std::memcmp(bytes.constData() + 8, "WEBP", 4) == 0)
        return &Formats[4];
    if (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4))
        return &Formats[5];
    return PortableBitmapOf(bytes);
}

QString PictureFormatNames()
{
    QStringList names;
    for (const TPictureFormat &format : Formats)
        names << QString::fromLatin1(format.Name);
    return names.join(QStringLiteral(", "));
}
