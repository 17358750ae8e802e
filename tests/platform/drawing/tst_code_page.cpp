#include "code_page.h"
#include "code_page_437.h"

#include <QSet>
#include <QTest>

#include <iconv.h>

namespace {

// The glyphs that code page 437 shows for the control bytes 0x01-0x1F and
// for 0x7F, which converters map to control codes; 0x00 shows as a blank.
constexpr std::u16string_view DisplayGlyphs = u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char16_t DisplayGlyph7F = u'⌂';

// The system's own converter from code page 437, one byte at a time.
class Cp437Converter {
public:
    Cp437Converter() : m_cd(iconv_open("UTF-16LE", "CP437")) { }
    ~Cp437Converter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Cp437Converter(const Cp437Converter &) = delete;
    Cp437Converter &operator=(const Cp437Converter &) = delete;

    bool IsOpen() const { return m_cd != iconv_t(-1); }

    // The character byte stands for, or U+FFFF when the converter has none.
    char16_t operator()(unsigned char byte) const
    {
        char in[1] = {static_cast<char>(byte)};
        unsigned char out[4] = {};
        char *from = in;
        char *to = reinterpret_cast<char *>(out);
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        if (iconv(m_cd, &from, &inLeft, &to, &outLeft) == std::size_t(-1) || sizeof out - outLeft != 2)
            return u'\uFFFF';
        return static_cast<char16_t>(out[0] | out[1] << 8);
    }

private:
    iconv_t m_cd;
};

} // namespace

class TestCodePage : public QObject {
    Q_OBJECT

private slots:
    void codePage_data();
    void codePage();
    void oemSymbolsAreDistinct();
    void everyOemByteIsCodePage437();
    void everyShownCharacterLeadsBackToItsByte();
    void characterToByte_data();
    void characterToByte();
};

void TestCodePage::codePage_data()
{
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
    QTest::newRow("Latin-1 0x85 control blank") << int(DEFAULT_CHARSET) << 0x85 << 0x0020;
    QTest::newRow("Latin-1 0xAD soft hyphen shown") << int(DEFAULT_CHARSET) << 0xAD << 0x002D;
    QTest::newRow("ANSI 0xC4 A diaeresis") << int(ANSI_CHARSET) << 0xC4 << 0x00C4;
}

void TestCodePage::codePage()
{
    QFETCH(int, charset);
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(CharsetChar(static_cast<TFontCharset>(charset), static_cast<unsigned char>(byte))), character);
}

void TestCodePage::oemSymbolsAreDistinct()
{
    QSet<char16_t> seen;
    for (int byte = 1; byte < 256; ++byte)
        seen.insert(CharsetChar(OEM_CHARSET, static_cast<unsigned char>(byte)));
    QCOMPARE(seen.size(), 255);
    QCOMPARE(CharsetText(OEM_CHARSET, std::string_view("\x01" "A\0", 3)), QString::fromUtf16(u"\u263A" "A "));
}

void TestCodePage::everyOemByteIsCodePage437()
{
    QCOMPARE(DisplayGlyphs.size(), std::size_t(0x20));
    const Cp437Converter cp437;
    QVERIFY2(cp437.IsOpen(), "the system has no converter for code page 437");
    for (int byte = 0; byte < 256; ++byte) {
        char16_t expected = 0;
        if (byte < 0x20)
            expected = DisplayGlyphs[std::size_t(byte)];
        else if (byte == 0x7F)
            expected = DisplayGlyph7F;
        else
            expected = cp437(static_cast<unsigned char>(byte));
        const char16_t shown = CharsetChar(OEM_CHARSET, static_cast<unsigned char>(byte));
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("byte 0x%1 shows U+%2, not U+%3")
                                                   .arg(byte, 2, 16, QLatin1Char('0'))
                                                   .arg(int(shown), 4, 16, QLatin1Char('0'))
                                                   .arg(int(expected), 4, 16, QLatin1Char('0'))));
    }
}

void TestCodePage::everyShownCharacterLeadsBackToItsByte()
{
    for (int byte = 1; byte < 256; ++byte) {
        const std::optional<unsigned char> back = Cp437Byte(CharsetChar(OEM_CHARSET, static_cast<unsigned char>(byte)));
        QVERIFY2(back && *back == byte, qPrintable(QStringLiteral("byte 0x%1").arg(byte, 2, 16, QLatin1Char('0'))));
    }
}

void TestCodePage::characterToByte_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("byte"); // -1 for none

    QTest::newRow("space is 0x20, not the blank of 0x00") << uint(0x0020) << 0x20;
    QTest::newRow("A") << uint(0x0041) << 0x41;
    QTest::newRow("white face") << uint(0x263A) << 0x01;
    QTest::newRow("house") << uint(0x2302) << 0x7F;
    QTest::newRow("e acute") << uint(0x00E9) << 0x82;
    QTest::newRow("double down and right") << uint(0x2554) << 0xC9;
    QTest::newRow("no-break space") << uint(0x00A0) << 0xFF;
    QTest::newRow("NUL") << uint(0x0000) << -1;
    QTest::newRow("tab") << uint(0x0009) << -1;
    QTest::newRow("line feed") << uint(0x000A) << -1;
    QTest::newRow("DEL") << uint(0x007F) << -1;
    QTest::newRow("Latin-1 e grave capital") << uint(0x00C8) << -1;
    QTest::newRow("euro sign") << uint(0x20AC) << -1;
    QTest::newRow("beyond the BMP, a grinning face") << uint(0x1F600) << -1;
    QTest::newRow("the low half of that face's surrogate pair") << uint(0xDE00) << -1;
}

void TestCodePage::characterToByte()
{
    QFETCH(uint, character);
    QFETCH(int, byte);
    const std::optional<unsigned char> found = Cp437Byte(character);
    QCOMPARE(found ? int(*found) : -1, byte);
}

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_code_page.moc"
