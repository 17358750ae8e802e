#pragma once

#include "hue_candidates.h"
#include "hue_find.h"
#include "hue_search.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;
class TComparedFile;
class THueComparison;
class THueMark;
class THueRanking;
class TLoadedFile;
class TSimilarRanking;

// The find: the find dialog over the window the key was pressed in, and
// the walked search (THueSearch) that goes on from the marked hue, the
// similar search from it, and the comparison with another file (compared).
// A hue found is marked.
class THueFinder {
public:
    THueFinder(THueMark &mark, const TLoadedFile &file, TComparedFile &compared);

    // The find dialog over owner, offering the text searched last.
    void OpenFind(QWidget *owner);
    // The walked search's next or previous hue; the dialog, to ask, without
    // a walked search or when it finds nothing any more.
    void FindAgain(TFindDirection direction, QWidget *owner);
    // Ranks the hues by likeness to the marked one and walks the ranking;
    // with nothing marked, the dialog says so.
    void FindSimilar(QWidget *owner);

    // Asks over owner for another hues file and compares the loaded table
    // with it, marking the first hue that differs; when none does, the
    // dialog says so. A cancel does nothing; a failed read throws the
    // loader's error and keeps the comparison before.
    void CompareWith(QWidget *owner);
    void StopComparing();

    // A load has replaced the table: a ranking is made anew on its next
    // use, and a comparison ends.
    void FileLoaded();
    // The loaded table has changed in place: the differences are worked out
    // again and the rankings made anew on their next use.
    void TableChanged();
    // The loaded table was saved as another file, which it now is: the
    // searches go on, and their texts name that file.
    void FileSavedAs();

    // While the walked search is a colour (or a similar) search, its ranking
    // of the loaded table; nullptr otherwise.
    const THueRanking *ColourRanking();
    const TSimilarRanking *SimilarRanking();
    // The comparison, while there is one, whatever search is walked.
    const THueComparison *Comparison() const;

    // The walked search's hues in the loaded table, for the list of them;
    // nothing without a walked search.
    std::optional<TWalkedHues> WalkedList();

    // The walk F3 takes from a hue through the loaded table; none without a
    // walked search. It holds this finder, which must outlive it.
    THueWalk Walk();

    // Raised once the dialog closes, and after a comparison starts, changes
    // or ends: the walked search may have changed.
    std::function<void()> OnSearchChanged;

private:
    void Find(QWidget *owner, const QString &text, const QString &message);
    // The result of a search made without the dialog: the hue marked, or
    // the dialog showing why there is none.
    void Show(QWidget *owner, const THueFindResult &result);
    void SearchChanged();
    QString ChooseOtherFile(QWidget *owner) const;

    THueMark &m_mark;
    const TLoadedFile &m_file;
    TComparedFile &m_compared;
    THueSearch m_search;
};
