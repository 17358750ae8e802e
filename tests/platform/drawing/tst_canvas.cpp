#include "canvas.h"
#include "glyph_cells.h"
#include "image_checks.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QTest>

#include <cmath>
#include <string>

namespace {

const TFont SheetFont{"Aerial", OEM_CHARSET, fpFixed, 8};

} // namespace

Q_DECLARE_METATYPE(TRect)

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void fillRect_data();
    void fillRect();
    void fillRectWithClearBrush();
    void copyRect_data();
    void copyRect();
    void copyRectOntoItself_data();
    void copyRectOntoItself();
    void textCellGeometry();
    void zeroByteIsBlankCell();
    void textWithClearBrushFillsNothing();
    void textTakesWindowTextColour();
    void changesAreReported();
    void neighboursTileAtRatio_data();
    void neighboursTileAtRatio();
    void copyRectAtRatio_data();
    void copyRectAtRatio();
    void textOriginAtRatio_data();
    void textOriginAtRatio();
};

void TestCanvas::fillRect_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("filled"); // device pixels

    QTest::newRow("inside") << TRect{2, 3, 10, 8} << 1.0 << QRect(2, 3, 8, 5);
    QTest::newRow("over the top left") << TRect{-5, -4, 4, 3} << 1.0 << QRect(0, 0, 4, 3);
    QTest::newRow("over the bottom right") << TRect{30, 20, 50, 40} << 1.0 << QRect(30, 20, 10, 10);
    QTest::newRow("whole bitmap and more") << TRect{-1, -1, 41, 31} << 1.0 << QRect(0, 0, 40, 30);
    QTest::newRow("outside") << TRect{45, 5, 60, 9} << 1.0 << QRect();
    QTest::newRow("empty") << TRect{5, 5, 5, 9} << 1.0 << QRect();
    QTest::newRow("inverted") << TRect{9, 9, 5, 5} << 1.0 << QRect();
    QTest::newRow("inside at 2") << TRect{2, 3, 10, 8} << 2.0 << QRect(4, 6, 16, 10);
    QTest::newRow("inside at 1.5") << TRect{2, 3, 10, 8} << 1.5 << QRect(3, 5, 12, 7);
    // 1.25 and 3.75 go down, 3.75 + 0.5 and 4.25 round to the nearest edge.
    QTest::newRow("edges to the nearest pixel at 1.25") << TRect{1, 1, 3, 3} << 1.25 << QRect(1, 1, 3, 3);
    QTest::newRow("over the top left at 1.5") << TRect{-5, -4, 4, 3} << 1.5 << QRect(0, 0, 6, 5);
    QTest::newRow("over the bottom right at 1.5") << TRect{30, 20, 50, 40} << 1.5 << QRect(45, 30, 15, 15);
    QTest::newRow("one pixel at 3") << TRect{1, 2, 2, 3} << 3.0 << QRect(3, 6, 3, 3);
}

// At a ratio above 1 the rectangle is logical pixels and the bitmap that
// many times as many device pixels.
void TestCanvas::fillRect()
{
    QFETCH(TRect, rect);
    QFETCH(qreal, ratio);
    QFETCH(QRect, filled);

    QImage image = PatternBitmap(40, 30, ratio);
    QImage expected = AtRatio1(image);
    TCanvas canvas(image, nullptr);
    canvas.Brush = TBrush{0x00123456, bsSolid};
    canvas.FillRect(rect);

    // 0x00BBGGRR: red is the lowest byte.
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        for (int x = filled.left(); x <= filled.right(); ++x)
            expected.setPixel(x, y, qRgb(0x56, 0x34, 0x12));
    }
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestCanvas::fillRectWithClearBrush()
{
    QImage image = PatternImage(20, 20);
    const QImage before = image;
    TCanvas canvas(image, nullptr);
    canvas.Brush = TBrush{clBlack, bsClear};
    canvas.FillRect({0, 0, 20, 20});
    QCOMPARE(FirstDifference(image, before), QString());
}

