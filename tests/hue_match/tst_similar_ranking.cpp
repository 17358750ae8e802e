#include "colour_ranking.h"
#include "hue_fixture.h"
#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "oklab.h"
#include "similar_ranking.h"

#include <QTest>

#include <algorithm>
#include <cstdint>

namespace {

// Two groups of pseudo-random hues.
THueGroups Table(const HueFileBuilder &file)
{
    return THueGroups(file.groups().begin(), file.groups().end());
}

// Hue index to gives hue index from's colours, colour k taking from's
// colour order[k].
void CopyHue(HueFileBuilder &file, int from, int to, bool reversed = false)
{
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const int source = reversed ? HueColorsPerEntry - 1 - k : k;
        file.color(GroupOfHue(to), SlotOfHue(to), k,
                   file.groups()[std::size_t(GroupOfHue(from))].Entries[SlotOfHue(from)].Colors[source]);
    }
}

// The ramp distance worked out plainly, in double precision.
double PlainRampDistance(const THueEntry &x, const THueEntry &y)
{
    double sum = 0;
    for (int k = 0; k < HueColorsPerEntry; ++k)
        sum += OklabDistance(RgbToOklab(ShownRgb(x.Colors[k])), RgbToOklab(ShownRgb(y.Colors[k])));
    return sum / HueColorsPerEntry;
}

} // namespace

class TestSimilarRanking : public QObject {
    Q_OBJECT

private slots:
    void searchedFromComesFirstBeforeAnIdenticalLowerHue();
    void sameColoursInAnotherOrderAreNotAtZero();
    void tiesGoByNumber();
    void bit15PlaysNoPart();
    void everyHueRankedAsWorkedOutPlainly();
    void rampDeltaEText_data();
    void rampDeltaEText();
};

void TestSimilarRanking::searchedFromComesFirstBeforeAnIdenticalLowerHue()
{
    HueFileBuilder file(2, 1);
    CopyHue(file, 9, 2);
    const TSimilarRanking ranking(Table(file), 9);
    QCOMPARE(ranking.From(), 9);
    QCOMPARE(ranking.Order().HueAt(0), 9);
    QCOMPARE(ranking.Order().HueAt(1), 2);
    QCOMPARE(ranking.DistanceOf(2), 0.0);
    QCOMPARE(ranking.DistanceOf(9), 0.0);
    QCOMPARE(ranking.Order().Count(), 16);
}

void TestSimilarRanking::sameColoursInAnotherOrderAreNotAtZero()
{
    HueFileBuilder file(2, 2);
    CopyHue(file, 4, 11, true);
    const THueGroups table = Table(file);
    const TSimilarRanking ranking(table, 4);
    QVERIFY(ranking.DistanceOf(11) > 0.01);
    QVERIFY(ranking.Order().PlaceOf(11) > 0);
    QVERIFY(qAbs(ranking.DistanceOf(11) - PlainRampDistance(*ShownHue(table, 4), *ShownHue(table, 11))) < 1e-5);
}

// Hues 13 and 6 are alike, and unlike hue 0 searched from: they take two
// places side by side, the lower number first, wherever they fall.
void TestSimilarRanking::tiesGoByNumber()
{
    HueFileBuilder file(2, 3);
    CopyHue(file, 13, 6);
    CopyHue(file, 13, 10);
    const TSimilarRanking ranking(Table(file), 0);
    const int place = ranking.Order().PlaceOf(6);
    QVERIFY(place > 0);
    QCOMPARE(ranking.Order().HueAt(place + 1), 10);
    QCOMPARE(ranking.Order().HueAt(place + 2), 13);
}

void TestSimilarRanking::bit15PlaysNoPart()
{
    HueFileBuilder file(1, 4);
    for (int k = 0; k < HueColorsPerEntry; ++k)
        file.color(0, 5, k, file.groups()[0].Entries[1].Colors[k] ^ 0x8000);
    const TSimilarRanking ranking(Table(file), 1);
    QCOMPARE(ranking.DistanceOf(5), 0.0);
    QCOMPARE(ranking.Order().HueAt(1), 5);
}

// Against a full table of pseudo-random colours: each hue's distance as a
// plain double-precision sum finds it, distances rising along the places
// after the first, ties in hue order.
void TestSimilarRanking::everyHueRankedAsWorkedOutPlainly()
{
    const HueFileBuilder file(ShownGroupCount, 5);
    const THueGroups table = Table(file);
    const int from = 1234;
    const TSimilarRanking ranking(table, from);
    const TRankedHues &order = ranking.Order();
    QCOMPARE(order.Count(), HueLabelCount);
    QCOMPARE(order.HueAt(0), from);
    for (int hue = 0; hue < order.Count(); ++hue) {
        const double plain = PlainRampDistance(*ShownHue(table, from), *ShownHue(table, hue));
        if (qAbs(ranking.DistanceOf(hue) - plain) > 1e-5)
            QFAIL(qPrintable(QStringLiteral("hue %1: %2, worked out plainly %3").arg(hue).arg(ranking.DistanceOf(hue)).arg(plain)));
        QCOMPARE(order.HueAt(order.PlaceOf(hue)), hue);
    }
    for (int place = 2; place < order.Count(); ++place) {
        const int before = order.HueAt(place - 1);
        const int hue = order.HueAt(place);
        QVERIFY(ranking.DistanceOf(before) < ranking.DistanceOf(hue)
                || (ranking.DistanceOf(before) == ranking.DistanceOf(hue) && before < hue));
    }
}

void TestSimilarRanking::rampDeltaEText_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<QString>("text");

    QTest::newRow("the same") << 0.0 << QStringLiteral("ramp \u0394E 0.0");
    QTest::newRow("a tenth rounded") << 0.1234 << QStringLiteral("ramp \u0394E 12.3");
}

void TestSimilarRanking::rampDeltaEText()
{
    QFETCH(double, distance);
    QFETCH(QString, text);

    QCOMPARE(RampDeltaEText(distance), text);
}

QTEST_APPLESS_MAIN(TestSimilarRanking)
#include "tst_similar_ranking.moc"
