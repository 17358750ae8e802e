/*
 * Checks TCanvas, TGlyphCells and the charset mapping pixel by pixel on small in-memory images. A
 * typical test paints a position-dependent pattern, keeps a copy, draws on one image through
 * TCanvas, builds the wanted result on the other by hand or with QPainter, and compares the two,
 * so that stray pixels show up as well as lacking ones. The font and code page tests run ahead of
 * the text comparisons and support them: they establish that the fonts have the needed characters
 * and that glyph cells are really kept. A slot ending in _data supplies the rows for the slot of
 * the same name, which runs once per row.
 */
#include "platform/canvas.h"
#include "platform/code_page.h"
#include "platform/glyph_cells.h"
#include "sheet_images.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QSet>
#include <QtTest>

#include <optional>
#include <string>

namespace {

// SheetFont stands for the OEM, fixed-pitch case, in which bytes below 0x20 have symbols of their
// own. LabelFont below keeps TFont's default members and is tested with Latin-1 text.
const TFont SheetFont{"Aerial", OEM_CHARSET, fpFixed, 8};
const TFont LabelFont{};

// A background no drawing step gives: never white, never black.
QRgb PatternAt(int x, int y)
{
    // Each channel stays within 64 to 191. At (2, 3) the result is red 64 + 74 = 138, green 64 +
    // 33 = 97, blue 64 + 25 = 89. The factors 37 and 11 are odd, so red repeats only after 128
    // columns and green after 128 rows; a picture shifted by a few pixels therefore can't match by
    // chance.
    return qRgb(64 + (x * 37) % 128, 64 + (y * 11) % 128, 64 + ((x + y) * 5) % 128);
}

QImage PatternImage(int width, int height)
{
    // RGB32 reads back with full alpha, as qRgb() gives it, so pixels can be compared with qRgb()
    // values directly.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, PatternAt(x, y));
    }
    return image;
}

QRgb WindowText()
{
    // Read from the palette at each call, so the expected ink follows whatever text colour the
    // platform theme sets.
    return QGuiApplication::palette().color(QPalette::WindowText).rgb();
}

// What opaque text output is: the cell filled with the paper colour (none
// for transparent text), then the text drawn by QPainter in the same font.
void DrawTextDirectly(QImage &image, const QFont &font, int x, int y, const QString &text,
                      std::optional<QRgb> paper = qRgb(255, 255, 255))
{
    // The reference needs the same cell as the canvas: advance width by ascent plus descent.
    // drawText() takes a point on the baseline, not the top left, hence the added ascent below.
    // The paper has to go down first or it would cover the ink.
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    if (paper)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor::fromRgb(*paper));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(WindowText()));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

} // namespace

// Lets QVariant carry these types, which addColumn() and QFETCH depend on. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TFont)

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

    void sheetFontAnswers();
    void labelFontAnswers();
    void codePage_data();
    void codePage();
    void oemSymbolsAreDistinct();

    void everyGlyphIsKept_data();
    void everyGlyphIsKept();
    void textMatchesDirectDrawing_data();
    void textMatchesDirectDrawing();
    void everyByteMatchesDirectDrawing_data();
    void everyByteMatchesDirectDrawing();
    void textOnColouredBrush();
    void textCellGeometry();
    void zeroByteIsBlankCell();
    void textWithClearBrushFillsNothing();
    void textTakesWindowTextColour();
    void changesAreReported();
};

