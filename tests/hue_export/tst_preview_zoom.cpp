/*
 * Checks the geometry of TPreviewZoom: how large a picture is shown, where it lies in the view,
 * and which picture point lies under which view point. No window is involved; each test builds its
 * own object, zooms, scrolls or resizes it and reads the results back. Sizes and places are in
 * device pixels, while a zoom of 1x means one logical pixel for each picture pixel, so most cases
 * run at ratio 1 and 2. Block is the whole number of device pixels for a picture pixel, or 0 when
 * the picture is resized by a fraction to fit.
 */
#include "preview_zoom.h"

#include <QKeySequence>
#include <QTest>

#include <cmath>

namespace {

// The Preview's view as it opens, in logical pixels.
constexpr QSize View(640, 480);

// TPreviewZoom takes its view in device pixels, so the logical size is multiplied here: 640 by 480
// becomes 1280 by 960 at ratio 2 and 960 by 720 at 1.5.
TPreviewZoom ZoomIn(QSize picture, QSize logicalView, qreal ratio)
{
    return TPreviewZoom(picture, (QSizeF(logicalView) * ratio).toSize(), ratio);
}

// The zoom a key typed as text ("Ctrl++") asks for from zoom's, through
// the Preview's table of zoom keys.
int AfterKey(const TPreviewZoom &zoom, const QString &typed)
{
    // Both sides are compared as parsed key sequences, not as text. The zoom passed in is left
    // alone: the caller gets the new value and sets it.
    const QKeySequence sequence(typed);
    for (const TZoomKeyBinding &binding : ZoomKeys) {
        if (sequence == QKeySequence(binding.Keys))
            return zoom.ZoomAfter(binding.Step);
    }
    // There is no zoom to return for an unbound key, so the run is aborted.
    qFatal("no zoom key %s", qPrintable(typed));
}

// Callers allow a distance of 1, since the origin is in whole pixels and a point can't always be
// put back exactly.
qreal Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

class TestPreviewZoom : public QObject {
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void keys_data();
    void keys();
    void zoomAboutPointer_data();
    void zoomAboutPointer();
    void smallerThanTheViewStaysCentred();
    void keysZoomAboutTheCentre();
    void scrollingStopsAtTheEdges();
    void scrollBarsOfAWidePicture();
    void visiblePixels_data();
    void visiblePixels();
    void resizeKeepsTheCentre();
    void newPictureGoesBackToFit();
    void oneLineOf8192Pixels_data();
    void oneLineOf8192Pixels();
};

void TestPreviewZoom::fit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("block");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QString>("text");

    // Centring halves what is left over: (640 - 400) / 2 = 120 and (480 - 300) / 2 = 90.
    QTest::newRow("smaller than the view, ratio 1, at 1x")
        << QSize(400, 300) << 1.0 << 1 << QSize(400, 300) << QPoint(120, 90) << "Fit (100 %)";
    QTest::newRow("smaller than the view, ratio 2, two device pixels a pixel")
        << QSize(400, 300) << 2.0 << 2 << QSize(800, 600) << QPoint(240, 180) << "Fit (100 %)";
    QTest::newRow("larger, ratio 1, resized to the view")
        << QSize(1600, 1200) << 1.0 << 0 << QSize(640, 480) << QPoint(0, 0) << "Fit (40 %)";
    QTest::newRow("larger, ratio 2, the same share of logical pixels")
        << QSize(1600, 1200) << 2.0 << 0 << QSize(1280, 960) << QPoint(0, 0) << "Fit (40 %)";
    // The tighter side decides: 640 / 2000 = 0.32 against 480 / 500 = 0.96. The height becomes
    // 160, which leaves (480 - 160) / 2 = 160 above.
    QTest::newRow("larger, ratio 1, not the view's shape")
        << QSize(2000, 500) << 1.0 << 0 << QSize(640, 160) << QPoint(0, 160) << "Fit (32 %)";
    // At 1x the picture would be 2000 by 1400, more than the view's 1280 by 960, so it is resized
    // by 1.28. The text counts logical pixels, 1.28 / 2 = 64 %.
    QTest::newRow("between 1x and 2x the view at ratio 2, resized")
        << QSize(1000, 700) << 2.0 << 0 << QSize(1280, 896) << QPoint(0, 32) << "Fit (64 %)";
    // The scale is 1.5 device pixels to a pixel, not a whole number, so Block is 0 although the
    // text says 100 %.
    QTest::newRow("fitting the view exactly at ratio 1.5, never above 1x")
        << QSize(640, 480) << 1.5 << 0 << QSize(960, 720) << QPoint(0, 0) << "Fit (100 %)";
    // Ratio 1.5 is rounded up to blocks of 2, as 600 by 400 still fits in 960 by 720. The origin
    // is (960 - 600) / 2 = 180 and (720 - 400) / 2 = 160.
    QTest::newRow("smaller at ratio 1.5, whole blocks of two")
        << QSize(300, 200) << 1.5 << 2 << QSize(600, 400) << QPoint(180, 160) << "Fit (100 %)";
    // An odd remainder is rounded down: (640 - 1) / 2 is 319.
    QTest::newRow("one pixel, ratio 1, at 1x in the centre")
        << QSize(1, 1) << 1.0 << 1 << QSize(1, 1) << QPoint(319, 239) << "Fit (100 %)";
    QTest::newRow("one pixel, ratio 2, at 1x in the centre")
        << QSize(1, 1) << 2.0 << 2 << QSize(2, 2) << QPoint(639, 479) << "Fit (100 %)";
}

