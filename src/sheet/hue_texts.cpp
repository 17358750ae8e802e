#include "hue_texts.h"

#include "canvas.h"
#include "code_page.h"
#include "hue_color.h"
#include "hue_labels.h"

#include <string_view>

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

QString RgbText(QRgb rgb)
{
    return u'#' + QString::fromStdString(UpperHex(rgb & RGB_MASK, 6));
}

QString ShownColorText(std::uint16_t word)
{
    return RgbText(ShownRgb(word));
}

QString HueLabelString(int n)
{
    return QString::fromStdString(HueLabelText(n));
}

QString HueLabelAndName(int index, const THueEntry &entry)
{
    QString text = HueLabelString(index);
    if (const QString name = HueNameText(entry); !name.isEmpty())
        text += u' ' + name;
    return text;
}

QString HueCopyText(int index, const THueEntry &entry)
{
    QString text = HueLabelAndName(index, entry) + u'\n';
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        if (k > 0)
            text += u' ';
        text += ShownColorText(entry.Colors[k]);
    }
    return text;
}
