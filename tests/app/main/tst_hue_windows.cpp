// The viewer's windows together: the Hue table made on first use and
// following the main window, and the hue keys, which every window takes
// with the same meaning.
#include "hue_details.h"
#include "hue_fixture.h"
#include "hue_overview.h"
#include "hue_preview.h"
#include "hue_table_window.h"
#include "hue_texts.h"
#include "main_window_driver.h"
#include "newest_work.h"
#include "sheet_images.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSemaphore>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

THueTableWindow *Table()
{
    return Form1->HueActions->Windows().Table();
}

// The point of the table window's picture in the middle of hue's first
// block, in the picture widget's logical pixels.
QPoint InTable(int hue)
{
    const QRect block = Table()->Layout().BlockRect(hue, 0);
    const qreal ratio = Table()->Image().devicePixelRatio();
    return (QPointF(block.center()) / ratio).toPoint();
}

QRgb TablePixel(QPoint device)
{
    return Table()->Image().pixel(device);
}

TOverviewColours TableColours()
{
    return OverviewColours(Table()->palette());
}

// Whether the table window frames the sheet's view starting at first: the
// top left of the frame's outer edge holds the frame's colour.
bool TableFramesView(int first)
{
    const std::vector<QRect> frames = Table()->Layout().SheetFrames(first);
    return !frames.empty() && TablePixel(frames.front().topLeft()) == TableColours().Of(TOverviewFrame::Sheet);
}

bool TableMarks(int hue)
{
    return TablePixel(Table()->Layout().HueFrame(hue).topLeft()) == TableColours().Of(TOverviewFrame::Marked);
}

bool TableStandsOut(int hue)
{
    return TablePixel(Table()->Layout().HueFrame(hue).topLeft()) == TableColours().Of(TOverviewFrame::StandOut);
}

THuePreview *Preview()
{
    return Form1->HueActions->Windows().Preview();
}

// The colour the preview's picture takes, where it is black: the marked
// hue's colour 0.
QRgb RecolouredBlack()
{
    const QImage &picture = Preview()->Picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == qRgb(0, 0, 0))
                return Preview()->Recoloured().isNull() ? QRgb(0) : Preview()->Recoloured().pixel(x, y);
        }
    }
    return QRgb(0);
}

QWidget *Window(const QString &which)
{
    if (which == QLatin1String("details"))
        return Form1->HueActions->Windows().Details();
    if (which == QLatin1String("table"))
        return Table();
    if (which == QLatin1String("preview"))
        return Preview();
    return Form1;
}

// The entries of the hue menu with a hue, and without.
const QStringList WithHue{"Details", "Copy", "Export hue\u2026", "Import hue\u2026", "Find similar", "Preview",
                          "Find hue\u2026", "Hue table", "Compare with\u2026", "Stop comparing"};
const QStringList WithoutHue{"Preview", "Find hue\u2026", "Hue table", "Compare with\u2026", "Stop comparing"};

// What a menu that opens next shows: its entries with their keys, and where
// it opened; it is closed with Escape, or entry is chosen.
struct MenuSeen {
    bool shown = false;
    QStringList entries;
    QStringList keys;
    QPoint at;
};

class MenuWatch {
public:
    explicit MenuWatch(const QString &entry = {})
        : m_watch([this, entry](QMenu *menu) {
            seen.shown = true;
            seen.at = menu->pos();
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                seen.entries << action->text();
                seen.keys << action->shortcut().toString();
                if (action->text() == entry)
                    chosen = action;
            }
            if (chosen)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            else
                QTest::keyClick(menu, Qt::Key_Escape);
        })
    {
    }
    MenuSeen seen;

private:
    WhenShown<QMenu> m_watch;
};

// A right click on a point of the box's client area, on the image there.
void RightClickInBox(QPoint inBox)
{
    QWidget *box = Form1->ScrollBox1;
    QWidget *image = box->childAt(box->contentsRect().topLeft() + inBox);
    QVERIFY(image == Form1->Image1 || image == Form1->Image3);
    const QPoint at = image->mapFrom(box, box->contentsRect().topLeft() + inBox);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
    QApplication::sendEvent(image, &event);
}