void TestCanvas::copyRect_data()
{
    QTest::addColumn<TRect>("dest");
    QTest::addColumn<TRect>("source");
    QTest::addColumn<QRect>("copied"); // in target coordinates

    QTest::newRow("inside") << TRect{5, 6, 19, 30} << TRect{0, 0, 14, 24} << QRect(5, 6, 14, 24);
    // Like the last visible swatch of a row: only the columns left of the edge.
    QTest::newRow("cut by the right edge") << TRect{34, 2, 48, 26} << TRect{0, 0, 14, 24} << QRect(34, 2, 6, 24);
    QTest::newRow("wholly past the edge") << TRect{40, 2, 54, 26} << TRect{0, 0, 14, 24} << QRect();
    QTest::newRow("cut by the bottom edge") << TRect{0, 30, 14, 54} << TRect{0, 0, 14, 24} << QRect(0, 30, 14, 10);
    QTest::newRow("source partly outside its bitmap")
        << TRect{10, 10, 24, 34} << TRect{10, 0, 24, 24} << QRect(10, 10, 6, 24);
    QTest::newRow("source above its bitmap") << TRect{0, 0, 14, 24} << TRect{0, -4, 14, 20} << QRect(0, 4, 14, 20);
}

void TestCanvas::copyRect()
{
    QFETCH(TRect, dest);
    QFETCH(TRect, source);
    QFETCH(QRect, copied);

    QImage from(16, 24, QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x)
            from.setPixel(x, y, qRgb(x * 9, y * 7, 200));
    }
    QImage image = PatternImage(40, 40);
    QImage expected = image;
    TCanvas target(image, nullptr);
    TCanvas scratch(from, nullptr);
    target.CopyRect(dest, scratch, source);

    for (int y = copied.top(); y <= copied.bottom(); ++y) {
        for (int x = copied.left(); x <= copied.right(); ++x)
            expected.setPixel(x, y, from.pixel(x - dest.Left + source.Left, y - dest.Top + source.Top));
    }
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestCanvas::copyRectOntoItself_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("right and down") << QPoint(3, 2);
    QTest::newRow("left and up") << QPoint(-3, -2);
    QTest::newRow("down only") << QPoint(0, 5);
}

void TestCanvas::copyRectOntoItself()
{
    QFETCH(QPoint, offset);
    QImage image = PatternImage(30, 30);
    const QImage before = image;
    QImage expected = image;
    const TRect source{8, 8, 20, 20};
    const TRect dest{8 + offset.x(), 8 + offset.y(), 20 + offset.x(), 20 + offset.y()};
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        for (int x = dest.Left; x < dest.Right; ++x)
            expected.setPixel(x, y, before.pixel(x - offset.x(), y - offset.y()));
    }
    TCanvas canvas(image, nullptr);
    canvas.CopyRect(dest, canvas, source);
    QCOMPARE(FirstDifference(image, expected), QString());
}

// The cell is the text's advance width by the font's height, its top left at
// the origin; inside it there is only paper and ink, outside it nothing
// changes but where ink reaches over the cell's edge.
void TestCanvas::textCellGeometry()
{
    QImage image = PatternImage(80, 40);
    const QImage before = image;
    TCanvas canvas(image, nullptr);
    canvas.Font = SheetFont;
    const QFontMetrics metrics(canvas.FontCells().Font());
    const std::string_view text("Ab\0y", 4);
    canvas.TextOut(7, 9, text);

    // Fixed pitch: every character, the zero byte too, takes the same advance.
    const int advance = metrics.horizontalAdvance(QLatin1Char('M'));
    const QRect cell(7, 9, 4 * advance, metrics.height());
    QCOMPARE(canvas.FontCells().TextWidth(text), cell.width());
    QCOMPARE(canvas.FontCells().Height(), metrics.ascent() + metrics.descent());

    int inkInCell = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (cell.contains(x, y)) {
                QVERIFY(pixel == qRgb(255, 255, 255) || pixel == WindowTextColor());
                inkInCell += pixel == WindowTextColor();
            } else {
                QVERIFY(pixel == before.pixel(x, y) || pixel == WindowTextColor());
            }
        }
    }
    QVERIFY(inkInCell > 0);
}

