#include "code_page.h"
#include "font.h"
#include "glyph_cells.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>

namespace {

const TFont SheetFont{"Aerial", OEM_CHARSET, fpFixed, 8};
const TFont LabelFont{};

} // namespace

class TestFont : public QObject {
    Q_OBJECT

private slots:
    void sheetFontAnswers();
    void labelFontAnswers();
};

void TestFont::sheetFontAnswers()
{
    const QFont &font = TGlyphCells::For(SheetFont).Font();
    const QFontInfo info(font);
    qInfo("the sheet font \"Aerial\", OEM, fixed pitch, 8 pt is answered by %s, %d px",
          qPrintable(info.family()), info.pixelSize());
    QVERIFY(info.fixedPitch());
    QCOMPARE(info.pixelSize(), 11);
    const QRawFont face = QRawFont::fromFont(font);
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = CharsetChar(OEM_CHARSET, static_cast<unsigned char>(byte));
        QVERIFY2(face.supportsCharacter(character),
                 qPrintable(QStringLiteral("no glyph for byte 0x%1").arg(byte, 2, 16, QLatin1Char('0'))));
    }
}

void TestFont::labelFontAnswers()
{
    const QFont &font = TGlyphCells::For(LabelFont).Font();
    const QFontInfo info(font);
    qInfo("the label font \"MS Sans Serif\", 8 pt is answered by %s, %d px", qPrintable(info.family()),
          info.pixelSize());
    QCOMPARE(info.pixelSize(), 11);
    const QRawFont face = QRawFont::fromFont(font);
    for (char16_t c : u"0123456789ABCDEF (x)")
        QVERIFY(c == 0 || face.supportsCharacter(c));
}

QTEST_MAIN(TestFont)
#include "tst_font.moc"
