#include "hue_find.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <algorithm>

namespace {

constexpr int BeyondLabels = HueLabelCount + 1;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digit's value in base 16, or -1.
int HexValue(QChar c)
{
    if (IsAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The value of digits in base, or nothing if any is not a digit of base.
// Values past the labels stop growing, so any length of digits is read.
std::optional<int> NumberOf(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        const int digit = HexValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = std::min(value * base + digit, BeyondLabels);
    }
    return value;
}

std::optional<int> TypedNumber(const QString &text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return NumberOf(QStringView(text).mid(2), 16);
    return NumberOf(text, 10);
}

THueFindResult FindNumber(int number, const THueGroups &table)
{
    if (number > HueLabelCount)
        return {std::nullopt, QStringLiteral("Hue numbers go up to ") + QString::number(HueLabelCount)};
    if (!ShownHue(table, number - 1))
        return {std::nullopt, NoSuchHueText(number)};
    return {number - 1, {}};
}

THueFindResult FindName(const QString &text, const THueGroups &table, std::optional<int> marked,
                        TFindDirection direction)
{
    const int count = ShownHueCount(table);
    const int step = direction == TFindDirection::Forward ? 1 : -1;
    // With nothing marked, the search starts as if from just before the
    // first hue (just after the last, going backward).
    const int from = marked ? *marked : (direction == TFindDirection::Forward ? -1 : count);
    for (int i = 1; i <= count; ++i) {
        const int hue = ((from + step * i) % count + count) % count;
        if (HueNameText(*ShownHue(table, hue)).contains(text, Qt::CaseInsensitive))
            return {hue, {}};
    }
    return {std::nullopt, QStringLiteral("No hue named ") + text};
}

} // namespace

THueQuery ParseHueQuery(const QString &typed)
{
    THueQuery query;
    query.Text = typed.trimmed();
    if (const std::optional<int> number = TypedNumber(query.Text)) {
        query.Kind = THueQuery::TKind::Number;
        query.Number = *number;
    }
    return query;
}

THueFindResult FindHue(const THueQuery &query, const THueGroups *table, std::optional<int> marked,
                       TFindDirection direction)
{
    if (!table)
        return {std::nullopt, QStringLiteral("No file loaded")};
    if (query.Kind == THueQuery::TKind::Number)
        return FindNumber(query.Number, *table);
    return FindName(query.Text, *table, marked, direction);
}

QString NoSuchHueText(int number)
{
    return QStringLiteral("No hue ") + QString::number(number) + QStringLiteral(" in this file");
}
