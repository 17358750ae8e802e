#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

// Reading the pictures a hue recolours, from any format Qt reads here.

// A picture is refused, before it is decoded, when it would take more than
// this at 4 bytes a pixel, the form it is recoloured in.
constexpr std::int64_t MaxPictureBytes = std::int64_t(256) << 20;
constexpr int PictureBytesPerPixel = 4;

// Qt's own limit on a decoded picture, in MiB, which it applies to the
// format the file decodes to: a picture of 16 bits a channel takes 8 bytes a
// pixel, so twice the limit above lets every picture under it decode.
constexpr int PictureDecodeLimitMiB = 512;

// Whether a picture of size is refused; a size of no pixels is not.
bool PictureTooLarge(QSize size);

// "Picture too large (W × H)".
QString PictureTooLargeText(QSize size);

// Raises Qt's limit (QImageReader::allocationLimit) to PictureDecodeLimitMiB.
// It holds for the whole process, so it is raised where pictures are first
// needed rather than at start.
void RaisePictureDecodeLimit();

// A picture read from a file, or why it could not be.
struct TPictureRead {
    QImage Picture; // null on failure
    QString Error;  // empty on success
};

// Reads the picture in fileName. A picture that PictureTooLarge refuses by
// the size its file gives is refused before any of it is decoded. Errors:
// PictureTooLargeText, or "Cannot read picture NAME: REASON" with the file's
// name and the reader's own reason.
TPictureRead ReadPicture(const QString &fileName);

// The open dialog's filters: one entry with every format Qt can read here,
// then all files.
QStringList PictureNameFilters();