void TestCanvas::zeroByteIsBlankCell()
{
    QImage image = PatternImage(30, 30);
    TCanvas canvas(image, nullptr);
    canvas.Font = SheetFont;
    canvas.TextOut(5, 5, std::string_view("\0", 1));
    const TGlyphCells &cells = canvas.FontCells();
    const int advance = QFontMetrics(cells.Font()).horizontalAdvance(QLatin1Char('M'));
    QCOMPARE(cells.TextWidth(std::string_view("\0", 1)), advance);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inCell = x >= 5 && x < 5 + advance && y >= 5 && y < 5 + cells.Height();
            QCOMPARE(image.pixel(x, y), inCell ? qRgb(255, 255, 255) : PatternAt(x, y));
        }
    }
}

void TestCanvas::textWithClearBrushFillsNothing()
{
    QImage image = PatternImage(40, 30);
    const QImage before = image;
    TCanvas canvas(image, nullptr);
    canvas.Brush.Style = bsClear;
    canvas.TextOut(2, 2, "Hex 0x1F");
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY(image.pixel(x, y) == before.pixel(x, y) || image.pixel(x, y) == WindowTextColor());
            inked |= image.pixel(x, y) == WindowTextColor();
        }
    }
    QVERIFY(inked);
}

void TestCanvas::textTakesWindowTextColour()
{
    const QPalette original = QGuiApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x40, 0x80));
    QGuiApplication::setPalette(palette);

    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(image, nullptr);
    canvas.TextOut(0, 0, "W");
    QGuiApplication::setPalette(original);

    QSet<QRgb> colours;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            colours.insert(image.pixel(x, y));
    }
    QCOMPARE(colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(0x20, 0x40, 0x80)}));
}

void TestCanvas::changesAreReported()
{
    QImage image(20, 20, QImage::Format_RGB32);
    QImage other(20, 20, QImage::Format_RGB32);
    int changes = 0;
    TCanvas canvas(image, [&changes] { ++changes; });
    TCanvas source(other, nullptr);

    canvas.FillRect({0, 0, 5, 5});
    QCOMPARE(changes, 1);
    canvas.CopyRect({0, 0, 5, 5}, source, {0, 0, 5, 5});
    QCOMPARE(changes, 2);
    canvas.TextOut(0, 0, "x");
    QVERIFY(changes > 2);
}

void TestCanvas::neighboursTileAtRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// Rectangles side by side, 7 logical pixels wide each, fill the device
// pixels of their row in order, each at least one pixel, none left over.
void TestCanvas::neighboursTileAtRatio()
{
    QFETCH(qreal, ratio);
    constexpr int Count = 10;
    QImage image = PatternBitmap(7 * Count, 3, ratio);
    TCanvas canvas(image, nullptr);
    for (int k = 0; k < Count; ++k) {
        canvas.Brush.Color = static_cast<TColor>(k);
        canvas.FillRect({7 * k, 0, 7 * k + 7, 3});
    }

    int last = 0;
    QList<int> widths(Count, 0);
    for (int x = 0; x < image.width(); ++x) {
        const int k = qRed(image.pixel(x, 0));
        if (image.pixel(x, 0) != qRgb(k, 0, 0) || k < last || k >= Count)
            QFAIL(qPrintable(QStringLiteral("device column %1 out of order").arg(x)));
        ++widths[k];
        last = k;
    }
    QCOMPARE(last, Count - 1);
    for (int width : widths)
        QVERIFY(width >= std::floor(7 * ratio) && width <= std::ceil(7 * ratio));
}

