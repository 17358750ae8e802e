#include "colour_ranking.h"
#include "hue_fixture.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "oklab.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// One colour word of a fixture: colour k of hue index hue.
struct PlacedWord {
    int hue;
    int k;
    int word;
};

using PlacedWords = QList<PlacedWord>;

// Fewer than a full table ranks, more than two groups hold.
constexpr int LeadingAsked = 24;

// A table of groups whose colours are all fill, but for words.
THueGroups TableOf(int groups, std::uint16_t fill, const PlacedWords &words)
{
    HueFileBuilder file(groups);
    for (int hue = 0; hue < groups * HuesPerGroup; ++hue) {
        for (int k = 0; k < HueColorsPerEntry; ++k)
            file.color(GroupOfHue(hue), SlotOfHue(hue), k, fill);
    }
    for (const PlacedWord &word : words)
        file.color(GroupOfHue(word.hue), SlotOfHue(word.hue), word.k, static_cast<std::uint16_t>(word.word));
    return THueGroups(file.groups().begin(), file.groups().end());
}

// The hue's distance worked out plainly, in double precision: the least
// distance from colour to any of its colours as shown.
double PlainDistance(const THueEntry &entry, QRgb colour)
{
    const TOklab lab = RgbToOklab(colour);
    double least = std::numeric_limits<double>::infinity();
    for (int k = 0; k < HueColorsPerEntry; ++k)
        least = std::min(least, OklabDistance(lab, RgbToOklab(ShownRgb(entry.Colors[k]))));
    return least;
}

double RgbDistance(QRgb x, QRgb y)
{
    return std::hypot(qRed(x) - qRed(y), qGreen(x) - qGreen(y), qBlue(x) - qBlue(y));
}

constexpr std::uint16_t White = 0x7FFF;
constexpr std::uint16_t Grey = 0x4210; // #848484

} // namespace

Q_DECLARE_METATYPE(PlacedWords)

class TestColourRanking : public QObject {
    Q_OBJECT

private slots:
    void searches_data();
    void searches();
    void oklabAndRgbDisagree();
    void everyHueRankedAsWorkedOutPlainly_data();
    void everyHueRankedAsWorkedOutPlainly();
    void shownColoursTable();
    void walkGoesRoundTheEnds_data();
    void walkGoesRoundTheEnds();
    void leadingHues_data();
    void leadingHues();
    void deltaEText_data();
    void deltaEText();
};

// Each row: a table of groups in fill with some words set, the colour
// searched, then how many hues are ranked, the first places' hues, the
// first hue's nearest colour and its ΔE text.
void TestColourRanking::searches_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("fill");
    QTest::addColumn<PlacedWords>("words");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<int>("nearest");
    QTest::addColumn<QString>("deltaE");

    // Hue 5 holds pure red as shown, #F80000; every other hue is grey, all
    // equally far, and so in hue order after it.
    QTest::newRow("exactColourComesFirstAtDeltaE0")
        << 2 << int(Grey) << PlacedWords{{5, 7, 0x7C00}} << uint(qRgb(0xF8, 0, 0)) << 16
        << QList<int>{5, 0, 1, 2, 3, 4, 6, 7, 8} << 7 << QStringLiteral("\u0394E 0.0");
    // #404040 is nearer #202020 (hue 1) than #004040 (hue 6) in RGB, 55.4
    // against 64, but nearer #004040 in OKLab, 0.067 against 0.128.
    QTest::newRow("oklabNearestIsNotRgbNearest")
        << 1 << int(White) << PlacedWords{{1, 3, 0x1084}, {6, 20, 0x0108}} << uint(qRgb(0x40, 0x40, 0x40)) << 8
        << QList<int>{6, 1, 0, 2, 3, 4, 5, 7} << 20 << QStringLiteral("\u0394E 6.7");
    // The same colour in hues 12, 3 and 9: equal distances go by hue number.
    QTest::newRow("tiesGoByHueNumber")
        << 2 << int(White) << PlacedWords{{12, 0, 0x001F}, {3, 31, 0x001F}, {9, 16, 0x001F}}
        << uint(qRgb(0, 0, 0xF8)) << 16 << QList<int>{3, 9, 12, 0, 1} << 31 << QStringLiteral("\u0394E 0.0");
    // Within a hue too the first of equal colours is the nearest.
    QTest::newRow("firstOfEqualColoursIsTheNearest")
        << 1 << int(White) << PlacedWords{{2, 9, 0x03E0}, {2, 4, 0x03E0}, {2, 30, 0x03E0}}
        << uint(qRgb(0, 0xF8, 0)) << 8 << QList<int>{2, 0, 1} << 4 << QStringLiteral("\u0394E 0.0");
    // Bit 15 is no part of the colour shown.
    QTest::newRow("bit15IsIgnored")
        << 1 << int(White) << PlacedWords{{4, 2, 0x83E0}} << uint(qRgb(0, 0xF8, 0)) << 8
        << QList<int>{4, 0, 1} << 2 << QStringLiteral("\u0394E 0.0");
    QTest::newRow("word0x0000IsBlack")
        << 1 << int(White) << PlacedWords{{7, 0, 0x0000}} << uint(qRgb(0, 0, 0)) << 8
        << QList<int>{7, 0, 1} << 0 << QStringLiteral("\u0394E 0.0");
    QTest::newRow("word0x8000IsBlackToo")
        << 1 << int(White) << PlacedWords{{6, 1, 0x8000}} << uint(qRgb(0, 0, 0)) << 8
        << QList<int>{6, 0, 1} << 1 << QStringLiteral("\u0394E 0.0");
    // 0x7FFF shows as #F8F8F8, 0.0209 from white; 0xFFFF the same.
    QTest::newRow("word0x7FFFIsNearlyWhite")
        << 1 << int(Grey) << PlacedWords{{3, 5, 0x7FFF}} << uint(qRgb(0xFF, 0xFF, 0xFF)) << 8
        << QList<int>{3, 0, 1} << 5 << QStringLiteral("\u0394E 2.1");
    QTest::newRow("word0xFFFFIsAs0x7FFF")
        << 1 << int(Grey) << PlacedWords{{3, 5, 0x7FFF}, {2, 6, 0xFFFF}} << uint(qRgb(0xFF, 0xFF, 0xFF)) << 8
        << QList<int>{2, 3, 0, 1} << 6 << QStringLiteral("\u0394E 2.1");
    // The exact colour lies in group 377, which the sheet can't show: only
    // the first 376 groups' hues are ranked, and none of them is exact.
    QTest::newRow("onlyTheShownHuesAreRanked")
        << 380 << int(Grey) << PlacedWords{{HueIndex(377, 2), 0, 0x7C00}, {HueIndex(375, 7), 8, 0x7800}}
        << uint(qRgb(0xF8, 0, 0)) << 3008 << QList<int>{HueIndex(375, 7), 0, 1} << 8
        << QStringLiteral("\u0394E 1.6");
    QTest::newRow("emptyTable")
        << 0 << int(Grey) << PlacedWords{} << uint(qRgb(0xF8, 0, 0)) << 0 << QList<int>{} << 0 << QString();
}

