/*
 * Checks the reduction of pictures by area averaging: single steps through AreaReduced and Halved,
 * then TReducedPicture, which holds a chain of halvings and makes pictures of asked sizes from it.
 * Small builders give inputs whose averages can be worked out by hand, such as flat colours, a
 * checkerboard and grey blocks. Level 0 of the chain is the picture itself, and the tests rely on
 * that order. Pixels are compared as ARGB values not multiplied by alpha, and image cache keys
 * show whether a picture was kept or made again.
 */
#include "reduced_picture.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// A new QImage holds undefined pixels, so the fill is needed. It writes the value as the format
// stores it; in the 32-bit formats that is alpha, red, green, blue from the top byte down.
QImage Filled(QSize size, QRgb pixel, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(pixel);
    return image;
}

// Every two by two square holds two black and two white pixels, so its mean is 510 / 4 = 127.5,
// halfway between two greys.
QImage Checkerboard(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    }
    return image;
}

// Blocks of side `side`, a grey each, greys running across and down, in
// columns by rows.
QImage GreyBlocks(int side, int columns, int rows, int alpha)
{
    QImage image(side * columns, side * rows, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The block's index, counted along the rows, is spread over 0 to 255. With 6 by 4
            // blocks the second is 1 * 255 / 23 = 11 and the last 23 * 255 / 23 = 255. There must
            // be at least two blocks, or the divisor is zero.
            const int grey = (x / side + y / side * columns) * 255 / (columns * rows - 1);
            image.setPixel(x, y, qRgba(grey, grey, grey, alpha));
        }
    }
    return image;
}

// The format does not multiply colours by alpha, so a fully transparent pixel such as 0x00FF0000
// keeps its red, which the tests of alpha need.
QImage Line(std::vector<QRgb> pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, pixels[std::size_t(x)]);
    return image;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for its
// namesake, which then runs once for each row.
class TestReducedPicture : public QObject {
    Q_OBJECT

private slots:
    void areaAverages_data();
    void areaAverages();
    void checkerboardHalvesToMiddleGrey_data();
    void checkerboardHalvesToMiddleGrey();
    void flatGreysStayExactly_data();
    void flatGreysStayExactly();
    void largePicturesInBands();
    void halvingsRunDownToOnePixel_data();
    void halvingsRunDownToOnePixel();
    void sizedIsExactAndMadeOnce();
    void largerSizesAreResizedSmoothly();
    void picturesOfOtherFormatsAreRead();
};

void TestReducedPicture::areaAverages_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("expected");

    // Halves round up: 1 / 2 gives 1, 3 / 2 gives 2 and 5 / 2 gives 3.
    QTest::newRow("two pixels to one, rounded")
        << Line({0xFF000000, 0xFF010305}) << QSize(1, 1) << Line({0xFF010203});
    QTest::newRow("three to one: (0 + 90 + 255) / 3")
        << Line({0xFF000000, 0xFF5A5A5A, 0xFFFFFFFF}) << QSize(1, 1) << Line({0xFF737373});
    // Each result pixel covers one and a half pixels: (0 + 96 / 2) / 1.5 = 32, or 0x20, and (96 /
    // 2 + 192) / 1.5 = 160, or 0xA0.
    QTest::newRow("three to two: the middle pixel is shared")
        << Line({0xFF000000, 0xFF606060, 0xFFC0C0C0}) << QSize(2, 1) << Line({0xFF202020, 0xFFA0A0A0});
    QTest::newRow("a transparent pixel's colour does not show")
        << Line({0x00FF0000, 0xFF404040}) << QSize(1, 1) << Line({0x80404040});
    // Alpha is (128 + 255) / 2 = 191.5, rounded to 0xC0. Red is 255 * 128 / 383 = 85, or 0x55, and
    // blue 255 * 255 / 383 = 170, or 0xAA.
    QTest::newRow("half transparent beside opaque: weighted by alpha")
        << Line({0x80FF0000, 0xFF0000FF}) << QSize(1, 1) << Line({0xC05500AA});
    // The alphas add up to zero here, so there is no weight to divide the colours by; the result
    // has to be plain zero.
    QTest::newRow("all transparent gives transparent")
        << Line({0x00FF0000, 0x0000FF00}) << QSize(1, 1) << Line({0x00000000});
}

void TestReducedPicture::areaAverages()
{
    QFETCH(QImage, picture);
    QFETCH(QSize, size);
    QFETCH(QImage, expected);

    const QImage reduced = AreaReduced(picture, size);
    QCOMPARE(reduced.format(), QImage::Format_ARGB32);
    QCOMPARE(reduced.size(), expected.size());
    // Compared as hexadecimal text so that a failure shows the channels instead of one decimal
    // number.
    for (int x = 0; x < expected.width(); ++x)
        QCOMPARE(QString::number(reduced.pixel(x, 0), 16), QString::number(expected.pixel(x, 0), 16));
}

