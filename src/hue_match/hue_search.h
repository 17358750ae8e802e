#pragma once

#include "colour_ranking.h"
#include "hue_file.h"
#include "hue_find.h"
#include "similar_ranking.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class THueComparison;

// The walked search as a list shows it whole: what was searched, and the
// hues in the order F3 walks them.
struct TWalkedHues {
    // What was searched, as the list's heading and an export of the list
    // name it: the text of a name search, trimmed; the #RRGGBB of a colour;
    // the label of the hue a similar search started from; the other file's
    // path for a comparison.
    QString Searched;
    // The colour searched, which the heading shows as a swatch.
    std::optional<QRgb> Colour;
    // Hue indexes, in the walk's order.
    std::vector<int> Hues;
    // Each hue's distance from what was searched, as the user reads it
    // ("ΔE 1.5", "ramp ΔE 1.5"), place by place; empty for a search without
    // distances.
    std::vector<QString> Distances;
};

// What the find remembers between searches: the text searched last, which
// the dialog offers again, and the walked search, which F3 and Shift+F3 go
// on with: the last name, colour or similar search that found something,
// or the comparison with another file while it has hues that differ. A
// search that finds nothing, a number search, a click or a step of the mark
// leave the walked search as it was.
//
// A colour search ranks every hue the sheet can show by its distance from
// the colour (colour_ranking.h), a similar search by its ramp distance to
// the marked hue (similar_ranking.h), and each walks its ranking: from the
// marked hue's place to the next or the previous, round the ends; with
// nothing marked, to the first place or the last. A ranking is made on
// first use after a change of the table, never before. A name search and a
// comparison walk their hues in number order.
class THueSearch {
public:
    enum class TKind { Name, Colour, Similar, Comparison };

    // The search OK in the find dialog asks for, in table (nullptr while no
    // file is loaded), from the marked hue: the hue found, or why none was.
    THueFindResult Find(const QString &typed, const THueGroups *table, std::optional<int> marked);
    // Ranks table by likeness to the marked hue, and goes to it, the first
    // of its ranking; "Mark a hue first" when table holds no marked hue.
    THueFindResult FindSimilar(const THueGroups *table, std::optional<int> marked);

    // The comparison shown, which the search reads but does not own: while
    // it is set, WalkComparison can walk it. Setting another, or none, ends
    // a walk of the one before. loadedPath is the loaded file's path, which
    // the comparison's texts name.
    void SetComparison(const THueComparison *comparison, const QString &loadedPath);
    // The loaded file has another path now, which the texts name from then
    // on; the walk goes on.
    void SetLoadedPath(const QString &loadedPath) { m_loadedPath = loadedPath; }
    const THueComparison *Comparison() const { return m_comparison; }
    // Walks the comparison's hues that differ, and goes to the first; when
    // none differs, says so (DifferencesText) and leaves the walk as it was.
    THueFindResult WalkComparison();

    // Whether there is a walked search to go on with, and of which kind.
    bool Walks() const { return m_kind.has_value(); }
    std::optional<TKind> WalkedKind() const { return m_kind; }
    // The walked search's next (or previous) hue from marked, or why there
    // is none any more; only while Walks().
    THueFindResult FindAgain(TFindDirection direction, const THueGroups *table, std::optional<int> marked);

    // The walked search's hues in the order it walks them: a name search's
    // and a comparison's in number order, a ranking in its order; none
    // without a walked search.
    std::vector<int> WalkedHues(const THueGroups *table);
    // The distance of hue in the walked ranking (the colour search's ΔE, the
    // similar search's ramp ΔE); none for a name search or a comparison.
    std::optional<double> WalkedDistance(const THueGroups *table, int hue);
    // The same hues with what was searched and their distances as the user
    // reads them, for the list of them; nothing without a walked search.
    std::optional<TWalkedHues> WalkedList(const THueGroups *table);

    // The text of the last search, whatever it found.
    const QString &LastText() const { return m_lastText; }
    // The text of the walked search; empty without one, and for a similar
    // search or a comparison.
    const QString &WalkedText() const { return m_walkedText; }

    // While the walked search is a colour search and table has hues to rank:
    // its ranking of table, made now if the table has changed since.
    const THueRanking *ColourRanking(const THueGroups *table);
    // The same for a similar search, while table holds the hue searched from.
    const TSimilarRanking *SimilarRanking(const THueGroups *table);
    // The table has changed: the rankings are made anew at their next use.
    void TableChanged();

private:
    QString m_lastText;
    QString m_walkedText;
    std::optional<TKind> m_kind;
    THueQuery m_query; // of a name or colour search
    int m_similarFrom = 0;
    std::unique_ptr<THueRanking> m_ranking;
    std::unique_ptr<TSimilarRanking> m_similar;
    const THueComparison *m_comparison = nullptr;
    QString m_loadedPath;
};
