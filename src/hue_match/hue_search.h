#pragma once

#include "colour_ranking.h"
#include "hue_file.h"
#include "hue_find.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The walked search as a list shows it whole: what was searched, and the
// hues in the order F3 walks them.
struct TWalkedHues {
    // What was searched, as the list's heading and an export of the list
    // name it: the text of a name search, trimmed; the #RRGGBB of a colour.
    QString Searched;
    // The colour searched, which the heading shows as a swatch.
    std::optional<QRgb> Colour;
    // Hue indexes, in the walk's order.
    std::vector<int> Hues;
    // Each hue's distance from what was searched, as the user reads it
    // ("ΔE 1.5"), place by place; empty for a search without distances.
    std::vector<QString> Distances;
};

// What the find remembers between searches: the text searched last, which
// the dialog offers again, and the walked search, which F3 and Shift+F3 go
// on with: the last name or colour search that found something. A search
// that finds nothing, a number search, a click or a step of the mark leave
// the walked search as it was.
//
// A colour search ranks every hue the sheet can show by its distance from
// the colour (colour_ranking.h) and walks the ranking: from the marked hue's
// place to the next or the previous, round the ends; with nothing marked,
// to the first place or the last. The ranking is made on first use after a
// load, never before.
class THueSearch {
public:
    // The search OK in the find dialog asks for, in table (nullptr while no
    // file is loaded), from the marked hue: the hue found, or why none was.
    THueFindResult Find(const QString &typed, const THueGroups *table, std::optional<int> marked);

    // Whether there is a walked search to go on with.
    bool Walks() const { return m_walked.has_value(); }
    // The walked search's next (or previous) hue from marked, or why there
    // is none any more; only while Walks().
    THueFindResult FindAgain(TFindDirection direction, const THueGroups *table, std::optional<int> marked);

    // The text of the last search, whatever it found.
    const QString &LastText() const { return m_lastText; }
    // The text of the walked search; empty without one.
    const QString &WalkedText() const { return m_walkedText; }

    // While the walked search is a colour search and table has hues to rank:
    // its ranking of table, made now if the table has changed since.
    const THueRanking *ColourRanking(const THueGroups *table);
    // The walked search's hues in table (none while table is nullptr or has
    // no hues to search): a name search's in number order, a colour
    // search's in ranking order with their distances. Nothing without a
    // walked search.
    std::optional<TWalkedHues> WalkedHues(const THueGroups *table);

    // The table has been loaded again: the ranking is made anew at its next use.
    void TableChanged() { m_ranking.reset(); }

private:
    QString m_lastText;
    QString m_walkedText;
    std::optional<THueQuery> m_walked;
    std::unique_ptr<THueRanking> m_ranking;
};
