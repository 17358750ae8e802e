#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_view.h"

#include <QTest>

#include <optional>

namespace {

constexpr int None = -1;

std::optional<int> Opt(int hue)
{
    return hue == None ? std::nullopt : std::optional<int>(hue);
}

} // namespace

class TestHueView : public QObject {
    Q_OBJECT

private slots:
    void hueIndex_data();
    void hueIndex();
    void shownHues_data();
    void shownHues();
    void steps_data();
    void steps();
    void viewShowingAHue_data();
    void viewShowingAHue();
};

void TestHueView::hueIndex_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("index");

    QTest::newRow("the first hue") << 0 << 0 << 0;
    QTest::newRow("the last slot of the first group") << 0 << 7 << 7;
    QTest::newRow("the first slot of group 1") << 1 << 0 << 8;
    QTest::newRow("hue 1234") << 154 << 1 << 1233;
    QTest::newRow("the last label") << 375 << 7 << 3007;
}

void TestHueView::hueIndex()
{
    QFETCH(int, group);
    QFETCH(int, slot);
    QFETCH(int, index);

    QCOMPARE(HueIndex(group, slot), index);
}

void TestHueView::shownHues_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("count");

    QTest::newRow("an empty table") << 0 << 0;
    QTest::newRow("one group") << 1 << 8;
    QTest::newRow("as many groups as the sheet shows") << 376 << 3008;
    QTest::newRow("more groups than the sheet shows") << 380 << 3008;
}

// Every hue up to the count is the table's own entry; none past it.
void TestHueView::shownHues()
{
    QFETCH(int, groups);
    QFETCH(int, count);

    const HueFileBuilder file(groups);
    const THueGroups table(file.groups().begin(), file.groups().end());
    QCOMPARE(ShownHueCount(table), count);
    for (int index : {0, 7, 8, count - 1}) {
        if (index < 0 || index >= count)
            continue;
        QCOMPARE(ShownHue(table, index), &table[std::size_t(index / 8)].Entries[index % 8]);
    }
    QCOMPARE(ShownHue(table, -1), nullptr);
    QCOMPARE(ShownHue(table, count), nullptr);
}

void TestHueView::steps_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<int>("hue");

    QTest::newRow("down, nothing marked: the first hue shown") << 20 << None << 1 << 5 << 40;
    QTest::newRow("up, nothing marked: the first hue shown") << 20 << None << -1 << 5 << 40;
    QTest::newRow("nothing marked, the view past a short table") << 4 << None << 1 << 100 << 31;
    QTest::newRow("down within a group") << 20 << 40 << 1 << 5 << 41;
    QTest::newRow("down across a group boundary") << 20 << 47 << 1 << 5 << 48;
    QTest::newRow("up across a group boundary") << 20 << 48 << -1 << 5 << 47;
    QTest::newRow("up at the first hue stops") << 20 << 0 << -1 << 0 << 0;
    QTest::newRow("down at the last hue stops") << 20 << 159 << 1 << 17 << 159;
    QTest::newRow("down at the last label stops") << 380 << 3007 << 1 << 373 << 3007;
    QTest::newRow("marked past a shorter table") << 2 << 30 << 1 << 0 << 15;
    QTest::newRow("an empty table") << 0 << None << 1 << 0 << None;
    QTest::newRow("an empty table, marked") << 0 << 4 << -1 << 0 << None;
}

void TestHueView::steps()
{
    QFETCH(int, groups);
    QFETCH(int, marked);
    QFETCH(int, step);
    QFETCH(int, firstShown);
    QFETCH(int, hue);

    const HueFileBuilder file(groups);
    const THueGroups table(file.groups().begin(), file.groups().end());
    QCOMPARE(SteppedHue(table, Opt(marked), step, firstShown), Opt(hue));
}

void TestHueView::viewShowingAHue_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<int>("showing");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("rowTop");

    QTest::newRow("in the first group shown") << 40 << 5 << 5 << 5 << 0;
    QTest::newRow("in the last group shown") << 63 << 5 << 5 << 7 << 192 * 2 + 24 * 7;
    QTest::newRow("the group after the view") << 64 << 5 << 6 << 8 << None;
    QTest::newRow("the group before the view") << 39 << 5 << 4 << 4 << None;
    QTest::newRow("far below the view") << 800 << 5 << 98 << 100 << None;
    QTest::newRow("far above the view") << 9 << 200 << 1 << 1 << None;
    QTest::newRow("the last hue, from the first view") << 3007 << 0 << 373 << 373 << None;
    QTest::newRow("group 374 found shows the last view") << 2992 << 0 << 372 << 373 << None;
    QTest::newRow("the first hue, from the last view") << 0 << 373 << 0 << 0 << None;
}

void TestHueView::viewShowingAHue()
{
    QFETCH(int, hue);
    QFETCH(int, firstShown);
    QFETCH(int, showing);
    QFETCH(int, found);
    QFETCH(int, rowTop);

    QCOMPARE(FirstGroupShowing(hue, firstShown), showing);
    QCOMPARE(FirstGroupOfFound(hue), found);
    QCOMPARE(HueRowTop(hue, firstShown), Opt(rowTop));
    // Either way, the view moved to shows the hue.
    QVERIFY(HueRowTop(hue, showing).has_value());
    QVERIFY(HueRowTop(hue, found).has_value());
}

QTEST_GUILESS_MAIN(TestHueView)
#include "tst_hue_view.moc"