void TestCanvas::fillRect_data()
{
    // A TRect holds edges, with right and bottom exclusive, while a QRect is built from position
    // and size: {2, 3, 10, 8} covers columns 2 to 9 and rows 3 to 7, which is QRect(2, 3, 8, 5).
    // The rows assume the 40 by 30 image made in fillRect().
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<QRect>("filled");

    QTest::newRow("inside") << TRect{2, 3, 10, 8} << QRect(2, 3, 8, 5);
    // The rectangle is 9 by 7, but 5 columns and 4 rows lie outside the image, which leaves 4 by 3
    // at the corner.
    QTest::newRow("over the top left") << TRect{-5, -4, 4, 3} << QRect(0, 0, 4, 3);
    QTest::newRow("over the bottom right") << TRect{30, 20, 50, 40} << QRect(30, 20, 10, 10);
    QTest::newRow("whole bitmap and more") << TRect{-1, -1, 41, 31} << QRect(0, 0, 40, 30);
    // A default QRect has its bottom at -1 and its top at 0, so the loops in fillRect() run zero
    // times and the image must come out unchanged.
    QTest::newRow("outside") << TRect{45, 5, 60, 9} << QRect();
    QTest::newRow("empty") << TRect{5, 5, 5, 9} << QRect();
    // An inverted rectangle is not to be turned round and filled; like an empty one it paints
    // nothing.
    QTest::newRow("inverted") << TRect{9, 9, 5, 5} << QRect();
}

void TestCanvas::fillRect()
{
    QFETCH(TRect, rect);
    QFETCH(QRect, filled);

    QImage image = PatternImage(40, 30);
    QImage expected = image;
    TCanvas canvas(image, nullptr);
    // The three bytes differ, so swapped channels fail. The wanted green, 0x34 or 52, lies below
    // the pattern's minimum of 64, so a filled pixel can't be mistaken for background.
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
    // Black does not occur in the pattern, so a fill that ignored the clear style would be seen at
    // once.
    canvas.Brush = TBrush{clBlack, bsClear};
    canvas.FillRect({0, 0, 20, 20});
    QCOMPARE(FirstDifference(image, before), QString());
}

void TestCanvas::copyRect_data()
{
    // Both rectangles are 14 by 24 in every row, so copying is tested without stretching. The
    // bounds come from copyRect(): a 40 by 40 target and a 16 by 24 source bitmap.
    QTest::addColumn<TRect>("dest");
    QTest::addColumn<TRect>("source");
    QTest::addColumn<QRect>("copied"); // in target coordinates

    QTest::newRow("inside") << TRect{5, 6, 19, 30} << TRect{0, 0, 14, 24} << QRect(5, 6, 14, 24);
    // Like the last visible swatch of a row: only the columns left of the edge.
    QTest::newRow("cut by the right edge") << TRect{34, 2, 48, 26} << TRect{0, 0, 14, 24} << QRect(34, 2, 6, 24);
    QTest::newRow("wholly past the edge") << TRect{40, 2, 54, 26} << TRect{0, 0, 14, 24} << QRect();
    QTest::newRow("cut by the bottom edge") << TRect{0, 30, 14, 54} << TRect{0, 0, 14, 24} << QRect(0, 30, 14, 10);
    // The source asks for columns 10 to 23 of a bitmap that ends at column 15, so only six columns
    // arrive; the rest of the destination keeps its background.
    QTest::newRow("source partly outside its bitmap")
        << TRect{10, 10, 24, 34} << TRect{10, 0, 24, 24} << QRect(10, 10, 6, 24);
    // Source rows -4 to -1 do not exist. The first four destination rows stay as they were, and
    // destination row 4 receives source row 0; the clipped part must not pull the picture upwards.
    QTest::newRow("source above its bitmap") << TRect{0, 0, 14, 24} << TRect{0, -4, 14, 20} << QRect(0, 4, 14, 20);
}

