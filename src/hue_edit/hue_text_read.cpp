#include "hue_text_read.h"

#include "hue_encode.h"
#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "palette_read.h"
#include "text_lines.h"

std::optional<qsizetype> HueLabelEnd(QStringView line)
{
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9')
        ++digits;
    const std::optional<int> number = DecimalNumber(line.first(digits));
    if (!number || *number < 1 || *number > HueLabelCount)
        return std::nullopt;
    const QString label = HueLabelString(*number - 1);
    if (!line.startsWith(label))
        return std::nullopt;
    return label.size();
}

THueText ParseHueText(QStringView text)
{
    THueText read;
    TTextLines lines(text);
    QStringView line;
    while (lines.Next(line) && Trimmed(line).isEmpty()) {
    }
    const QStringView first = Trimmed(line);
    const std::optional<qsizetype> labelEnd = HueLabelEnd(first);
    if (!labelEnd || (first.size() > *labelEnd && first[*labelEnd] != u' ')) {
        read.Error = NotAPaletteReason();
        return read;
    }
    read.Name = first.sliced(std::min(*labelEnd + 1, first.size())).toString();

    std::size_t count = 0;
    while (lines.Next(line)) {
        for (const QStringView word : Words(line)) {
            const std::optional<QRgb> color = HexColor(word, true);
            if (!color) {
                read.Error = LineNotAColorReason(lines.LineNumber());
                return read;
            }
            if (count == read.Colors.size()) {
                read.Error = TooManyColorsReason();
                return read;
            }
            read.Colors[count++] = *color;
        }
    }
    if (count < read.Colors.size())
        read.Error = TooFewColorsReason();
    return read;
}

std::optional<THueContents> PastedHue(const QString &text, const THueEntry &entry)
{
    const THueText read = ParseHueText(text);
    if (!read.Error.isEmpty())
        return std::nullopt;
    const TNameEncoding name = EncodeName(read.Name, entry);
    if (!name.Ok())
        return std::nullopt;
    return THueContents{WordsOf(read.Colors, entry), name.Bytes};
}

QString ClipboardHoldsNoHueText()
{
    return QStringLiteral("The clipboard holds no hue");
}
