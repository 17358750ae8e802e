#include "canvas.h"
#include "code_page.h"
#include "glyph_cells.h"
#include "image_checks.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

#include <cmath>
#include <optional>
#include <string>

namespace {

const TFont SheetFont{"Aerial", OEM_CHARSET, fpFixed, 8};
const TFont LabelFont{};
const QRgb White = qRgb(255, 255, 255);

// image with every 2 x 2 block of pixels, counted from (0, 0), made the
// colour of the block's top left pixel: what an enlargement to twice the
// size would look like.
QImage BlockyCopy(const QImage &image)
{
    QImage blocky = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            blocky.setPixel(x, y, image.pixel(x & ~1, y & ~1));
    }
    return blocky;
}

// The reach a text's ink is held to at ratio, or none at ratio 1.
std::optional<QMargins> HeldReach(const TGlyphCells &cells, qreal ratio)
{
    return ratio == 1 ? std::nullopt : std::optional<QMargins>(cells.Reach());
}

} // namespace

Q_DECLARE_METATYPE(TFont)

class TestGlyphCells : public QObject {
    Q_OBJECT

private slots:
    void everyGlyphIsKept_data();
    void everyGlyphIsKept();
    void textMatchesDirectDrawing_data();
    void textMatchesDirectDrawing();
    void everyByteMatchesDirectDrawing_data();
    void everyByteMatchesDirectDrawing();
    void reachHoldsEveryGlyph_data();
    void reachHoldsEveryGlyph();
    void textOnColouredBrush();
    void sizeFollowsTheRatio_data();
    void sizeFollowsTheRatio();
    void cellsAreKeptPerFaceAndSize();
    void textAtRatio2IsNotAnEnlargement_data();
    void textAtRatio2IsNotAnEnlargement();
};

void TestGlyphCells::everyGlyphIsKept_data()
{
    QTest::addColumn<TFont>("font");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("sheet") << SheetFont << 1.0;
    QTest::newRow("labels") << LabelFont << 1.0;
    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        QTest::addRow("sheet at %g", ratio) << SheetFont << ratio;
        QTest::addRow("labels at %g", ratio) << LabelFont << ratio;
    }
}

// Otherwise the comparisons below would compare QPainter with itself, and
// the sheet would be drawn at QPainter's cost.
void TestGlyphCells::everyGlyphIsKept()
{
    QFETCH(TFont, font);
    QFETCH(qreal, ratio);
    const TGlyphCells &cells = TGlyphCells::For(font, ratio);
    for (int byte = 0; byte < 256; ++byte) {
        if (HasVisibleForm(font.Charset, static_cast<unsigned char>(byte)))
            QVERIFY2(cells.Kept(static_cast<unsigned char>(byte)), qPrintable(QString::number(byte, 16)));
    }
}

void TestGlyphCells::textMatchesDirectDrawing_data()
{
    QTest::addColumn<TFont>("font");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");

    const QByteArray symbols("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x7F");
    const QByteArray boxes("\xC9\xCD\xCB\xCD\xBB\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF");
    const QByteArray name("Hue 12/0\0\0\0\0\0\0\0\0\0\0\0\0", 20);

    QTest::newRow("sheet name") << SheetFont << name << QPoint(3, 4) << 1.0;
    QTest::newRow("sheet symbols") << SheetFont << symbols << QPoint(3, 4) << 1.0;
    QTest::newRow("sheet box drawing") << SheetFont << boxes << QPoint(3, 4) << 1.0;
    QTest::newRow("sheet accents") << SheetFont << QByteArray("\x80\x81\x82\x83\x8E\x8F\x90\x99\x9A\xA5") << QPoint(3, 4) << 1.0;
    QTest::newRow("sheet boxes cut at top left") << SheetFont << boxes << QPoint(-5, -6) << 1.0;
    QTest::newRow("sheet boxes cut at bottom right") << SheetFont << boxes << QPoint(70, 34) << 1.0;
    QTest::newRow("sheet name cut at top left") << SheetFont << name << QPoint(-5, -6) << 1.0;
    QTest::newRow("sheet symbols cut at bottom right") << SheetFont << symbols << QPoint(30, 34) << 1.0;
    QTest::newRow("label 1") << LabelFont << QByteArray("1 (0x1)") << QPoint(0, 5) << 1.0;
    QTest::newRow("label 3008") << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(0, 5) << 1.0;
    QTest::newRow("label cut at right") << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(40, 5) << 1.0;
    QTest::newRow("label cut at top") << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(0, -7) << 1.0;
    QTest::newRow("label 24 spaces") << LabelFont << QByteArray(24, ' ') << QPoint(0, 5) << 1.0;
    QTest::newRow("label Latin-1") << LabelFont << QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF \xA9\xB5") << QPoint(2, 5) << 1.0;
    for (qreal ratio : {1.25, 1.5, 2.0}) {
        QTest::addRow("sheet name at %g", ratio) << SheetFont << name << QPoint(3, 4) << ratio;
        QTest::addRow("sheet boxes cut at top left at %g", ratio) << SheetFont << boxes << QPoint(-5, -6) << ratio;
        QTest::addRow("sheet symbols cut at bottom right at %g", ratio) << SheetFont << symbols << QPoint(30, 34) << ratio;
        QTest::addRow("label 3008 at %g", ratio) << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(1, 5) << ratio;
        QTest::addRow("label cut at right at %g", ratio) << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(40, 5) << ratio;
        QTest::addRow("label 24 spaces at %g", ratio) << LabelFont << QByteArray(24, ' ') << QPoint(0, 5) << ratio;
    }
}

