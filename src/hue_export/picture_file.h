#pragma once

#include "picture_decoder.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

// Reading the pictures a hue recolours, in the formats of picture_formats.h,
// each decoded in a process of its own (picture_decoder.h).

// A picture is refused, before it is decoded, when it would take more than
// this at 4 bytes a pixel, the form it is recoloured in, whatever form its
// format decodes to.
constexpr std::int64_t MaxPictureBytes = std::int64_t(256) << 20;
constexpr int PictureBytesPerPixel = 4;

// Whether a picture of size is refused; a size of no pixels is not.
bool PictureTooLarge(QSize size);

// "Picture too large (W × H)".
QString PictureTooLargeText(QSize size);

// The reasons of "Cannot read picture NAME: REASON" that are the viewer's
// own; otherwise the reason is the system's or the decoder's.
inline const QString PictureNotRegularReason = QStringLiteral("not a regular file");
inline const QString PictureNotAPictureReason = QStringLiteral("not a picture");
inline const QString PictureTooLargeToDecodeReason = QStringLiteral("too large to decode");
inline const QString PictureTookTooLongReason = QStringLiteral("took too long");
// The decoder ended without a whole answer, or sent more or other than one.
inline const QString PictureDecoderFailedReason = QStringLiteral("the decoder failed");

// "Cannot read picture NAME: REASON", with the file's name alone.
QString PictureReadErrorText(const QString &fileName, const QString &reason);

// A picture read from a file, or why it could not be.
struct TPictureRead {
    QImage Picture; // null on failure
    QString Error;  // empty on success
};

// The setup ReadPicture and new readers take: set once, at the start, by a
// program whose own file is not the viewer's (a test).
TPictureReadSetup &PictureReadDefaults();

// Reads the picture in fileName, as Format_ARGB32, waiting for it: for small
// files. The file is refused with PictureNotRegularReason, before any
// decoder starts, when it is not a regular file, and with
// PictureNotAPictureReason when its first bytes are of no format read. A
// picture that PictureTooLarge refuses gives PictureTooLargeText, before any
// of it is decoded when the file gives its size. Other errors are "Cannot
// read picture NAME: REASON".
TPictureRead ReadPicture(const QString &fileName);
TPictureRead ReadPicture(const QString &fileName, const TPictureReadSetup &setup);

// The open dialog's filters: one entry with the formats read, then all files.
QStringList PictureNameFilters();
