#include "canvas.h"
#include "code_page.h"
#include "glyph_cells.h"
#include "image_checks.h"

#include <QtTest>

#include <optional>
#include <string>

namespace {

const TFont SheetFont{"Aerial", OEM_CHARSET, fpFixed, 8};
const TFont LabelFont{};
const QRgb White = qRgb(255, 255, 255);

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
    void textOnColouredBrush();
};

void TestGlyphCells::everyGlyphIsKept_data()
{
    QTest::addColumn<TFont>("font");
    QTest::newRow("sheet") << SheetFont;
    QTest::newRow("labels") << LabelFont;
}

// Otherwise the comparisons below would compare QPainter with itself, and
// the sheet would be drawn at QPainter's cost.
void TestGlyphCells::everyGlyphIsKept()
{
    QFETCH(TFont, font);
    const TGlyphCells &cells = TGlyphCells::For(font);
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

    const QByteArray symbols("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x7F");
    const QByteArray boxes("\xC9\xCD\xCB\xCD\xBB\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF");
    const QByteArray name("Hue 12/0\0\0\0\0\0\0\0\0\0\0\0\0", 20);

    QTest::newRow("sheet name") << SheetFont << name << QPoint(3, 4);
    QTest::newRow("sheet symbols") << SheetFont << symbols << QPoint(3, 4);
    QTest::newRow("sheet box drawing") << SheetFont << boxes << QPoint(3, 4);
    QTest::newRow("sheet accents") << SheetFont << QByteArray("\x80\x81\x82\x83\x8E\x8F\x90\x99\x9A\xA5") << QPoint(3, 4);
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
void TestGlyphCells::textMatchesDirectDrawing()
{
    QFETCH(TFont, font);
    QFETCH(QByteArray, text);
    QFETCH(QPoint, origin);

    QImage image = PatternImage(80, 40);
    QImage expected = image;
    TCanvas canvas(image, nullptr);
    canvas.Font = font;
    const std::string_view bytes(text.constData(), static_cast<std::size_t>(text.size()));
    canvas.TextOut(origin.x(), origin.y(), bytes);

    DrawTextDirectly(expected, canvas.FontCells().Font(), origin, CharsetText(font.Charset, bytes), White,
                     WindowTextColor());
    QCOMPARE(FirstDifference(image, expected), QString());
}

void TestGlyphCells::everyByteMatchesDirectDrawing_data()
{
    everyGlyphIsKept_data();
}

void TestGlyphCells::everyByteMatchesDirectDrawing()
{
    QFETCH(TFont, font);
    for (TBrushStyle style : {bsSolid, bsClear}) {
        for (int byte = 0; byte < 256; ++byte) {
            QImage image = PatternImage(40, 40);
            QImage expected = image;
            TCanvas canvas(image, nullptr);
            canvas.Font = font;
            canvas.Brush.Style = style;
            const char c = static_cast<char>(byte);
            canvas.TextOut(10, 12, std::string_view(&c, 1));
            DrawTextDirectly(expected, canvas.FontCells().Font(), QPoint(10, 12),
                             QString(QChar(CharsetChar(font.Charset, c))),
                             style == bsSolid ? std::optional<QRgb>(White) : std::nullopt, WindowTextColor());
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

QTEST_MAIN(TestGlyphCells)
#include "tst_glyph_cells.moc"