// The Menu key, which the window system hands to the control with the focus
// as a context menu event.
void PressMenuKey()
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    const QPoint at = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &event);
}


// The keys a window binds as an action or a shortcut of its own or of one
// of its controls, each as "window key" in Qt's portable text.
QStringList BoundKeys(const QString &name, QWidget *window)
{
    QStringList keys;
    const auto add = [&](const QList<QKeySequence> &sequences) {
        for (const QKeySequence &key : sequences)
            keys << name + u' ' + key.toString(QKeySequence::PortableText);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (const QWidget *widget : widgets) {
        if (widget->window() != window)
            continue;
        for (const QAction *action : widget->actions())
            add(action->shortcuts());
        for (const QShortcut *shortcut : widget->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
            add(shortcut->keys());
    }
    keys.sort();
    return keys;
}

// The keys that docs/keys.tsv says the windows bind, each as "window key";
// a key it names that Qt cannot read fails the test.
QStringList DocumentedKeys()
{
    QFile file(QStringLiteral(HUE_KEYS_TSV));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTest::qFail("cannot read " HUE_KEYS_TSV, __FILE__, __LINE__);
        return {};
    }
    QStringList keys;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (line.startsWith(u'#') || fields.size() != 4 || fields[2] == QLatin1String("no"))
            continue;
        const QStringList windows = fields[1] == QLatin1String("all") ? WindowNames : fields[1].split(u' ');
        const QStringList bound = (fields[2] == QLatin1String("yes") ? fields[0] : fields[2]).split(QStringLiteral(", "));
        for (const QString &text : bound) {
            // The table names Escape in full, as a reader does.
            const QString portable = text == QLatin1String("Escape") ? QStringLiteral("Esc") : text;
            const QKeySequence key = QKeySequence::fromString(portable, QKeySequence::PortableText);
            if (key.count() != 1 || key.toString(QKeySequence::PortableText) != portable) {
                QTest::qFail(qPrintable(QStringLiteral("no key reads as ") + text), __FILE__, __LINE__);
                return {};
            }
            for (const QString &window : windows)
                keys << window + u' ' + portable;
        }
    }
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

// What is in one list of keys and not in the other, for a failure's message.
QString Missing(const QStringList &from, const QStringList &in)
{
    QStringList missing;
    for (const QString &key : from) {
        if (!in.contains(key))
            missing << key;
    }
    return missing.join(QStringLiteral("; "));
}

} // namespace

class TestHueWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableIsMadeOnFirstUse();
    void tableFollowsTheSheetAndTheMark();
    void clickInTheTableGoesToTheHue();
    void aLoadRedrawsTheTable();
    void nearestHuesStandOut();
    void hueKeysInEveryWindow_data();
    void hueKeysInEveryWindow();
    void escapeInEachWindow();
    void previewFollowsTheMarkAndTheLoads();
    void closedPreviewRecoloursNothing();
    void heldStepsRecolourTheNewestOnly();
    void exportKeyInEveryWindow_data();
    void exportKeyInEveryWindow();
    void boxOverTheWindowOfTheAction_data();
    void boxOverTheWindowOfTheAction();
    void rightClickMenu_data();
    void rightClickMenu();
    void menuEntriesDoWhatTheyShow();
    void menuKeys_data();
    void menuKeys();
    void keysFireOnceWithTheMenu();
    void keysAreThoseOfTheKeysTable();

private:
    QString Write(const HueFileBuilder &file, const QString &name = QStringLiteral("hues.mul"))
    {
        return file.writeTo(m_dir.path(), name);
    }
    // Opens a window with its key from the main window, and makes it active.
    void Open(const QString &which);

    QTemporaryDir m_dir;
};

