/*
 * Exercises the walk a THueSearch keeps over a comparison with another file, over the hues similar
 * to a marked one and over a name's matches. A comparison is measured against the loaded table and
 * handed over by pointer; WalkComparison, FindSimilar or Find then starts the walk, and FindAgain
 * steps through it from the mark the caller passes in. The tests check which walk is current after
 * such calls, since a later search, an ended comparison or a fresh Measure can change what is
 * walked.
 */
#include "hue_compare.h"
#include "hue_fixture.h"
#include "hue_search.h"
#include "hue_view.h"

#include <QTest>

namespace {

THueGroups Groups(const HueFileBuilder &file)
{
    return THueGroups(file.groups().begin(), file.groups().end());
}

const QString LoadedPath = QStringLiteral("/files/mine.mul");
const std::string OtherName = "/files/theirs.mul";
const QString OtherPath = QStringLiteral("/files/theirs.mul");

// The other file: the loaded table's bytes with hues 3, 9 and 14 changed.
THueComparison ComparisonOf(const THueGroups &loaded)
{
    THueFileContents other;
    other.Groups = loaded;
    // Hue 9 is slot 1 of group 1 and hue 14 slot 6, so loaded needs at least two groups. Flipping
    // the lowest bit makes a colour differ whatever it was, and flipping it again brings it back,
    // which comparisonFollowsItsMeasure() relies on.
    for (int hue : {3, 9, 14})
        other.Groups[std::size_t(GroupOfHue(hue))].Entries[SlotOfHue(hue)].Colors[0] ^= 0x0001;
    THueComparison comparison(OtherName, std::move(other));
    comparison.Measure({loaded, {}});
    return comparison;
}

} // namespace

class TestHueSearch : public QObject {
    Q_OBJECT

private slots:
    void comparisonWalksRoundTheEnds_data();
    void comparisonWalksRoundTheEnds();
    void comparisonLastsWhileOtherSearchesAreMade();
    void nothingDifferingLeavesTheWalk();
    void comparisonFollowsItsMeasure();
    void similarSearch_data();
    void similarSearch();
    void similarWalkStaysMeasuredFromTheHueSearchedFrom();
    void walkedHuesOfANameSearchInNumberOrder();
};

void TestHueSearch::comparisonWalksRoundTheEnds_data()
{
    QTest::addColumn<int>("marked"); // -1 for none
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("found");

    // The table has 16 hues, of which 3, 9 and 14 differ. The mark needn't be one of these: from 5
    // the step goes to the nearest differing hue in its direction, and from 15, the last hue,
    // round to 3.
    QTest::newRow("first") << 3 << true << 9;
    QTest::newRow("last, round to the first") << 14 << true << 3;
    QTest::newRow("first, back round to the last") << 3 << false << 14;
    QTest::newRow("between, on") << 5 << true << 9;
    QTest::newRow("between, back") << 5 << false << 3;
    QTest::newRow("past the last, on") << 15 << true << 3;
    QTest::newRow("nothing marked, on") << -1 << true << 3;
    QTest::newRow("nothing marked, back") << -1 << false << 14;
}

void TestHueSearch::comparisonWalksRoundTheEnds()
{
    QFETCH(int, marked);
    QFETCH(bool, forward);
    QFETCH(int, found);

    const THueGroups loaded = Groups(HueFileBuilder(2));
    const THueComparison comparison = ComparisonOf(loaded);
    THueSearch search;
    search.SetComparison(&comparison, LoadedPath);
    // Setting a comparison doesn't start a walk by itself; WalkComparison does, and answers with
    // the first differing hue.
    QVERIFY(!search.Walks());
    const THueFindResult first = search.WalkComparison();
    QCOMPARE(first.Hue, std::optional<int>(3));
    QCOMPARE(search.WalkedKind(), std::optional(THueSearch::TKind::Comparison));
    QCOMPARE(search.WalkedHues(&loaded), (std::vector<int>{3, 9, 14}));
    QCOMPARE(search.WalkedDistance(&loaded, 3), std::nullopt);

    // The step is counted from the mark passed in and not from hue 3, which WalkComparison just
    // answered.
    const THueFindResult result =
        search.FindAgain(forward ? TFindDirection::Forward : TFindDirection::Backward, &loaded,
                         marked < 0 ? std::nullopt : std::optional<int>(marked));
    QCOMPARE(result.Hue, std::optional<int>(found));
}

// A name search takes the walk; the comparison stays set, and ending it
// then leaves the name search walked.
void TestHueSearch::comparisonLastsWhileOtherSearchesAreMade()
{
    const THueGroups loaded = Groups(HueFileBuilder(2));
    const THueComparison comparison = ComparisonOf(loaded);
    THueSearch search;
    search.SetComparison(&comparison, LoadedPath);
    search.WalkComparison();
    QCOMPARE(search.Find(QStringLiteral("Hue 1"), &loaded, 3).Hue, std::optional<int>(9));
    QCOMPARE(search.WalkedKind(), std::optional(THueSearch::TKind::Name));
    // The very same address comes back, so the search refers to the caller's object, which has to
    // stay alive while it is set.
    QCOMPARE(search.Comparison(), &comparison);
    search.SetComparison(nullptr, {});
    QCOMPARE(search.WalkedKind(), std::optional(THueSearch::TKind::Name));

    search.SetComparison(&comparison, LoadedPath);
    search.WalkComparison();
    // Here the comparison is what is walked, so ending it ends the walk; the earlier name search
    // isn't taken up again.
    search.SetComparison(nullptr, {});
    QVERIFY(!search.Walks());
}

