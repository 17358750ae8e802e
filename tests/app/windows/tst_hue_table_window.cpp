// The hue table window on a desktop of screens set up by table_screens.json:
// 1920 x 1200, 1366 x 768 and 1024 x 600, each at device pixel ratios 1 and
// 2, and 1920 x 1200 at 1.5 too.
#include "colour_ranking.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_overview.h"
#include "hue_results.h"
#include "hue_search.h"
#include "hue_table_window.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "image_checks.h"
#include "widget_driver.h"

#include <QHelpEvent>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QPushButton>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QWindow>
#include <QtMath>

#include <memory>
#include <optional>
#include <vector>

namespace {

const QString Path = QStringLiteral("/srv/hues/hues.mul");

QScreen *ScreenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

THueGroups Table(const HueFileBuilder &file)
{
    return THueGroups(file.groups().begin(), file.groups().end());
}

THueGroups Table(int groups, int salt)
{
    return Table(HueFileBuilder(groups, salt));
}

// Records the regions of the paint events a widget gets.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion Painted;
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(event)->region();
            ++Count;
        }
        return false;
    }
};

// Where each block of hue lies in the picture and whether it shows its
// colour there, whole.
QString BlocksShown(const QImage &image, const TOverviewLayout &layout, const THueGroups &table, int hue)
{
    const THueEntry &entry = *ShownHue(table, hue);
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QRect block = layout.BlockRect(hue, k);
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) {
                if (image.pixel(x, y) != ShownRgb(entry.Colors[k]))
                    return QStringLiteral("hue %1, colour %2, pixel (%3, %4)").arg(hue).arg(k).arg(x).arg(y);
            }
        }
    }
    return {};
}

QString AllBlocksShown(const QImage &image, const TOverviewLayout &layout, const THueGroups &table)
{
    for (int hue = 0; hue < ShownHueCount(table); ++hue) {
        if (const QString fault = BlocksShown(image, layout, table, hue); !fault.isEmpty())
            return fault;
    }
    return {};
}

QRgb PaletteColour(const QWidget &widget, QPalette::ColorRole role)
{
    return widget.palette().color(QPalette::Active, role).rgb();
}

// The first hue whose blocks do not lie whole within the scroll area's
// viewport, as shown now; empty when all do.
QString HueOutsideViewport(const THueTableWindow &window)
{
    const QWidget &viewport = *window.TableScroll->viewport();
    const qreal ratio = window.Image().devicePixelRatio();
    for (int hue = 0; hue < window.Layout().Groups * HuesPerGroup; ++hue) {
        const QRect shown = LogicalCover(window.Layout().HueRect(hue), ratio).translated(window.TableImage->pos());
        if (!viewport.rect().contains(shown))
            return QStringLiteral("hue %1 at (%2, %3) %4 x %5 in a viewport of %6 x %7")
                .arg(hue)
                .arg(shown.x())
                .arg(shown.y())
                .arg(shown.width())
                .arg(shown.height())
                .arg(viewport.width())
                .arg(viewport.height());
    }
    return {};
}

// Whether the frame round outer is colour all through its thickness, along
// the diagonal at each corner.
QString FrameOfColour(const QImage &image, const QRect &outer, int thickness, QRgb colour)
{
    for (int across = 0; across < thickness; ++across) {
        for (const QPoint at : {outer.topLeft() + QPoint(across, across), outer.bottomRight() - QPoint(across, across),
                                QPoint(outer.right() - across, outer.top() + across),
                                QPoint(outer.left() + across, outer.bottom() - across)}) {
            if (image.pixel(at) != colour)
                return QStringLiteral("(%1, %2) is %3, not %4")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(image.pixel(at), 8, 16)
                    .arg(colour, 8, 16);
        }
    }
    return {};
}

// The walked search that typed makes in table, as the find makes it.
TWalkedHues Walk(const THueGroups &table, const QString &typed)
{
    THueSearch search;
    search.Find(typed, &table, std::nullopt);
    return search.WalkedList(&table).value_or(TWalkedHues{});
}

// The rows of a model as a role shows them.
QStringList RowTexts(const QAbstractItemModel &model, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data(role).toString();
    return texts;
}

// Counts the rows a view asks its model for.
class TAskedRows : public QIdentityProxyModel {
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        Rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
    mutable QSet<int> Rows;
};

} // namespace

class TestHueTableWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pixels_data();
    void pixels();
    void textLine_data();
    void textLine();
    void showTableDrawsAnew();
    void frameFollowsTheSheet_data();
    void frameFollowsTheSheet();
    void markedAndStandOutBlocksUncovered_data();
    void markedAndStandOutBlocksUncovered();
    void clickGoesToTheHue_data();
    void clickGoesToTheHue();
    void toolTip_data();
    void toolTip();
    void opensWholeOnItsScreen_data();
    void opensWholeOnItsScreen();
    void clearOfTheViewersOtherWindows();
    void resizeFitsTheWholeTableAnew_data();
    void resizeFitsTheWholeTableAnew();
    void escapeAndOwnerClose();
    void onlyEscapeIsBound();
    void resultsRows_data();
    void resultsRows();
    void distancesShowWhole_data();
    void distancesShowWhole();
    void resultsClickAndKeys();
    void resultsFollowTheMark();
    void aLaterSearchReplacesTheResults();
    void noFarRowIsAsked();
    void resultsWidenTheWindow_data();
    void resultsWidenTheWindow();
    void resultsAtTheFirstShowing_data();
    void resultsAtTheFirstShowing();

