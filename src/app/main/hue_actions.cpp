#include "hue_actions.h"

#include "compared_file.h"
#include "hue_document.h"
#include "hue_editor.h"
#include "hue_exporter.h"
#include "hue_mark.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "hue_windows.h"
#include "loaded_file.h"
#include "shortcut.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <optional>

THueActions::THueActions(QWidget *mainWindow, THueMark *mark, TLoadedFile &file, TComparedFile &compared,
                         THueEditor &editor)
    : QObject(mainWindow)
    , m_main(mainWindow)
    , m_mark(mark)
    , m_file(file)
    , m_compared(compared)
    , m_editor(editor)
    , m_finder(*mark, file, compared)
    , m_edits(editor, *mark)
    , m_windows(new THueWindows(mainWindow, *mark, file, compared, m_finder))
{
    setObjectName(QStringLiteral("HueActions"));
    m_windows->OnWindowMade = [this](QWidget &window) { AddHueKeys(window); };
    m_windows->OnDetailsMade = [this](THueDetails &details) { m_edits.Attach(details); };
    m_finder.OnSearchChanged = [this] { m_windows->SearchChanged(); };
    m_mark->OnChange = [this] { m_windows->MarkChanged(); };
    m_mark->OnOpen = [this] { m_windows->ShowDetails(); };
    m_mark->OnMenu = [this](QPoint globalAt, bool hue) { ShowHueMenu(globalAt, hue); };
    m_windows->OnTake = [this](int hue) { TakeFromOther(hue); };
    m_mainKeys = AddHueKeys(*mainWindow);
}

THueActions::THueKeys THueActions::AddHueKeys(QWidget &window)
{
    QWidget *owner = &window;
    THueKeys keys{};
    keys.Find = AddKeyAction(window, QStringLiteral("Find hue…"), {Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_G},
                             [this, owner] { m_finder.OpenFind(owner); });
    AddKeyAction(window, QStringLiteral("Find next"), {Qt::Key_F3},
                 [this, owner] { m_finder.FindAgain(TFindDirection::Forward, owner); });
    AddKeyAction(window, QStringLiteral("Find previous"), {Qt::SHIFT | Qt::Key_F3},
                 [this, owner] { m_finder.FindAgain(TFindDirection::Backward, owner); });
    AddKeyAction(window, QStringLiteral("Previous hue"), {Qt::CTRL | Qt::Key_Up}, [this] { m_mark->Step(-1); });
    AddKeyAction(window, QStringLiteral("Next hue"), {Qt::CTRL | Qt::Key_Down}, [this] { m_mark->Step(1); });
    keys.Details = AddKeyAction(window, QStringLiteral("Details"), {Qt::CTRL | Qt::Key_I, Qt::ALT | Qt::Key_Return},
                                [this] { m_windows->ShowDetails(); });
    keys.Copy = AddKeyAction(window, QStringLiteral("Copy"), {Qt::CTRL | Qt::Key_C}, [this] { CopyMarked(); });
    keys.Export = AddKeyAction(window, QStringLiteral("Export hue…"), {Qt::CTRL | Qt::Key_E},
                               [this, owner] { ExportMarked(owner); });
    keys.Import = m_edits.AddEditKeys(window).Import;
    keys.Preview = AddKeyAction(window, QStringLiteral("Preview"), {Qt::CTRL | Qt::SHIFT | Qt::Key_P},
                                [this] { m_windows->ShowPreview(); });
    keys.Table = AddKeyAction(window, QStringLiteral("Hue table"), {Qt::CTRL | Qt::Key_T},
                              [this] { m_windows->ShowTable(); });
    keys.Similar = AddKeyAction(window, QStringLiteral("Find similar"), {Qt::CTRL | Qt::SHIFT | Qt::Key_F},
                                [this, owner] { m_finder.FindSimilar(owner); });
    keys.Compare = AddKeyAction(window, QStringLiteral("Compare with…"), {Qt::CTRL | Qt::Key_D},
                                [this, owner] { m_finder.CompareWith(owner); });
    AddKeyAction(window, QStringLiteral("Take from the other file"), {Qt::CTRL | Qt::SHIFT | Qt::Key_V},
                 [this] { TakeFromOther(m_mark->MarkedHue()); });
    AddKeyAction(window, QStringLiteral("Save"), {Qt::CTRL | Qt::Key_S}, [this, owner] {
        if (OnSave)
            OnSave(*owner);
    });
    AddKeyAction(window, QStringLiteral("Save as…"), {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, [this, owner] {
        if (OnSaveAs)
            OnSaveAs(*owner);
    });
    return keys;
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
        menu.addAction(m_mainKeys.Import);
        menu.addAction(m_mainKeys.Similar);
        menu.addSeparator();
    }
    menu.addAction(m_mainKeys.Preview);
    menu.addAction(m_mainKeys.Find);
    menu.addAction(m_mainKeys.Table);
    menu.addSeparator();
    menu.addAction(m_mainKeys.Compare);
    // Offered in the menu alone, so it has no key and is bound in no window.
    QAction *stop = menu.addAction(QStringLiteral("Stop comparing"));
    stop->setObjectName(QStringLiteral("StopComparing"));
    stop->setEnabled(m_compared.Comparison() != nullptr);
    connect(stop, &QAction::triggered, &menu, [this] { m_finder.StopComparing(); });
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

void THueActions::CopyMarked() const
{
    if (const THueEntry *entry = m_mark->MarkedEntry())
        QGuiApplication::clipboard()->setText(HueCopyText(*m_mark->MarkedHue(), *entry));
}

// The hue is written as the table holds it once the dialog is accepted.
void THueActions::ExportMarked(QWidget *owner)
{
    if (!m_mark->MarkedEntry())
        return;
    m_windows->Exporter().ExportHue(owner, *m_mark->MarkedHue(), [this](int hue) { return m_file.Hue(hue); });
}

// The bytes are taken as the other file holds them, bit 15 and all; the
// hue is taken by its number when the key is pressed.
void THueActions::TakeFromOther(std::optional<int> hue)
{
    const THueComparison *comparison = m_compared.Comparison();
    if (!hue || !comparison || !m_file.Hue(*hue))
        return;
    const THueEntry *other = comparison->OtherHue(*hue);
    if (!other)
        return;
    m_editor.Stepped(*hue, m_editor.Document().Replace(*hue, ContentsOf(*other)));
}

// The ranking of a colour search is made anew for the new table, a
// comparison ends, and every window shows the new table.
void THueActions::FileLoaded(const std::string &fileName)
{
    const bool anotherFile = m_file.Loaded(fileName);
    m_finder.FileLoaded();
    m_mark->FileLoaded(anotherFile);
    m_windows->FileLoaded();
}

// The ranking of a colour search is made anew for the changed table, and
// every window shows it.
void THueActions::TableChanged()
{
    m_finder.TableChanged();
    m_windows->TableChanged();
}

void THueActions::FileSavedAs(const std::string &fileName)
{
    m_file.Loaded(fileName);
    m_finder.FileSavedAs();
    m_windows->FileLoaded();
}

void THueActions::SheetDrawn(int firstGroup)
{
    m_mark->SheetDrawn();
    m_windows->SheetDrawn(firstGroup);
}
