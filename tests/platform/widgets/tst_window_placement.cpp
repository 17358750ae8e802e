/*
 * Checks the arithmetic that picks a place for a new window, on plain rectangles, with no window
 * or screen needed. FreeRooms and CoveredArea are first tested on cases small enough to work out
 * by hand. PlaceWindow then gets a table of exact answers, and last some hundreds of random
 * layouts in which the other two functions serve as the yardstick. PlaceWindow takes the size
 * without the frame but answers with the frame's top left corner, so the tests add the margins
 * themselves where they need the outer rectangle.
 */
#include "window_placement.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

using TRects = std::vector<QRect>;
Q_DECLARE_METATYPE(TRects)

namespace {

const QRect Screen(0, 0, 1920, 1200);
const QRect Small(0, 0, 1024, 600);
const QRect Laptop(0, 0, 1366, 768);
const QMargins NoFrame;
// A title bar of 28 and a border of 4 elsewhere.
const QMargins Titled(4, 28, 4, 4);

// Puts rooms in a fixed order so that the order FreeRooms returns them in doesn't matter. All four
// values are compared because rooms can share a corner: in the row with the window in the middle,
// two of them start at (0, 0).
TRects Sorted(TRects rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return std::tuple(a.left(), a.top(), a.width(), a.height())
             < std::tuple(b.left(), b.top(), b.width(), b.height());
    });
    return rects;
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void freeRooms_data();
    void freeRooms();
    void coveredArea();
    void place_data();
    void place();
    void placedWholeAndClearWhereARoomHoldsIt();
};

void TestWindowPlacement::freeRooms_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<TRects>("others");
    QTest::addColumn<TRects>("rooms");

    QTest::newRow("no window, the whole area") << Small << TRects{} << TRects{Small};
    QTest::newRow("a window off the area") << Small << TRects{QRect(2000, 0, 100, 100)} << TRects{Small};
    // Rooms are as large as they can be and may overlap. The window spans 100 to 300 across and 50
    // to 150 down, so the right room is 1024 - 300 = 724 wide at full height, and the lower one
    // 600 - 150 = 450 high at full width.
    QTest::newRow("a window in the middle leaves four")
        << Small << TRects{QRect(100, 50, 200, 100)}
        << TRects{QRect(0, 0, 100, 600), QRect(300, 0, 724, 600), QRect(0, 0, 1024, 50), QRect(0, 150, 1024, 450)};
    QTest::newRow("a window in the top left corner leaves two")
        << Small << TRects{QRect(0, 0, 788, 500)} << TRects{QRect(788, 0, 236, 600), QRect(0, 500, 1024, 100)};
    QTest::newRow("a window over all of it leaves none") << Small << TRects{QRect(-5, -5, 2000, 2000)} << TRects{};
    // The third room lies under the second window and right of the first: from (800, 300) to the
    // screen's corner, 1120 by 900.
    QTest::newRow("two windows side by side")
        << Screen << TRects{QRect(0, 0, 800, 700), QRect(800, 0, 400, 300)}
        << TRects{QRect(1200, 0, 720, 1200), QRect(0, 700, 1920, 500), QRect(800, 300, 1120, 900)};
}

void TestWindowPlacement::freeRooms()
{
    QFETCH(QRect, available);
    QFETCH(TRects, others);
    QFETCH(TRects, rooms);

    QCOMPARE(Sorted(FreeRooms(available, others)), Sorted(rooms));
}

// Windows that overlap are counted once where they do.
void TestWindowPlacement::coveredArea()
{
    const QRect rect(0, 0, 100, 100);
    QCOMPARE(CoveredArea(rect, {}), 0);
    QCOMPARE(CoveredArea(rect, {QRect(50, 0, 100, 100)}), 5000);
    // The second window covers columns the first has already taken, so the area stays at 50 * 100.
    QCOMPARE(CoveredArea(rect, {QRect(50, 0, 100, 100), QRect(50, 50, 100, 100)}), 5000);
    QCOMPARE(CoveredArea(rect, {QRect(50, 0, 100, 100), QRect(0, 90, 10, 10)}), 5100);
    QCOMPARE(CoveredArea(rect, {QRect(200, 0, 100, 100)}), 0);
}