private:
    // The owner on the named screen at owner (within its available area;
    // by default a small window near its top left), and the table window
    // it owns, shown.
    void Open(const QString &screen, const QRect &owner = QRect(10, 10, 300, 200));
    QPoint CentreOf(int hue) const;
    // Waits until the line has the height its text takes at its width: the
    // window has laid out its line and picture since they last changed.
    void LetTheLayoutSettle() const;

    std::unique_ptr<QWidget> m_owner;
    THueTableWindow *m_window = nullptr;
};

void TestHueTableWindow::initTestCase()
{
    // The labels are module data that the main window, the table window's
    // owner, fills at its creation.
    BuildHueLabels();
    for (const char *name : {"large", "small", "laptop", "large at 2", "small at 2", "laptop at 2", "large at 1.5"})
        QVERIFY2(ScreenNamed(QLatin1String(name)), "run on the offscreen platform set up by table_screens.json");
    QCOMPARE(ScreenNamed(QStringLiteral("large at 2"))->devicePixelRatio(), 2.0);
    QCOMPARE(ScreenNamed(QStringLiteral("large at 2"))->availableGeometry().size(), QSize(1920, 1200));
    QCOMPARE(ScreenNamed(QStringLiteral("small at 2"))->availableGeometry().size(), QSize(1024, 600));
    QCOMPARE(ScreenNamed(QStringLiteral("large at 1.5"))->devicePixelRatio(), 1.5);
}

void TestHueTableWindow::cleanup()
{
    m_owner.reset();
    m_window = nullptr;
}

void TestHueTableWindow::Open(const QString &screenName, const QRect &owner)
{
    QScreen *screen = ScreenNamed(screenName);
    QVERIFY(screen);
    m_owner = std::make_unique<QWidget>();
    m_owner->setScreen(screen);
    m_owner->setGeometry(owner.translated(screen->availableGeometry().topLeft()));
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    QCOMPARE(m_owner->screen(), screen);
    m_window = new THueTableWindow(m_owner.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->screen(), screen);
}

void TestHueTableWindow::LetTheLayoutSettle() const
{
    const QLabel &line = *m_window->TableText;
    QTRY_COMPARE(line.height(), line.heightForWidth(line.width()));
}

// A logical point whose device pixel lies in the middle of the hue's top
// row of device pixels.
QPoint TestHueTableWindow::CentreOf(int hue) const
{
    const QRect blocks = m_window->Layout().HueRect(hue);
    const qreal ratio = m_window->Image().devicePixelRatio();
    const QPoint at(qCeil(blocks.center().x() / ratio), qCeil(blocks.top() / ratio));
    if (!blocks.contains(DevicePointAt(at, ratio)))
        qFatal("no logical point falls in hue %d", hue);
    return at;
}

void TestHueTableWindow::pixels_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("ratio 1") << QStringLiteral("large") << 1.0;
    QTest::newRow("ratio 2") << QStringLiteral("large at 2") << 2.0;
    QTest::newRow("ratio 1.5") << QStringLiteral("large at 1.5") << 1.5;
}

// The picture is drawn at the window's ratio, every block whole device
// pixels in its colour, the gaps the window's background, and shown one
// pixel to one device pixel.
void TestHueTableWindow::pixels()
{
    QFETCH(QString, screen);
    QFETCH(qreal, ratio);

    Open(screen);
    const THueGroups table = Table(3, 7);
    m_window->ShowTable(&table, Path);
    const QImage &image = m_window->Image();
    QCOMPARE(image.devicePixelRatio(), ratio);
    const TOverviewLayout &layout = m_window->Layout();
    QCOMPARE(layout.Groups, 3);
    QCOMPARE(layout.Gap, OverviewGap(ratio));
    QCOMPARE(image.size(), layout.Size());
    const QString fault = AllBlocksShown(image, layout, table);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QRgb background = PaletteColour(*m_window, QPalette::Window);
    QCOMPARE(image.pixel(0, 0), background);
    QCOMPARE(image.pixel(layout.HueRect(0).right() + 1, layout.HueRect(0).top()), background);
    QCOMPARE(image.pixel(layout.HueRect(0).left(), layout.HueRect(0).bottom() + 1), background);

    // What the window shows is the picture itself, not scaled.
    const QImage shown = m_window->TableImage->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const QImage head = shown.copy(QRect(QPoint(0, 0), image.size())).convertToFormat(QImage::Format_RGB32);
    const QString difference = FirstDifference(AtRatio1(head), AtRatio1(image));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestHueTableWindow::textLine_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QList<int>>("standOut");
    QTest::addColumn<QString>("text");

    const int none = -1;
    QTest::newRow("before any load") << -1 << 0 << 5 << QList<int>{1, 2} << QStringLiteral("No file loaded");
    QTest::newRow("an empty file") << 0 << 0 << 5 << QList<int>{1, 2}
                                   << Path + QStringLiteral(": 0 groups, 0 hues shown");
    QTest::newRow("one group") << 1 << none << none << QList<int>{} << Path + QStringLiteral(": 1 group, 8 hues shown");
    QTest::newRow("a full table") << 376 << none << none << QList<int>{}
                                  << Path + QStringLiteral(": 376 groups, 3008 hues shown");
    QTest::newRow("more groups than shown") << 400 << none << none << QList<int>{}
                                            << Path + QStringLiteral(": 400 groups, 3008 hues shown");
    QTest::newRow("every kind of frame")
        << 3 << 0 << 13 << QList<int>{1, 2}
        << Path
               + QStringLiteral(": 3 groups, 24 hues shown; framed: the groups the main window shows; marked: 14 (0xE);"
                                " outlined: the 2 nearest to #204020");
    QTest::newRow("one hue outlined") << 3 << none << none << QList<int>{5}
                                      << Path + QStringLiteral(": 3 groups, 24 hues shown; outlined: the nearest to #204020");
    QTest::newRow("only the outlined hues the table holds count")
        << 3 << none << none << QList<int>{2, 100, 3}
        << Path + QStringLiteral(": 3 groups, 24 hues shown; outlined: the 2 nearest to #204020");
    QTest::newRow("frames past a short table say nothing")
        << 3 << 10 << 100 << QList<int>{200, 300} << Path + QStringLiteral(": 3 groups, 24 hues shown");
}