// Kept glyph cells must give exactly the pixels QPainter gives when it draws
// the same text in the same font; at a ratio above 1, in the font at its size
// in device pixels, from the device pixel the logical origin lies at.
void TestGlyphCells::textMatchesDirectDrawing()
{
    QFETCH(TFont, font);
    QFETCH(QByteArray, text);
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);

    QImage image = PatternBitmap(80, 40, ratio);
    QImage expected = AtRatio1(image);
    TCanvas canvas(image, nullptr);
    canvas.Font = font;
    const std::string_view bytes(text.constData(), static_cast<std::size_t>(text.size()));
    canvas.TextOut(origin.x(), origin.y(), bytes);

    DrawTextDirectly(expected, canvas.FontCells().Font(), QPoint(DeviceEdge(origin.x(), ratio), DeviceEdge(origin.y(), ratio)),
                     CharsetText(font.Charset, bytes), White, WindowTextColor(), HeldReach(canvas.FontCells(), ratio));
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestGlyphCells::everyByteMatchesDirectDrawing_data()
{
    everyGlyphIsKept_data();
}

void TestGlyphCells::everyByteMatchesDirectDrawing()
{
    QFETCH(TFont, font);
    QFETCH(qreal, ratio);
    const QPoint origin(DeviceEdge(10, ratio), DeviceEdge(12, ratio));
    for (TBrushStyle style : {bsSolid, bsClear}) {
        for (int byte = 0; byte < 256; ++byte) {
            QImage image = PatternBitmap(40, 40, ratio);
            QImage expected = AtRatio1(image);
            TCanvas canvas(image, nullptr);
            canvas.Font = font;
            canvas.Brush.Style = style;
            const char c = static_cast<char>(byte);
            canvas.TextOut(10, 12, std::string_view(&c, 1));
            DrawTextDirectly(expected, canvas.FontCells().Font(), origin,
                             QString(QChar(CharsetChar(font.Charset, c))),
                             style == bsSolid ? std::optional<QRgb>(White) : std::nullopt, WindowTextColor(),
                             HeldReach(canvas.FontCells(), ratio));
            QVERIFY2(image == expected,
                     qPrintable(QStringLiteral("byte 0x%1%2: ")
                                    .arg(byte, 2, 16, QLatin1Char('0'))
                                    .arg(style == bsSolid ? "" : " on a clear brush")
                                + FirstDifference(image, expected)));
        }
    }
}

void TestGlyphCells::reachHoldsEveryGlyph_data()
{
    everyGlyphIsKept_data();
}

// Every glyph, drawn by QPainter alone, inks only its cell grown by the
// reach: so at ratios above 1, where ink is held to that box, no glyph is cut
// short. At ratio 1 there is no reach, and some glyphs (the accented capitals
// among them) ink a pixel past their cells.
void TestGlyphCells::reachHoldsEveryGlyph()
{
    QFETCH(TFont, font);
    QFETCH(qreal, ratio);
    const TGlyphCells &cells = TGlyphCells::For(font, ratio);
    if (ratio == 1) {
        QCOMPARE(cells.Reach(), QMargins());
        return;
    }
    const QFontMetrics metrics(cells.Font());
    const QPoint origin(40, 40);
    for (int byte = 0; byte < 256; ++byte) {
        const QString character(QChar(CharsetChar(font.Charset, static_cast<unsigned char>(byte))));
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(White);
        DrawTextDirectly(image, cells.Font(), origin, character, std::nullopt, WindowTextColor());
        const QRect box = QRect(origin, QSize(metrics.horizontalAdvance(character), cells.Height()))
                              .marginsAdded(cells.Reach());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != White && !box.contains(x, y))
                    QFAIL(qPrintable(QStringLiteral("byte 0x%1 inks (%2, %3) of its cell, past the reach")
                                         .arg(byte, 2, 16, QLatin1Char('0')).arg(x - origin.x()).arg(y - origin.y())));
            }
        }
    }
}

