#include "hue_actions.h"

#include "find_dialog.h"
#include "hue_details.h"
#include "hue_exporter.h"
#include "hue_mark.h"
#include "hue_preview.h"
#include "hue_table_window.h"
#include "hue_texts.h"
#include "shortcut.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>

THueActions::THueActions(QWidget *mainWindow, THueMark *mark)
    : QObject(mainWindow)
    , m_main(mainWindow)
    , m_mark(mark)
{
    setObjectName(QStringLiteral("HueActions"));
    m_mark->OnChange = [this] { MarkChanged(); };
    m_mark->OnOpen = [this] { ShowDetails(); };
    m_mark->OnMenu = [this](QPoint globalAt, bool hue) { ShowHueMenu(globalAt, hue); };
    m_mainKeys = AddHueKeys(*mainWindow);
}

THueActions::THueKeys THueActions::AddHueKeys(QWidget &window)
{
    QWidget *owner = &window;
    THueKeys keys{};
    keys.Find = AddKeyAction(window, QStringLiteral("Find hue…"), {Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_G},
                             [this, owner] { OpenFind(owner); });
    AddKeyAction(window, QStringLiteral("Find next"), {Qt::Key_F3},
                 [this, owner] { FindAgain(TFindDirection::Forward, owner); });
    AddKeyAction(window, QStringLiteral("Find previous"), {Qt::SHIFT | Qt::Key_F3},
                 [this, owner] { FindAgain(TFindDirection::Backward, owner); });
    AddKeyAction(window, QStringLiteral("Previous hue"), {Qt::CTRL | Qt::Key_Up}, [this] { m_mark->Step(-1); });
    AddKeyAction(window, QStringLiteral("Next hue"), {Qt::CTRL | Qt::Key_Down}, [this] { m_mark->Step(1); });
    keys.Details = AddKeyAction(window, QStringLiteral("Details"), {Qt::CTRL | Qt::Key_I, Qt::ALT | Qt::Key_Return},
                                [this] { ShowDetails(); });
    keys.Copy = AddKeyAction(window, QStringLiteral("Copy"), {Qt::CTRL | Qt::Key_C}, [this] { CopyMarked(); });
    keys.Export = AddKeyAction(window, QStringLiteral("Export hue…"), {Qt::CTRL | Qt::Key_E},
                               [this, owner] { ExportMarked(owner); });
    keys.Preview = AddKeyAction(window, QStringLiteral("Preview"), {Qt::CTRL | Qt::SHIFT | Qt::Key_P},
                                [this] { ShowPreview(); });
    keys.Table = AddKeyAction(window, QStringLiteral("Hue table"), {Qt::CTRL | Qt::Key_T}, [this] { ShowTable(); });
    return keys;
}

THueDetails *THueActions::Details() const
{
    return m_details;
}

THueTableWindow *THueActions::Table() const
{
    return m_table;
}

THuePreview *THueActions::Preview() const
{
    return m_preview;
}

// The menu offers the main window's own actions, which show their keys
// without binding them a second time.
void THueActions::ShowHueMenu(const QPoint &at, bool hue)
{
    QMenu menu(m_main);
    menu.setObjectName(QStringLiteral("HueMenu"));
    if (hue) {
        menu.addAction(m_mainKeys.Details);
        menu.addAction(m_mainKeys.Copy);
        menu.addAction(m_mainKeys.Export);
        menu.addSeparator();
    }
    menu.addAction(m_mainKeys.Preview);
    menu.addAction(m_mainKeys.Find);
    menu.addAction(m_mainKeys.Table);
    const QAction *chosen = menu.exec(at);
    // Without a window manager no window would be active once the menu is
    // gone: the main window is, unless the entry chosen opened another.
    const bool opened = chosen && (chosen == m_mainKeys.Details || chosen == m_mainKeys.Preview
                                   || chosen == m_mainKeys.Table);
    if (!opened && m_main->isVisible())
        m_main->activateWindow();
}

void THueActions::ShowHueMenuByKey(const QPoint &sheetTopLeft)
{
    if (const std::optional<QPoint> row = m_mark->MarkedRowPoint())
        ShowHueMenu(*row, true);
    else
        ShowHueMenu(sheetTopLeft, false);
}

void THueActions::OpenFind(QWidget *owner)
{
    Find(owner, m_search.LastText(), {});
}

// The message shown always belongs to the text shown with it: the walked
// search's own.
void THueActions::FindAgain(TFindDirection direction, QWidget *owner)
{
    if (!m_search.Walks()) {
        OpenFind(owner);
        return;
    }
    const THueFindResult result = m_search.FindAgain(direction, m_mark->LoadedTable(), m_mark->MarkedHue());
    if (result.Hue)
        m_mark->GoTo(*result.Hue);
    else
        Find(owner, m_search.WalkedText(), result.Refusal);
}

