#pragma once

#include "hue_file.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds hues files for tests. Every colour word and name is a function of
// the group, the hue and a salt, so files built with different salts differ
// in every hue, and any byte can be overridden.
class HueFileBuilder {
public:
    explicit HueFileBuilder(int groups, int salt = 0);

    HueFileBuilder &color(int group, int hue, int k, std::uint16_t word);
    // Sets all 20 name bytes; a shorter text is padded with zero bytes.
    HueFileBuilder &name(int group, int hue, std::string_view text);
    HueFileBuilder &trailing(int bytes);

    const std::vector<THueGroup> &groups() const { return m_groups; }
    std::string bytes() const;
    // Writes the file into dir and returns its path.
    QString writeTo(const QString &dir, const QString &fileName = QStringLiteral("hues.mul")) const;

    static std::uint16_t fixtureColor(int group, int hue, int k, int salt = 0);

private:
    std::vector<THueGroup> m_groups;
    int m_trailing = 0;
};

// size bytes of a fixed pseudo-random sequence of seed, the same on every run.
std::string RandomBytes(std::size_t size, unsigned seed);

// Writes bytes to path, replacing the file; fails the process loudly if it can't.
void WriteBytes(const QString &path, std::string_view bytes);

// The bytes of a table, for comparing it with a file.
std::string TableBytes(const THueGroups &table);

// The file loaded last as the loader holds it: HueGroups, then
// HueTrailingBytes.
std::string LoadedBytes();
