#include "hue_hit.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <algorithm>

namespace {

THueHit RowAt(int firstGroup, int y)
{
    THueHit hit;
    hit.Group = firstGroup + y / GroupHeight;
    hit.Hue = y % GroupHeight / RowHeight;
    hit.Area.Top = y - y % RowHeight;
    hit.Area.Bottom = hit.Area.Top + RowHeight;
    return hit;
}

QString SwatchText(const THueEntry &entry, int k)
{
    const std::uint16_t word = entry.Colors[k];
    return QStringLiteral("Colour ") + QString::number(k) + QStringLiteral(": ") + ColorWordText(word)
        + QStringLiteral(", shown as ") + ShownColorText(word);
}

} // namespace

std::optional<THueHit> HueSheetHitAt(int firstGroup, int x, int y)
{
    if (x < 0 || x >= SheetWidth || y < 0 || y >= SheetHeight)
        return std::nullopt;
    THueHit hit = RowAt(firstGroup, y);
    if (x < SwatchLeft) {
        hit.Part = THuePart::Name;
        hit.Cell = x / NamePitch;
        hit.Area.Left = NamePitch * hit.Cell;
        hit.Area.Right = hit.Area.Left + NamePitch;
    } else {
        hit.Part = THuePart::Swatch;
        hit.Cell = (x - SwatchLeft) / SwatchWidth;
        hit.Area.Left = SwatchLeft + SwatchWidth * hit.Cell;
        hit.Area.Right = std::min(hit.Area.Left + SwatchWidth, SheetWidth);
    }
    return hit;
}

std::optional<THueHit> HueLabelHitAt(int firstGroup, int x, int y)
{
    if (x < 0 || x >= LabelWidth || y < 0 || y >= SheetHeight)
        return std::nullopt;
    THueHit hit = RowAt(firstGroup, y);
    hit.Part = THuePart::Label;
    hit.Area.Left = 0;
    hit.Area.Right = LabelWidth;
    return hit;
}

QString HueHitText(const THueHit &hit, const THueGroups &table)
{
    if (hit.Hue < 0 || hit.Hue >= HuesPerGroup)
        return {};
    const int index = HueIndex(hit.Group, hit.Hue);
    const THueEntry *entry = ShownHue(table, index);
    if (!entry)
        return {};
    const QString title = QStringLiteral("Hue ") + HueLabelString(index) + u'\n';
    if (hit.Part == THuePart::Swatch) {
        if (hit.Cell < 0 || hit.Cell >= HueColorsPerEntry)
            return {};
        return title + SwatchText(*entry, hit.Cell);
    }
    return title + QStringLiteral("Name: ") + HueNameText(*entry);
}
