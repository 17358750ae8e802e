#include "hue_formats.h"

#include "hue_texts.h"

#include <QBuffer>
#include <QImageWriter>

#include <cassert>

namespace {

// A channel right-aligned in three characters.
QByteArray ChannelText(int value)
{
    return QByteArray::number(value).rightJustified(3, ' ');
}

} // namespace

QString NameFilter(const THueFormatType &type)
{
    return QString::fromLatin1(type.Description) + QStringLiteral(" (*.") + QString::fromLatin1(type.Suffix) + u')';
}

const THueFormatType *FormatTypeOfName(const QString &fileName)
{
    for (const THueFormatType &type : HueFormatTypes) {
        if (fileName.endsWith(u'.' + QString::fromLatin1(type.Suffix), Qt::CaseInsensitive))
            return &type;
    }
    return nullptr;
}

QString WithSuffix(const QString &fileName, const QString &suffix)
{
    if (fileName.mid(fileName.lastIndexOf(u'/') + 1).contains(u'.'))
        return fileName;
    return fileName + u'.' + suffix;
}

QByteArray PaletteBytes(int index, const THueEntry &entry)
{
    QByteArray bytes = PaletteHeader + QByteArray("\nName: ") + HueLabelAndName(index, entry).toUtf8() + '\n';
    bytes += "Columns: " + QByteArray::number(HueColorsPerEntry) + "\n#\n";
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QRgb rgb = ShownRgb(entry.Colors[k]);
        bytes += ChannelText(qRed(rgb)) + ' ' + ChannelText(qGreen(rgb)) + ' ' + ChannelText(qBlue(rgb));
        bytes += "\tColour " + QByteArray::number(k) + '\n';
    }
    return bytes;
}

QImage HueStrip(const THueEntry &entry)
{
    QImage strip(HueColorsPerEntry, 1, QImage::Format_RGB32);
    for (int k = 0; k < HueColorsPerEntry; ++k)
        strip.setPixel(k, 0, ShownRgb(entry.Colors[k]));
    return strip;
}

QByteArray PngStripBytes(const THueEntry &entry)
{
    QString error;
    const QByteArray bytes = PngBytes(HueStrip(entry), error);
    // PNG is built into Qt, and 32 pixels always fit in memory.
    assert(!bytes.isEmpty());
    return bytes;
}

QByteArray TextBytes(int index, const THueEntry &entry)
{
    return (HueCopyText(index, entry) + u'\n').toUtf8();
}

QByteArray HexBytes(const THueEntry &entry)
{
    QByteArray bytes;
    for (int k = 0; k < HueColorsPerEntry; ++k)
        bytes += ShownColorText(entry.Colors[k]).sliced(1).toLatin1() + '\n';
    return bytes;
}

QByteArray JascPaletteBytes(const THueEntry &entry)
{
    QByteArray bytes = JascHeader + QByteArray("\n") + JascVersion + '\n';
    bytes += QByteArray::number(HueColorsPerEntry) + '\n';
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QRgb rgb = ShownRgb(entry.Colors[k]);
        bytes += QByteArray::number(qRed(rgb)) + ' ' + QByteArray::number(qGreen(rgb)) + ' '
               + QByteArray::number(qBlue(rgb)) + '\n';
    }
    return bytes;
}

QByteArray HueFileBytes(THueFormat format, int index, const THueEntry &entry)
{
    switch (format) {
    case THueFormat::Palette:
        return PaletteBytes(index, entry);
    case THueFormat::PngStrip:
        return PngStripBytes(entry);
    case THueFormat::Text:
        return TextBytes(index, entry);
    case THueFormat::Hex:
        return HexBytes(entry);
    case THueFormat::JascPalette:
        return JascPaletteBytes(entry);
    }
    return {};
}

QByteArray PngBytes(const QImage &picture, QString &error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        error = writer.errorString();
        return {};
    }
    return bytes;
}