void TestPreviewZoom::fit()
{
    QFETCH(QSize, picture);
    QFETCH(qreal, ratio);
    QFETCH(int, block);
    QFETCH(QSize, shown);
    QFETCH(QPoint, origin);
    QFETCH(QString, text);

    const TPreviewZoom zoom = ZoomIn(picture, View, ratio);
    QCOMPARE(zoom.Zoom(), FitZoom);
    QCOMPARE(zoom.Block(), block);
    QCOMPARE(zoom.ShownSize(), shown);
    QCOMPARE(zoom.Origin(), origin);
    QCOMPARE(zoom.Text(), text);
    // Whatever the shape or ratio, a fit never reaches outside the view.
    QVERIFY(QRect(QPoint(0, 0), zoom.ViewSize()).contains(zoom.ShownRect()));
}

void TestPreviewZoom::keys_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("lastBlock");

    // Nine presses for eight steps: the ninth must leave the zoom at 8x. Both spellings of the key
    // are used, since + and = share a key on many keyboards.
    const QStringList in8{"Ctrl++", "Ctrl+=", "Ctrl++", "Ctrl+=", "Ctrl++", "Ctrl++", "Ctrl++", "Ctrl++", "Ctrl++"};
    const QStringList texts8{"1×", "2×", "3×", "4×", "5×", "6×", "7×", "8×", "8×"};
    QTest::newRow("larger, ratio 1: in from Fit to 1x and on, stopping at 8x")
        << QSize(1600, 1200) << 1.0 << in8 << texts8 << 8;
    QTest::newRow("larger, ratio 2: the same steps, eight logical pixels a pixel")
        << QSize(1600, 1200) << 2.0 << in8 << texts8 << 16;
    QTest::newRow("larger: out from 2x to 1x to Fit, and Fit stays")
        << QSize(1600, 1200) << 1.0 << QStringList{"Ctrl++", "Ctrl++", "Ctrl+-", "Ctrl+-", "Ctrl+-"}
        << QStringList{"1×", "2×", "1×", "Fit (40 %)", "Fit (40 %)"} << 0;
    // The fit already shows this picture at 1x, so the first press goes straight to 2x. On the way
    // out 1x still comes before Fit, though both look the same; the last block, 2, is that of the
    // fit.
    QTest::newRow("smaller, ratio 2: in from a fit at 1x goes to 2x")
        << QSize(400, 300) << 2.0 << QStringList{"Ctrl++", "Ctrl+-", "Ctrl+-"}
        << QStringList{"2×", "1×", "Fit (100 %)"} << 2;
    QTest::newRow("Ctrl+1 shows 1x and Ctrl+0 goes back to Fit")
        << QSize(1600, 1200) << 2.0 << QStringList{"Ctrl+1", "Ctrl++", "Ctrl++", "Ctrl+0", "Ctrl+1"}
        << QStringList{"1×", "2×", "3×", "Fit (40 %)", "1×"} << 2;
}

