#pragma once

#include "hue_file.h"
#include "hue_find.h"

#include <QString>

#include <optional>

// What the find remembers between searches: the text searched last, which
// the dialog offers again, and the walked search, which F3 and Shift+F3 go
// on with: the last name search that found something. A search that finds
// nothing, a number search, a click or a step of the mark leave the walked
// search as it was.
class THueSearch {
public:
    // The search OK in the find dialog asks for, in table (nullptr while no
    // file is loaded), from the marked hue: the hue found, or why none was.
    THueFindResult Find(const QString &typed, const THueGroups *table, std::optional<int> marked);

    // Whether there is a walked search to go on with.
    bool Walks() const { return m_walked.has_value(); }
    // The walked search's next (or previous) hue from marked, or why there
    // is none any more; only while Walks().
    THueFindResult FindAgain(TFindDirection direction, const THueGroups *table, std::optional<int> marked) const;

    // The text of the last search, whatever it found.
    const QString &LastText() const { return m_lastText; }
    // The text of the walked search; empty without one.
    const QString &WalkedText() const { return m_walkedText; }

private:
    QString m_lastText;
    QString m_walkedText;
    std::optional<THueQuery> m_walked;
};
