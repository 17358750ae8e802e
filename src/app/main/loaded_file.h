#pragma once

#include "hue_file.h"

#include <QString>

#include <optional>
#include <string>

// The file whose table HueGroups holds: the one home of its name, which the
// mark, the hue windows and the exporter read. The open dialog's name is
// another fact, the name chosen last, which F5 reads again whether or not
// it loaded.
class TLoadedFile {
public:
    // HueGroups now holds the file of that name. Returns whether it is
    // another file than the one loaded before (any file, at the first load).
    bool Loaded(const std::string &fileName);

    // The table, once a file has been loaded; nullptr before.
    const THueGroups *Table() const { return m_name ? &HueGroups : nullptr; }
    // Hue index hue of the table, if the sheet can show it; nullptr before
    // any load and for a hue the table lacks.
    const THueEntry *Hue(int hue) const;
    // The name in the file system's encoding; empty before any load.
    std::string Name() const { return m_name.value_or(std::string()); }
    // The name as the windows show it.
    QString Path() const;

private:
    std::optional<std::string> m_name;
};
