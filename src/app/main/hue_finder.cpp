#include "hue_finder.h"

#include "find_dialog.h"
#include "hue_mark.h"
#include "loaded_file.h"

#include <optional>

THueFinder::THueFinder(THueMark &mark, const TLoadedFile &file)
    : m_mark(mark)
    , m_file(file)
{
}

void THueFinder::OpenFind(QWidget *owner)
{
    Find(owner, m_search.LastText(), {});
}

// The message shown always belongs to the text shown with it: the walked
// search's own.
void THueFinder::FindAgain(TFindDirection direction, QWidget *owner)
{
    if (!m_search.Walks()) {
        OpenFind(owner);
        return;
    }
    const THueFindResult result = m_search.FindAgain(direction, m_file.Table(), m_mark.MarkedHue());
    if (result.Hue)
        m_mark.GoTo(*result.Hue);
    else
        Find(owner, m_search.WalkedText(), result.Refusal);
}

void THueFinder::Find(QWidget *owner, const QString &text, const QString &message)
{
    std::optional<int> found;
    TFindDialog dialog(owner);
    dialog.OnFind = [this, &found](const QString &typed) {
        const THueFindResult result = m_search.Find(typed, m_file.Table(), m_mark.MarkedHue());
        found = result.Hue;
        return result.Refusal;
    };
    const bool accepted = dialog.Execute(text, message);
    if (OnSearchChanged)
        OnSearchChanged();
    if (accepted && found)
        m_mark.GoTo(*found);
}

const THueRanking *THueFinder::ColourRanking()
{
    return m_search.ColourRanking(m_file.Table());
}

std::optional<TWalkedHues> THueFinder::WalkedHues()
{
    return m_search.WalkedHues(m_file.Table());
}

THueWalk THueFinder::Walk()
{
    return SearchWalk(m_search, m_file.Table());
}
