#pragma once

#include "hue_candidates.h"
#include "hue_find.h"
#include "hue_search.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class THueMark;
class THueRanking;
class TLoadedFile;

// The find: the find dialog over the window the key was pressed in, and
// the walked search (THueSearch) that goes on from the marked hue. A hue
// found is marked.
class THueFinder {
public:
    THueFinder(THueMark &mark, const TLoadedFile &file);

    // The find dialog over owner, offering the text searched last.
    void OpenFind(QWidget *owner);
    // The walked search's next or previous hue; the dialog, to ask, without
    // a walked search or when it finds nothing any more.
    void FindAgain(TFindDirection direction, QWidget *owner);

    // A load has replaced the table: a ranking is made anew on its next use.
    void TableChanged() { m_search.TableChanged(); }
    // While the walked search is a colour search, its ranking of the loaded
    // table; nullptr otherwise.
    const THueRanking *ColourRanking();

    // The walked search's hues in the loaded table, for the list of them;
    // nothing without a walked search.
    std::optional<TWalkedHues> WalkedHues();

    // The walk F3 takes from a hue through the loaded table; none without a
    // walked search. It holds this finder, which must outlive it.
    THueWalk Walk();

    // Raised once the dialog closes: the walked search may have changed.
    std::function<void()> OnSearchChanged;

private:
    void Find(QWidget *owner, const QString &text, const QString &message);

    THueMark &m_mark;
    const TLoadedFile &m_file;
    THueSearch m_search;
};