// The file and its counts, then a clause for each kind of frame shown.
void TestHueTableWindow::textLine()
{
    QFETCH(int, groups);
    QFETCH(int, sheet);
    QFETCH(int, marked);
    QFETCH(QList<int>, standOut);
    QFETCH(QString, text);

    Open(QStringLiteral("large"));
    const THueGroups table = Table(std::max(groups, 0), 1);
    m_window->ShowTable(groups < 0 ? nullptr : &table, Path);
    if (sheet >= 0)
        m_window->SetSheetView(sheet);
    if (marked >= 0)
        m_window->SetMarked(marked);
    m_window->SetStandOut(std::vector<int>(standOut.begin(), standOut.end()), QStringLiteral("#204020"));
    auto *line = m_window->findChild<QLabel *>(QStringLiteral("TableText"));
    QVERIFY(line);
    QCOMPARE(line->text(), text);
    QCOMPARE(line->textFormat(), Qt::PlainText);
    QCOMPARE(m_window->Layout().Groups, std::min(std::max(groups, 0), 376));
    // Nothing but the line before a load or for an empty table.
    QCOMPARE(m_window->Image().isNull(), groups <= 0);
    QCOMPARE(m_window->TableImage->size().isEmpty(), groups <= 0);

    // The clauses go with their frames.
    m_window->SetSheetView(std::nullopt);
    m_window->SetMarked(std::nullopt);
    m_window->SetStandOut({}, {});
    QCOMPARE(line->text(), text.section(u';', 0, 0));
}

