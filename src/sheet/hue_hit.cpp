#include "hue_hit.h"

#include "code_page.h"
#include "font.h"
#include "hue_color.h"
#include "hue_labels.h"
#include "hue_sheet_geometry.h"

#include <algorithm>
#include <string_view>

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

QString HexDigits(std::uint32_t value, int minDigits)
{
    return QString::fromStdString(UpperHex(value, minDigits));
}

QString NameText(const THueEntry &entry)
{
    std::string_view name(entry.Name, HueNameLength);
    while (!name.empty() && name.back() == '\0')
        name.remove_suffix(1);
    return CharsetText(OEM_CHARSET, name);
}

QString SwatchText(const THueEntry &entry, int k)
{
    const std::uint16_t word = entry.Colors[k];
    const QRgb rgb = ColorToRgb(HueColorToColor(word)) & RGB_MASK;
    return QStringLiteral("Colour ") + QString::number(k) + QStringLiteral(": 0x") + HexDigits(word, 4)
        + QStringLiteral(", shown as #") + HexDigits(rgb, 6);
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
    const int index = HuesPerGroup * hit.Group + hit.Hue;
    if (hit.Group < 0 || static_cast<std::size_t>(hit.Group) >= table.size() || hit.Hue < 0
        || hit.Hue >= HuesPerGroup || index >= HueLabelCount)
        return {};
    const THueEntry &entry = table[static_cast<std::size_t>(hit.Group)].Entries[hit.Hue];
    const QString title = QStringLiteral("Hue ") + QString::fromStdString(HueLabelText(index)) + u'\n';
    if (hit.Part == THuePart::Swatch) {
        if (hit.Cell < 0 || hit.Cell >= HueColorsPerEntry)
            return {};
        return title + SwatchText(entry, hit.Cell);
    }
    return title + QStringLiteral("Name: ") + NameText(entry);
}