void TestHueWindows::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestHueWindows::cleanup()
{
    CloseMainWindow();
}

void TestHueWindows::Open(const QString &which)
{
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    if (which == QLatin1String("details"))
        PressKeys(Qt::CTRL | Qt::Key_I);
    else if (which == QLatin1String("table"))
        PressKeys(Qt::CTRL | Qt::Key_T);
    else if (which == QLatin1String("preview"))
        PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QWidget *window = Window(which);
    QVERIFY(window && window->isVisible());
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Nothing of the table window exists until Ctrl+T; then one window, owned
// by the main window, shows its text line alone until a file is loaded.
void TestHueWindows::tableIsMadeOnFirstUse()
{
    QVERIFY(!Table());
    QVERIFY(!Form1->findChild<THueTableWindow *>());
    PressKeys(Qt::CTRL | Qt::Key_T);
    QVERIFY(Table() && Table()->isVisible());
    QCOMPARE(Table()->windowTitle(), QStringLiteral("Hue table"));
    QCOMPARE(Table()->parentWidget(), static_cast<QWidget *>(Form1));
    QVERIFY(Table()->isWindow() && !Table()->isModal());
    QVERIFY(Table()->Image().isNull());
    QVERIFY(!Table()->TableText->text().isEmpty());

    const QString path = Write(HueFileBuilder(376, 1));
    LoadThroughDialog(path);
    QCOMPARE(Table()->TableText->text(),
             path + QStringLiteral(": 376 groups, 3008 hues shown; framed: the groups the main window shows"));
    THueTableWindow *first = Table();
    Form1->activateWindow();
    PressKeys(Qt::CTRL | Qt::Key_T);
    QCOMPARE(Table(), first);
    QCOMPARE(Form1->findChildren<THueTableWindow *>().size(), 1);
}

void TestHueWindows::tableFollowsTheSheetAndTheMark()
{
    LoadThroughDialog(Write(HueFileBuilder(376, 2)));
    Open(QStringLiteral("table"));
    QVERIFY(TableFramesView(0));
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));

    Form1->ScrollBar1->ScrollTo(100);
    QVERIFY(TableFramesView(100));
    QVERIFY(!TableFramesView(0));

    ClickInBox(QPoint(10, RowTopOf(805, 100) + 5));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(805));
    QVERIFY(TableMarks(805));
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QVERIFY(TableMarks(806));
    QVERIFY(!TableMarks(805));
    PressKeys(QKeyCombination(Qt::Key_Escape));
    QVERIFY(!TableMarks(806));
}

// A click on a hue scrolls the sheet to it and marks it, as the find does.
void TestHueWindows::clickInTheTableGoesToTheHue()
{
    LoadThroughDialog(Write(HueFileBuilder(376, 3)));
    PressKeys(Qt::CTRL | Qt::Key_T);
    QTest::mouseClick(Table()->TableImage, Qt::LeftButton, {}, InTable(1233));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(1233));
    QCOMPARE(Form1->ScrollBar1->Position(), 154);
    QVERIFY(SheetShows(*Form1->Image3, 154, 3));
    QVERIFY(TableFramesView(154));
    QVERIFY(TableMarks(1233));

    QTest::mouseClick(Table()->TableImage, Qt::LeftButton, {}, InTable(3007));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(3007));
    QCOMPARE(Form1->ScrollBar1->Position(), 373);
}

// Every load draws the table anew, a reload of the same file too.
void TestHueWindows::aLoadRedrawsTheTable()
{
    const QString path = Write(HueFileBuilder(376, 4));
    LoadThroughDialog(path);
    PressKeys(Qt::CTRL | Qt::Key_T);
    const auto blockShows = [](int hue, int salt) {
        const QPoint block = Table()->Layout().BlockRect(hue, 3).topLeft();
        return TablePixel(block) == ShownRgb(HueFileBuilder::fixtureColor(hue / 8, hue % 8, 3, salt));
    };
    QVERIFY(blockShows(100, 4));

    Write(HueFileBuilder(376, 5));
    PressKeys(QKeyCombination(Qt::Key_F5));
    QVERIFY(blockShows(100, 5));

    const QString other = Write(HueFileBuilder(20, 6), QStringLiteral("other.mul"));
    LoadThroughDialog(other);
    QCOMPARE(Table()->Layout().Groups, 20);
    QVERIFY(blockShows(100, 6));
    QCOMPARE(Table()->TableText->text(),
             other + QStringLiteral(": 20 groups, 160 hues shown; framed: the groups the main window shows"));
}

