#include "gradient_map.h"
#include "gradient_map_lines.h"
#include "sample_picture.h"

#include <QTest>

#include <algorithm>

#include <cstdint>

namespace {

// Colour k of the test hue: red k, green k / 2, blue 31 - k, so each index
// shows as its own colour (red 8k, green 8(k / 2), blue 8(31 - k)). Bit 15 of
// the last word is set, and must change nothing.
THueEntry TestHue()
{
    THueEntry entry{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = static_cast<std::uint16_t>(k << 10 | (k / 2) << 5 | (31 - k));
    entry.Colors[31] |= 0x8000;
    return entry;
}

// A line of nineteen of pixel: sixteen go through the recolouring sixteen
// (or eight) at a time where the processor can, and three one by one.
constexpr int LineWidth = 19;

QImage LineOf(QRgb pixel)
{
    QImage image(LineWidth, 1, QImage::Format_ARGB32);
    image.fill(pixel);
    return image;
}

bool IsGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

} // namespace

class TestGradientMap : public QObject {
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
    void vectorLinesMatchPlainOnes_data();
    void vectorLinesMatchPlainOnes();
    void wholePictures_data();
    void wholePictures();
    void largePicturesInBands_data();
    void largePicturesInBands();
    void samplePictureIsGreyWithItsSteps();
    void samplePictureStepsTakeEachColour();
};

void TestGradientMap::pixels_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<bool>("everyPixel");
    QTest::addColumn<QRgb>("expected");

    // Greys alone.
    QTest::newRow("grey 0 takes colour 0") << QRgb(0xFF000000) << false << QRgb(0xFF0000F8);
    QTest::newRow("grey 7 still takes colour 0") << QRgb(0xFF070707) << false << QRgb(0xFF0000F8);
    QTest::newRow("grey 8 takes colour 1") << QRgb(0xFF080808) << false << QRgb(0xFF0800F0);
    QTest::newRow("grey 247 takes colour 30") << QRgb(0xFFF7F7F7) << false << QRgb(0xFFF07808);
    QTest::newRow("grey 248 takes colour 31") << QRgb(0xFFF8F8F8) << false << QRgb(0xFFF87800);
    QTest::newRow("grey 255 takes colour 31, bit 15 aside") << QRgb(0xFFFFFFFF) << false << QRgb(0xFFF87800);
    QTest::newRow("a coloured pixel is kept") << QRgb(0xFF102030) << false << QRgb(0xFF102030);
    QTest::newRow("a pixel one step off grey is kept") << QRgb(0xFF808081) << false << QRgb(0xFF808081);
    QTest::newRow("a half-transparent grey keeps its alpha") << QRgb(0x80404040) << false << QRgb(0x804020B8);
    QTest::newRow("a transparent white keeps alpha 0") << QRgb(0x00FFFFFF) << false << QRgb(0x00F87800);
    QTest::newRow("a transparent colour is kept") << QRgb(0x00102030) << false << QRgb(0x00102030);

    // Every pixel read as (77 R + 150 G + 29 B + 128) >> 8.
    QTest::newRow("every pixel: red is grey 77, colour 9") << QRgb(0xFFFF0000) << true << QRgb(0xFF4820B0);
    QTest::newRow("every pixel: green is grey 149, colour 18") << QRgb(0xFF00FF00) << true << QRgb(0xFF904868);
    QTest::newRow("every pixel: blue is grey 29, colour 3") << QRgb(0xFF0000FF) << true << QRgb(0xFF1808E0);
    QTest::newRow("every pixel: 100,150,200 is grey 141, colour 17") << QRgb(0xFF6496C8) << true << QRgb(0xFF884070);
    // 150 * 13 = 1950 is 7.6 greys: rounded up to grey 8 and colour 1.
    QTest::newRow("every pixel: the luma is rounded") << QRgb(0xFF000D00) << true << QRgb(0xFF0800F0);
    QTest::newRow("every pixel: a grey stays its grey") << QRgb(0xFF808080) << true << QRgb(0xFF804078);
    QTest::newRow("every pixel: alpha is kept") << QRgb(0x40FF0000) << true << QRgb(0x404820B0);
}