void TestCanvas::copyRectAtRatio_data()
{
    QTest::addColumn<TRect>("dest");
    QTest::addColumn<TRect>("source");
    QTest::addColumn<qreal>("ratio");

    // 14 logical pixels from x 3 are 17 device pixels at 1.25, from x 0 they
    // are 18; 3 rows from y 2 are 3 device rows, from y 0 they are 4.
    QTest::newRow("target a pixel wider and higher") << TRect{0, 0, 14, 3} << TRect{3, 2, 17, 5} << 1.25;
    QTest::newRow("target a pixel narrower and lower") << TRect{3, 2, 17, 5} << TRect{0, 0, 14, 3} << 1.25;
    QTest::newRow("same size at 1.5") << TRect{5, 6, 19, 30} << TRect{0, 0, 14, 24} << 1.5;
    QTest::newRow("cut by the right edge at 2") << TRect{34, 2, 48, 26} << TRect{0, 0, 14, 24} << 2.0;
    QTest::newRow("source partly outside its bitmap at 1.25") << TRect{10, 10, 24, 34} << TRect{18, 0, 32, 24}
                                                               << 1.25;
}

// Each target pixel takes the source pixel at the same offset from the
// rectangles' top left, or the source's last column or row where the target
// is larger; target pixels whose source pixel lies outside its bitmap stay.
void TestCanvas::copyRectAtRatio()
{
    QFETCH(TRect, dest);
    QFETCH(TRect, source);
    QFETCH(qreal, ratio);

    QImage from(static_cast<int>(std::ceil(24 * ratio)), static_cast<int>(std::ceil(24 * ratio)), QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x)
            from.setPixel(x, y, qRgb(x * 5, y * 4, 200));
    }
    from.setDevicePixelRatio(ratio);
    QImage image = PatternBitmap(40, 40, ratio);
    QImage expected = AtRatio1(image);
    TCanvas target(image, nullptr);
    TCanvas scratch(from, nullptr);
    target.CopyRect(dest, scratch, source);

    const QRect to = DeviceRect(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), ratio);
    const QRect sourcePixels = DeviceRect(QRect(source.Left, source.Top, source.Width(), source.Height()), ratio);
    for (int y = to.top(); y <= to.bottom(); ++y) {
        for (int x = to.left(); x <= to.right(); ++x) {
            const QPoint at(std::min(sourcePixels.left() + x - to.left(), sourcePixels.right()),
                            std::min(sourcePixels.top() + y - to.top(), sourcePixels.bottom()));
            if (expected.rect().contains(x, y) && from.rect().contains(at))
                expected.setPixel(x, y, from.pixel(at));
        }
    }
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestCanvas::textOriginAtRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("origin"); // device pixels of the logical (7, 9)
    QTest::newRow("1.25") << 1.25 << QPoint(9, 11);
    QTest::newRow("1.5") << 1.5 << QPoint(11, 14);
    QTest::newRow("2") << 2.0 << QPoint(14, 18);
}

// The cell of a text starts at the device pixel its logical origin lies at
// and is the font's cell at the ratio's size; the box filled is that cell
// grown by the reach of the font's glyphs.
void TestCanvas::textOriginAtRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, origin);
    QImage image = PatternBitmap(80, 40, ratio);
    TCanvas canvas(image, nullptr);
    canvas.Font = SheetFont;
    canvas.TextOut(7, 9, std::string_view("\0\0", 2));

    const TGlyphCells &cells = canvas.FontCells();
    QCOMPARE(cells.PixelSize(), 11 * ratio);
    const QRect box = QRect(origin, QSize(cells.TextWidth(std::string_view("\0\0", 2)), cells.Height()))
                          .marginsAdded(cells.Reach());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), box.contains(x, y) ? qRgb(255, 255, 255) : PatternAt(x, y));
    }
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