// While the walk is a colour search, its first 24 hues stand out; a name
// search takes them away.
void TestHueWindows::nearestHuesStandOut()
{
    HueFileBuilder file(40, 7);
    file.color(10, 3, 5, 0x7C00).color(20, 6, 0, 0x7C00);
    LoadThroughDialog(Write(file));
    PressKeys(Qt::CTRL | Qt::Key_T);
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));

    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(83));
    QVERIFY(TableMarks(83));
    QVERIFY(TableStandsOut(166));
    QVERIFY2(Table()->TableText->text().endsWith(
                 QStringLiteral("; marked: 84 (0x54); outlined: the 24 nearest to #F80000")),
             qPrintable(Table()->TableText->text()));
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("hue 16"), outcome);
    QVERIFY(!TableStandsOut(166));
    QVERIFY(!Table()->TableText->text().contains(QStringLiteral("outlined")));
}

void TestHueWindows::hueKeysInEveryWindow_data()
{
    AddWindowRows();
}

// Each key does the same once in each window: the mark moves one hue, the
// walk goes on, the copy copies, and the windows open.
void TestHueWindows::hueKeysInEveryWindow()
{
    QFETCH(QString, window);

    HueFileBuilder file(40, 8);
    file.name(0, 2, "Sea").name(3, 1, "Deep sea");
    LoadThroughDialog(Write(file));
    ClickInBox(QPoint(10, RowTopOf(10, 0) + 5));
    Open(window);
    QWidget *active = Window(window);

    PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));
    PressKeys(Qt::CTRL | Qt::Key_Up);
    PressKeys(Qt::CTRL | Qt::Key_Up);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(9));
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text().section(u'\n', 0, 0), QStringLiteral("10 (0xA) Hue 10/8"));

    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("sea"), outcome);
    QVERIFY(outcome.shown);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(25));
    QCOMPARE(QApplication::activeWindow(), active);
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(2));
    PressKeys(Qt::SHIFT | Qt::Key_F3);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(25));

    PressKeys(Qt::CTRL | Qt::Key_T);
    QVERIFY(Table() && Table()->isVisible());
    active->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), active);
    PressKeys(Qt::CTRL | Qt::Key_I);
    QVERIFY(Form1->HueActions->Windows().Details() && Form1->HueActions->Windows().Details()->isVisible());
    QCOMPARE(Form1->HueActions->Windows().Details()->windowTitle(), QStringLiteral("26 (0x1A) Deep sea"));
}

// Escape clears the mark in the main window and closes any other.
void TestHueWindows::escapeInEachWindow()
{
    LoadThroughDialog(Write(HueFileBuilder(5, 9)));
    ClickInBox(QPoint(10, RowTopOf(3, 0) + 5));
    for (const QString &which : {QStringLiteral("details"), QStringLiteral("table"), QStringLiteral("preview")}) {
        Open(which);
        PressKeys(QKeyCombination(Qt::Key_Escape));
        QVERIFY(!Window(which)->isVisible());
        QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(3));
    }
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    PressKeys(QKeyCombination(Qt::Key_Escape));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::nullopt);
}