void TestGradientMap::pixels()
{
    QFETCH(QRgb, pixel);
    QFETCH(bool, everyPixel);
    QFETCH(QRgb, expected);

    const QImage mapped = GradientMap(LineOf(pixel), TestHue(), everyPixel);
    QCOMPARE(mapped.format(), QImage::Format_ARGB32);
    for (int x = 0; x < LineWidth; ++x)
        QCOMPARE(QString::number(mapped.pixel(x, 0), 16), QString::number(expected, 16));
}

void TestGradientMap::vectorLinesMatchPlainOnes_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("everyPixel");

    for (const char *way : {"AVX-512", "AVX2"}) {
        QTest::addRow("%s, greys alone", way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s, every pixel", way) << QString::fromLatin1(way) << true;
    }
}

// Each fast way of recolouring a line gives the plain way's pixels, for
// every grey at every alpha, near-greys, random colours, and every length of
// the line's end past its last eight or sixteen pixels.
void TestGradientMap::vectorLinesMatchPlainOnes()
{
    QFETCH(QString, way);
    QFETCH(bool, everyPixel);

    const std::vector<TVectorMapLine> &ways = VectorMapLines();
    const auto found = std::find_if(ways.begin(), ways.end(),
                                    [&way](const TVectorMapLine &each) { return way == QLatin1String(each.Name); });
    if (found == ways.end())
        QSKIP(qPrintable(QStringLiteral("no %1 on this processor or in this build").arg(way)));
    const TMapLine vector = found->MapLine;
    std::vector<QRgb> line;
    for (int alpha = 0; alpha < 256; alpha += 51) {
        for (int grey = 0; grey < 256; ++grey) {
            line.push_back(qRgba(grey, grey, grey, alpha));
            line.push_back(qRgba(grey, grey, grey ^ 1, alpha));
            line.push_back(qRgba(grey ^ 4, grey, grey, alpha));
        }
    }
    std::uint32_t state = 7;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        line.push_back(state);
    }
    TGreyColors colors = GreyColors(TestHue());
    for (QRgb &color : colors)
        color &= RGB_MASK;
    for (int width : {int(line.size()), 0, 1, 7, 8, 9, 15, 16, 17, 23, 31, 32, 33, 47}) {
        std::vector<QRgb> plain(line.size(), 0x12345678), fast(line.size(), 0x12345678);
        MapLinePlain(line.data(), plain.data(), width, colors, everyPixel);
        vector(line.data(), fast.data(), width, colors, everyPixel);
        for (std::size_t x = 0; x < line.size(); ++x) {
            QVERIFY2(fast[x] == plain[x], qPrintable(QStringLiteral("width %1, pixel %2 (%3): %4, not %5")
                                                        .arg(width).arg(x).arg(line[x], 8, 16, QChar(u'0'))
                                                        .arg(fast[x], 8, 16, QChar(u'0')).arg(plain[x], 8, 16, QChar(u'0'))));
        }
    }
}

// Pictures of other formats are read as 8-bit ARGB, and every pixel of a
// line is mapped, the last one included.
void TestGradientMap::wholePictures_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("everyPixel");

    QTest::newRow("32-bit RGB") << QImage::Format_RGB32 << false;
    QTest::newRow("24-bit RGB") << QImage::Format_RGB888 << false;
    QTest::newRow("premultiplied ARGB, every pixel") << QImage::Format_ARGB32_Premultiplied << true;
    QTest::newRow("8-bit grey, every pixel") << QImage::Format_Grayscale8 << true;
}