void TestHueTableWindow::showTableDrawsAnew()
{
    Open(QStringLiteral("large"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Hue table"));
    QCOMPARE(m_window->objectName(), QStringLiteral("HueTable"));
    QVERIFY(m_window->Image().isNull());

    const THueGroups first = Table(3, 1);
    m_window->ShowTable(&first, QStringLiteral("/a/hues.mul"));
    QVERIFY(AllBlocksShown(m_window->Image(), m_window->Layout(), first).isEmpty());

    const THueGroups second = Table(5, 2);
    m_window->ShowTable(&second, QStringLiteral("/b/hues.mul"));
    QCOMPARE(m_window->Layout().Groups, 5);
    const QString fault = AllBlocksShown(m_window->Image(), m_window->Layout(), second);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(m_window->TableText->text(), QStringLiteral("/b/hues.mul: 5 groups, 40 hues shown"));

    m_window->ShowTable(nullptr, {});
    QVERIFY(m_window->Image().isNull());
    QCOMPARE(m_window->TableText->text(), QStringLiteral("No file loaded"));
}

void TestHueTableWindow::frameFollowsTheSheet_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("a group on") << QStringLiteral("large") << 10 << 11;
    QTest::newRow("to the last view") << QStringLiteral("large") << 0 << 373;
    QTest::newRow("a group back at ratio 2") << QStringLiteral("large at 2") << 200 << 199;
    QTest::newRow("a group on at ratio 1.5") << QStringLiteral("large at 1.5") << 50 << 51;
}

// A new sheet view moves the frame, and only the old and the new frame's
// sides are drawn and repainted.
void TestHueTableWindow::frameFollowsTheSheet()
{
    QFETCH(QString, screen);
    QFETCH(int, from);
    QFETCH(int, to);

    Open(screen);
    const THueGroups table = Table(376, 3);
    m_window->ShowTable(&table, Path);
    m_window->SetMarked(HueIndex(from + 1, 2));
    m_window->SetSheetView(from);
    PaintRecorder recorder(m_window->TableImage);
    QTRY_VERIFY(recorder.Count > 0);
    QTest::qWait(50);
    recorder.Painted = {};
    recorder.Count = 0;

    m_window->SetSheetView(to);
    QTRY_VERIFY(recorder.Count > 0);
    QTest::qWait(50);

    const TOverviewLayout &layout = m_window->Layout();
    const qreal ratio = m_window->Image().devicePixelRatio();
    QRegion frames;
    for (int group : {from, to}) {
        for (const QRect &frame : layout.SheetFrames(group)) {
            for (const QRect &side : FrameSides(frame, layout.Gap))
                frames += LogicalCover(side, ratio);
        }
    }
    QVERIFY2((recorder.Painted - frames).isEmpty(), "painted beyond the two frames");
    QVERIFY2((frames - recorder.Painted).isEmpty(), "a frame not painted");

    // The picture is what a whole drawing with the new view gives.
    QImage whole(layout.Size(), QImage::Format_RGB32);
    TOverviewMarks marks;
    marks.SheetFirstGroup = to;
    marks.Marked = HueIndex(from + 1, 2);
    DrawOverview(whole, layout, table, marks, OverviewColours(m_window->palette()), whole.rect());
    const QString difference = FirstDifference(AtRatio1(m_window->Image()), whole);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QRect frame = layout.SheetFrames(to).front();
    QCOMPARE(m_window->Image().pixel(frame.topLeft()), PaletteColour(*m_window, QPalette::WindowText));
    // The old frame's top, where no other frame lies, is a gap again.
    const QRect old = layout.SheetFrames(from).front();
    QCOMPARE(m_window->Image().pixel(old.center().x(), old.top()), PaletteColour(*m_window, QPalette::Window));
}

void TestHueTableWindow::markedAndStandOutBlocksUncovered_data()
{
    QTest::addColumn<QString>("screen");

    QTest::newRow("ratio 1") << QStringLiteral("large");
    QTest::newRow("ratio 2") << QStringLiteral("large at 2");
}

// The marked hue and the 24 that stand out keep every block whole; their
// frames lie round them in the highlight and the highlight's opposite.
void TestHueTableWindow::markedAndStandOutBlocksUncovered()
{
    QFETCH(QString, screen);

    Open(screen);
    const THueGroups table = Table(376, 4);
    m_window->ShowTable(&table, Path);
    m_window->SetSheetView(0);
    // Neighbours all round the marked hue 10, others alone, the table's
    // corners among them.
    const std::vector<int> standOut = {0,   1,   2,    9,    10,   11,   17,   18,   19,   7,    8,    15,
                                       16,  23,  24,   500,  501,  509,  1000, 2000, 3000, 3001, 3007, 2999};
    QCOMPARE(int(standOut.size()), THueTableWindow::StandOutHueCount);
    m_window->SetStandOut(standOut, QStringLiteral("#204020"));
    m_window->SetMarked(10);

    const QImage &image = m_window->Image();
    const TOverviewLayout &layout = m_window->Layout();
    const QString fault = AllBlocksShown(image, layout, table);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QRect marked = layout.HueFrame(10);
    QCOMPARE(image.pixel(marked.topLeft()), PaletteColour(*m_window, QPalette::Highlight));
    QCOMPARE(image.pixel(marked.bottomRight()), PaletteColour(*m_window, QPalette::Highlight));
    const QRect alone = layout.HueFrame(2000);
    const QRgb standOutColour = StandOutColour(m_window->palette().color(QPalette::Active, QPalette::Highlight)).rgb();
    QCOMPARE(image.pixel(alone.topLeft()), standOutColour);
    QCOMPARE(image.pixel(alone.bottomRight()), standOutColour);

    // Cleared, the frames go and the gaps are the background again.
    m_window->SetStandOut({}, {});
    m_window->SetMarked(std::nullopt);
    QCOMPARE(image.pixel(alone.topLeft()), PaletteColour(*m_window, QPalette::Window));
    QCOMPARE(image.pixel(marked.bottomRight()), PaletteColour(*m_window, QPalette::Window));
}

void TestHueTableWindow::clickGoesToTheHue_data()
{
    QTest::addColumn<QString>("screen");

    QTest::newRow("ratio 1") << QStringLiteral("large");
    QTest::newRow("ratio 2") << QStringLiteral("large at 2");
    QTest::newRow("ratio 1.5") << QStringLiteral("large at 1.5");
}

void TestHueTableWindow::clickGoesToTheHue()
{
    QFETCH(QString, screen);

    Open(screen);
    const THueGroups table = Table(376, 5);
    m_window->ShowTable(&table, Path);
    std::vector<int> wentTo;
    m_window->OnGoToHue = [&wentTo](int hue) { wentTo.push_back(hue); };

    for (int hue : {0, 13, 1234, 2000})
        QTest::mouseClick(m_window->TableImage, Qt::LeftButton, {}, CentreOf(hue));
    QCOMPARE(wentTo, (std::vector<int>{0, 13, 1234, 2000}));

    // The margin, and a press on one hue released on another, go nowhere.
    wentTo.clear();
    // (A null point would be taken for the widget's centre.)
    QTest::mouseClick(m_window->TableImage, Qt::LeftButton, {}, QPoint(1, 0));
    QTest::mousePress(m_window->TableImage, Qt::LeftButton, {}, CentreOf(20));
    QTest::mouseRelease(m_window->TableImage, Qt::LeftButton, {}, CentreOf(21));
    QCOMPARE(wentTo, std::vector<int>{});
}

void TestHueTableWindow::toolTip_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<QString>("text");

    QTest::newRow("a named hue") << 13 << QStringLiteral("14 (0xE) Hue 14/0");
    QTest::newRow("a name with markup stays text") << 9 << QStringLiteral("10 (0xA) <b>bold</b> & \u00E9");
    QTest::newRow("no name, the label alone") << 20 << QStringLiteral("21 (0x15)");
}

void TestHueTableWindow::toolTip()
{
    QFETCH(int, hue);
    QFETCH(QString, text);

    Open(QStringLiteral("large"));
    HueFileBuilder file(4);
    file.name(1, 1, "<b>bold</b> & \x82").name(2, 4, "");
    const THueGroups table = Table(file);
    m_window->ShowTable(&table, Path);
    // A tooltip goes when its window is deactivated.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    const QPoint at = CentreOf(hue);
    QHelpEvent help(QEvent::ToolTip, at, m_window->TableImage->mapToGlobal(at));
    QApplication::sendEvent(m_window->TableImage, &help);
    QTRY_COMPARE(ShownToolTip(), text);
    QToolTip::hideText();
}

