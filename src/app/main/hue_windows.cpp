#include "hue_windows.h"

#include "colour_ranking.h"
#include "compared_file.h"
#include "hue_compare.h"
#include "hue_details.h"
#include "hue_exporter.h"
#include "hue_finder.h"
#include "hue_mark.h"
#include "hue_candidates.h"
#include "hue_preview.h"
#include "hue_results.h"
#include "hue_table_window.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "loaded_file.h"
#include "similar_ranking.h"

THueWindows::THueWindows(QWidget *mainWindow, THueMark &mark, const TLoadedFile &file,
                         const TComparedFile &compared, THueFinder &finder)
    : QObject(mainWindow)
    , m_main(mainWindow)
    , m_mark(mark)
    , m_file(file)
    , m_compared(compared)
    , m_finder(finder)
{
    setObjectName(QStringLiteral("HueWindows"));
}

THueDetails *THueWindows::Details() const
{
    return m_details;
}

THueTableWindow *THueWindows::Table() const
{
    return m_table;
}

THuePreview *THueWindows::Preview() const
{
    return m_preview;
}

void THueWindows::ShowDetails()
{
    if (!m_mark.MarkedHue())
        return;
    if (!m_details) {
        m_details = new THueDetails(m_main);
        OnWindowMade(*m_details);
        if (OnDetailsMade)
            OnDetailsMade(*m_details);
        m_details->OnTake = [this](int hue) {
            if (OnTake)
                OnTake(hue);
        };
    }
    ShowInDetails(*m_mark.MarkedHue());
    Activate(*m_details);
}

void THueWindows::ShowTable()
{
    if (!m_table) {
        m_table = new THueTableWindow(m_main);
        OnWindowMade(*m_table);
        m_table->OnGoToHue = [this](int hue) { m_mark.GoTo(hue); };
        m_table->OnExportResults = [this] { ExportResults(); };
        m_table->ShowTable(m_file.Table(), m_file.Path());
        m_table->SetSheetView(m_mark.DrawnFirstGroup());
        m_table->SetMarked(m_mark.MarkedHue());
        SearchChanged();
    }
    Activate(*m_table);
}

void THueWindows::ShowPreview()
{
    if (!m_preview) {
        m_preview = new THuePreview(m_main, Exporter());
        OnWindowMade(*m_preview);
        m_preview->OnGoToHue = [this](int hue) { m_mark.GoTo(hue); };
        m_preview->Candidates = [this] { return PreviewCandidates(); };
        m_preview->ShowHue(m_mark.MarkedHue(), m_file.Table());
    }
    Activate(*m_preview);
}

void THueWindows::Activate(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// Made on first use; the dialogs it asks through remember their folder for
// the rest of the session.
THueExporter &THueWindows::Exporter()
{
    if (!m_exporter) {
        m_exporter = new THueExporter(this);
        m_exporter->LoadedFile = [this] { return m_file.Name(); };
        m_exporter->ComparedFile = [this] { return m_compared.Kept(); };
    }
    return *m_exporter;
}

// Every window shows the new table.
void THueWindows::FileLoaded()
{
    if (m_table)
        m_table->ShowTable(m_file.Table(), m_file.Path());
    SearchChanged();
}

// Every window shows the changed table. A colour search's ranking, which
// the Hue table and the details show, is made anew only for a window that
// shows it.
void THueWindows::TableChanged()
{
    if (m_table)
        m_table->ShowTable(m_file.Table(), m_file.Path());
    if (m_preview)
        m_preview->ShowHue(m_mark.MarkedHue(), m_file.Table());
    if (m_table || (m_details && m_details->isVisible()))
        SearchChanged();
}

void THueWindows::SheetDrawn(int firstGroup)
{
    if (m_table)
        m_table->SetSheetView(firstGroup);
}

// The details window, while open, follows the mark, and after a load shows
// its hue from the new table.
void THueWindows::MarkChanged()
{
    if (m_details && m_details->isVisible())
        ShowInDetails(m_mark.MarkedHue().value_or(m_details->Hue()));
    if (m_table)
        m_table->SetMarked(m_mark.MarkedHue());
    if (m_preview)
        m_preview->ShowHue(m_mark.MarkedHue(), m_file.Table());
}

// The hues listed beside the table, as they are listed.
void THueWindows::ExportResults()
{
    const THueResultsPanel *results = m_table->Results();
    Exporter().ExportHues(m_table, results->Walked().Searched, results->Walked().Hues,
                          [this](int hue) { return m_file.Hue(hue); });
}

// The table window lists the walked search's hues. While the walked search
// is a ranking, the table window outlines its first hues and the details
// show the marked hue's distance; while a comparison lasts, whatever is
// walked, the table frames the hues that differ and the details show the
// other file's hue.
void THueWindows::SearchChanged()
{
    if (m_table) {
        m_table->SetResults(m_finder.WalkedList());
        const THueRanking *ranking = m_finder.ColourRanking();
        const TSimilarRanking *similar = m_finder.SimilarRanking();
        if (ranking)
            m_table->SetStandOut(ranking->Leading(THueTableWindow::StandOutHueCount), RgbText(ranking->Colour()));
        else if (similar)
            m_table->SetStandOut(similar->Order().Leading(THueTableWindow::StandOutHueCount),
                                 HueLabelString(similar->From()));
        else
            m_table->SetStandOut({}, {});
        const THueComparison *comparison = m_finder.Comparison();
        if (comparison)
            m_table->SetDiffering(comparison->Differences().Hues, comparison->Text(m_file.Path()));
        else
            m_table->SetDiffering({}, {});
    }
    if (m_details && m_details->isVisible())
        ShowInDetails(m_details->Hue());
    if (m_preview)
        m_preview->CandidatesChanged();
}

// The marked hue, then those F3 goes to from it, with their colours now.
std::vector<TPreviewCandidate> THueWindows::PreviewCandidates()
{
    std::vector<TPreviewCandidate> candidates;
    const THueGroups *table = m_file.Table();
    if (!table)
        return candidates;
    for (const int hue : CandidateHues(m_mark.MarkedHue(), ShownHueCount(*table), m_finder.Walk())) {
        if (const THueEntry *entry = ShownHue(*table, hue))
            candidates.push_back({hue, *entry});
    }
    return candidates;
}

void THueWindows::ShowInDetails(int hue)
{
    std::optional<THueColourMatch> match;
    const THueRanking *ranking = m_finder.ColourRanking();
    const TSimilarRanking *similar = m_finder.SimilarRanking();
    if (ranking && hue >= 0 && hue < ranking->Count())
        match = THueColourMatch{ranking->NearestColourOf(hue), DeltaEText(ranking->DistanceOf(hue))};
    else if (similar && hue >= 0 && hue < similar->Order().Count())
        match = THueColourMatch{std::nullopt, RampDeltaEText(similar->DistanceOf(hue))};
    std::optional<THueOtherHue> other;
    if (const THueComparison *comparison = m_finder.Comparison())
        other = THueOtherHue{comparison->OtherHue(hue), comparison->Path()};
    const THueGroups *table = m_file.Table();
    m_details->ShowHue(hue, table ? *table : THueGroups(), match, other);
}
