#include "palette_read.h"

#include "hue_formats.h"
#include "hue_text_read.h"
#include "picture_file.h"
#include "text_lines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TPaletteRead Refused(const QString &reason)
{
    return {{}, reason};
}

// colors as a palette, or the reason its count is refused.
TPaletteRead Counted(std::vector<QRgb> colors)
{
    if (colors.size() < std::size_t(MinPaletteColors))
        return Refused(TooFewColorsReason());
    if (colors.size() > std::size_t(MaxPaletteColors))
        return Refused(TooManyColorsReason());
    return {std::move(colors), {}};
}

// A colour as its red, green and blue in decimal, each 0 to 255; nothing
// when words begin otherwise.
std::optional<QRgb> DecimalColor(const std::vector<QStringView> &words)
{
    if (words.size() < 3)
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = DecimalNumber(words[std::size_t(i)]);
        if (!value || *value > 255)
            return std::nullopt;
        channels[i] = *value;
    }
    return qRgb(channels[0], channels[1], channels[2]);
}

// The parts of SeveralHuesReason round its count.
QString SeveralHuesStart()
{
    return QStringLiteral("holds ");
}

QString SeveralHuesEnd()
{
    return QStringLiteral(" hues: import takes one");
}

// The hue label text begins with, followed by its end or a space, as the
// copy text and an export of several hues write it; nothing otherwise.
std::optional<QStringView> LeadingLabel(QStringView text)
{
    const std::optional<qsizetype> end = HueLabelEnd(text);
    if (!end || (text.size() > *end && text[*end] != u' '))
        return std::nullopt;
    return text.first(*end);
}

// The labels that begin texts, each counted once.
class TLabelCount {
public:
    void Add(QStringView text)
    {
        if (const std::optional<QStringView> label = LeadingLabel(text);
            label && std::find(m_labels.begin(), m_labels.end(), *label) == m_labels.end())
            m_labels.push_back(*label);
    }
    int Count() const { return int(m_labels.size()); }

private:
    std::vector<QStringView> m_labels;
};

// A GIMP palette, its header line already read.
TPaletteRead GimpPalette(TTextLines &lines)
{
    std::vector<QRgb> colors;
    TLabelCount hues;
    for (QStringView line; lines.Next(line);) {
        line = Trimmed(line);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u"Name:") || line.startsWith(u"Columns:"))
            continue;
        const std::vector<QStringView> words = Words(line);
        const std::optional<QRgb> color = DecimalColor(words);
        if (!color)
            return Refused(LineNotAColorReason(lines.LineNumber()));
        colors.push_back(*color);
        if (words.size() > 3)
            hues.Add(line.sliced(words[3].data() - line.data()));
    }
    if (hues.Count() > 1)
        return Refused(SeveralHuesReason(hues.Count()));
    return Counted(std::move(colors));
}

// The lines of text that begin with a hue's label, as a copy text's first
// line does.
int LabelLines(QStringView text)
{
    TTextLines lines(text);
    int count = 0;
    for (QStringView line; lines.Next(line);)
        count += LeadingLabel(Trimmed(line)) ? 1 : 0;
    return count;
}

// A JASC palette, its header line already read.
TPaletteRead JascPalette(TTextLines &lines)
{
    QStringView line;
    if (!lines.Next(line) || Trimmed(line) != QLatin1StringView(JascVersion) || !lines.Next(line))
        return Refused(NotAPaletteReason());
    const std::optional<int> count = DecimalNumber(Trimmed(line));
    if (!count)
        return Refused(NotAPaletteReason());
    std::vector<QRgb> colors;
    while (lines.Next(line)) {
        const std::vector<QStringView> words = Words(line);
        if (words.empty())
            continue;
        const std::optional<QRgb> color = DecimalColor(words);
        if (!color || words.size() != 3)
            return Refused(LineNotAColorReason(lines.LineNumber()));
        colors.push_back(*color);
    }
    if (colors.size() != std::size_t(*count))
        return Refused(NotAPaletteReason());
    return Counted(std::move(colors));
}

