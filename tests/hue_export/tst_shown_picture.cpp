/*
 * Checks the picture that ShownPicture makes for a view: the visible part of a source, enlarged in
 * whole blocks or reduced to fit, and recoloured through a hue. For blocks, the expected image is
 * made the slow way, by recolouring the whole picture, enlarging it pixel by pixel and cutting out
 * what the view shows. For reduced pictures, flat greys are used, whose colours can be read
 * straight from the GreyColors table. A TPreviewZoom holds the zoom, the scroll and the device
 * pixel ratio, and has to be set up before the call.
 */
#include "gradient_map.h"
#include "preview_zoom.h"
#include "reduced_picture.h"
#include "shown_picture.h"

#include <QTest>

#include <cstdint>

namespace {

// Colour k of the test hue: red k, green k / 2, blue 31 - k, so each index
// shows as its own colour.
THueEntry TestHue()
{
    THueEntry entry{};
    // Five bits for each channel, red on top, so k may not go past 31. Colour 5 is 5 << 10 | 2 <<
    // 5 | 26 = 0x145A. Green is shared by pairs of colours, but red tells them apart.
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = static_cast<std::uint16_t>(k << 10 | (k / 2) << 5 | (31 - k));
    return entry;
}

// Greys 0 to 255 across, again and again, a line darker at each step down.
QImage GreyRamp(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Each line starts three greys further on than the line above, wrapping at 256: pixel
            // (0, 1) is 3 and pixel (255, 1) is 258 % 256 = 2. A part cut out one pixel off
            // therefore differs.
            const int grey = (x + 3 * y) % 256;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return image;
}

// Greys and colours mixed, with alpha of many values, no two neighbours alike.
QImage ColourPixels(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    std::uint32_t state = 2027;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, and the start value is fixed, so each run gets
            // the same pixels.
            state = state * 1664525u + 1013904223u;
            const int grey = int(state >> 24);
            // Two pixels in three take the state as their colour, with the top bit set so that
            // alpha is at least 128. The third is a grey whose alpha can be anything from 0 to
            // 255, so recolouring is also tried on transparent greys.
            image.setPixel(x, y, (x + y) % 3 ? (state | 0x80000000u) : qRgba(grey, grey, grey, int(state >> 8 & 0xFF)));
        }
    }
    return image;
}

// The whole of picture recoloured by the rule, each pixel then drawn as a
// block by block square, pixel by pixel.
QImage WholeInBlocks(const QImage &picture, int block, const THueEntry &entry, bool everyPixel)
{
    // Recolouring before enlarging keeps this independent of where the view cuts. Dividing the
    // position by block then repeats each pixel: with block 3, columns 3 to 5 all read column 1.
    const QImage mapped = GradientMap(picture, entry, everyPixel);
    QImage blocks(picture.size() * block, QImage::Format_ARGB32);
    for (int y = 0; y < blocks.height(); ++y) {
        for (int x = 0; x < blocks.width(); ++x)
            blocks.setPixel(x, y, mapped.pixel(x / block, y / block));
    }
    return blocks;
}

// Returns an empty string when the images match. The sizes are compared first, since the loops
// read both images at the positions of actual.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size()) {
        return "size " + QString::number(actual.width()) + "x" + QString::number(actual.height()) + ", not "
               + QString::number(expected.width()) + "x" + QString::number(expected.height());
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QString::number(actual.pixel(x, y), 16) + " at " + QString::number(x) + ", "
                       + QString::number(y) + ", not " + QString::number(expected.pixel(x, y), 16);
            }
        }
    }
    return {};
}

} // namespace

class TestShownPicture : public QObject {
    Q_OBJECT

private slots:
    void wholeBlocksAreTheWholePictureRecoloured_data();
    void wholeBlocksAreTheWholePictureRecoloured();
    void withoutAHueTheOriginalShows();
    void reducedFlatGreysTakeExactlyTheHuesColours_data();
    void reducedFlatGreysTakeExactlyTheHuesColours();
    void blocksOfAPictureNotOfThirtyTwoBits();
};

void TestShownPicture::wholeBlocksAreTheWholePictureRecoloured_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("everyPixel");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("scroll");

    const QImage ramp = GreyRamp({300, 200});
    const QImage colours = ColourPixels({300, 200});
    for (const int zoom : {1, 3}) {
        for (const qreal ratio : {1.0, 2.0}) {
            // The zoom and ratio go into the name to keep the 20 rows apart in the test log.
            const QByteArray at = " at " + QByteArray::number(zoom) + "x, ratio " + QByteArray::number(ratio);
            QTest::newRow("grey ramp, scrolled" + at) << ramp << false << zoom << ratio << QPoint(-37, -11);
            // Far more than the picture can move. The test still wants the view covered, so the
            // scroll has to stop at the picture's edge.
            QTest::newRow("grey ramp, to the far corner" + at) << ramp << false << zoom << ratio << QPoint(-5000, -5000);
            QTest::newRow("grey ramp, every pixel recoloured" + at) << ramp << true << zoom << ratio << QPoint(-60, -3);
            QTest::newRow("colour pixels" + at) << colours << false << zoom << ratio << QPoint(-101, -7);
            QTest::newRow("colour pixels, every pixel recoloured" + at) << colours << true << zoom << ratio << QPoint(-101, -7);
        }
    }
}