void TestHueTableWindow::opensWholeOnItsScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<bool>("room");

    // The main window's size, as tall as the small screen lets it be.
    const QRect main(0, 0, 784, 655);
    const QRect tall(0, 0, 784, 560);
    QTest::newRow("1920 x 1200") << QStringLiteral("large") << main << true;
    QTest::newRow("1920 x 1200 at ratio 2") << QStringLiteral("large at 2") << main << true;
    QTest::newRow("1920 x 1200, the main window in the middle") << QStringLiteral("large") << main.translated(568, 272)
                                                               << true;
    QTest::newRow("1920 x 1200, the main window at the right") << QStringLiteral("large") << main.translated(1136, 0)
                                                              << true;
    QTest::newRow("1366 x 768") << QStringLiteral("laptop") << main << true;
    QTest::newRow("1366 x 768 at ratio 2") << QStringLiteral("laptop at 2") << main << true;
    QTest::newRow("1024 x 600") << QStringLiteral("small") << tall << false;
    QTest::newRow("1024 x 600 at ratio 2") << QStringLiteral("small at 2") << tall << false;
}

// On each screen, with a full table and every kind of frame: the window
// lies whole on its screen, clear of the main window where the screen has
// room beside it; every hue lies within the viewport, nothing scrolls; and
// each frame is as thick as the gap, two device pixels at least, in its
// colour.
void TestHueTableWindow::opensWholeOnItsScreen()
{
    QFETCH(QString, screen);
    QFETCH(QRect, owner);
    QFETCH(bool, room);

    Open(screen, owner);
    const QRect available = ScreenNamed(screen)->availableGeometry();
    QVERIFY(available.contains(m_window->frameGeometry()));
    if (room)
        QVERIFY(!m_window->frameGeometry().intersects(m_owner->frameGeometry()));

    const THueGroups table = Table(376, 6);
    m_window->ShowTable(&table, Path);
    m_window->SetSheetView(200);
    m_window->SetStandOut({1610, 1611, 100}, QStringLiteral("#204020"));
    m_window->SetMarked(1611);
    LetTheLayoutSettle();
    QCOMPARE(m_window->Layout().Groups, 376);
    QVERIFY(!m_window->TableScroll->verticalScrollBar()->isVisible());
    QVERIFY(!m_window->TableScroll->horizontalScrollBar()->isVisible());
    const QString outside = HueOutsideViewport(*m_window);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));

    const qreal ratio = m_window->devicePixelRatioF();
    const TOverviewLayout &layout = m_window->Layout();
    QCOMPARE(layout.Gap, OverviewGap(ratio));
    QVERIFY(layout.Gap >= 2);
    const QImage &image = m_window->Image();
    const QRgb highlight = PaletteColour(*m_window, QPalette::Highlight);
    for (const QRect &frame : layout.SheetFrames(200)) {
        const QString fault = FrameOfColour(image, frame, layout.Gap, PaletteColour(*m_window, QPalette::WindowText));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    const QString marked = FrameOfColour(image, layout.HueFrame(1611), layout.Gap, highlight);
    QVERIFY2(marked.isEmpty(), qPrintable(marked));
    const QString standOut =
        FrameOfColour(image, layout.HueFrame(100), layout.Gap, StandOutColour(QColor::fromRgb(highlight)).rgb());
    QVERIFY2(standOut.isEmpty(), qPrintable(standOut));
    const QString fault = AllBlocksShown(image, layout, table);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The viewer's other windows that show count as the main window does: the
// table opens clear of them all.
void TestHueTableWindow::clearOfTheViewersOtherWindows()
{
    QScreen *screen = ScreenNamed(QStringLiteral("large"));
    QWidget details;
    details.setScreen(screen);
    details.setGeometry(QRect(QPoint(1300, 100), QSize(500, 700)));
    details.show();
    QVERIFY(QTest::qWaitForWindowExposed(&details));
    Open(QStringLiteral("large"), QRect(500, 100, 784, 655));
    QVERIFY(screen->availableGeometry().contains(m_window->frameGeometry()));
    QVERIFY(!m_window->frameGeometry().intersects(m_owner->frameGeometry()));
    QVERIFY(!m_window->frameGeometry().intersects(details.frameGeometry()));
}

void TestHueTableWindow::resizeFitsTheWholeTableAnew_data()
{
    QTest::addColumn<QString>("screen");

    QTest::newRow("ratio 1") << QStringLiteral("large");
    QTest::newRow("ratio 2") << QStringLiteral("large at 2");
}

// At each size the whole table shows, with no room for another column, and
// no scroll bar, until not even blocks of one device pixel fit: then the
// picture scrolls down, as wide as the window.
void TestHueTableWindow::resizeFitsTheWholeTableAnew()
{
    QFETCH(QString, screen);

    Open(screen);
    const THueGroups table = Table(376, 2);
    m_window->ShowTable(&table, Path);
    const qreal ratio = m_window->devicePixelRatioF();
    for (const QSize size : {QSize(900, 600), QSize(1200, 500), QSize(640, 900), QSize(1500, 1100)}) {
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        LetTheLayoutSettle();
        QVERIFY(m_window->TableScroll->viewport()->size() == m_window->TableScroll->maximumViewportSize());
        const QString where = QStringLiteral("at %1 x %2").arg(size.width()).arg(size.height());
        const QString outside = HueOutsideViewport(*m_window);
        QVERIFY2(outside.isEmpty(), qPrintable(outside + u' ' + where));
        const TOverviewLayout &layout = m_window->Layout();
        const int room = qFloor(m_window->TableScroll->viewport()->width() * ratio);
        QVERIFY2(room - layout.Size().width() < layout.ColumnWidth() + layout.ColumnSpacing(),
                 qPrintable(QStringLiteral("a band as wide as a column ") + where));
        QCOMPARE(m_window->Image().size(), layout.Size());
        const QString fault = AllBlocksShown(m_window->Image(), layout, table);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u' ' + where));
    }

    m_window->resize(400, 300);
    QTRY_VERIFY(m_window->TableScroll->verticalScrollBar()->isVisible());
    QVERIFY(!m_window->TableScroll->horizontalScrollBar()->isVisible());
    QCOMPARE(m_window->Layout().BlockHeight, 1);
    QVERIFY(m_window->TableImage->width() <= m_window->TableScroll->viewport()->width());
}