// The preview is made on first use, recolours through the marked hue, and
// follows the mark and every load.
void TestHueWindows::previewFollowsTheMarkAndTheLoads()
{
    const QString path = Write(HueFileBuilder(5, 10));
    LoadThroughDialog(path);
    QVERIFY(!Preview());
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QVERIFY(Preview() && Preview()->isVisible());
    QCOMPARE(Preview()->windowTitle(), QStringLiteral("Preview"));
    QCOMPARE(Preview()->parentWidget(), static_cast<QWidget *>(Form1));
    QCOMPARE(Preview()->HueLabel->text(), QStringLiteral("No hue is marked"));
    QTRY_COMPARE(Preview()->Recoloured(), Preview()->Picture());

    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    ClickInBox(QPoint(10, RowTopOf(12, 0) + 5));
    QCOMPARE(Preview()->HueLabel->text(), QStringLiteral("Hue 13 (0xD) Hue 13/10"));
    QTRY_COMPARE(RecolouredBlack(), ShownRgb(HueFileBuilder::fixtureColor(1, 4, 0, 10)));
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Preview()->HueLabel->text(), QStringLiteral("Hue 14 (0xE) Hue 14/10"));

    Write(HueFileBuilder(5, 11));
    PressKeys(QKeyCombination(Qt::Key_F5));
    QTRY_COMPARE(RecolouredBlack(), ShownRgb(HueFileBuilder::fixtureColor(1, 5, 0, 11)));
    LoadThroughDialog(Write(HueFileBuilder(5, 12), QStringLiteral("other.mul")));
    QCOMPARE(Preview()->HueLabel->text(), QStringLiteral("No hue is marked"));
    QTRY_VERIFY(!Preview()->Busy());
    QCOMPARE(Preview()->Recoloured(), Preview()->Picture());
}

// A closed preview recolours nothing as the mark moves, and keeps no
// recoloured picture; opened again, it recolours once, for the hue marked.
void TestHueWindows::closedPreviewRecoloursNothing()
{
    LoadThroughDialog(Write(HueFileBuilder(5, 10)));
    ClickInBox(QPoint(10, RowTopOf(12, 0) + 5));
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QTRY_VERIFY2(!Preview()->Busy(), "the first recolouring to end");
    const int before = Preview()->RecolourWork().RunCount();
    Preview()->close();
    QVERIFY(Preview()->Recoloured().isNull());
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    for (int step = 0; step < 5; ++step)
        PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(17));
    // Nothing asked for, so nothing to run later either.
    QVERIFY(!Preview()->Busy());
    QCOMPARE(Preview()->RecolourWork().RunCount(), before);
    QVERIFY(Preview()->Recoloured().isNull());

    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QTRY_VERIFY2(!Preview()->Busy(), "the recolouring on opening to end");
    QCOMPARE(Preview()->RecolourWork().RunCount(), before + 1);
    QCOMPARE(Preview()->HueLabel->text(), QStringLiteral("Hue 18 (0x12) Hue 18/10"));
    QCOMPARE(RecolouredBlack(), ShownRgb(HueFileBuilder::fixtureColor(2, 1, 0, 10)));
}

// With the first recolouring held at its gate, 100 steps of the mark are
// handled: the mark moves at once, and of the recolourings asked for only
// the first and the newest run.
void TestHueWindows::heldStepsRecolourTheNewestOnly()
{
    LoadThroughDialog(Write(HueFileBuilder(20, 10)));
    ClickInBox(QPoint(10, RowTopOf(0, 0) + 5));
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QTRY_VERIFY2(!Preview()->Busy(), "the first recolouring to end");
    TNewestWork &work = Preview()->RecolourWork();
    const int before = work.RunCount();
    QSemaphore held, gate;
    work.BeforeRun = [&](int run) {
        if (run == before + 1) {
            held.release();
            gate.acquire();
        }
    };
    const auto openGate = qScopeGuard([&] { gate.release(); });
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QVERIFY2(held.tryAcquire(1, 5000), "the first recolouring to reach its gate");
    for (int step = 0; step < 100; ++step)
        PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(101));
    QCOMPARE(Preview()->HueLabel->text().left(15), QStringLiteral("Hue 102 (0x66) "));
    gate.release();
    QTRY_VERIFY2(!Preview()->Busy(), "the newest recolouring to end");
    QCOMPARE(work.RunCount(), before + 2);
    QCOMPARE(RecolouredBlack(), ShownRgb(HueFileBuilder::fixtureColor(101 / 8, 101 % 8, 0, 10)));
    work.BeforeRun = nullptr; // the worker is idle, and the gate goes with this test
}