// One colour a line, its first line already read into first.
TPaletteRead HexLines(TTextLines &lines, QStringView first)
{
    const std::optional<QRgb> firstColor = HexColor(Trimmed(first), false);
    if (!firstColor)
        return Refused(NotAPaletteReason());
    std::vector<QRgb> colors{*firstColor};
    for (QStringView line; lines.Next(line);) {
        line = Trimmed(line);
        if (line.isEmpty())
            continue;
        const std::optional<QRgb> color = HexColor(line, false);
        if (!color)
            return Refused(LineNotAColorReason(lines.LineNumber()));
        colors.push_back(*color);
    }
    return Counted(std::move(colors));
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads at most limit bytes of fileName, when it is a regular file; whole,
// a file of more than limit bytes refused (TooLargeReason), or its first
// bytes. It is opened without blocking, so a FIFO or a device can't stall
// the viewer, and the descriptor, not the name, is checked, so the file
// can't be swapped in between.
TFileRead ReadRegularFile(const std::string &fileName, std::int64_t limit, bool whole)
{
    // A name with a NUL byte would silently name a different, shorter path.
    if (fileName.find('\0') != std::string::npos)
        return {{}, SystemReason(ENOENT)};
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, SystemReason(errno)};
    TFileRead read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        read.Error = SystemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        read.Error = NotRegularFileReason();
    } else if (whole && info.st_size > limit) {
        read.Error = TooLargeReason();
    } else {
        // Whole, one byte more than the limit, so a file that grew is seen to.
        read.Bytes.resize(qsizetype(limit) + (whole ? 1 : 0));
        qsizetype done = 0;
        while (done < read.Bytes.size()) {
            const ssize_t got = ::read(fd, read.Bytes.data() + done, std::size_t(read.Bytes.size() - done));
            if (got > 0)
                done += got;
            else if (got < 0 && errno == EINTR)
                continue;
            else if (got < 0) {
                read.Error = SystemReason(errno);
                break;
            } else {
                break;
            }
        }
        if (read.Error.isEmpty() && whole && done > limit)
            read.Error = TooLargeReason();
        read.Bytes.resize(read.Error.isEmpty() ? done : 0);
    }
    ::close(fd);
    return read;
}

std::uint32_t BigEndian32(QByteArrayView bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

} // namespace

QString NotRegularFileReason()
{
    return QStringLiteral("not a regular file");
}

QString TooLargeReason()
{
    return QStringLiteral("larger than ") + QString::number(MaxPaletteFileBytes >> 20) + QStringLiteral(" MiB");
}

QString NotAPaletteReason()
{
    return QStringLiteral("not a palette");
}

QString TooFewColorsReason()
{
    return QStringLiteral("too few colours");
}

QString TooManyColorsReason()
{
    return QStringLiteral("too many colours");
}

QString LineNotAColorReason(int line)
{
    return QStringLiteral("line ") + QString::number(line) + QStringLiteral(" is not a colour");
}

QString SeveralHuesReason(int count)
{
    return SeveralHuesStart() + QString::number(count) + SeveralHuesEnd();
}

QString ImportErrorText(const QString &fileName, const QString &reason)
{
    const QString name = QFileInfo(fileName).fileName();
    if (reason.startsWith(SeveralHuesStart()) && reason.endsWith(SeveralHuesEnd()))
        return name + u' ' + reason;
    return QStringLiteral("Cannot import ") + name + QStringLiteral(": ") + reason;
}