// Kept cells are made for the colours in use; a change of brush colour must
// not leave text in the old one.
void TestGlyphCells::textOnColouredBrush()
{
    const std::string_view text("Hue \x01\x02 3008 (0xBC0)");
    for (TColor paper : {TColor(0x0000FFFF), clWhite, TColor(0x00804020)}) {
        QImage image = PatternImage(200, 20);
        QImage expected = image;
        TCanvas canvas(image, nullptr);
        canvas.Font = SheetFont;
        canvas.Brush.Color = paper;
        canvas.TextOut(3, 4, text);
        DrawTextDirectly(expected, canvas.FontCells().Font(), QPoint(3, 4), CharsetText(OEM_CHARSET, text),
                         ColorToRgb(paper), WindowTextColor());
        QCOMPARE(FirstDifference(image, expected), QString());
    }
}

void TestGlyphCells::sizeFollowsTheRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("pixels");
    QTest::newRow("1") << 1.0 << 11.0;
    QTest::newRow("1.25") << 1.25 << 13.75;
    QTest::newRow("1.5") << 1.5 << 16.5;
    QTest::newRow("2") << 2.0 << 22.0;
    QTest::newRow("3") << 3.0 << 33.0;
}

// The same faces answer at every ratio, asked for at 11 pixels times the
// ratio, a fractional size where the ratio makes one.
void TestGlyphCells::sizeFollowsTheRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(qreal, pixels);
    for (const TFont &font : {SheetFont, LabelFont}) {
        const TGlyphCells &cells = TGlyphCells::For(font, ratio);
        QCOMPARE(cells.PixelSize(), pixels);
        const QFontInfo info(cells.Font());
        QCOMPARE(info.family(), QFontInfo(TGlyphCells::For(font).Font()).family());
        QCOMPARE(info.pixelSize(), qRound(pixels));
        QVERIFY(std::abs(QFontMetricsF(cells.Font()).height() / QFontMetricsF(TGlyphCells::For(font).Font()).height()
                         - ratio) < 0.25);
    }
}

// Moving between screens of two ratios and back must not render the glyphs
// again: the cells of a face and size are made once.
void TestGlyphCells::cellsAreKeptPerFaceAndSize()
{
    const TGlyphCells &atOne = TGlyphCells::For(SheetFont, 1);
    const TGlyphCells &atTwo = TGlyphCells::For(SheetFont, 2);
    QVERIFY(&atOne != &atTwo);
    QCOMPARE(&TGlyphCells::For(SheetFont, 1), &atOne);
    QCOMPARE(&TGlyphCells::For(SheetFont, 2), &atTwo);
    QVERIFY(&TGlyphCells::For(LabelFont, 2) != &atTwo);

    QImage image = PatternBitmap(40, 20, 2);
    TCanvas canvas(image, nullptr);
    canvas.Font = SheetFont;
    QCOMPARE(&canvas.FontCells(), &atTwo);
    image.setDevicePixelRatio(1);
    QCOMPARE(&canvas.FontCells(), &atOne);
}

void TestGlyphCells::textAtRatio2IsNotAnEnlargement_data()
{
    QTest::addColumn<TFont>("font");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("sheet name") << SheetFont << QByteArray("Sample 0001");
    QTest::newRow("sheet symbols") << SheetFont << QByteArray("\x01\x03\x0E\xB1\xC9\xCD");
    QTest::newRow("label") << LabelFont << QByteArray("3008 (0xBC0)");
}

// At ratio 2 the text has detail finer than 2 x 2 device pixels, where the
// text at ratio 1 blown up to the same size would have none.
void TestGlyphCells::textAtRatio2IsNotAnEnlargement()
{
    QFETCH(TFont, font);
    QFETCH(QByteArray, text);
    const std::string_view bytes(text.constData(), static_cast<std::size_t>(text.size()));

    QImage once(120, 20, QImage::Format_RGB32);
    QImage twice(240, 40, QImage::Format_RGB32);
    twice.setDevicePixelRatio(2);
    for (QImage *image : {&once, &twice}) {
        image->fill(White);
        TCanvas canvas(*image, nullptr);
        canvas.Font = font;
        canvas.TextOut(0, 2, bytes);
    }
    QVERIFY(FirstDifference(BlockyCopy(twice), twice) != QString());
    QVERIFY(AtRatio1(twice) != once.scaled(once.size() * 2));
}

QTEST_MAIN(TestGlyphCells)
#include "tst_glyph_cells.moc"