void TestReducedPicture::checkerboardHalvesToMiddleGrey_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("even sides") << QSize(64, 48);
    // A result pixel spans 33 / 16 = 2.0625 by 17 / 8 = 2.125 pixels. The surplus black or white
    // moves the mean by less than a quarter of a grey from 127.5, so 127 and 128 are still the
    // only right answers.
    QTest::newRow("odd sides, the last pixel of each way shared") << QSize(33, 17);
}

void TestReducedPicture::checkerboardHalvesToMiddleGrey()
{
    QFETCH(QSize, size);

    const QImage half = Halved(Checkerboard(size));
    QCOMPARE(half.size(), QSize(size.width() / 2, size.height() / 2));
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            const QRgb pixel = half.pixel(x, y);
            QVERIFY2(qAlpha(pixel) == 255 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)
                         && (qRed(pixel) == 127 || qRed(pixel) == 128),
                     qPrintable(QString::number(pixel, 16) + " at " + QString::number(x) + ", "
                                + QString::number(y)));
        }
    }
}

void TestReducedPicture::flatGreysStayExactly_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QSize>("size");

    // The blocks make a 384 by 256 picture, halved to 192 by 128, 96 by 64 and so on. 97 by 61
    // therefore starts from 192 by 128, while 96 by 64 is a level already.
    QTest::newRow("opaque, to a size no halving gives") << 255 << QSize(97, 61);
    QTest::newRow("opaque, to a halving") << 255 << QSize(96, 64);
    QTest::newRow("half transparent") << 128 << QSize(97, 61);
    // The hardest case for precision: at alpha 1, a colour multiplied by its alpha and kept in
    // eight bits could only be 0 or 1, and the grey would be lost.
    QTest::newRow("almost transparent, to a small size") << 1 << QSize(20, 13);
}

// Every result pixel that lies wholly inside one block is that block's
// grey, with its alpha, however many steps made it. The blocks' side is a
// power of two, so the halvings' pixels never straddle two blocks.
void TestReducedPicture::flatGreysStayExactly()
{
    QFETCH(int, alpha);
    QFETCH(QSize, size);

    constexpr int Side = 64;
    const QImage blocks = GreyBlocks(Side, 6, 4, alpha);
    TReducedPicture reduced(blocks);
    const QImage sized = reduced.Sized(size);
    QCOMPARE(sized.size(), size);
    // The level the last step starts from, and how many picture pixels
    // across one of its pixels stands for: the last step reaches that far
    // past the area under a result pixel.
    const auto level = std::find_if(reduced.Levels().rbegin(), reduced.Levels().rend(), [size](const QImage &l) {
        // Searching from the smallest level up finds the smallest one that covers the size both
        // ways. The sizes in the table must not exceed the picture, or no level is found and the
        // iterator may not be read.
        return l.width() >= size.width() && l.height() >= size.height();
    });
    const int reach = blocks.width() / level->width();
    int inside = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The bounds are the first and last picture pixels that can affect the result, both
            // inclusive. For x = 16 of 97, from a level with reach 2, they are 63 - 2 = 61 and 67
            // + 2 = 69, which lie in blocks 0 and 1, so that pixel is skipped.
            const int left = std::max(x * blocks.width() / size.width() - reach, 0);
            const int right = std::min(((x + 1) * blocks.width() - 1) / size.width() + reach, blocks.width() - 1);
            const int top = std::max(y * blocks.height() / size.height() - reach, 0);
            const int bottom = std::min(((y + 1) * blocks.height() - 1) / size.height() + reach, blocks.height() - 1);
            if (left / Side != right / Side || top / Side != bottom / Side)
                continue;
            ++inside;
            QCOMPARE(QString::number(sized.pixel(x, y), 16), QString::number(blocks.pixel(left, top), 16));
        }
    }
    // Without this count the test would pass even if each pixel had been skipped.
    QVERIFY2(inside > 0, "no pixel lay wholly inside a block");
}

// Four million pixels, reduced in bands of lines on threads of their own:
// each line of the result averages its own two lines.
void TestReducedPicture::largePicturesInBands()
{
    // Neighbouring lines differ by 7, or by 249 where the value wraps, so a result line averaged
    // from the wrong pair beside it shows.
    const auto greyOf = [](int line) { return line * 7 % 256; };
    QImage picture(1024, 4096, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const int grey = greyOf(y);
        std::fill_n(reinterpret_cast<QRgb *>(picture.scanLine(y)), picture.width(), qRgb(grey, grey, grey));
    }
    const QImage half = Halved(picture);
    QCOMPARE(half.size(), QSize(512, 2048));
    for (int y = 0; y < half.height(); ++y) {
        const int grey = (greyOf(2 * y) + greyOf(2 * y + 1) + 1) / 2;
        QCOMPARE(half.pixel(0, y), qRgb(grey, grey, grey));
        QCOMPARE(half.pixel(half.width() - 1, y), qRgb(grey, grey, grey));
    }
}

