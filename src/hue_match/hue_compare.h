#pragma once

#include "hue_file.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// Comparing the loaded table with another file's, hue by hue, as the viewer
// shows them: over the hues the sheet can show (hue indexes 0 to 3007), by
// the low 15 bits of each colour word, which is all a colour is shown by,
// and the 20 name bytes. Bit 15, the unused bytes of a hue, the group
// headers, the groups past those the sheet shows and the bytes after the
// last whole group are bytes the viewer does not show.

// Whether two colour words are shown in different colours.
bool ColorsDiffer(std::uint16_t a, std::uint16_t b);
// Whether any of the 20 name bytes differ.
bool NamesDiffer(const THueEntry &a, const THueEntry &b);
// Whether two hues differ as shown: in a colour or in the name.
bool HuesDiffer(const THueEntry &a, const THueEntry &b);

// A way of finding which hues of two groups differ as shown: bit s of what
// Find returns is set when the hues of slot s differ (HuesDiffer). Those
// this processor has, the fastest first and the plain way last, for tests
// that hold each to the plain one; the comparison takes the first.
struct TDifferingSlotsWay {
    const char *Name;
    unsigned (*Find)(const THueGroup &a, const THueGroup &b);
};
const std::vector<TDifferingSlotsWay> &DifferingSlotsWays();

// A file as the comparison reads it: its whole groups and the bytes after them.
struct THueTableBytes {
    const THueGroups &Groups;
    std::span<const std::uint8_t> Trailing;
};

// How the loaded table differs from the other.
struct THueDifferences {
    // The hue indexes that both tables have and that differ, in order.
    std::vector<int> Hues;
    // How many hues the sheet can show only one of the tables has, and
    // whether that one is the other table (it is the longer).
    int OnlyInOne = 0;
    bool OnlyInOther = false;
    // Whether the two files differ in any byte at all, shown or not.
    bool AnyByteDiffers = false;

    // Whether the files differ only in bytes the viewer does not show.
    bool OnlyUnshownDiffer() const { return Hues.empty() && OnlyInOne == 0 && AnyByteDiffers; }
};

// Each hue costs a few vector instructions, about twice what one pass over
// both tables' bytes costs.
THueDifferences CompareHueTables(const THueTableBytes &loaded, const THueTableBytes &other);

// What the comparison found, as the user reads it: "3 hues differ from
// OTHER, and 16 only in LONGER", "No hue differs from OTHER", or "No hue
// differs from OTHER; bytes the viewer does not show may". LONGER is the
// path of the file that has the hues only one has.
QString DifferencesText(const THueDifferences &differences, const QString &otherPath, const QString &loadedPath);

// A comparison while it lasts: the other file's name and bytes as read,
// and what differs from the loaded table, worked out again by Measure
// after every change of the loaded table.
class THueComparison {
public:
    // The other file, read from fileName (in the file system's encoding).
    THueComparison(std::string fileName, THueFileContents other);

    const std::string &FileName() const { return m_fileName; }
    // The name as the windows show it.
    QString Path() const;
    // The file the bytes were read from, as it was then.
    const TFileStamp &Stamp() const { return m_other.Stamp; }
    // Hue index hue of the other file, or nullptr when it lacks it.
    const THueEntry *OtherHue(int hue) const;

    void Measure(const THueTableBytes &loaded);
    const THueDifferences &Differences() const { return m_differences; }
    // DifferencesText of the differences, loadedPath being the loaded file's.
    QString Text(const QString &loadedPath) const;

private:
    std::string m_fileName;
    THueFileContents m_other;
    THueDifferences m_differences;
};
