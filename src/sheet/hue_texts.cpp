#include "hue_texts.h"

#include "canvas.h"
#include "code_page.h"
#include "hue_color.h"
#include "hue_labels.h"
#include "hue_sheet_geometry.h"

#include <algorithm>
#include <string_view>

const THueEntry *ShownHue(const THueGroups &table, int index)
{
    if (index < 0 || index >= ShownHueCount(table))
        return nullptr;
    return &table[static_cast<std::size_t>(index / HuesPerGroup)].Entries[index % HuesPerGroup];
}

int ShownHueCount(const THueGroups &table)
{
    const std::size_t groups = std::min(table.size(), static_cast<std::size_t>(ShownGroupCount));
    return static_cast<int>(groups) * HuesPerGroup;
}

QString HueNameText(const THueEntry &entry)
{
    std::string_view name(entry.Name, HueNameLength);
    while (!name.empty() && (name.back() == '\0' || name.back() == ' '))
        name.remove_suffix(1);
    return CharsetText(OEM_CHARSET, name);
}

QString ColorWordText(std::uint16_t word)
{
    return QStringLiteral("0x") + QString::fromStdString(UpperHex(word, 4));
}

QString ShownColorText(std::uint16_t word)
{
    const QRgb rgb = ColorToRgb(HueColorToColor(word)) & RGB_MASK;
    return u'#' + QString::fromStdString(UpperHex(rgb, 6));
}

QString HueLabelString(int n)
{
    return QString::fromStdString(HueLabelText(n));
}

QString HueCopyText(int index, const THueEntry &entry)
{
    QString text = HueLabelString(index);
    if (const QString name = HueNameText(entry); !name.isEmpty())
        text += u' ' + name;
    text += u'\n';
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        if (k > 0)
            text += u' ';
        text += ShownColorText(entry.Colors[k]);
    }
    return text;
}