void TestHueWindows::exportKeyInEveryWindow_data()
{
    hueKeysInEveryWindow_data();
}

// Ctrl+E exports the marked hue from any window, through the save dialog
// over that window; with nothing marked it does nothing.
void TestHueWindows::exportKeyInEveryWindow()
{
    QFETCH(QString, window);

    LoadThroughDialog(Write(HueFileBuilder(5, 13)));
    ClickInBox(QPoint(10, RowTopOf(6, 0) + 5));
    Open(window);
    QWidget *active = Window(window);

    QString offered;
    QWidget *over = nullptr;
    const QString target = m_dir.filePath(QStringLiteral("exported-") + window);
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        offered = d->selectedFiles().value(0);
        over = d->parentWidget();
        TypeFileName(d, target);
    });
    PressKeys(Qt::CTRL | Qt::Key_E);
    QVERIFY(dialog.Done());
    QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("hue-7.gpl"));
    QCOMPARE(over, active);
    QFile written(target + QStringLiteral(".gpl"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("GIMP Palette\nName: 7 (0x7) Hue 7/13\n"));

    PressKeys(QKeyCombination(Qt::Key_Escape));
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    PressKeys(QKeyCombination(Qt::Key_Escape));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::nullopt);
    WhenShown<QFileDialog> none([](QFileDialog *) {});
    PressKeys(Qt::CTRL | Qt::Key_E);
    QVERIFY(!none.Done());
}

void TestHueWindows::boxOverTheWindowOfTheAction_data()
{
    hueKeysInEveryWindow_data();
}

// A box raised by an action in a window belongs to that window and is
// centred on it, whichever window is active by then: here none, as the
// action's dialog has just closed, which would leave the box to the main
// window. The main window's own boxes keep to it, centred as far as the
// screen lets them be.
void TestHueWindows::boxOverTheWindowOfTheAction()
{
    QFETCH(QString, window);

    LoadThroughDialog(Write(HueFileBuilder(5, 19)));
    ClickInBox(QPoint(10, RowTopOf(6, 0) + 5));
    Open(window);
    QWidget *acting = Window(window);

    QWidget *owner = nullptr;
    QPoint boxCentre;
    QString text;
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        owner = b->parentWidget();
        boxCentre = b->frameGeometry().center();
        text = b->text();
    });
    const QString target = m_dir.filePath(QStringLiteral("gone/mine"));
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        TypeFileName(d, target);
        // Not shown by now: the write fails once the dialog has closed.
        QVERIFY(!box.Done());
    });
    PressKeys(Qt::CTRL | Qt::Key_E);
    QVERIFY(dialog.Done());
    QTRY_VERIFY(box.Done());
    QVERIFY2(text.startsWith(QStringLiteral("Cannot write file ") + target), qPrintable(text));
    QCOMPARE(owner, acting);
    if (acting == Form1)
        return;
    const QPoint windowCentre = acting->frameGeometry().center();
    QVERIFY2((boxCentre - windowCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1, %2; window at %3, %4")
                            .arg(boxCentre.x()).arg(boxCentre.y()).arg(windowCentre.x()).arg(windowCentre.y())));
}