void TestColourRanking::searches()
{
    QFETCH(int, groups);
    QFETCH(int, fill);
    QFETCH(PlacedWords, words);
    QFETCH(uint, colour);
    QFETCH(int, count);
    QFETCH(QList<int>, first);
    QFETCH(int, nearest);
    QFETCH(QString, deltaE);

    const THueGroups table = TableOf(groups, static_cast<std::uint16_t>(fill), words);
    const THueRanking ranking(table, colour);
    QCOMPARE(ranking.Count(), count);
    QCOMPARE(ranking.Colour(), QRgb(colour));
    for (int place = 0; place < first.size(); ++place) {
        QCOMPARE(ranking.HueAt(place), first[place]);
        QCOMPARE(ranking.PlaceOf(first[place]), place);
    }
    if (count == 0)
        return;
    QCOMPARE(ranking.NearestColourOf(first[0]), nearest);
    QCOMPARE(DeltaEText(ranking.DistanceOf(first[0])), deltaE);
}

// The case above shows what it claims: plain RGB distance would have put
// the other hue first.
void TestColourRanking::oklabAndRgbDisagree()
{
    const QRgb searched = qRgb(0x40, 0x40, 0x40);
    const QRgb rgbNearest = ShownRgb(0x1084);
    const QRgb oklabNearest = ShownRgb(0x0108);
    QCOMPARE(rgbNearest, qRgb(0x20, 0x20, 0x20));
    QCOMPARE(oklabNearest, qRgb(0x00, 0x40, 0x40));
    QVERIFY(RgbDistance(searched, rgbNearest) < RgbDistance(searched, oklabNearest));
    const TOklab lab = RgbToOklab(searched);
    QVERIFY(OklabDistance(lab, RgbToOklab(oklabNearest)) < OklabDistance(lab, RgbToOklab(rgbNearest)));
}

void TestColourRanking::everyHueRankedAsWorkedOutPlainly_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("salt");
    QTest::addColumn<uint>("colour");

    QTest::newRow("40 groups, a dark red") << 40 << 1 << uint(qRgb(0x90, 0x10, 0x20));
    QTest::newRow("40 groups, a pale blue") << 40 << 2 << uint(qRgb(0xC0, 0xD8, 0xFF));
    QTest::newRow("376 groups, mid grey") << 376 << 3 << uint(qRgb(0x80, 0x80, 0x80));
}