void TestPreviewZoom::keys()
{
    QFETCH(QSize, picture);
    QFETCH(qreal, ratio);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    QFETCH(int, lastBlock);

    TPreviewZoom zoom = ZoomIn(picture, View, ratio);
    for (int k = 0; k < keys.size(); ++k) {
        // Each key starts from the zoom the one before it left, so a row is one continuous
        // session.
        zoom.SetZoom(AfterKey(zoom, keys[k]));
        QVERIFY2(zoom.Text() == texts[k], qPrintable(keys[k] + " gave " + zoom.Text() + ", not " + texts[k]));
    }
    QCOMPARE(zoom.Block(), lastBlock);
}

void TestPreviewZoom::zoomAboutPointer_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QPointF>("pointer");

    // Scrolls and pointers are written in logical pixels and multiplied by the ratio in the test,
    // so the same rows serve both ratios.
    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray at = " at ratio " + QByteArray::number(ratio);
        QTest::newRow("Fit to 1x, near the top left" + at) << ratio << FitZoom << 1 << QPoint() << QPointF(10.5, 7.25);
        QTest::newRow("Fit to 1x, near the bottom right" + at)
            << ratio << FitZoom << 1 << QPoint() << QPointF(630, 470);
        QTest::newRow("1x to 3x, off the centre" + at) << ratio << 1 << 3 << QPoint(-200, -100) << QPointF(101, 333);
        QTest::newRow("3x to 8x" + at) << ratio << 3 << 8 << QPoint(-900, -700) << QPointF(222.75, 11);
        QTest::newRow("8x to 7x" + at) << ratio << 8 << 7 << QPoint(-5000, -3000) << QPointF(600, 50);
        QTest::newRow("2x to 1x" + at) << ratio << 2 << 1 << QPoint(-400, -300) << QPointF(320, 240);
        // A fitted picture has one fixed place, so zooming out to Fit can keep a point still only
        // where that place puts it: here the centre, for both picture and view.
        QTest::newRow("1x to Fit, the picture's centre under the pointer" + at)
            << ratio << 1 << FitZoom << QPoint() << QPointF(320, 240);
    }
}

// The pointer given in logical pixels, as a wheel event gives it.
void TestPreviewZoom::zoomAboutPointer()
{
    QFETCH(qreal, ratio);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QPoint, scroll);
    QFETCH(QPointF, pointer);

    TPreviewZoom zoom = ZoomIn({1600, 1200}, View, ratio);
    zoom.SetZoom(from);
    zoom.ScrollBy(scroll * ratio);
    const QPointF device = pointer * ratio;
    // Must be taken before the zoom changes; afterwards the same view point is mapped with the new
    // scale.
    const QPointF under = zoom.PictureAt(device);
    zoom.SetZoom(to, device);
    QCOMPARE(zoom.Zoom(), to);
    const qreal moved = Distance(zoom.ViewAt(under), device);
    QVERIFY2(moved <= 1, qPrintable("the point under the pointer moved " + QString::number(moved)));
}

// A picture smaller than the view each way is centred whatever the
// pointer: no zoom leaves it off the centre.
void TestPreviewZoom::smallerThanTheViewStaysCentred()
{
    TPreviewZoom zoom = ZoomIn({100, 50}, View, 2);
    // At 3x and ratio 2 a pixel is 6 wide, which makes 600 by 300 in a view of 1280 by 960. The
    // pointer at 10, 10 has no say: the origin is (1280 - 600) / 2 and (960 - 300) / 2.
    zoom.SetZoom(3, {10, 10});
    QCOMPARE(zoom.ShownSize(), QSize(600, 300));
    QCOMPARE(zoom.Origin(), QPoint(340, 330));
}