void TestHueWindows::rightClickMenu_data()
{
    QTest::addColumn<int>("groups"); // 0: no file loaded
    QTest::addColumn<QPoint>("inBox");
    QTest::addColumn<int>("marked");  // the hue marked after, or -1
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("a label") << 5 << QPoint(10, 24 * 9 + 5) << 9 << WithHue;
    QTest::newRow("a name") << 5 << QPoint(80 + 30, 24 * 2 + 5) << 2 << WithHue;
    QTest::newRow("a swatch") << 5 << QPoint(80 + 400, 24 * 20 + 5) << 20 << WithHue;
    QTest::newRow("a row without data") << 2 << QPoint(80 + 400, 24 * 20 + 5) << -1 << WithoutHue;
    QTest::newRow("before any load") << 0 << QPoint(10, 5) << -1 << WithoutHue;
}

// A right click on a row with data marks its hue and offers what can be
// done with it; elsewhere only what needs no hue. Each entry shows its key.
void TestHueWindows::rightClickMenu()
{
    QFETCH(int, groups);
    QFETCH(QPoint, inBox);
    QFETCH(int, marked);
    QFETCH(QStringList, entries);

    if (groups > 0)
        LoadThroughDialog(Write(HueFileBuilder(groups, 14)));
    MenuWatch menu;
    RightClickInBox(inBox);
    QVERIFY(menu.seen.shown);
    QCOMPARE(menu.seen.entries, entries);
    QCOMPARE(Form1->HueMark->MarkedHue(), marked < 0 ? std::nullopt : std::optional<int>(marked));
    const QMap<QString, QString> keys{{"Details", "Ctrl+I"}, {"Copy", "Ctrl+C"},
                                      {"Export hue\u2026", "Ctrl+E"}, {"Import hue\u2026", "Ctrl+Shift+I"},
                                      {"Preview", "Ctrl+Shift+P"},
                                      {"Find hue\u2026", "Ctrl+F"}, {"Hue table", "Ctrl+T"},
                                      {"Find similar", "Ctrl+Shift+F"}, {"Compare with\u2026", "Ctrl+D"},
                                      {"Stop comparing", ""}};
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(menu.seen.keys[i], keys[entries[i]]);
}

void TestHueWindows::menuEntriesDoWhatTheyShow()
{
    LoadThroughDialog(Write(HueFileBuilder(5, 15)));
    {
        MenuWatch menu(QStringLiteral("Copy"));
        RightClickInBox(QPoint(10, RowTopOf(4, 0) + 5));
    }
    QCOMPARE(QGuiApplication::clipboard()->text().section(u'\n', 0, 0), QStringLiteral("5 (0x5) Hue 5/15"));
    {
        MenuWatch menu(QStringLiteral("Details"));
        RightClickInBox(QPoint(10, RowTopOf(3, 0) + 5));
    }
    QTRY_VERIFY(Form1->HueActions->Windows().Details() && Form1->HueActions->Windows().Details()->isVisible());
    QCOMPARE(Form1->HueActions->Windows().Details()->windowTitle(), QStringLiteral("4 (0x4) Hue 4/15"));
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1->HueActions->Windows().Details()));
    // Should the menu have asked for the main window once it closed, that
    // request is taken up by now.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1->HueActions->Windows().Details()));
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    {
        MenuWatch menu(QStringLiteral("Hue table"));
        RightClickInBox(QPoint(80 + 300, RowTopOf(20, 0) + 5));
    }
    QTRY_VERIFY(Table() && Table()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Table()));
}

void TestHueWindows::menuKeys_data()
{
    QTest::addColumn<QString>("focus");    // the control with the focus
    QTest::addColumn<bool>("shiftF10");    // Shift+F10, or the Menu key
    QTest::addColumn<int>("marked");       // the hue marked first, or -1
    QTest::addColumn<QStringList>("entries");

    const QStringList bar{"Scroll here", "Top", "Bottom", "Page up", "Page down", "Scroll up", "Scroll down"};
    QTest::newRow("Menu on Load, a hue marked") << "Button1" << false << 12 << WithHue;
    QTest::newRow("Shift+F10 on Load, a hue marked") << "Button1" << true << 12 << WithHue;
    QTest::newRow("Menu on Load, nothing marked") << "Button1" << false << -1 << WithoutHue;
    QTest::newRow("Shift+F10, the marked hue out of view") << "Button1" << true << 30 << WithoutHue;
    QTest::newRow("Menu on the scroll bar") << "ScrollBar1" << false << 12 << bar;
    QTest::newRow("Shift+F10 on the scroll bar") << "ScrollBar1" << true << 12 << bar;
}