void TestHueTableWindow::escapeAndOwnerClose()
{
    Open(QStringLiteral("large"));
    QVERIFY(!m_window->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(m_window->isWindow());
    QCOMPARE(m_window->parentWidget(), m_owner.get());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isVisible());

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_owner->close();
    QTRY_VERIFY(!m_window->isVisible());
}

// The hue keys belong to the main window; this one binds Escape alone.
void TestHueTableWindow::onlyEscapeIsBound()
{
    Open(QStringLiteral("large"));
    const QList<QShortcut *> shortcuts = m_window->findChildren<QShortcut *>();
    QCOMPARE(shortcuts.size(), 1);
    QCOMPARE(shortcuts.front()->key(), QKeySequence(Qt::Key_Escape));
}

// A name search's hues in number order, a colour search's in ranking
// order with their distances; above them what was searched, a colour with
// its swatch; each row's strip drawn in the hue's colours.
void TestHueTableWindow::resultsRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QList<int>>("hues"); // the first rows
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("colour");

    QTest::newRow("a name search") << "hue 1/" << "hue 1/: 1 hue" << QList<int>{0} << 1 << false;
    QTest::newRow("a name search of several")
        << "Hue 1" << "Hue 1: 11 hues" << QList<int>{0, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18} << 11 << false;
    QTest::newRow("a colour search") << "#F80000" << "#F80000: 24 hues" << QList<int>{5, 20, 0, 1} << 24 << true;
}

void TestHueTableWindow::resultsRows()
{
    QFETCH(QString, typed);
    QFETCH(QString, heading);
    QFETCH(QList<int>, hues);
    QFETCH(int, count);
    QFETCH(bool, colour);

    Open(QStringLiteral("large"));
    // Three groups named as the fixture names them, every colour black but
    // hue 5's colour 7 (#F80000) and hue 20's colour 30 (#F00000).
    HueFileBuilder file(3, 1);
    for (int hue = 0; hue < 24; ++hue) {
        for (int k = 0; k < 32; ++k)
            file.color(hue / 8, hue % 8, k, 0x0000);
    }
    file.color(0, 5, 7, 0x7C00).color(2, 4, 30, 0x7800);
    const THueGroups table = Table(file);
    m_window->ShowTable(&table, Path);
    QVERIFY(!m_window->Results());
    QVERIFY(!m_window->findChild<QListView *>(QStringLiteral("ResultsList")));
    m_window->SetResults(Walk(table, typed));

    THueResultsPanel *results = m_window->Results();
    QVERIFY(results);
    QTRY_VERIFY(results->isVisible());
    QCOMPARE(results->ResultsHeading->text(), heading);
    QCOMPARE(results->ResultsSwatch->isVisible(), colour);
    const QAbstractItemModel &model = *results->ResultsList->model();
    QCOMPARE(model.rowCount(), count);
    QStringList labels;
    for (int hue : hues)
        labels << HueLabelAndName(hue, *ShownHue(table, hue));
    QCOMPARE(RowTexts(model).mid(0, hues.size()), labels);
    const QStringList distances = RowTexts(model, THueResultsModel::DistanceRole);
    QCOMPARE(distances.first(), colour ? QStringLiteral("\u0394E 0.0") : QString());
    QCOMPARE(distances.last().isEmpty(), !colour);

    // The strip of the first row: the middle of colour k in hue's colour k.
    const QImage shot = results->ResultsList->viewport()->grab().toImage();
    const QFontMetrics metrics = results->ResultsList->fontMetrics();
    const int pad = THueResultsDelegate::Padding;
    const int strip = THueResultsDelegate::StripHeight;
    const int stripTop = 2 * pad + metrics.height() + (std::max(strip, metrics.height()) - strip) / 2;
    const qreal ratio = shot.devicePixelRatio();
    for (int k : {0, 7, 31}) {
        const QPoint at(pad + k * THueResultsDelegate::StripStep + THueResultsDelegate::StripStep / 2,
                        stripTop + strip / 2);
        QCOMPARE(QString::number(shot.pixel(at * ratio), 16),
                 QString::number(ShownRgb(ShownHue(table, hues.first())->Colors[k]), 16));
    }
}

void TestHueTableWindow::distancesShowWhole_data()
{
    QTest::addColumn<bool>("similar");
    QTest::newRow("a colour search") << false;
    QTest::newRow("a similar search") << true;
}

