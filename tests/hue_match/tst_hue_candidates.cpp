/*
 * Checks which hues are offered as candidates beside a marked one, at most eight and none twice.
 * The table-driven test feeds CandidateHues a walk made from a plain list, so that each rule for
 * starting, wrapping and stopping can be seen alone. The other two take the walk from a real
 * THueSearch after a name or a colour search, and so tie the candidates to the order in which the
 * search itself moves.
 */
#include "hue_candidates.h"
#include "hue_fixture.h"
#include "hue_search.h"
#include "hue_view.h"

#include <QTest>

#include <algorithm>
#include <optional>

namespace {

constexpr int None = -1;

// Lets the data rows hold plain ints: None becomes an empty optional, both for the marked hue and
// for a walk's end.
std::optional<int> Opt(int hue)
{
    return hue == None ? std::nullopt : std::optional<int>(hue);
}

// A walk through hues in the order given, round the end, as a colour
// search's ranking is walked; from a hue not in it, or from none, it goes
// to the first. A hue of None ends the walk there.
THueWalk ListWalk(const QList<int> &order)
{
    // An empty walk stands for no search at all, which is not the same as a walk that ends at
    // once.
    if (order.isEmpty())
        return {};
    return [order](std::optional<int> from) -> std::optional<int> {
        // A hue not in the list and no hue both give -1, so place + 1 is 0, the first. From the
        // last of four hues, (3 + 1) % 4 is 0 again.
        const qsizetype place = from ? order.indexOf(*from) : -1;
        return Opt(order[(place + 1) % order.size()]);
    };
}

// Hues named "red" at 3, 10 and 25, in a table of four groups.
THueGroups RedTable()
{
    HueFileBuilder file(4);
    for (const int hue : {3, 10, 25})
        file.name(GroupOfHue(hue), SlotOfHue(hue), "red");
    return THueGroups(file.groups().begin(), file.groups().end());
}

} // namespace

class TestHueCandidates : public QObject {
    Q_OBJECT

private slots:
    void candidates_data();
    void candidates();
    void followTheWalkedNameSearch();
    void followTheWalkedColourSearch();
};

void TestHueCandidates::candidates_data()
{
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<QList<int>>("walk");
    QTest::addColumn<QList<int>>("expected");

    const QList<int> none;
    QTest::newRow("no walk: the marked hue and the seven after it")
        << 5 << 100 << none << QList<int>{5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("no walk: round the end of the hues shown")
        << 97 << 100 << none << QList<int>{97, 98, 99, 0, 1, 2, 3, 4};
    QTest::newRow("no walk, nothing marked: from the first hue")
        << None << 100 << none << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("no walk: fewer hues than tiles") << 1 << 3 << none << QList<int>{1, 2, 0};
    // Hue 40 is not among hues 0 to 9, so the candidates start at 0 as if nothing were marked.
    QTest::newRow("no walk: a marked hue past those shown counts as none")
        << 40 << 10 << none << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("no hue shown: none") << 2 << 0 << none << QList<int>{};
    QTest::newRow("no hue shown, with a walk: none") << None << 0 << QList<int>{4, 5} << QList<int>{};
    // From 7 the walk gives 50, then 10 and 3 round the end; the next would be 7 again, which
    // stops it.
    QTest::newRow("walk: from the marked hue round its end, none twice")
        << 7 << 100 << QList<int>{10, 3, 7, 50} << QList<int>{7, 50, 10, 3};
    QTest::newRow("walk: a marked hue off the walk first, then the walk")
        << 42 << 100 << QList<int>{10, 3, 7, 50} << QList<int>{42, 10, 3, 7, 50};
    QTest::newRow("walk, nothing marked: from the walk's first hue")
        << None << 100 << QList<int>{10, 3, 7, 50} << QList<int>{10, 3, 7, 50};
    QTest::newRow("walk: no more than eight")
        << 31 << 100 << QList<int>{90, 31, 2, 65, 4, 77, 6, 9, 8, 11, 1} << QList<int>{31, 2, 65, 4, 77, 6, 9, 8};
    QTest::newRow("walk at the end of the table: round to its start")
        << 98 << 100 << QList<int>{0, 1, 98, 99} << QList<int>{98, 99, 0, 1};
    QTest::newRow("walk that ends") << 3 << 100 << QList<int>{3, 4, None} << QList<int>{3, 4};
    // Hue 12 is not among the ten shown and ends the candidates; it is not skipped, so 5 is never
    // reached.
    QTest::newRow("walk past the hues shown stops there") << 3 << 10 << QList<int>{3, 4, 12, 5} << QList<int>{3, 4};
}

void TestHueCandidates::candidates()
{
    QFETCH(int, marked);
    QFETCH(int, shownCount);
    QFETCH(QList<int>, walk);
    QFETCH(QList<int>, expected);

    const std::vector<int> hues = CandidateHues(Opt(marked), shownCount, ListWalk(walk));
    QCOMPARE(QList<int>(hues.begin(), hues.end()), expected);
}

void TestHueCandidates::followTheWalkedNameSearch()
{
    const THueGroups table = RedTable();
    THueSearch search;
    // Before any search there is no walk to follow.
    QVERIFY(!SearchWalk(search, &table));
    QCOMPARE(search.Find(QStringLiteral("red"), &table, std::nullopt).Hue, std::optional<int>(3));
    const THueWalk walk = SearchWalk(search, &table);
    const std::vector<int> fromTen = CandidateHues(10, ShownHueCount(table), walk);
    QCOMPARE(QList<int>(fromTen.begin(), fromTen.end()), (QList<int>{10, 25, 3}));
    const std::vector<int> fromNone = CandidateHues(std::nullopt, ShownHueCount(table), walk);
    QCOMPARE(QList<int>(fromNone.begin(), fromNone.end()), (QList<int>{3, 10, 25}));
    // A number search leaves the walk as it was.
    QCOMPARE(search.Find(QStringLiteral("7"), &table, 10).Hue, std::optional<int>(6));
    const std::vector<int> fromSix = CandidateHues(6, ShownHueCount(table), SearchWalk(search, &table));
    // Hue 6 is not named "red". The search's walk goes on from it to the next match by number, 10,
    // where ListWalk would go back to its first hue.
    QCOMPARE(QList<int>(fromSix.begin(), fromSix.end()), (QList<int>{6, 10, 25, 3}));
}

// Each candidate after the first is where F3 goes from the one before it.
void TestHueCandidates::followTheWalkedColourSearch()
{
    const THueGroups table = RedTable();
    THueSearch search;
    QVERIFY(search.Find(QStringLiteral("#FF0000"), &table, std::nullopt).Hue);
    // Starting from the last hue of the table shows that a colour walk follows the ranking and
    // doesn't stop at the table's end.
    const int last = ShownHueCount(table) - 1;
    const std::vector<int> hues = CandidateHues(last, ShownHueCount(table), SearchWalk(search, &table));
    QCOMPARE(int(hues.size()), MaxCandidates);
    QCOMPARE(hues.front(), last);
    for (std::size_t k = 1; k < hues.size(); ++k)
        QCOMPARE(search.FindAgain(TFindDirection::Forward, &table, hues[k - 1]).Hue, std::optional<int>(hues[k]));
    // The ranking comes round to the marked hue at some point, but it must not be listed again.
    QCOMPARE(int(std::count(hues.begin(), hues.end(), last)), 1);
}

QTEST_APPLESS_MAIN(TestHueCandidates)
#include "tst_hue_candidates.moc"