void TestGradientMap::wholePictures()
{
    QFETCH(QImage::Format, format);
    QFETCH(bool, everyPixel);

    // 19 by 5: lines that reach the vector ways and leave three pixels over,
    // greys from 0 to 255 running along the lines.
    QImage picture(19, 5, QImage::Format_RGB32);
    const int last = picture.width() * picture.height() - 1;
    const auto greyAt = [&](int x, int y) { return (y * picture.width() + x) * 255 / last; };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(greyAt(x, y), greyAt(x, y), greyAt(x, y)));
    }
    const THueEntry hue = TestHue();
    const QImage mapped = GradientMap(picture.convertToFormat(format), hue, everyPixel);
    QCOMPARE(mapped.size(), picture.size());
    QCOMPARE(mapped.format(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int k = greyAt(x, y) / 8;
            const QRgb expected = qRgb(8 * k, 8 * (k / 2), 8 * (31 - k));
            QCOMPARE(QString::number(mapped.pixel(x, y), 16), QString::number(expected, 16));
        }
    }
}

void TestGradientMap::largePicturesInBands_data()
{
    QTest::addColumn<bool>("everyPixel");

    QTest::newRow("greys alone") << false;
    QTest::newRow("every pixel") << true;
}

// A picture large enough to be cut into bands for several threads comes out
// as line-by-line recolouring gives it, every line once: 1031 lines do not
// divide evenly into bands.
void TestGradientMap::largePicturesInBands()
{
    QFETCH(bool, everyPixel);

    QImage picture(4096, 1031, QImage::Format_ARGB32);
    std::uint32_t state = 99;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grey = state >> 24;
            line[x] = (x + y) % 3 ? qRgba(grey, grey, grey, state >> 8 & 0xFF) : state;
        }
    }
    const QImage mapped = GradientMap(picture, TestHue(), everyPixel);
    QCOMPARE(mapped.size(), picture.size());
    TGreyColors colors = GreyColors(TestHue());
    for (QRgb &color : colors)
        color &= RGB_MASK;
    std::vector<QRgb> expected(picture.width());
    for (int y = 0; y < picture.height(); ++y) {
        MapLinePlain(reinterpret_cast<const QRgb *>(picture.constScanLine(y)), expected.data(), picture.width(), colors,
                     everyPixel);
        const auto *line = reinterpret_cast<const QRgb *>(mapped.constScanLine(y));
        QVERIFY2(std::equal(expected.begin(), expected.end(), line), qPrintable(QStringLiteral("line %1").arg(y)));
    }
}

// The picture made for when none is opened holds nothing but opaque greys,
// so a hue recolours every pixel of it, and its 32 steps lie where the
// preview's users (and this test) look for them.
void TestGradientMap::samplePictureIsGreyWithItsSteps()
{
    const QImage sample = SamplePicture();
    QCOMPARE(sample.size(), QSize(256, 288));
    int darkest = 255;
    int brightest = 0;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x) {
            const QRgb pixel = sample.pixel(x, y);
            QVERIFY2(IsGrey(pixel) && qAlpha(pixel) == 255, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
            if (y < 256 && (x - 128) * (x - 128) + (y - 128) * (y - 128) < 100 * 100) {
                darkest = std::min(darkest, qRed(pixel));
                brightest = std::max(brightest, qRed(pixel));
            }
        }
    }
    // The sphere is shaded from a dim grey to near white.
    QVERIFY2(darkest > 8 && darkest < 64, qPrintable(QString::number(darkest)));
    QVERIFY2(brightest > 240, qPrintable(QString::number(brightest)));
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const int grey = 8 * k + 4;
        for (const QPoint at : {QPoint(8 * k, 256), QPoint(8 * k + 7, 287), QPoint(8 * k + 4, 270)})
            QCOMPARE(sample.pixel(at), qRgb(grey, grey, grey));
    }
}

void TestGradientMap::samplePictureStepsTakeEachColour()
{
    const QImage mapped = GradientMap(SamplePicture(), TestHue(), false);
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QRgb expected = qRgb(8 * k, 8 * (k / 2), 8 * (31 - k));
        QCOMPARE(mapped.pixel(8 * k + 3, 256 + 16), expected);
    }
}

QTEST_GUILESS_MAIN(TestGradientMap)
#include "tst_gradient_map.moc"
