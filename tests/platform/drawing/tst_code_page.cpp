#include "code_page.h"

#include <QSet>
#include <QtTest>

class TestCodePage : public QObject {
    Q_OBJECT

private slots:
    void codePage_data();
    void codePage();
    void oemSymbolsAreDistinct();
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

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_code_page.moc"