void TestCanvas::copyRect()
{
    QFETCH(TRect, dest);
    QFETCH(TRect, source);
    QFETCH(QRect, copied);

    // Every source pixel has its own colour, as red grows with x and green with y. Blue is 200,
    // above the pattern's maximum of 191, so copied pixels differ from any background pixel.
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

    // Maps each target pixel back to its source. In the row "source above its bitmap", target (0,
    // 4) gives y = 4 - 0 + (-4) = 0, the first row of the bitmap.
    for (int y = copied.top(); y <= copied.bottom(); ++y) {
        for (int x = copied.left(); x <= copied.right(); ++x)
            expected.setPixel(x, y, from.pixel(x - dest.Left + source.Left, y - dest.Top + source.Top));
    }
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestCanvas::copyRectOntoItself_data()
{
    // Source and destination overlap, so the order of copying matters. Going from the top down
    // spoils rows still to be read when the block moves down; going from the bottom up does so
    // when it moves up. The rows cover both directions.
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
    // The 12 by 12 block stays inside the 30 by 30 image for all offsets, so no clipping mixes
    // with the overlap. For offset (3, 2), destination pixel (11, 10) must take the colour that
    // (8, 8) had before the copy.
    const TRect source{8, 8, 20, 20};
    const TRect dest{8 + offset.x(), 8 + offset.y(), 20 + offset.x(), 20 + offset.y()};
    for (int y = dest.Top; y < dest.Bottom; ++y) {
        for (int x = dest.Left; x < dest.Right; ++x)
            expected.setPixel(x, y, before.pixel(x - offset.x(), y - offset.y()));
    }
    TCanvas canvas(image, nullptr);
    // The same canvas is target and source here; the expected pixels were read from the untouched
    // copy.
    canvas.CopyRect(dest, canvas, source);
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestCanvas::sheetFontAnswers()
{
    // QFontInfo describes the font the system really found, which may differ from the one asked
    // for. The family is logged because it depends on the machine; only the properties the drawing
    // relies on are checked.
    const QFont &font = TGlyphCells::For(SheetFont).Font();
    const QFontInfo info(font);
    qInfo("the sheet font \"Aerial\", OEM, fixed pitch, 8 pt is answered by %s, %d px",
          qPrintable(info.family()), info.pixelSize());
    QVERIFY(info.fixedPitch());
    // 8 points are 8 * 96 / 72 = 10.67 pixels at 96 dots per inch, rounded to 11.
    QCOMPARE(info.pixelSize(), 11);
    // QRawFont asks this one face. QPainter would quietly take a missing glyph from another font,
    // whose width need not fit the fixed pitch.
    const QRawFont face = QRawFont::fromFont(font);
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = CharsetChar(OEM_CHARSET, static_cast<unsigned char>(byte));
        QVERIFY2(face.supportsCharacter(character),
                 qPrintable(QStringLiteral("no glyph for byte 0x%1").arg(byte, 2, 16, QLatin1Char('0'))));
    }
}

void TestCanvas::labelFontAnswers()
{
    const QFont &font = TGlyphCells::For(LabelFont).Font();
    const QFontInfo info(font);
    qInfo("the label font \"MS Sans Serif\", 8 pt is answered by %s, %d px", qPrintable(info.family()),
          info.pixelSize());
    QCOMPARE(info.pixelSize(), 11);
    const QRawFont face = QRawFont::fromFont(font);
    // Iterating over the literal also visits its terminating zero, which needs no glyph, hence the
    // test for c == 0.
    for (char16_t c : u"0123456789ABCDEF (x)")
        QVERIFY(c == 0 || face.supportsCharacter(c));
}

void TestCanvas::codePage_data()
{
    // The rows pin down bytes where a plain cast to a character would go wrong: OEM bytes below
    // 0x20 and 0x7F, which stand for symbols, and the upper half of the code page.
    QTest::addColumn<int>("charset");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");

    QTest::newRow("OEM 0x00 blank") << int(OEM_CHARSET) << 0x00 << 0x0020;
    QTest::newRow("OEM 0x01 white face") << int(OEM_CHARSET) << 0x01 << 0x263A;
    QTest::newRow("OEM 0x03 heart") << int(OEM_CHARSET) << 0x03 << 0x2665;
    QTest::newRow("OEM 0x0D note") << int(OEM_CHARSET) << 0x0D << 0x266A;
    QTest::newRow("OEM 0x14 pilcrow") << int(OEM_CHARSET) << 0x14 << 0x00B6;
    QTest::newRow("OEM 0x1F down triangle") << int(OEM_CHARSET) << 0x1F << 0x25BC;
    QTest::newRow("OEM 0x41 A") << int(OEM_CHARSET) << 0x41 << 0x0041;
    QTest::newRow("OEM 0x7F house") << int(OEM_CHARSET) << 0x7F << 0x2302;
    QTest::newRow("OEM 0x80 C cedilla") << int(OEM_CHARSET) << 0x80 << 0x00C7;
    QTest::newRow("OEM 0x9E peseta") << int(OEM_CHARSET) << 0x9E << 0x20A7;
    QTest::newRow("OEM 0xB0 light shade") << int(OEM_CHARSET) << 0xB0 << 0x2591;
    QTest::newRow("OEM 0xCD double horizontal") << int(OEM_CHARSET) << 0xCD << 0x2550;
    QTest::newRow("OEM 0xE1 sharp s") << int(OEM_CHARSET) << 0xE1 << 0x00DF;
    QTest::newRow("OEM 0xFE square") << int(OEM_CHARSET) << 0xFE << 0x25A0;
    QTest::newRow("OEM 0xFF no-break space") << int(OEM_CHARSET) << 0xFF << 0x00A0;
    QTest::newRow("Latin-1 0x41 A") << int(DEFAULT_CHARSET) << 0x41 << 0x0041;
    QTest::newRow("Latin-1 0xE9 e acute") << int(DEFAULT_CHARSET) << 0xE9 << 0x00E9;
    QTest::newRow("Latin-1 0x00 blank") << int(DEFAULT_CHARSET) << 0x00 << 0x0020;
    // Control codes with no picture become a space, so they still take up a cell.
    QTest::newRow("Latin-1 0x85 control blank") << int(DEFAULT_CHARSET) << 0x85 << 0x0020;
    // U+00AD is normally invisible in laid-out text, so the mapping must give the plain hyphen
    // U+002D for it to be seen.
    QTest::newRow("Latin-1 0xAD soft hyphen shown") << int(DEFAULT_CHARSET) << 0xAD << 0x002D;
    QTest::newRow("ANSI 0xC4 A diaeresis") << int(ANSI_CHARSET) << 0xC4 << 0x00C4;
}

void TestCanvas::codePage()
{
    QFETCH(int, charset);
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(CharsetChar(static_cast<TFontCharset>(charset), static_cast<unsigned char>(byte))), character);
}