void TestReducedPicture::halvingsRunDownToOnePixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QSize>>("levels");

    // Each side is halved rounding down but never goes below 1, so a side that reaches 1 stays
    // there while the other goes on shrinking.
    QTest::newRow("odd sides") << QSize(5, 3) << QList<QSize>{{5, 3}, {2, 1}, {1, 1}};
    QTest::newRow("one line") << QSize(16, 1) << QList<QSize>{{16, 1}, {8, 1}, {4, 1}, {2, 1}, {1, 1}};
    QTest::newRow("one pixel") << QSize(1, 1) << QList<QSize>{{1, 1}};
    QTest::newRow("tall") << QSize(2, 9) << QList<QSize>{{2, 9}, {1, 4}, {1, 2}, {1, 1}};
}

void TestReducedPicture::halvingsRunDownToOnePixel()
{
    QFETCH(QSize, size);
    QFETCH(QList<QSize>, levels);

    const TReducedPicture reduced(Filled(size, 0xFF336699));
    QList<QSize> made;
    for (const QImage &level : reduced.Levels()) {
        made.push_back(level.size());
        QCOMPARE(level.pixel(level.width() - 1, level.height() - 1), 0xFF336699u);
    }
    QCOMPARE(made, levels);
}

// The halvings are made with the object and never again; a size asked for
// again, even after another, is the copy made the first time.
void TestReducedPicture::sizedIsExactAndMadeOnce()
{
    TReducedPicture reduced(GreyBlocks(16, 8, 8, 255));
    // Copies of a QImage that share their data have the same cache key, and a changed or newly
    // made image gets another, so equal keys mean that no pixels were made again.
    std::vector<qint64> keys;
    for (const QImage &level : reduced.Levels())
        keys.push_back(level.cacheKey());
    const QImage view = reduced.Sized({100, 90});
    const QImage tile = reduced.Sized({31, 30});
    QCOMPARE(view.size(), QSize(100, 90));
    QCOMPARE(tile.size(), QSize(31, 30));
    QCOMPARE(reduced.Sized({100, 90}).cacheKey(), view.cacheKey());
    QCOMPARE(reduced.Sized({31, 30}).cacheKey(), tile.cacheKey());
    // The picture is 128 by 128, so 64 by 64 is its first halving and has to come back as that
    // very level, not as a copy.
    QCOMPARE(reduced.Sized({64, 64}).cacheKey(), reduced.Levels()[1].cacheKey());
    for (std::size_t k = 0; k < keys.size(); ++k)
        QCOMPARE(reduced.Levels()[k].cacheKey(), keys[k]);
}

void TestReducedPicture::largerSizesAreResizedSmoothly()
{
    TReducedPicture reduced(Filled({4, 3}, 0xFF808080));
    // Wider than the picture but lower: one larger side is enough that no level covers the size.
    const QImage larger = reduced.Sized({10, 2});
    QCOMPARE(larger.size(), QSize(10, 2));
    QCOMPARE(larger.format(), QImage::Format_ARGB32);
    QCOMPARE(larger.pixel(9, 1), 0xFF808080u);
    QCOMPARE(reduced.Sized({4, 3}).cacheKey(), reduced.Picture().cacheKey());
}

// A 32-bit picture without alpha handed over keeps its pixels where they
// are; any other is converted.
void TestReducedPicture::picturesOfOtherFormatsAreRead()
{
    // The pointer is taken before the move, which leaves rgb without the pixels. The move also
    // matters in itself: if rgb still shared the data, changing the format would mean copying it
    // first.
    QImage rgb = Filled({6, 6}, 0xFF204060, QImage::Format_RGB32);
    const uchar *pixels = rgb.constBits();
    const TReducedPicture shared(std::move(rgb));
    QCOMPARE(shared.Picture().format(), QImage::Format_ARGB32);
    QCOMPARE(shared.Picture().constBits(), pixels);
    const TReducedPicture converted(Filled({6, 6}, 0xFF204060, QImage::Format_RGB888));
    QCOMPARE(converted.Picture().format(), QImage::Format_ARGB32);
    QCOMPARE(converted.Levels().back().pixel(0, 0), 0xFF204060u);
}

// No application object is created, as QImage work needs none. The moc output is included below
// because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestReducedPicture)
#include "tst_reduced_picture.moc"