TPaletteRead ParsePalette(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    TTextLines lines(text);
    QStringView first;
    while (lines.Next(first) && Trimmed(first).isEmpty()) {
    }
    if (Trimmed(first).isEmpty())
        return Refused(NotAPaletteReason());
    const QStringView header = Trimmed(first);
    if (header == QLatin1StringView(PaletteHeader))
        return GimpPalette(lines);
    if (header == QLatin1StringView(JascHeader))
        return JascPalette(lines);
    if (HueLabelEnd(header)) {
        if (const int hues = LabelLines(text); hues > 1)
            return Refused(SeveralHuesReason(hues));
        THueText hue = ParseHueText(text);
        if (!hue.Error.isEmpty())
            return Refused(hue.Error);
        return {std::vector<QRgb>(hue.Colors.begin(), hue.Colors.end()), {}};
    }
    return HexLines(lines, first);
}

QString StripSizeReason(QSize size)
{
    if (size.width() == HueColorsPerEntry && size.height() > 1)
        return SeveralHuesReason(size.height());
    if (size.height() != 1 || size.width() < 1)
        return NotAPaletteReason();
    if (size.width() < MinPaletteColors)
        return TooFewColorsReason();
    if (size.width() > MaxPaletteColors)
        return TooManyColorsReason();
    return {};
}

TPaletteRead PaletteFromStrip(const QImage &strip)
{
    if (const QString reason = StripSizeReason(strip.size()); !reason.isEmpty())
        return Refused(reason);
    std::vector<QRgb> colors;
    for (int x = 0; x < strip.width(); ++x)
        colors.push_back(strip.pixel(x, 0) | 0xFF000000u);
    return {std::move(colors), {}};
}

TFileRead ReadPaletteBytes(const std::string &fileName)
{
    return ReadRegularFile(fileName, MaxPaletteFileBytes, true);
}

TFileRead ReadFileHead(const std::string &fileName, int count)
{
    return ReadRegularFile(fileName, count, false);
}

TPaletteRead ReadPaletteFile(const std::string &fileName)
{
    const TFileRead file = ReadPaletteBytes(fileName);
    if (!file.Error.isEmpty())
        return Refused(file.Error);
    return ParsePalette(file.Bytes);
}

std::optional<QSize> PngHeaderSize(QByteArrayView head)
{
    static constexpr char Signature[] = "\x89PNG\r\n\x1A\n";
    constexpr qsizetype HeaderChunkLength = 13;
    constexpr std::uint32_t Largest = 0x7FFFFFFF;
    if (head.size() < PngHeadBytes || !head.startsWith(QByteArrayView(Signature, 8))
        || BigEndian32(head, 8) != HeaderChunkLength || head.sliced(12, 4) != QByteArrayView("IHDR"))
        return std::nullopt;
    const std::uint32_t width = BigEndian32(head, 16);
    const std::uint32_t height = BigEndian32(head, 20);
    if (width == 0 || height == 0 || width > Largest || height > Largest)
        return std::nullopt;
    return QSize(int(width), int(height));
}

TPaletteRead ReadImportFile(const std::string &fileName)
{
    const TFileRead head = ReadFileHead(fileName, PngHeadBytes);
    if (!head.Error.isEmpty())
        return Refused(head.Error);
    if (!head.Bytes.startsWith("\x89PNG"))
        return ReadPaletteFile(fileName);
    const std::optional<QSize> size = PngHeaderSize(head.Bytes);
    if (!size)
        return Refused(NotAPaletteReason());
    if (const QString reason = StripSizeReason(*size); !reason.isEmpty())
        return Refused(reason);
    const TPictureRead picture = ReadPicture(QFile::decodeName(fileName.c_str()));
    if (picture.Picture.isNull())
        return Refused(NotAPaletteReason());
    return PaletteFromStrip(picture.Picture);
}

QStringList ImportNameFilters()
{
    QStringList patterns;
    QStringList filters;
    for (const THueFormatType &type : HueFormatTypes) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(type.Suffix);
        filters << NameFilter(type);
    }
    filters.prepend(QStringLiteral("Palettes (") + patterns.join(u' ') + u')');
    filters << QStringLiteral("All files (*)");
    return filters;
}