void TestCanvas::oemSymbolsAreDistinct()
{
    // Byte 0 is left out because it becomes a space, just as byte 0x20 does. The set reaches 255
    // entries only if no two of the remaining bytes share a character.
    QSet<char16_t> seen;
    for (int byte = 1; byte < 256; ++byte)
        seen.insert(CharsetChar(OEM_CHARSET, static_cast<unsigned char>(byte)));
    QCOMPARE(seen.size(), 255);
    // The literal is split after \x01 because a hex escape would take the A as a further digit.
    // The length 3 is given so that the zero byte counts; it comes out as the final space.
    QCOMPARE(CharsetText(OEM_CHARSET, std::string_view("\x01" "A\0", 3)), QString::fromUtf16(u"\u263A" "A "));
}

void TestCanvas::everyGlyphIsKept_data()
{
    // everyByteMatchesDirectDrawing_data() reuses these rows, so a font added here is covered by
    // both tests.
    QTest::addColumn<TFont>("font");
    QTest::newRow("sheet") << SheetFont;
    QTest::newRow("labels") << LabelFont;
}

// Otherwise the comparisons below would compare QPainter with itself, and
// the sheet would be drawn at QPainter's cost.
void TestCanvas::everyGlyphIsKept()
{
    QFETCH(TFont, font);
    const TGlyphCells &cells = TGlyphCells::For(font);
    for (int byte = 0; byte < 256; ++byte) {
        // All 256 OEM bytes have to be kept. For other charsets the control ranges 0x00 to 0x1F
        // and 0x7F to 0x9F are not demanded: 0x7F is required for the sheet font only.
        const bool visible = font.Charset == OEM_CHARSET || (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0;
        if (visible)
            QVERIFY2(cells.Kept(static_cast<unsigned char>(byte)), qPrintable(QString::number(byte, 16)));
    }
}

void TestCanvas::textMatchesDirectDrawing_data()
{
    QTest::addColumn<TFont>("font");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QPoint>("origin");

    const QByteArray symbols("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x7F");
    const QByteArray boxes("\xC9\xCD\xCB\xCD\xBB\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF");
    // Eight visible characters followed by twelve zero bytes. Without the explicit 20 the
    // QByteArray would end at the first zero, and the trailing blank cells would go untested.
    const QByteArray name("Hue 12/0\0\0\0\0\0\0\0\0\0\0\0\0", 20);

    QTest::newRow("sheet name") << SheetFont << name << QPoint(3, 4);
    QTest::newRow("sheet symbols") << SheetFont << symbols << QPoint(3, 4);
    QTest::newRow("sheet box drawing") << SheetFont << boxes << QPoint(3, 4);
    QTest::newRow("sheet accents") << SheetFont << QByteArray("\x80\x81\x82\x83\x8E\x8F\x90\x99\x9A\xA5") << QPoint(3, 4);
    // The origins off the image check clipping of whole and partial cells on the 80 by 40 image:
    // (-5, -6) cuts into the first cell, while (70, 34) leaves 10 columns and 6 rows.
    QTest::newRow("sheet boxes cut at top left") << SheetFont << boxes << QPoint(-5, -6);
    QTest::newRow("sheet boxes cut at bottom right") << SheetFont << boxes << QPoint(70, 34);
    QTest::newRow("sheet name cut at top left") << SheetFont << name << QPoint(-5, -6);
    QTest::newRow("sheet symbols cut at bottom right") << SheetFont << symbols << QPoint(30, 34);
    QTest::newRow("label 1") << LabelFont << QByteArray("1 (0x1)") << QPoint(0, 5);
    QTest::newRow("label 3008") << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(0, 5);
    QTest::newRow("label cut at right") << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(40, 5);
    QTest::newRow("label cut at top") << LabelFont << QByteArray("3008 (0xBC0)") << QPoint(0, -7);
    QTest::newRow("label 24 spaces") << LabelFont << QByteArray(24, ' ') << QPoint(0, 5);
    QTest::newRow("label Latin-1") << LabelFont << QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF \xA9\xB5") << QPoint(2, 5);
}

// Kept glyph cells must give exactly the pixels QPainter gives when it draws
// the same text in the same font.
void TestCanvas::textMatchesDirectDrawing()
{
    QFETCH(TFont, font);
    QFETCH(QByteArray, text);
    QFETCH(QPoint, origin);

    QImage image = PatternImage(80, 40);
    QImage expected = image;
    TCanvas canvas(image, nullptr);
    canvas.Font = font;
    // Passing the size keeps embedded zero bytes. The view only points into text, which therefore
    // has to outlive the call.
    const std::string_view bytes(text.constData(), static_cast<std::size_t>(text.size()));
    canvas.TextOut(origin.x(), origin.y(), bytes);

    // The reference takes the font from the canvas's own cells, so both sides use the same
    // resolved font and a difference can only come from the drawing.
    DrawTextDirectly(expected, canvas.FontCells().Font(), origin.x(), origin.y(), CharsetText(font.Charset, bytes));
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestCanvas::everyByteMatchesDirectDrawing_data()
{
    everyGlyphIsKept_data();
}

void TestCanvas::everyByteMatchesDirectDrawing()
{
    QFETCH(TFont, font);
    // Every byte is drawn alone, also those that everyGlyphIsKept() doesn't require to be kept, so
    // the result must be right whichever way a character is drawn. The clear style expects ink
    // without paper, hence nullopt.
    for (TBrushStyle style : {bsSolid, bsClear}) {
        for (int byte = 0; byte < 256; ++byte) {
            QImage image = PatternImage(40, 40);
            QImage expected = image;
            TCanvas canvas(image, nullptr);
            canvas.Font = font;
            canvas.Brush.Style = style;
            const char c = static_cast<char>(byte);
            canvas.TextOut(10, 12, std::string_view(&c, 1));
            DrawTextDirectly(expected, canvas.FontCells().Font(), 10, 12, QString(QChar(CharsetChar(font.Charset, c))),
                             style == bsSolid ? std::optional<QRgb>(qRgb(255, 255, 255)) : std::nullopt);
            QVERIFY2(image == expected,
                     qPrintable(QStringLiteral("byte 0x%1%2: ")
                                    .arg(byte, 2, 16, QLatin1Char('0'))
                                    .arg(style == bsSolid ? "" : " on a clear brush")
                                + FirstDifference(image, expected)));
        }
    }
}

// Kept cells are made for the colours in use; a change of brush colour must
// not leave text in the old one.
void TestCanvas::textOnColouredBrush()
{
    const std::string_view text("Hue \x01\x02 3008 (0xBC0)");
    // The values are 0x00BBGGRR: 0x0000FFFF is yellow and 0x00804020 is red 0x20, green 0x40, blue
    // 0x80. Canvas and image are new in each round, so a stale colour would have to come from
    // cells kept between rounds.
    for (TColor paper : {TColor(0x0000FFFF), clWhite, TColor(0x00804020)}) {
        QImage image = PatternImage(200, 20);
        QImage expected = image;
        TCanvas canvas(image, nullptr);
        canvas.Font = SheetFont;
        canvas.Brush.Color = paper;
        canvas.TextOut(3, 4, text);
        DrawTextDirectly(expected, canvas.FontCells().Font(), 3, 4, CharsetText(OEM_CHARSET, text), ColorToRgb(paper));
        QCOMPARE(FirstDifference(image, expected), QString());
    }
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
    // The height is ascent plus descent; line spacing with its leading would make the paper too
    // tall.
    QCOMPARE(canvas.FontCells().Height(), metrics.ascent() + metrics.descent());

    int inkInCell = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (cell.contains(x, y)) {
                // Only pure paper and pure ink are allowed, so an antialiased, blended pixel fails
                // too.
                QVERIFY(pixel == qRgb(255, 255, 255) || pixel == WindowText());
                inkInCell += pixel == WindowText();
            } else {
                // White is not in the pattern, so paper spilling over the edge fails, while
                // overhanging ink passes.
                QVERIFY(pixel == before.pixel(x, y) || pixel == WindowText());
            }
        }
    }
    // Without this, a cell of bare paper would satisfy all the checks above.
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
            // Stricter than textCellGeometry(): no ink is accepted anywhere, so a substitute box
            // drawn for a missing glyph would fail.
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
            // With no paper, a pixel either keeps its background or becomes ink. The flag inked
            // then proves that something was drawn at all.
            QVERIFY(image.pixel(x, y) == before.pixel(x, y) || image.pixel(x, y) == WindowText());
            inked |= image.pixel(x, y) == WindowText();
        }
    }
    QVERIFY(inked);
}

void TestCanvas::textTakesWindowTextColour()
{
    // The palette belongs to the whole application. It is put back straight after drawing and
    // before the comparison, because a failing QCOMPARE leaves the function and later tests would
    // inherit the changed colour.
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
    // The image starts white like the paper, so exactly two colours may remain. A third would mean
    // blended edges or the old text colour.
    QCOMPARE(colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(0x20, 0x40, 0x80)}));
}

void TestCanvas::changesAreReported()
{
    // The images are left unfilled because only the number of reports counts here.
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
    // Fill and copy must report exactly once each. For text the test asks only for at least one
    // more report, so TextOut() may report in several steps.
    QVERIFY(changes > 2);
}

// Provides main() with the application object that fonts and palette need. The .moc include below
// is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
