#include "hue_find.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <algorithm>
#include <cassert>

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

// #RRGGBB, or #RGB read as CSS reads it: each digit doubled.
std::optional<QRgb> TypedColour(const QString &text)
{
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 4))
        return std::nullopt;
    const bool doubled = text.size() == 4;
    QRgb rgb = 0;
    for (QChar c : QStringView(text).mid(1)) {
        const int digit = HexValue(c);
        if (digit < 0)
            return std::nullopt;
        rgb = doubled ? rgb << 8 | static_cast<QRgb>(digit * 0x11) : rgb << 4 | static_cast<QRgb>(digit);
    }
    return 0xFF000000u | rgb;
}

THueFindResult FindNumber(const THueQuery &query, const THueGroups &table)
{
    const QString missing = MissingHueText(query.Text, query.Number, table);
    if (!missing.isEmpty())
        return {std::nullopt, missing};
    return {query.Number - 1, {}};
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
        if (HueNameHolds(*ShownHue(table, hue), text))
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
    } else if (const std::optional<QRgb> colour = TypedColour(query.Text)) {
        query.Kind = THueQuery::TKind::Colour;
        query.Colour = *colour;
    }
    return query;
}

bool HueNameHolds(const THueEntry &entry, const QString &text)
{
    return HueNameText(entry).contains(text, Qt::CaseInsensitive);
}

QString TableRefusal(const THueGroups *table)
{
    if (!table)
        return QStringLiteral("No file loaded");
    if (ShownHueCount(*table) == 0)
        return QStringLiteral("This file has no hues");
    return {};
}

THueFindResult FindHue(const THueQuery &query, const THueGroups *table, std::optional<int> marked,
                       TFindDirection direction)
{
    assert(query.Kind != THueQuery::TKind::Colour);
    if (const QString refusal = TableRefusal(table); !refusal.isEmpty())
        return {std::nullopt, refusal};
    if (query.Kind == THueQuery::TKind::Number)
        return FindNumber(query, *table);
    return FindName(query.Text, *table, marked, direction);
}

std::vector<int> HuesNamed(const QString &text, const THueGroups &table)
{
    std::vector<int> hues;
    const int count = ShownHueCount(table);
    for (int hue = 0; hue < count; ++hue) {
        if (HueNameHolds(*ShownHue(table, hue), text))
            hues.push_back(hue);
    }
    return hues;
}

// The file's own range when it holds fewer hues than the sheet can show;
// otherwise the sheet's.
QString MissingHueText(const QString &typed, int number, const THueGroups &table)
{
    if (const QString refusal = TableRefusal(&table); !refusal.isEmpty())
        return refusal;
    const QString noHue = QStringLiteral("No hue ") + typed + QStringLiteral(": ");
    if (number < 1)
        return noHue + QStringLiteral("hue numbers start at 1");
    if (ShownHue(table, number - 1))
        return {};
    const int count = ShownHueCount(table);
    if (count < HueLabelCount)
        return noHue + QStringLiteral("this file has hues 1 to ") + QString::number(count);
    return noHue + QStringLiteral("the viewer shows hues 1 to ") + QString::number(HueLabelCount);
}
