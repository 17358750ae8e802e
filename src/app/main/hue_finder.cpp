#include "hue_finder.h"

#include "compared_file.h"
#include "file_dialog.h"
#include "find_dialog.h"
#include "hue_mark.h"
#include "loaded_file.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

THueTableBytes LoadedBytes(const THueGroups &table)
{
    return {table, HueTrailingBytes};
}

} // namespace

THueFinder::THueFinder(THueMark &mark, const TLoadedFile &file, TComparedFile &compared)
    : m_mark(mark)
    , m_file(file)
    , m_compared(compared)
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

void THueFinder::FindSimilar(QWidget *owner)
{
    const THueFindResult result = m_search.FindSimilar(m_file.Table(), m_mark.MarkedHue());
    if (result.Hue)
        SearchChanged();
    Show(owner, result);
}

void THueFinder::CompareWith(QWidget *owner)
{
    const THueGroups *table = m_file.Table();
    if (!table) {
        Find(owner, m_search.LastText(), TableRefusal(table));
        return;
    }
    const QString chosen = ChooseOtherFile(owner);
    if (chosen.isEmpty())
        return;
    m_compared.Read(FileSystemName(chosen), LoadedBytes(*table));
    m_search.SetComparison(m_compared.Comparison(), m_file.Path());
    const THueFindResult result = m_search.WalkComparison();
    SearchChanged();
    Show(owner, result);
}

void THueFinder::StopComparing()
{
    if (!m_compared.Comparison())
        return;
    m_compared.Stop();
    m_search.SetComparison(nullptr, {});
    SearchChanged();
}

void THueFinder::FileLoaded()
{
    m_search.TableChanged();
    m_compared.Stop();
    m_search.SetComparison(nullptr, {});
}

void THueFinder::TableChanged()
{
    m_search.TableChanged();
    if (const THueGroups *table = m_file.Table())
        m_compared.Measure(LoadedBytes(*table));
    SearchChanged();
}

void THueFinder::FileSavedAs()
{
    m_search.SetLoadedPath(m_file.Path());
}

const THueRanking *THueFinder::ColourRanking()
{
    return m_search.ColourRanking(m_file.Table());
}

const TSimilarRanking *THueFinder::SimilarRanking()
{
    return m_search.SimilarRanking(m_file.Table());
}

const THueComparison *THueFinder::Comparison() const
{
    return m_compared.Comparison();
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
    SearchChanged();
    if (accepted && found)
        m_mark.GoTo(*found);
}

void THueFinder::Show(QWidget *owner, const THueFindResult &result)
{
    if (result.Hue)
        m_mark.GoTo(*result.Hue);
    else
        Find(owner, m_search.LastText(), result.Refusal);
}

void THueFinder::SearchChanged()
{
    if (OnSearchChanged)
        OnSearchChanged();
}

// Qt's own dialog, as Load's, in the folder of the file compared last or
// else of the file loaded; any name typed is read, so that a missing file
// gets the loader's message.
QString THueFinder::ChooseOtherFile(QWidget *owner) const
{
    TFileDialog dialog(owner, QStringLiteral("Compare with"), QFileDialog::AcceptOpen, QFileDialog::AnyFile);
    const THueComparison *comparison = m_compared.Comparison();
    const QString last = comparison ? comparison->Path() : m_file.Path();
    dialog.setDirectory(last.isEmpty() ? QDir::currentPath() : QFileInfo(last).absolutePath());
    return dialog.Choose();
}

std::optional<TWalkedHues> THueFinder::WalkedList()
{
    return m_search.WalkedList(m_file.Table());
}

THueWalk THueFinder::Walk()
{
    return SearchWalk(m_search, m_file.Table());
}