void TestPreviewZoom::keysZoomAboutTheCentre()
{
    TPreviewZoom zoom = ZoomIn({1600, 1200}, View, 2);
    const QPointF centre(640, 480);
    const QPointF under = zoom.PictureAt(centre);
    QCOMPARE(under, QPointF(800, 600));
    // No point is given here, and the picture point at the view's centre must stay there, both
    // from Fit to 1x and on to 5x.
    zoom.SetZoom(zoom.ZoomIn());
    QCOMPARE(zoom.Text(), QStringLiteral("1×"));
    QVERIFY(Distance(zoom.ViewAt(under), centre) <= 1);
    zoom.SetZoom(5);
    QVERIFY(Distance(zoom.ViewAt(under), centre) <= 1);
}

void TestPreviewZoom::scrollingStopsAtTheEdges()
{
    TPreviewZoom zoom = ZoomIn({1600, 1200}, View, 1);
    zoom.SetZoom(2);
    // Positive steps move the picture right and down, so a huge one ends at its top left corner
    // and a huge negative one at its bottom right.
    zoom.ScrollBy({100000, 100000});
    QCOMPARE(zoom.Origin(), QPoint(0, 0));
    zoom.ScrollBy({-100000, -100000});
    QCOMPARE(zoom.Origin(), QPoint(640 - 3200, 480 - 2400));
    QCOMPARE(zoom.VisibleRect(), QRect(0, 0, 640, 480));
    QCOMPARE(zoom.ScrollRange(), QSize(2560, 1920));
    QCOMPARE(zoom.ScrollPosition(), QPoint(2560, 1920));
    // The scroll position is the origin with its sign turned. 100 is in range; 3000 is cut to the
    // range's 1920.
    zoom.SetScrollPosition({100, 3000});
    QCOMPARE(zoom.Origin(), QPoint(-100, -1920));
}

// A picture that fits one way has nothing to scroll that way.
void TestPreviewZoom::scrollBarsOfAWidePicture()
{
    TPreviewZoom zoom = ZoomIn({1600, 100}, View, 2);
    zoom.SetZoom(1);
    QCOMPARE(zoom.ScrollRange(), QSize(3200 - 1280, 0));
    QCOMPARE(zoom.ScrollPosition(), QPoint((3200 - 1280) / 2, 0));
    // The height of 200 fits in 960, so the 50 asked for is ignored and the picture stays centred
    // that way, while 0 is taken across.
    zoom.SetScrollPosition({0, 50});
    QCOMPARE(zoom.Origin(), QPoint(0, (960 - 200) / 2));
}

void TestPreviewZoom::visiblePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("zoomTo");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("pixels");

    QTest::newRow("Fit: the whole picture") << 1.0 << FitZoom << QPoint() << QRect(0, 0, 1600, 1200);
    QTest::newRow("1x at the top left") << 1.0 << 1 << QPoint(0, 0) << QRect(0, 0, 640, 480);
    // The first pixel is rounded down and the end up, so pixels cut by the edge count: 100 / 3
    // gives 33 and 740 / 3 gives 247 across, 4 / 3 gives 1 and 484 / 3 gives 162 down.
    QTest::newRow("3x, blocks cut at both sides")
        << 1.0 << 3 << QPoint(-100, -4) << QRect(33, 1, 247 - 33, 162 - 1);
    // With blocks of 6 the right edge falls between two pixels, 1380 / 6 = 230, and nothing is
    // added there; 964 / 6 is rounded up to 161.
    QTest::newRow("3x at ratio 2, six device pixels a pixel")
        << 2.0 << 3 << QPoint(-100, -4) << QRect(16, 0, 230 - 16, 161);
    QTest::newRow("2x at the bottom right") << 1.0 << 2 << QPoint(-2560, -1920) << QRect(1280, 960, 320, 240);
}