void TestHueSearch::nothingDifferingLeavesTheWalk()
{
    const THueGroups loaded = Groups(HueFileBuilder(2));
    THueFileContents same;
    same.Groups = loaded;
    THueComparison comparison(OtherName, std::move(same));
    comparison.Measure({loaded, {}});
    THueSearch search;
    // Gives the search a walk to lose: the refused WalkComparison below must leave this name
    // search in place.
    QVERIFY(search.Find(QStringLiteral("Hue"), &loaded, std::nullopt).Hue);
    search.SetComparison(&comparison, LoadedPath);
    const THueFindResult result = search.WalkComparison();
    QCOMPARE(result.Hue, std::nullopt);
    QCOMPARE(result.Refusal, QStringLiteral("No hue differs from ") + OtherPath);
    QCOMPARE(search.WalkedKind(), std::optional(THueSearch::TKind::Name));
}

// After a change of the loaded table and a new measure, the walk goes over
// what differs now; when nothing does, F3 says so.
void TestHueSearch::comparisonFollowsItsMeasure()
{
    THueGroups loaded = Groups(HueFileBuilder(2));
    THueComparison comparison = ComparisonOf(loaded);
    THueSearch search;
    search.SetComparison(&comparison, LoadedPath);
    search.WalkComparison();
    loaded[1].Entries[1].Colors[0] ^= 0x0001; // hue 9 as the other file has it
    comparison.Measure({loaded, {}});
    // Hue 9 no longer differs, so the step from 3 goes on to 14, though the walk was started while
    // 9 still differed.
    QCOMPARE(search.FindAgain(TFindDirection::Forward, &loaded, 3).Hue, std::optional<int>(14));

    for (int hue : {3, 14})
        loaded[std::size_t(GroupOfHue(hue))].Entries[SlotOfHue(hue)].Colors[0] ^= 0x0001;
    comparison.Measure({loaded, {}});
    const THueFindResult result = search.FindAgain(TFindDirection::Forward, &loaded, 3);
    QCOMPARE(result.Hue, std::nullopt);
    QCOMPARE(result.Refusal, QStringLiteral("No hue differs from ") + OtherPath);
}

void TestHueSearch::similarSearch_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("marked"); // -1 for none
    QTest::addColumn<QString>("refusal");

    QTest::newRow("a marked hue") << true << 6 << QString();
    QTest::newRow("nothing marked") << true << -1 << "Mark a hue first";
    // Two groups end at hue 15, so mark 40 counts as no mark.
    QTest::newRow("a hue past the table") << true << 40 << "Mark a hue first";
    QTest::newRow("no file loaded") << false << 6 << "No file loaded";
}

void TestHueSearch::similarSearch()
{
    QFETCH(bool, loaded);
    QFETCH(int, marked);
    QFETCH(QString, refusal);

    const THueGroups table = Groups(HueFileBuilder(2, 3));
    THueSearch search;
    const THueFindResult result =
        search.FindSimilar(loaded ? &table : nullptr, marked < 0 ? std::nullopt : std::optional<int>(marked));
    QCOMPARE(result.Refusal, refusal);
    if (!refusal.isEmpty()) {
        QCOMPARE(result.Hue, std::nullopt);
        QVERIFY(!search.Walks());
        return;
    }
    // The search answers with the marked hue itself; FindAgain then leads to the others. The
    // expected order and distance come from a ranking built here from the same table and hue.
    QCOMPARE(result.Hue, std::optional<int>(marked));
    QCOMPARE(search.WalkedKind(), std::optional(THueSearch::TKind::Similar));
    const TSimilarRanking expected(table, marked);
    QCOMPARE(search.WalkedHues(&table), expected.Order().Hues());
    QCOMPARE(search.WalkedDistance(&table, 2), std::optional<double>(expected.DistanceOf(2)));
    QCOMPARE(search.SimilarRanking(&table)->From(), marked);
}

void TestHueSearch::similarWalkStaysMeasuredFromTheHueSearchedFrom()
{
    const THueGroups table = Groups(HueFileBuilder(2, 4));
    THueSearch search;
    search.FindSimilar(&table, 5);
    const TSimilarRanking expected(table, 5);
    std::optional<int> marked = 5;
    // Hue 5 has place 0. The mark moves with each step while the order stays the one measured from
    // 5; ranking anew from each mark could leave this order. The remainder brings the last step
    // back round to place 0.
    for (int place = 1; place <= expected.Order().Count(); ++place) {
        marked = search.FindAgain(TFindDirection::Forward, &table, marked).Hue;
        QCOMPARE(marked, std::optional<int>(expected.Order().HueAt(place % expected.Order().Count())));
    }
    QCOMPARE(search.FindAgain(TFindDirection::Backward, &table, 5).Hue,
             std::optional<int>(expected.Order().HueAt(expected.Order().Count() - 1)));
    // A table changed: the ranking is made anew, from the same hue.
    search.TableChanged();
    QCOMPARE(search.SimilarRanking(&table)->From(), 5);
}

void TestHueSearch::walkedHuesOfANameSearchInNumberOrder()
{
    HueFileBuilder file(2);
    // These are hues 14, 2 and 8, named out of number order. The search from 10 answers 14, yet
    // the list starts at 2: it goes by number and not by where the search began.
    file.name(1, 6, "ember glow").name(0, 2, "EMBER").name(1, 0, "ash");
    const THueGroups table = Groups(file);
    THueSearch search;
    QCOMPARE(search.Find(QStringLiteral("ember"), &table, 10).Hue, std::optional<int>(14));
    QCOMPARE(search.WalkedHues(&table), (std::vector<int>{2, 14}));
    QCOMPARE(search.WalkedDistance(&table, 2), std::nullopt);
}

QTEST_APPLESS_MAIN(TestHueSearch)
#include "tst_hue_search.moc"