void THueActions::Find(QWidget *owner, const QString &text, const QString &message)
{
    std::optional<int> found;
    TFindDialog dialog(owner);
    dialog.OnFind = [this, &found](const QString &typed) {
        const THueFindResult result = m_search.Find(typed, m_mark->LoadedTable(), m_mark->MarkedHue());
        found = result.Hue;
        return result.Refusal;
    };
    const bool accepted = dialog.Execute(text, message);
    SearchChanged();
    if (accepted && found)
        m_mark->GoTo(*found);
}

void THueActions::ShowDetails()
{
    if (!m_mark->MarkedHue())
        return;
    if (!m_details) {
        m_details = new THueDetails(m_main);
        AddHueKeys(*m_details);
    }
    ShowInDetails(*m_mark->MarkedHue());
    m_details->show();
    m_details->raise();
    m_details->activateWindow();
}

void THueActions::CopyMarked() const
{
    if (const THueEntry *entry = m_mark->MarkedEntry())
        QGuiApplication::clipboard()->setText(HueCopyText(*m_mark->MarkedHue(), *entry));
}

void THueActions::ShowTable()
{
    if (!m_table) {
        m_table = new THueTableWindow(m_main);
        AddHueKeys(*m_table);
        m_table->OnGoToHue = [this](int hue) { m_mark->GoTo(hue); };
        m_table->ShowTable(m_mark->LoadedTable(), LoadedPath());
        m_table->SetSheetView(m_mark->DrawnFirstGroup());
        m_table->SetMarked(m_mark->MarkedHue());
        SearchChanged();
    }
    m_table->show();
    m_table->raise();
    m_table->activateWindow();
}

void THueActions::ShowPreview()
{
    if (!m_preview) {
        m_preview = new THuePreview(m_main, Exporter());
        AddHueKeys(*m_preview);
        m_preview->ShowHue(m_mark->MarkedHue(), m_mark->LoadedTable());
    }
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void THueActions::ExportMarked(QWidget *owner)
{
    if (const THueEntry *entry = m_mark->MarkedEntry())
        Exporter().ExportHue(owner, *m_mark->MarkedHue(), *entry);
}

// Made on first use; the dialogs it asks through remember their folder for
// the rest of the session.
THueExporter &THueActions::Exporter()
{
    if (!m_exporter) {
        m_exporter = new THueExporter(this);
        m_exporter->LoadedFile = [this] { return m_mark->LoadedFile(); };
    }
    return *m_exporter;
}

// The ranking of a colour search is made anew for the new table, and every
// window shows the new table.
void THueActions::FileLoaded(const std::string &fileName)
{
    m_search.TableChanged();
    m_mark->FileLoaded(fileName);
    if (m_table)
        m_table->ShowTable(m_mark->LoadedTable(), LoadedPath());
    SearchChanged();
}

void THueActions::SheetDrawn(int firstGroup)
{
    m_mark->SheetDrawn();
    if (m_table)
        m_table->SetSheetView(firstGroup);
}

// The details window, while open, follows the mark, and after a load shows
// its hue from the new table.
void THueActions::MarkChanged()
{
    if (m_details && m_details->isVisible())
        ShowInDetails(m_mark->MarkedHue().value_or(m_details->Hue()));
    if (m_table)
        m_table->SetMarked(m_mark->MarkedHue());
    if (m_preview)
        m_preview->ShowHue(m_mark->MarkedHue(), m_mark->LoadedTable());
}

// While the walked search is a colour search, the table window shows its
// nearest hues and the details the marked hue's nearest colour.
void THueActions::SearchChanged()
{
    const THueRanking *ranking = m_search.ColourRanking(m_mark->LoadedTable());
    if (m_table)
        m_table->SetStandOut(ranking ? ranking->Leading(THueTableWindow::StandOutHueCount) : std::vector<int>());
    if (m_details && m_details->isVisible())
        ShowInDetails(m_details->Hue());
}

void THueActions::ShowInDetails(int hue)
{
    std::optional<THueColourMatch> match;
    const THueRanking *ranking = m_search.ColourRanking(m_mark->LoadedTable());
    if (ranking && hue >= 0 && hue < ranking->Count())
        match = THueColourMatch{ranking->NearestColourOf(hue), DeltaEText(ranking->DistanceOf(hue))};
    m_details->ShowHue(hue, HueGroups, match);
}

QString THueActions::LoadedPath() const
{
    return QFile::decodeName(QByteArray::fromStdString(m_mark->LoadedFile()));
}
