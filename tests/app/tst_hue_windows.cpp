// The viewer's windows together: the Hue table made on first use and
// following the main window, and the hue keys, which every window takes
// with the same meaning.
#include "hue_details.h"
#include "hue_fixture.h"
#include "hue_overview.h"
#include "hue_table_window.h"
#include "hue_texts.h"
#include "main_window_driver.h"
#include "sheet_images.h"

#include <QClipboard>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

THueTableWindow *Table()
{
    return Form1->HueActions->Table();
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
    return TablePixel(Table()->Layout().SheetFrame(first).topLeft()) == TableColours().SheetFrame;
}

bool TableMarks(int hue)
{
    return TablePixel(Table()->Layout().HueFrame(hue).topLeft()) == TableColours().Marked;
}

bool TableStandsOut(int hue)
{
    return TablePixel(Table()->Layout().HueFrame(hue).topLeft()) == TableColours().StandOut;
}

QWidget *Window(const QString &which)
{
    if (which == QLatin1String("details"))
        return Form1->HueActions->Details();
    if (which == QLatin1String("table"))
        return Table();
    return Form1;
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
    QCOMPARE(Table()->TableText->text(), path + QStringLiteral(": 376 groups, 3008 hues shown"));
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
    QCOMPARE(Table()->TableText->text(), other + QStringLiteral(": 20 groups, 160 hues shown"));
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
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("hue 16"), outcome);
    QVERIFY(!TableStandsOut(166));
}

void TestHueWindows::hueKeysInEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main", "details", "table"})
        QTest::newRow(window) << QString::fromLatin1(window);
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
    QVERIFY(Form1->HueActions->Details() && Form1->HueActions->Details()->isVisible());
    QCOMPARE(Form1->HueActions->Details()->windowTitle(), QStringLiteral("26 (0x1A) Deep sea"));
}

// Escape clears the mark in the main window and closes any other.
void TestHueWindows::escapeInEachWindow()
{
    LoadThroughDialog(Write(HueFileBuilder(5, 9)));
    ClickInBox(QPoint(10, RowTopOf(3, 0) + 5));
    for (const QString &which : {QStringLiteral("details"), QStringLiteral("table")}) {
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

HUE_TEST_MAIN(TestHueWindows)
#include "tst_hue_windows.moc"
