#include "picture_file.h"

#include <QFileInfo>
#include <QImageReader>

bool PictureTooLarge(QSize size)
{
    if (size.isEmpty())
        return false;
    const std::int64_t bytes = std::int64_t(size.width()) * size.height() * PictureBytesPerPixel;
    return bytes > MaxPictureBytes;
}

QString PictureTooLargeText(QSize size)
{
    return QStringLiteral("Picture too large (") + QString::number(size.width()) + QStringLiteral(" \u00D7 ")
         + QString::number(size.height()) + u')';
}

void RaisePictureDecodeLimit()
{
    QImageReader::setAllocationLimit(PictureDecodeLimitMiB);
}

TPictureRead ReadPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    // The size from the file's header, when its format gives one: enough to
    // refuse a picture that would not fit before anything is allocated.
    if (const QSize size = reader.size(); PictureTooLarge(size))
        return {{}, PictureTooLargeText(size)};
    QImage picture = reader.read();
    if (picture.isNull())
        return {{}, QStringLiteral("Cannot read picture ") + QFileInfo(fileName).fileName() + QStringLiteral(": ")
                        + reader.errorString()};
    // A format whose header gives no size is held to the same limit once read.
    if (PictureTooLarge(picture.size()))
        return {{}, PictureTooLargeText(picture.size())};
    return {std::move(picture), {}};
}

QStringList PictureNameFilters()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return {QStringLiteral("Pictures (") + patterns.join(u' ') + u')', QStringLiteral("All files (*)")};
}