// Each row keeps room for its distance, whichever kind of search gives it:
// the text the delegate draws beside the strip is never cut short.
void TestHueTableWindow::distancesShowWhole()
{
    QFETCH(bool, similar);

    Open(QStringLiteral("large"));
    const THueGroups table = Table(3, 1);
    m_window->ShowTable(&table, Path);
    THueSearch search;
    if (similar)
        QVERIFY(search.FindSimilar(&table, 5).Hue);
    else
        QVERIFY(search.Find(QStringLiteral("#F80000"), &table, std::nullopt).Hue);
    m_window->SetResults(search.WalkedList(&table));
    QListView *list = m_window->Results()->ResultsList;
    QTRY_VERIFY(list->isVisible());
    const QAbstractItemModel &model = *list->model();
    const QFontMetrics metrics = list->fontMetrics();
    const int besideStrip = 3 * THueResultsDelegate::Padding + HueColorsPerEntry * THueResultsDelegate::StripStep;
    const QStringList distances = RowTexts(model, THueResultsModel::DistanceRole);
    QCOMPARE(distances.size(), 24);
    for (int row = 0; row < model.rowCount(); ++row) {
        const int room = list->visualRect(model.index(row, 0)).width() - besideStrip;
        QVERIFY2(metrics.horizontalAdvance(distances[row]) <= room,
                 qPrintable(distances[row] + QStringLiteral(" in ") + QString::number(room)));
    }
}

// A click on a row goes to its hue once, the current row's too; Down, End
// and Up go to the hue of the row they make current.
void TestHueTableWindow::resultsClickAndKeys()
{
    Open(QStringLiteral("large"));
    const THueGroups table = Table(3, 1);
    m_window->ShowTable(&table, Path);
    m_window->SetResults(Walk(table, QStringLiteral("Hue 1")));
    std::vector<int> goneTo;
    m_window->OnGoToHue = [&](int hue) {
        goneTo.push_back(hue);
        m_window->SetMarked(hue);
    };
    QListView *list = m_window->Results()->ResultsList;
    const QAbstractItemModel &model = *list->model();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(2, 0)).center());
    QCOMPARE(goneTo, (std::vector<int>{10}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(2, 0)).center());
    QCOMPARE(goneTo, (std::vector<int>{10, 10}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(goneTo, (std::vector<int>{10, 10, 11, 18, 17}));
    QCOMPARE(list->currentIndex().row(), 9);
}

// The row of the marked hue is the one selected, and shows; a hue not
// listed selects none. Following the mark goes to no hue.
void TestHueTableWindow::resultsFollowTheMark()
{
    Open(QStringLiteral("large"));
    const THueGroups table = Table(376, 1);
    m_window->ShowTable(&table, Path);
    m_window->SetMarked(2999);
    m_window->SetResults(Walk(table, QStringLiteral("Hue")));
    int goneTo = 0;
    m_window->OnGoToHue = [&](int) { ++goneTo; };
    QListView *list = m_window->Results()->ResultsList;
    // The row selected, or -1 for none.
    const auto selected = [list] {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -int(rows.size()) - 1;
    };
    QCOMPARE(selected(), 2999);
    for (int hue : {5, 3007, 1500}) {
        m_window->SetMarked(hue);
        QCOMPARE(selected(), hue);
        QCOMPARE(list->currentIndex().row(), hue);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    }
    m_window->SetResults(Walk(table, QStringLiteral("Hue 2/")));
    QCOMPARE(selected(), -1);
    m_window->SetMarked(1);
    QCOMPARE(selected(), 0);
    m_window->SetMarked(std::nullopt);
    QCOMPARE(selected(), -1);
    QCOMPARE(goneTo, 0);
}

// Each search's list takes the place of the one before; a walk with no hue
// lists none and exports none; with no walked search the list goes.
void TestHueTableWindow::aLaterSearchReplacesTheResults()
{
    Open(QStringLiteral("large"));
    const THueGroups table = Table(3, 1);
    m_window->ShowTable(&table, Path);
    m_window->SetResults(Walk(table, QStringLiteral("Hue 1")));
    THueResultsPanel *results = m_window->Results();
    m_window->SetResults(Walk(table, QStringLiteral("Hue 2")));
    QCOMPARE(m_window->Results(), results);
    QCOMPARE(results->ResultsHeading->text(), QStringLiteral("Hue 2: 6 hues"));
    QCOMPARE(RowTexts(*results->ResultsList->model()),
             (QStringList{"2 (0x2) Hue 2/1", "20 (0x14) Hue 20/1", "21 (0x15) Hue 21/1", "22 (0x16) Hue 22/1",
                          "23 (0x17) Hue 23/1", "24 (0x18) Hue 24/1"}));
    QVERIFY(results->ExportResults->isEnabled());
    m_window->SetResults(TWalkedHues{QStringLiteral("gone"), std::nullopt, {}, {}});
    QCOMPARE(results->ResultsList->model()->rowCount(), 0);
    QCOMPARE(results->ResultsHeading->text(), QStringLiteral("gone: 0 hues"));
    QVERIFY(!results->ExportResults->isEnabled());
    m_window->SetResults(std::nullopt);
    QVERIFY(!results->isVisible());
}

// A list of every hue asks the model only for the rows it shows, at the
// top and after a page to its end: none from the far middle.
void TestHueTableWindow::noFarRowIsAsked()
{
    Open(QStringLiteral("large"));
    const THueGroups table = Table(376, 1);
    m_window->ShowTable(&table, Path);
    m_window->SetResults(Walk(table, QStringLiteral("#F80000")));
    QListView *list = m_window->Results()->ResultsList;
    QTRY_VERIFY(list->isVisible());
    TAskedRows asked;
    asked.setSourceModel(list->model());
    list->setModel(&asked);
    list->viewport()->repaint();
    const int shown = list->viewport()->height() / list->visualRect(asked.index(0, 0)).height() + 1;
    QVERIFY(shown > 5);
    QVERIFY(asked.Rows.contains(0));
    QVERIFY(asked.Rows.contains(shown - 2));
    const int farthest = *std::max_element(asked.Rows.begin(), asked.Rows.end());
    QVERIFY2(farthest <= shown + 1, qPrintable(QString::number(farthest)));

    asked.Rows.clear();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    list->viewport()->repaint();
    QVERIFY(asked.Rows.contains(3007));
    for (int row : asked.Rows)
        QVERIFY2(row >= 3008 - shown - 1 || row < shown + 1, qPrintable(QString::number(row)));
}

void TestHueTableWindow::resultsWidenTheWindow_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<int>("narrowed"); // by the user, before the list comes
    QTest::addColumn<int>("widens");   // 1 to the right, -1 to the left, 0 not

    const QRect main(0, 0, 784, 655);
    QTest::newRow("room on the right, away from the main window") << QStringLiteral("large") << main << 400 << 1;
    QTest::newRow("room on the right, at ratio 2") << QStringLiteral("large at 2") << main << 400 << 1;
    QTest::newRow("the main window at the right: room on the left")
        << QStringLiteral("large") << main.translated(1136, 0) << 400 << -1;
    QTest::newRow("room only on the side of the main window: none") << QStringLiteral("large") << main.translated(1136, 0)
                                                                 << 0 << 0;
    QTest::newRow("under a wide main window, room on the right only")
        << QStringLiteral("large") << QRect(0, 0, 1800, 500) << 400 << 1;
    QTest::newRow("1024 x 600: no room, the table gives up the width") << QStringLiteral("small")
                                                                       << QRect(0, 0, 784, 560) << 0 << 0;
}