void TestWindowPlacement::place_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<TRects>("others");
    QTest::addColumn<QSize>("size");
    // Top left corner of the frame, not of the area inside it.
    QTest::addColumn<QPoint>("at");

    const QRect main(0, 0, 788, 687);
    QTest::newRow("on the owner's right, level with it") << Screen << Titled << main << TRects{} << QSize(800, 900)
                                                         << QPoint(788, 0);
    QTest::newRow("level with an owner lower down") << Screen << Titled << QRect(0, 300, 788, 400) << TRects{}
                                                    << QSize(600, 500) << QPoint(788, 300);
    QTest::newRow("as level as the screen's foot lets it") << Screen << NoFrame << QRect(0, 900, 788, 300)
                                                           << TRects{} << QSize(600, 600) << QPoint(788, 600);
    // The owner ends at 1888, which leaves 32 on its right. The frame is 800 + 4 + 4 = 808 wide,
    // so on the left it starts at 1100 - 808 = 292.
    QTest::newRow("on its left when its right has no room")
        << Screen << Titled << QRect(1100, 0, 788, 687) << TRects{} << QSize(800, 900) << QPoint(292, 0);
    QTest::newRow("on its left when another window is on its right")
        << Screen << NoFrame << QRect(500, 0, 600, 600) << TRects{QRect(1100, 0, 400, 500)} << QSize(400, 600)
        << QPoint(100, 0);
    QTest::newRow("below it when neither side has room, under its left edge")
        << Laptop << NoFrame << QRect(300, 0, 788, 400) << TRects{} << QSize(1000, 300) << QPoint(300, 400);
    // The frame is 570 + 8 = 578 wide, exactly what 1366 - 788 leaves. One pixel more and it has
    // to start at 1366 - 579 = 787, at 768 - 732 = 36 down, as the next row expects.
    QTest::newRow("the frame just fits on the right") << Laptop << Titled << main << TRects{} << QSize(570, 700)
                                                      << QPoint(788, 0);
    // Not on the right by a pixel, nor below: it covers a column of the
    // owner, and as few of its lines as the screen's foot allows.
    QTest::newRow("a pixel too wide covers the least") << Laptop << Titled << main << TRects{} << QSize(571, 700)
                                                       << QPoint(787, 36);
    // At the right edge it starts at 1024 - 500 = 524 and covers 264 columns of the owner, against
    // 500 at the left edge. Top and bottom cover equally much, and the top is chosen.
    QTest::newRow("no room anywhere: the corner that covers least")
        << Small << NoFrame << QRect(0, 0, 788, 600) << TRects{} << QSize(500, 400) << QPoint(524, 0);
    QTest::newRow("the owner among the others counts once")
        << Small << NoFrame << QRect(0, 0, 788, 600) << TRects{QRect(0, 0, 788, 600)} << QSize(500, 400)
        << QPoint(524, 0);
    // At the foot, 600 - 400 = 200 down, it covers 100 lines of the other window; at the top it
    // would cover all 300.
    QTest::newRow("other windows covered least: the details' corner")
        << Small << NoFrame << QRect(0, 0, 600, 600) << TRects{QRect(600, 0, 424, 300)} << QSize(424, 400)
        << QPoint(600, 200);
    QTest::newRow("larger than the screen: its top left") << Small << Titled << main << TRects{} << QSize(1200, 700)
                                                          << QPoint(0, 0);
    // Positions count across all screens, so the owner's right edge is at 1920 + 788 = 2708.
    QTest::newRow("on a screen to the right of another")
        << Laptop.translated(1920, 0) << NoFrame << QRect(1920, 0, 788, 687) << TRects{} << QSize(500, 700)
        << QPoint(2708, 0);
    QTest::newRow("an owner on another screen: beside it, as far as this one goes")
        << Laptop.translated(1920, 0) << NoFrame << QRect(0, 0, 788, 687) << TRects{} << QSize(500, 700)
        << QPoint(1920, 0);
}

void TestWindowPlacement::place()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, owner);
    QFETCH(TRects, others);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);

    QCOMPARE(PlaceWindow(available, frame, owner, others, size), at);
}

// Over owners and windows strewn at random: the frame lies whole within the
// area, and clear of every window wherever a free room holds it.
void TestWindowPlacement::placedWholeAndClearWhereARoomHoldsIt()
{
    // The seed is fixed, so in the same build a failing round comes up again under the same
    // number.
    std::minstd_rand random(24);
    const auto upTo = [&random](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    int clear = 0;
    for (int round = 0; round < 400; ++round) {
        const QRect available = round % 2 ? Laptop : Screen;
        // The owner may reach past the right or lower edge of the area, since its size can exceed
        // the 400 by 300 kept free for it.
        const QRect owner(upTo(available.width() - 400), upTo(available.height() - 300), 400 + upTo(500),
                          300 + upTo(400));
        // The owner counts among the windows to keep clear of, next to none, one or two others.
        TRects others = {owner};
        for (int i = upTo(2); i > 0; --i)
            others.emplace_back(upTo(available.width()), upTo(available.height()), 100 + upTo(400), 100 + upTo(400));
        // Sizes whose frame fits on the screen.
        const QSize size(100 + upTo(available.width() - 108), 100 + upTo(available.height() - 132));
        // The largest size drawn is 8 narrower and 32 lower than the area, just what the frame
        // adds, so the outer rectangle can always fit.
        const QRect placed(PlaceWindow(available, Titled, owner, others, size), size.grownBy(Titled));
        const QString where = QStringLiteral("round %1").arg(round);
        QVERIFY2(available.contains(placed), qPrintable(where));
        const TRects rooms = FreeRooms(available, others);
        // A room has to be large enough both ways. Where none is, some overlap can't be avoided,
        // and the round checks just that the frame stays within the area.
        const bool room = std::any_of(rooms.begin(), rooms.end(), [&placed](const QRect &r) {
            return r.width() >= placed.width() && r.height() >= placed.height();
        });
        if (room) {
            QVERIFY2(CoveredArea(placed, others) == 0, qPrintable(where));
            // Counted so that the check after the loop can tell whether enough rounds fell on
            // either side.
            ++clear;
        }
    }
    // Both kinds of case were met.
    QVERIFY(clear > 40 && clear < 360);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