// The Menu key and Shift+F10 open the scroll bar's own menu while it has the
// focus, and elsewhere the hue menu: at the marked row while it shows, and
// otherwise at the sheet's top left with only what needs no hue.
void TestHueWindows::menuKeys()
{
    QFETCH(QString, focus);
    QFETCH(bool, shiftF10);
    QFETCH(int, marked);
    QFETCH(QStringList, entries);

    LoadThroughDialog(Write(HueFileBuilder(40, 16)));
    if (marked >= 0) {
        FindOutcome outcome;
        FindWith(Qt::CTRL | Qt::Key_G, QString::number(marked + 1), outcome);
        QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(marked));
        // A hue marked out of the view: the view moves away from it.
        if (marked >= 24)
            Form1->ScrollBar1->ScrollTo(0);
    }
    Form1->findChild<QWidget *>(focus)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    MenuWatch menu;
    if (shiftF10)
        PressKeys(Qt::SHIFT | Qt::Key_F10);
    else
        PressMenuKey();
    QVERIFY(menu.seen.shown);
    QCOMPARE(menu.seen.entries, entries);
    if (focus == QLatin1String("Button1")) {
        const QPoint expected = entries == WithHue
            ? Form1->ScrollBox1->mapToGlobal(Form1->ScrollBox1->contentsRect().topLeft()
                                             + QPoint(0, RowTopOf(marked, Form1->ScrollBar1->Position()) + 24))
            : Form1->Image3->mapToGlobal(QPoint(0, 0));
        QCOMPARE(menu.seen.at, expected);
    }
}

// Put in the menu, each action keeps its one binding: a key still does its
// work once.
void TestHueWindows::keysFireOnceWithTheMenu()
{
    LoadThroughDialog(Write(HueFileBuilder(5, 17)));
    {
        MenuWatch menu;
        RightClickInBox(QPoint(10, RowTopOf(8, 0) + 5));
        QCOMPARE(menu.seen.entries, WithHue);
    }
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(9));
    QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(copies.size(), 1);
    PressKeys(Qt::CTRL | Qt::Key_I);
    QTRY_VERIFY(Form1->HueActions->Windows().Details() && Form1->HueActions->Windows().Details()->isVisible());
    QCOMPARE(Form1->HueActions->Windows().Details()->windowTitle(), QStringLiteral("10 (0xA) Hue 10/17"));
}

// The keys every window binds are those docs/keys.tsv marks as bound for
// it, the README's and the manual page's keys: no key of one is missing
// from the other.
void TestHueWindows::keysAreThoseOfTheKeysTable()
{
    LoadThroughDialog(Write(HueFileBuilder(5, 18)));
    ClickInBox(QPoint(10, RowTopOf(2, 0) + 5));
    QStringList bound;
    for (const QString &name : WindowNames) {
        Open(name);
        QWidget *window = Window(name);
        QVERIFY2(window, qPrintable(name));
        bound += BoundKeys(name, window);
    }
    bound.sort();
    const QStringList documented = DocumentedKeys();
    QVERIFY(!documented.isEmpty());
    QVERIFY2(bound.size() == QSet<QString>(bound.begin(), bound.end()).size(), qPrintable(bound.join(u';')));
    QVERIFY2(Missing(bound, documented).isEmpty(), qPrintable(QStringLiteral("bound but not in the keys table: ")
                                                                + Missing(bound, documented)));
    QVERIFY2(Missing(documented, bound).isEmpty(), qPrintable(QStringLiteral("in the keys table but not bound: ")
                                                                + Missing(documented, bound)));
}

HUE_TEST_MAIN(TestHueWindows)
#include "tst_hue_windows.moc"
