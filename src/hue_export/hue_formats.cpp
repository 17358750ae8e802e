#include "hue_formats.h"

#include "hue_texts.h"

#include <QBuffer>
#include <QImageWriter>

#include <cassert>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// A channel right-aligned in three characters.
QByteArray ChannelText(int value)
{
    return QByteArray::number(value).rightJustified(3, ' ');
}

// A GIMP palette's lines before its colours, named name.
QByteArray PaletteHead(const QString &name)
{
    QByteArray bytes = PaletteHeader + QByteArray("\nName: ") + name.toUtf8() + '\n';
    return bytes + "Columns: " + QByteArray::number(HueColorsPerEntry) + "\n#\n";
}

// A GIMP palette's line of the colour word is shown in, named name.
QByteArray PaletteLine(std::uint16_t word, const QByteArray &name)
{
    const QRgb rgb = ShownRgb(word);
    return ChannelText(qRed(rgb)) + ' ' + ChannelText(qGreen(rgb)) + ' ' + ChannelText(qBlue(rgb)) + '\t' + name
         + '\n';
}

// Row y of strip becomes the hue's 32 colours, colour N at x = N.
void DrawStripRow(QImage &strip, int y, const THueEntry &entry)
{
    auto *row = reinterpret_cast<QRgb *>(strip.scanLine(y));
    for (int k = 0; k < HueColorsPerEntry; ++k)
        row[k] = ShownRgb(entry.Colors[k]);
}

QByteArray PngOf(const QImage &picture)
{
    QString error;
    const QByteArray bytes = PngBytes(picture, error);
    // PNG is built into Qt, and a strip of hues always fits in memory.
    assert(!bytes.isEmpty());
    return bytes;
}

// A JASC palette of colours.
QByteArray JascBytes(const std::vector<std::uint16_t> &words)
{
    QByteArray bytes = JascHeader + QByteArray("\n") + JascVersion + '\n';
    bytes += QByteArray::number(qsizetype(words.size())) + '\n';
    for (const std::uint16_t word : words) {
        const QRgb rgb = ShownRgb(word);
        bytes += QByteArray::number(qRed(rgb)) + ' ' + QByteArray::number(qGreen(rgb)) + ' '
               + QByteArray::number(qBlue(rgb)) + '\n';
    }
    return bytes;
}

std::vector<std::uint16_t> WordsOf(std::span<const TListedHue> hues)
{
    std::vector<std::uint16_t> words;
    words.reserve(hues.size() * HueColorsPerEntry);
    for (const TListedHue &hue : hues)
        words.insert(words.end(), std::begin(hue.Entry->Colors), std::end(hue.Entry->Colors));
    return words;
}

QByteArray ListPalette(const QString &searched, std::span<const TListedHue> hues)
{
    QByteArray bytes = PaletteHead(searched);
    for (const TListedHue &hue : hues) {
        const QByteArray label = HueLabelString(hue.Index).toUtf8() + " colour ";
        for (int k = 0; k < HueColorsPerEntry; ++k)
            bytes += PaletteLine(hue.Entry->Colors[k], label + QByteArray::number(k));
    }
    return bytes;
}

QImage ListStrip(std::span<const TListedHue> hues)
{
    QImage strip(HueColorsPerEntry, int(hues.size()), QImage::Format_RGB32);
    for (std::size_t y = 0; y < hues.size(); ++y)
        DrawStripRow(strip, int(y), *hues[y].Entry);
    return strip;
}

QByteArray ListText(std::span<const TListedHue> hues)
{
    QByteArray bytes;
    for (const TListedHue &hue : hues) {
        if (!bytes.isEmpty())
            bytes += '\n';
        bytes += TextBytes(hue.Index, *hue.Entry);
    }
    return bytes;
}

QByteArray ListHex(std::span<const TListedHue> hues)
{
    QByteArray bytes;
    for (const TListedHue &hue : hues)
        bytes += HexBytes(*hue.Entry);
    return bytes;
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
    QByteArray bytes = PaletteHead(HueLabelAndName(index, entry));
    for (int k = 0; k < HueColorsPerEntry; ++k)
        bytes += PaletteLine(entry.Colors[k], "Colour " + QByteArray::number(k));
    return bytes;
}

QImage HueStrip(const THueEntry &entry)
{
    QImage strip(HueColorsPerEntry, 1, QImage::Format_RGB32);
    DrawStripRow(strip, 0, entry);
    return strip;
}

QByteArray PngStripBytes(const THueEntry &entry)
{
    return PngOf(HueStrip(entry));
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
    return JascBytes(std::vector<std::uint16_t>(std::begin(entry.Colors), std::end(entry.Colors)));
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

QByteArray HueListFileBytes(THueFormat format, const QString &searched, std::span<const TListedHue> hues)
{
    switch (format) {
    case THueFormat::Palette:
        return ListPalette(searched, hues);
    case THueFormat::PngStrip:
        return PngOf(ListStrip(hues));
    case THueFormat::Text:
        return ListText(hues);
    case THueFormat::Hex:
        return ListHex(hues);
    case THueFormat::JascPalette:
        return JascBytes(WordsOf(hues));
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