// Against a fixture of pseudo-random colours: each hue's distance and
// nearest colour as a plain double-precision search finds them, the places
// a permutation of the hues, distances rising along them, ties in hue order.
void TestColourRanking::everyHueRankedAsWorkedOutPlainly()
{
    QFETCH(int, groups);
    QFETCH(int, salt);
    QFETCH(uint, colour);

    const HueFileBuilder file(groups, salt);
    const THueGroups table(file.groups().begin(), file.groups().end());
    const THueRanking ranking(table, colour);
    QCOMPARE(ranking.Count(), groups * HuesPerGroup);
    const TOklab lab = RgbToOklab(colour);
    for (int hue = 0; hue < ranking.Count(); ++hue) {
        const THueEntry &entry = *ShownHue(table, hue);
        const double distance = PlainDistance(entry, colour);
        QVERIFY2(std::abs(ranking.DistanceOf(hue) - distance) < 1e-5, qPrintable(QString::number(hue)));
        const int nearest = ranking.NearestColourOf(hue);
        QVERIFY(nearest >= 0 && nearest < HueColorsPerEntry);
        // Single and double precision may part on colours all but equally
        // far, so the colour named is judged by its distance.
        QVERIFY2(std::abs(OklabDistance(lab, RgbToOklab(ShownRgb(entry.Colors[nearest]))) - distance) < 1e-5,
                 qPrintable(QString::number(hue)));
        QCOMPARE(ranking.HueAt(ranking.PlaceOf(hue)), hue);
    }
    for (int place = 1; place < ranking.Count(); ++place) {
        const int before = ranking.HueAt(place - 1);
        const int hue = ranking.HueAt(place);
        QVERIFY(ranking.DistanceOf(before) <= ranking.DistanceOf(hue));
        if (ranking.DistanceOf(before) == ranking.DistanceOf(hue))
            QVERIFY(before < hue);
    }
}

// The table of shown colours holds each word's colour as shown, bit 15
// aside.
void TestColourRanking::shownColoursTable()
{
    const TShownOklab &shown = ShownOklab();
    QCOMPARE(&ShownOklab(), &shown);
    for (int word : {0x0000, 0x001F, 0x03E0, 0x7C00, 0x1234, 0x7FFF}) {
        const TOklab lab = RgbToOklab(ShownRgb(static_cast<std::uint16_t>(word)));
        QCOMPARE(shown.L[word], static_cast<float>(lab.L));
        QCOMPARE(shown.A[word], static_cast<float>(lab.A));
        QCOMPARE(shown.B[word], static_cast<float>(lab.B));
    }
    QCOMPARE(shown.L[0x7FFF], static_cast<float>(RgbToOklab(qRgb(0xF8, 0xF8, 0xF8)).L));
}

void TestColourRanking::walkGoesRoundTheEnds_data()
{
    QTest::addColumn<int>("fromPlace");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("toPlace");

    QTest::newRow("on from the first") << 0 << 1 << 1;
    QTest::newRow("back from the second") << 1 << -1 << 0;
    QTest::newRow("on from the last to the first") << 15 << 1 << 0;
    QTest::newRow("back from the first to the last") << 0 << -1 << 15;
    QTest::newRow("further than the ranking is long") << 3 << 35 << 6;
    QTest::newRow("further back than the ranking is long") << 3 << -35 << 0;
    // Past the first but less than twice the length back: the step is taken
    // round the ranking's length before the place is.
    QTest::newRow("back past the first, less than twice round") << 3 << -20 << 15;
}

void TestColourRanking::walkGoesRoundTheEnds()
{
    QFETCH(int, fromPlace);
    QFETCH(int, step);
    QFETCH(int, toPlace);

    const HueFileBuilder file(2, 4);
    const THueGroups table(file.groups().begin(), file.groups().end());
    const THueRanking ranking(table, qRgb(0x30, 0x90, 0x60));
    QCOMPARE(ranking.Count(), 16);
    QCOMPARE(ranking.HueFrom(ranking.HueAt(fromPlace), step), ranking.HueAt(toPlace));
}

void TestColourRanking::leadingHues_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("expected");

    QTest::newRow("a full table gives as many as asked for") << 376 << LeadingAsked;
    QTest::newRow("two groups give all their hues") << 2 << 16;
    QTest::newRow("an empty table gives none") << 0 << 0;
}

void TestColourRanking::leadingHues()
{
    QFETCH(int, groups);
    QFETCH(int, expected);

    const HueFileBuilder file(groups, 5);
    const THueGroups table(file.groups().begin(), file.groups().end());
    const THueRanking ranking(table, qRgb(0xE0, 0x40, 0x10));
    const std::vector<int> leading = ranking.Leading(LeadingAsked);
    QCOMPARE(int(leading.size()), expected);
    for (int place = 0; place < expected; ++place)
        QCOMPARE(leading[std::size_t(place)], ranking.HueAt(place));
}

void TestColourRanking::deltaEText_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<QString>("text");

    QTest::newRow("the very colour") << 0.0 << QStringLiteral("\u0394E 0.0");
    QTest::newRow("rounded down to 0.0") << 0.0004 << QStringLiteral("\u0394E 0.0");
    QTest::newRow("one decimal") << 0.123 << QStringLiteral("\u0394E 12.3");
    QTest::newRow("rounded up") << 0.02087 << QStringLiteral("\u0394E 2.1");
    QTest::newRow("black to white") << 1.0 << QStringLiteral("\u0394E 100.0");
}

void TestColourRanking::deltaEText()
{
    QFETCH(double, distance);
    QFETCH(QString, text);

    QCOMPARE(DeltaEText(distance), text);
}

QTEST_GUILESS_MAIN(TestColourRanking)
#include "tst_colour_ranking.moc"
