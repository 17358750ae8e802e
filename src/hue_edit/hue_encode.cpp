#include "hue_encode.h"

#include "code_page_437.h"
#include "hue_texts.h"

#include <algorithm>
#include <cstring>

THueName NameOf(const THueEntry &entry)
{
    THueName name;
    std::memcpy(name.data(), entry.Name, HueNameLength);
    return name;
}

THueContents ContentsOf(const THueEntry &entry)
{
    THueContents contents;
    std::copy(std::begin(entry.Colors), std::end(entry.Colors), contents.Colors.begin());
    contents.Name = NameOf(entry);
    return contents;
}

TNameEncoding EncodeName(const QString &text, const THueEntry &entry)
{
    QStringView name(text);
    while (name.endsWith(u' '))
        name.chop(1);

    TNameEncoding encoding;
    if (name == HueNameText(entry)) {
        encoding.Bytes = NameOf(entry);
        return encoding;
    }
    const QList<uint> characters = name.toUcs4();
    for (const uint character : characters) {
        if (!Cp437Byte(character)) {
            encoding.Refused = character;
            return encoding;
        }
    }
    if (characters.size() > HueNameLength) {
        encoding.TooLong = true;
        return encoding;
    }
    for (qsizetype i = 0; i < characters.size(); ++i)
        encoding.Bytes[static_cast<std::size_t>(i)] = static_cast<char>(*Cp437Byte(characters[i]));
    return encoding;
}

QString NameCannotHoldText(char32_t character)
{
    return QStringLiteral("The name cannot hold ") + QString::fromUcs4(&character, 1);
}

QString NameTooLongText()
{
    return QStringLiteral("The name holds at most ") + QString::number(HueNameLength) + QStringLiteral(" characters");
}
