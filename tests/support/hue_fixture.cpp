#include "hue_fixture.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

HueFileBuilder::HueFileBuilder(int groups, int salt)
    : m_groups(static_cast<std::size_t>(groups))
{
    for (int g = 0; g < groups; ++g) {
        THueGroup &group = m_groups[static_cast<std::size_t>(g)];
        for (int i = 0; i < 4; ++i)
            group.Header[i] = static_cast<std::uint8_t>(0xA0 + g + i + salt);
        for (int j = 0; j < HuesPerGroup; ++j) {
            THueEntry &entry = group.Entries[j];
            for (int k = 0; k < HueColorsPerEntry; ++k)
                entry.Colors[k] = fixtureColor(g, j, k, salt);
            for (int i = 0; i < 4; ++i)
                entry.Unused[i] = static_cast<std::uint8_t>(0x55 ^ (j + i + salt));
            char text[HueNameLength + 1];
            std::snprintf(text, sizeof text, "Hue %d/%d", 8 * g + j + 1, salt);
            name(g, j, text);
        }
    }
}

std::uint16_t HueFileBuilder::fixtureColor(int group, int hue, int k, int salt)
{
    const unsigned index = 8u * static_cast<unsigned>(group) + static_cast<unsigned>(hue);
    return static_cast<std::uint16_t>(index * 2654435761u + static_cast<unsigned>(k) * 40503u
                                      + static_cast<unsigned>(salt) * 7919u);
}

HueFileBuilder &HueFileBuilder::color(int group, int hue, int k, std::uint16_t word)
{
    m_groups.at(static_cast<std::size_t>(group)).Entries[hue].Colors[k] = word;
    return *this;
}

HueFileBuilder &HueFileBuilder::name(int group, int hue, std::string_view text)
{
    char *name = m_groups.at(static_cast<std::size_t>(group)).Entries[hue].Name;
    std::memset(name, 0, HueNameLength);
    // An empty view may have no data at all, which memcpy must not be given.
    if (!text.empty())
        std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), HueNameLength));
    return *this;
}

HueFileBuilder &HueFileBuilder::trailing(int bytes)
{
    m_trailing = bytes;
    return *this;
}

std::string HueFileBuilder::bytes() const
{
    std::string out(reinterpret_cast<const char *>(m_groups.data()),
                    m_groups.size() * sizeof(THueGroup));
    for (int i = 0; i < m_trailing; ++i)
        out.push_back(static_cast<char>(0xE0 + i % 16));
    return out;
}

QString HueFileBuilder::writeTo(const QString &dir, const QString &fileName) const
{
    const QString path = QDir(dir).filePath(fileName);
    WriteBytes(path, bytes());
    return path;
}

std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

void WriteBytes(const QString &path, std::string_view bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write test file %s\n", qPrintable(path));
        std::abort();
    }
}

std::string TableBytes(const THueGroups &table)
{
    return std::string(reinterpret_cast<const char *>(table.data()), table.size() * sizeof(THueGroup));
}

std::string LoadedBytes()
{
    return TableBytes(HueGroups) + std::string(HueTrailingBytes.begin(), HueTrailingBytes.end());
}
