#include "oklab.h"

#include <QTest>

#include <cmath>

class TestOklab : public QObject {
    Q_OBJECT

private slots:
    void srgbCurve_data();
    void srgbCurve();
    void knownColours_data();
    void knownColours();
    void distance_data();
    void distance();
    void inverseCurve_data();
    void inverseCurve();
    void everyShownColourComesBack();
    void outsideTheGamutIsClamped_data();
    void outsideTheGamutIsClamped();
    void mixRunsStraight();
};

// Channel values on both sides of the curve's joint at 0.04045 (between
// channels 10 and 11): the straight line below, the power curve above.
// Expected values worked out by hand from the curve's two formulas.
void TestOklab::srgbCurve_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("linear");

    QTest::newRow("black") << 0 << 0.0;
    QTest::newRow("10, the last on the straight line") << 10 << 0.0030353;
    QTest::newRow("11, the first on the power curve") << 11 << 0.0033465;
    QTest::newRow("128, about a fifth of the light") << 128 << 0.2158605;
    QTest::newRow("full") << 255 << 1.0;
}

void TestOklab::srgbCurve()
{
    QFETCH(int, channel);
    QFETCH(double, linear);

    const double value = SrgbToLinear(channel);
    QVERIFY2(std::abs(value - linear) < 5e-8, qPrintable(QString::number(value, 'g', 10)));
}

// Source: the sRGB white, black and primaries in OKLab as Björn Ottosson's
// reference code ("A perceptual color space for image processing",
// https://bottosson.github.io/posts/oklab/) gives them, worked out apart
// from this program in double precision, to six decimals. Other published
// sets (red as oklab(62.8% 0.225 0.126) in CSS, for one) agree with them to
// three, the precision checked here.
void TestOklab::knownColours_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    QTest::newRow("white") << uint(qRgb(255, 255, 255)) << 1.000000 << 0.000000 << 0.000000;
    QTest::newRow("black") << uint(qRgb(0, 0, 0)) << 0.000000 << 0.000000 << 0.000000;
    QTest::newRow("red") << uint(qRgb(255, 0, 0)) << 0.627955 << 0.224863 << 0.125846;
    QTest::newRow("green") << uint(qRgb(0, 255, 0)) << 0.866440 << -0.233888 << 0.179498;
    QTest::newRow("blue") << uint(qRgb(0, 0, 255)) << 0.452014 << -0.032457 << -0.311528;
    QTest::newRow("alpha plays no part") << uint(qRgba(255, 0, 0, 0)) << 0.627955 << 0.224863 << 0.125846;
}

void TestOklab::knownColours()
{
    QFETCH(uint, rgb);
    QFETCH(double, l);
    QFETCH(double, a);
    QFETCH(double, b);

    const TOklab lab = RgbToOklab(rgb);
    const QString shown = QStringLiteral("(%1, %2, %3)").arg(lab.L).arg(lab.A).arg(lab.B);
    QVERIFY2(std::abs(lab.L - l) < 0.0005, qPrintable(shown));
    QVERIFY2(std::abs(lab.A - a) < 0.0005, qPrintable(shown));
    QVERIFY2(std::abs(lab.B - b) < 0.0005, qPrintable(shown));
}

void TestOklab::distance_data()
{
    QTest::addColumn<uint>("from");
    QTest::addColumn<uint>("to");
    QTest::addColumn<double>("expected");

    QTest::newRow("the same colour") << uint(qRgb(12, 34, 56)) << uint(qRgb(12, 34, 56)) << 0.0;
    QTest::newRow("black to white") << uint(qRgb(0, 0, 0)) << uint(qRgb(255, 255, 255)) << 1.0;
    QTest::newRow("white to black") << uint(qRgb(255, 255, 255)) << uint(qRgb(0, 0, 0)) << 1.0;
    // sqrt(0.238442^2 + 0.458751^2 + 0.053652^2) from the values above.
    QTest::newRow("red to green") << uint(qRgb(255, 0, 0)) << uint(qRgb(0, 255, 0)) << 0.519814;
}

void TestOklab::distance()
{
    QFETCH(uint, from);
    QFETCH(uint, to);
    QFETCH(double, expected);

    const double distance = OklabDistance(RgbToOklab(from), RgbToOklab(to));
    QVERIFY2(std::abs(distance - expected) < 0.0005, qPrintable(QString::number(distance)));
}

// The curve's way back, on both sides of its joint at 0.0031308, and
// values outside 0-1 clamped.
void TestOklab::inverseCurve_data()
{
    QTest::addColumn<double>("linear");
    QTest::addColumn<int>("channel");

    QTest::newRow("below black") << -0.5 << 0;
    QTest::newRow("black") << 0.0 << 0;
    QTest::newRow("on the straight line, 10") << 0.0030353 << 10;
    QTest::newRow("on the power curve, 11") << 0.0033465 << 11;
    QTest::newRow("128") << 0.2158605 << 128;
    // 127.5 is at 0.21404114048.
    QTest::newRow("just below half way from 127 to 128") << 0.2140411 << 127;
    QTest::newRow("just above half way from 127 to 128") << 0.2140412 << 128;
    QTest::newRow("full") << 1.0 << 255;
    QTest::newRow("above full") << 3.0 << 255;
}

void TestOklab::inverseCurve()
{
    QFETCH(double, linear);
    QFETCH(int, channel);
    QCOMPARE(LinearToSrgb(linear), channel);
}

// Every colour the sheet shows (each channel a 5-bit value shifted left by
// 3) and every grey.
void TestOklab::everyShownColourComesBack()
{
    for (int word = 0; word < 0x8000; ++word) {
        const QRgb rgb = qRgb((word >> 10 & 31) << 3, (word >> 5 & 31) << 3, (word & 31) << 3);
        if (OklabToRgb(RgbToOklab(rgb)) != rgb)
            QFAIL(qPrintable(QStringLiteral("#%1 comes back changed").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }
    for (int grey = 0; grey < 256; ++grey)
        QCOMPARE(OklabToRgb(RgbToOklab(qRgb(grey, grey, grey))), qRgb(grey, grey, grey));
}

void TestOklab::outsideTheGamutIsClamped_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<uint>("rgb");

    QTest::newRow("lighter than white") << 1.5 << 0.0 << 0.0 << uint(qRgb(255, 255, 255));
    QTest::newRow("darker than black") << -0.5 << 0.0 << 0.0 << uint(qRgb(0, 0, 0));
    // Far redder than sRGB's red: red stays full, green and blue clamp to 0.
    QTest::newRow("beyond red") << 0.627955 << 0.5 << 0.125846 << uint(qRgb(255, 0, 0));
}

void TestOklab::outsideTheGamutIsClamped()
{
    QFETCH(double, l);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(uint, rgb);
    QCOMPARE(OklabToRgb({l, a, b}), QRgb(rgb));
}

void TestOklab::mixRunsStraight()
{
    const TOklab from{0.2, -0.1, 0.3};
    const TOklab to{0.6, 0.1, -0.1};
    const TOklab middle = OklabMix(from, to, 0.25);
    QCOMPARE(middle.L, 0.3);
    QCOMPARE(middle.A, -0.05);
    QCOMPARE(middle.B, 0.2);
    QCOMPARE(OklabMix(from, to, 0).L, from.L);
    QCOMPARE(OklabMix(from, to, 1).B, to.B);
}

QTEST_GUILESS_MAIN(TestOklab)
#include "tst_oklab.moc"