void TestPreviewZoom::visiblePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(int, zoomTo);
    QFETCH(QPoint, origin);
    QFETCH(QRect, pixels);

    TPreviewZoom zoom = ZoomIn({1600, 1200}, View, ratio);
    zoom.SetZoom(zoomTo);
    zoom.SetOrigin(origin);
    QCOMPARE(zoom.VisiblePixels(), pixels);
    // A fit by a fraction has Block 0 and no whole blocks to measure. Otherwise the blocks must
    // cover the visible part, and must no longer do so without their first row and column, or
    // without their last.
    if (zoom.Block() > 0) {
        const QRect blocks(zoom.Origin() + pixels.topLeft() * zoom.Block(), pixels.size() * zoom.Block());
        QVERIFY(blocks.contains(zoom.VisibleRect()));
        QVERIFY(!blocks.adjusted(zoom.Block(), zoom.Block(), 0, 0).contains(zoom.VisibleRect()));
        QVERIFY(!blocks.adjusted(0, 0, -zoom.Block(), -zoom.Block()).contains(zoom.VisibleRect()));
    }
}

void TestPreviewZoom::resizeKeepsTheCentre()
{
    TPreviewZoom zoom = ZoomIn({1600, 1200}, View, 1);
    // Zooming about 100, 100 leaves a point away from the picture's middle at the view's centre,
    // so a resize that merely centred the picture again would fail.
    zoom.SetZoom(4, {100, 100});
    const QPointF under = zoom.PictureAt({320, 240});
    zoom.SetView({1000, 300}, 1);
    QVERIFY(Distance(zoom.ViewAt(under), {500, 150}) <= 1);
    // The same logical size as before at twice the ratio: the zoom stays at 4x and the block goes
    // from 4 to 8.
    zoom.SetView({2000, 600}, 2);
    QCOMPARE(zoom.Block(), 8);
    QVERIFY(Distance(zoom.ViewAt(under), {1000, 300}) <= 1);
}

void TestPreviewZoom::newPictureGoesBackToFit()
{
    TPreviewZoom zoom = ZoomIn({1600, 1200}, View, 1);
    zoom.SetZoom(6, {0, 0});
    // Both the zoom and the place at the corner are dropped: the new picture is fitted and
    // centred, at (640 - 10) / 2 = 315 and (480 - 10) / 2 = 235.
    zoom.SetPicture({10, 10});
    QCOMPARE(zoom.Zoom(), FitZoom);
    QCOMPARE(zoom.ShownRect(), QRect(315, 235, 10, 10));
}

void TestPreviewZoom::oneLineOf8192Pixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("fitShown");
    QTest::addColumn<QRect>("pixelsAt1x");

    // The line's height would shrink to 1 / 12.8 of a pixel, but is kept at 1 so that it can still
    // be seen. At 1x the view shows 320 pixels on either side of the middle, 4096, at both ratios.
    QTest::newRow("ratio 1") << 1.0 << QSize(640, 1) << QRect(4096 - 320, 0, 640, 1);
    QTest::newRow("ratio 2") << 2.0 << QSize(1280, 1) << QRect(4096 - 320, 0, 640, 1);
}

void TestPreviewZoom::oneLineOf8192Pixels()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, fitShown);
    QFETCH(QRect, pixelsAt1x);

    TPreviewZoom zoom = ZoomIn({8192, 1}, View, ratio);
    // 640 / 8192 is 7.8 %, and the text rounds it down.
    QCOMPARE(zoom.Text(), QStringLiteral("Fit (7 %)"));
    QCOMPARE(zoom.ShownSize(), fitShown);
    QCOMPARE(zoom.Origin().y(), (zoom.ViewSize().height() - 1) / 2);
    zoom.SetZoom(1);
    QCOMPARE(zoom.VisiblePixels(), pixelsAt1x);
    QCOMPARE(zoom.ShownRect().height(), zoom.Block());
    zoom.SetZoom(8);
    // 65536 device pixels wide at ratio 1 and 131072 at ratio 2, both more than 16 bits can hold.
    QCOMPARE(zoom.ShownSize(), QSize(8192, 1) * 8 * ratio);
}

// Runs without an application object, as the tests only calculate and wait for no events.
QTEST_APPLESS_MAIN(TestPreviewZoom)
#include "tst_preview_zoom.moc"