// Where the screen has room on the side away from the main window, the
// window widens by the list's width there, and the table keeps its size;
// otherwise the table gives up that width. Without the list, the window
// takes its width back.
void TestHueTableWindow::resultsWidenTheWindow()
{
    QFETCH(QString, screen);
    QFETCH(QRect, owner);
    QFETCH(int, narrowed);
    QFETCH(int, widens);

    const THueGroups table = Table(376, 1);
    Open(screen, owner);
    m_window->ShowTable(&table, Path);
    if (narrowed > 0) {
        const QRect client = m_window->geometry();
        m_window->setGeometry(client.adjusted(widens < 0 ? narrowed : 0, 0, widens < 0 ? 0 : -narrowed, 0));
    }
    LetTheLayoutSettle();
    const QRect alone = m_window->frameGeometry();
    const TOverviewLayout layout = m_window->Layout();
    m_window->SetResults(Walk(table, QStringLiteral("Hue 1")));
    const int width = m_window->Results()->width() + m_window->layout()->spacing();
    const QRect widened = m_window->frameGeometry();
    QCOMPARE(widened.top(), alone.top());
    QCOMPARE(widened.height(), alone.height());
    QCOMPARE(widened.left(), widens < 0 ? alone.left() - width : alone.left());
    QCOMPARE(widened.right(), widens > 0 ? alone.right() + width : alone.right());
    QVERIFY(ScreenNamed(screen)->availableGeometry().contains(widened));
    QVERIFY(!widened.intersects(m_owner->frameGeometry()) || alone.intersects(m_owner->frameGeometry()));
    QTRY_VERIFY(m_window->Results()->isVisible());
    LetTheLayoutSettle();
    QVERIFY(m_window->Results()->geometry().left() > m_window->TableScroll->geometry().right());
    QVERIFY(m_window->rect().contains(m_window->Results()->geometry()));
    if (widens != 0)
        QCOMPARE(m_window->Layout(), layout);
    else
        QVERIFY(m_window->TableScroll->width() < alone.width() - width);

    m_window->SetResults(std::nullopt);
    QCOMPARE(m_window->frameGeometry(), alone);
}

void TestHueTableWindow::resultsAtTheFirstShowing_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<bool>("room");

    const QRect main(0, 0, 784, 655);
    QTest::newRow("1920 x 1200") << QStringLiteral("large") << main << true;
    QTest::newRow("1920 x 1200 at ratio 2") << QStringLiteral("large at 2") << main << true;
    QTest::newRow("1920 x 1200, the main window at the right") << QStringLiteral("large") << main.translated(1136, 0)
                                                              << true;
    QTest::newRow("1024 x 600") << QStringLiteral("small") << QRect(0, 0, 784, 560) << false;
}

// A window that opens with the list opens sized and placed for both: whole
// on its screen, clear of the main window where there is room, the whole
// table shown beside the list.
void TestHueTableWindow::resultsAtTheFirstShowing()
{
    QFETCH(QString, screen);
    QFETCH(QRect, owner);
    QFETCH(bool, room);

    QScreen *on = ScreenNamed(screen);
    m_owner = std::make_unique<QWidget>();
    m_owner->setScreen(on);
    m_owner->setGeometry(owner.translated(on->availableGeometry().topLeft()));
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    const THueGroups table = Table(376, 1);
    m_window = new THueTableWindow(m_owner.get());
    m_window->ShowTable(&table, Path);
    m_window->SetResults(Walk(table, QStringLiteral("Hue 1")));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    LetTheLayoutSettle();

    QVERIFY(on->availableGeometry().contains(m_window->frameGeometry()));
    if (room)
        QVERIFY(!m_window->frameGeometry().intersects(m_owner->frameGeometry()));
    QVERIFY(m_window->Results()->isVisible());
    QVERIFY(m_window->Results()->geometry().left() > m_window->TableScroll->geometry().right());
    QCOMPARE(m_window->Layout().Groups, 376);
    const QString outside = HueOutsideViewport(*m_window);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

HUE_TEST_MAIN(TestHueTableWindow)
#include "tst_hue_table_window.moc"
