#include "canvas.h"
#include "image_control.h"

#include <QPainter>
#include <QTest>


namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A checkerboard of two colours: smoothing would blend them.
void DrawChecks(TCanvas &canvas, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            canvas.Brush.Color = (x + y) % 2 ? 0x00FF0000 : 0x000000FF;
            canvas.FillRect({x, y, x + 1, y + 1});
        }
    }
}

} // namespace

class TestImageControl : public QObject {
    Q_OBJECT

private slots:
    void paintsNothingBeforeCanvas();
    void firstCanvasMakesWhiteBitmap_data();
    void firstCanvasMakesWhiteBitmap();
    void laterCanvasKeepsBitmap();
    void repaintsAfterHandlerReturns();
    void showsBitmapPixelForPixel();
    void scaledScreenKeepsPixelsSharp();
    void bitmapAtTheScreenRatio_data();
    void bitmapAtTheScreenRatio();
    void renewedBitmapIsWhiteAndKeepsTheCanvas();
};

void TestImageControl::paintsNothingBeforeCanvas()
{
    QWidget parent;
    parent.resize(60, 40);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    TImage image(&parent);
    image.setGeometry(10, 5, 30, 20);

    QVERIFY(!image.HasBitmap());
    const QImage shown = parent.grab().toImage();
    QCOMPARE(shown.pixel(10, 5), qRgb(0x12, 0x34, 0x56));
    QCOMPARE(shown.pixel(39, 24), qRgb(0x12, 0x34, 0x56));
    QVERIFY(!image.HasBitmap());
}

void TestImageControl::firstCanvasMakesWhiteBitmap_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("sheet") << QSize(632, 576);
    QTest::newRow("label column") << QSize(81, 576);
    QTest::newRow("scratch") << QSize(41, 33);
}

void TestImageControl::firstCanvasMakesWhiteBitmap()
{
    QFETCH(QSize, size);
    TImage image;
    image.resize(size);
    image.Canvas();

    QVERIFY(image.HasBitmap());
    QCOMPARE(image.Bitmap().size(), size);
    QCOMPARE(image.Bitmap().format(), QImage::Format_RGB32);
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(image.Bitmap(), white);
}

void TestImageControl::laterCanvasKeepsBitmap()
{
    TImage image;
    image.resize(20, 10);
    TCanvas &canvas = image.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect({0, 0, 2, 2});
    image.resize(30, 30);

    QCOMPARE(&image.Canvas(), &canvas);
    QCOMPARE(image.Bitmap().size(), QSize(20, 10));
    QCOMPARE(image.Bitmap().pixel(1, 1), qRgb(0, 0, 0));
}

void TestImageControl::repaintsAfterHandlerReturns()
{
    TImage image;
    image.resize(40, 30);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    PaintCounter counter;
    image.installEventFilter(&counter);

    // As a handler would: draw in many steps, then return to the event loop.
    TCanvas &canvas = image.Canvas();
    for (int x = 0; x < 40; x += 4) {
        canvas.Brush.Color = static_cast<TColor>(x * 0x060402);
        canvas.FillRect({x, 0, x + 4, 30});
    }
    QCOMPARE(counter.paints, 0);
    QTRY_VERIFY(counter.paints > 0);

    const int afterFirst = counter.paints;
    canvas.TextOut(0, 0, "ok");
    QCOMPARE(counter.paints, afterFirst);
    QTRY_VERIFY(counter.paints > afterFirst);
}

void TestImageControl::showsBitmapPixelForPixel()
{
    TImage image;
    image.resize(24, 16);
    DrawChecks(image.Canvas(), 24, 16);
    QCOMPARE(image.grab().toImage().convertToFormat(QImage::Format_RGB32), image.Bitmap());
}

void TestImageControl::scaledScreenKeepsPixelsSharp()
{
    TImage image;
    image.resize(12, 8);
    DrawChecks(image.Canvas(), 12, 8);

    QImage shown(24, 16, QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    shown.fill(Qt::black);
    image.render(&shown);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x)
            QCOMPARE(shown.pixel(x, y), image.Bitmap().pixel(x / 2, y / 2));
    }
}

void TestImageControl::bitmapAtTheScreenRatio_data()
{
    QTest::addColumn<QSize>("size");
    // The bitmap's size at ratios 1, 1.25, 1.5 and 2.
    QTest::addColumn<QList<QSize>>("bitmaps");
    QTest::newRow("sheet") << QSize(632, 576)
                           << QList<QSize>{{632, 576}, {790, 720}, {948, 864}, {1264, 1152}};
    QTest::newRow("label column") << QSize(81, 576)
                                  << QList<QSize>{{81, 576}, {102, 720}, {122, 864}, {162, 1152}};
    QTest::newRow("scratch") << QSize(41, 33) << QList<QSize>{{41, 33}, {52, 42}, {62, 50}, {82, 66}};
}

// Run by CTest again at ratios 1.25, 1.5 and 2: the bitmap has the control's
// size in logical pixels, rounded up to whole device pixels (at 1.25, 81
// logical pixels are 102 device pixels, not the nearest 101).
void TestImageControl::bitmapAtTheScreenRatio()
{
    QFETCH(QSize, size);
    QFETCH(QList<QSize>, bitmaps);
    TImage image;
    image.resize(size);
    image.Canvas();

    const qreal ratio = image.devicePixelRatioF();
    const QList<qreal> ratios{1, 1.25, 1.5, 2};
    QVERIFY2(ratios.contains(ratio), qPrintable(QString::number(ratio)));
    QCOMPARE(image.Bitmap().devicePixelRatio(), ratio);
    QCOMPARE(image.Bitmap().size(), bitmaps[ratios.indexOf(ratio)]);
    QImage white(image.Bitmap().size(), QImage::Format_RGB32);
    white.setDevicePixelRatio(ratio);
    white.fill(Qt::white);
    QCOMPARE(image.Bitmap(), white);
}

// A renewed bitmap is white and of the control's size at its ratio; the
// canvas draws on it with the brush and font it had.
void TestImageControl::renewedBitmapIsWhiteAndKeepsTheCanvas()
{
    TImage image;
    QVERIFY(!image.HasBitmap());
    image.RenewBitmap();
    QVERIFY(!image.HasBitmap());

    image.resize(20, 10);
    TCanvas &canvas = image.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.Font.Name = "Aerial";
    canvas.FillRect({0, 0, 20, 10});
    const QImage drawn = image.Bitmap();
    image.RenewBitmap();

    QImage white(drawn.size(), QImage::Format_RGB32);
    white.setDevicePixelRatio(image.devicePixelRatioF());
    white.fill(Qt::white);
    QCOMPARE(image.Bitmap(), white);
    QCOMPARE(&image.Canvas(), &canvas);
    QCOMPARE(canvas.Brush.Color, clBlack);
    QCOMPARE(canvas.Font.Name, std::string("Aerial"));
    canvas.FillRect({0, 0, 1, 1});
    QCOMPARE(image.Bitmap().pixel(0, 0), qRgb(0, 0, 0));
}

QTEST_MAIN(TestImageControl)
#include "tst_image_control.moc"