// In a view smaller than the picture, so that only a part of it is recoloured.
void TestShownPicture::wholeBlocksAreTheWholePictureRecoloured()
{
    QFETCH(QImage, picture);
    QFETCH(bool, everyPixel);
    QFETCH(int, zoom);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, scroll);

    const THueEntry entry = TestHue();
    TReducedPicture source(picture);
    // The view is measured in device pixels: at ratio 2 it is 320 by 180.
    TPreviewZoom view(picture.size(), (QSizeF(160, 90) * ratio).toSize(), ratio);
    view.SetZoom(zoom);
    view.ScrollBy(scroll);
    const TShownPicture shown = ShownPicture(source, view, &entry, everyPixel);
    QCOMPARE(shown.At, view.VisibleRect().topLeft());
    // The visible rectangle is in view coordinates, and the origin is where the picture's corner
    // lies in them, negative once scrolled. Taking it away gives the place in the enlarged
    // picture: with origin (-37, -11), view point (0, 0) is (37, 11).
    const QImage expected
        = WholeInBlocks(picture, view.Block(), entry, everyPixel).copy(view.VisibleRect().translated(-view.Origin()));
    QVERIFY2(expected.size() == view.ViewSize(), "the picture does not cover the view");
    const QString difference = FirstDifference(shown.Image, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestShownPicture::withoutAHueTheOriginalShows()
{
    const QImage picture = ColourPixels({50, 40});
    TReducedPicture source(picture);
    // At zoom 2 and ratio 2 a pixel is 4 device pixels wide, so 50 pixels fill the 200 across
    // exactly.
    TPreviewZoom view(picture.size(), {200, 100}, 2);
    view.SetZoom(2);
    const TShownPicture shown = ShownPicture(source, view, nullptr, false);
    QCOMPARE(shown.At, QPoint(0, 0));
    QCOMPARE(shown.Image.size(), QSize(200, 100));
    // The first two points lie in the same block across, at its first and last column; the third
    // starts the next block, and the last is the far corner of the view.
    for (const QPoint device : {QPoint(0, 0), QPoint(3, 0), QPoint(4, 4), QPoint(199, 99)}) {
        const QPoint shownAt = device - view.Origin();
        const QPoint pixel(shownAt.x() / view.Block(), shownAt.y() / view.Block());
        QCOMPARE(shown.Image.pixel(device), picture.pixel(pixel));
    }
}

void TestShownPicture::reducedFlatGreysTakeExactlyTheHuesColours_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("everyPixel");

    // The picture is 1024 by 1024, so both views make it shrink.
    QTest::newRow("greys alone recoloured") << QSize(300, 200) << false;
    QTest::newRow("every pixel recoloured, to a tile") << QSize(123, 77) << true;
}

// Four blocks of 512 by 512 pixels, each a flat grey, fitted in the view.
void TestShownPicture::reducedFlatGreysTakeExactlyTheHuesColours()
{
    QFETCH(QSize, view);
    QFETCH(bool, everyPixel);

    constexpr int Side = 512;
    const std::array<int, 4> greys{0, 77, 200, 255};
    QImage picture(2 * Side, 2 * Side, QImage::Format_ARGB32);
    for (int k = 0; k < 4; ++k) {
        // Blocks 0 and 1 lie above, 2 and 3 below. The loops include bottom() and right(), which
        // in a QRect are the last line and column inside.
        const QRect block(k % 2 * Side, k / 2 * Side, Side, Side);
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x)
                picture.setPixel(x, y, qRgb(greys[k], greys[k], greys[k]));
        }
    }
    const THueEntry entry = TestHue();
    const TGreyColors colours = GreyColors(entry);
    TReducedPicture source(picture);
    const TPreviewZoom zoom(picture.size(), view, 1);
    // Block 0 means that the picture is reduced rather than drawn in whole blocks. A new zoom
    // starts out fitted, so SetZoom is not called; this line makes sure that the reduced path is
    // the one tested.
    QCOMPARE(zoom.Block(), 0);
    const TShownPicture shown = ShownPicture(source, zoom, &entry, everyPixel);
    QCOMPARE(shown.Image.size(), zoom.ShownSize());
    QCOMPARE(shown.At, zoom.Origin());
    // The picture is square, so half the width serves both ways. If 77 pixels are shown, half is
    // 38 and block 1 is probed from column 39 to 73.
    const int half = shown.Image.width() / 2;
    for (int k = 0; k < 4; ++k) {
        // Well inside block k, a pixel away from where the blocks meet.
        const QRect inside = QRect(k % 2 * half, k / 2 * half, half, half).adjusted(1, 1, -2, -2);
        for (const QPoint pixel : {inside.topLeft(), inside.bottomRight(), inside.center()}) {
            // The averaged grey is the index into the table, so the averages of flat areas have to
            // be exact for the colours to match.
            QCOMPARE(QString::number(shown.Image.pixel(pixel), 16), QString::number(colours[greys[k]], 16));
        }
    }
}

void TestShownPicture::blocksOfAPictureNotOfThirtyTwoBits()
{
    const QImage ramp = GreyRamp({40, 30});
    const THueEntry entry = TestHue();
    // The rectangle is in enlarged pixels and cuts through blocks: columns 5 to 24 show picture
    // columns 1 to 8, with just the last third of column 1 and the first third of column 8.
    const QImage blocks = RecolouredBlocks(ramp.convertToFormat(QImage::Format_RGB888), {5, 4, 20, 10}, 3, &entry, false);
    const QString difference = FirstDifference(blocks, WholeInBlocks(ramp, 3, entry, false).copy(5, 4, 20, 10));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_APPLESS_MAIN(TestShownPicture)
#include "tst_shown_picture.moc"
