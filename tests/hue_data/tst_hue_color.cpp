/*
 * Pins down how a 15-bit colour word becomes a TColor: each five-bit channel is multiplied by 8,
 * and the channel order is reversed, so bits 10 to 14 end up in the lowest byte. A table checks
 * chosen words, and a sweep checks properties over the whole 16-bit range.
 */
#include "hue_color.h"

#include <QTest>

static_assert(HueColorToColor(0x7FFF) == 0x00F8F8F8, "usable in constant expressions");

class TestHueColor : public QObject {
    Q_OBJECT

private slots:
    void convertsChannels_data();
    void convertsChannels();
    void ignoresBit15();
};

void TestHueColor::convertsChannels_data()
{
    // The column types must match the QFETCH types in convertsChannels(), or the test aborts at
    // run time.
    QTest::addColumn<uint>("word");
    QTest::addColumn<uint>("color");

    QTest::newRow("black") << 0x0000u << 0x00000000u;
    QTest::newRow("black, bit 15 set") << 0x8000u << 0x00000000u;
    QTest::newRow("brightest is F8, not white") << 0x7FFFu << 0x00F8F8F8u;
    QTest::newRow("brightest, bit 15 set") << 0xFFFFu << 0x00F8F8F8u;
    QTest::newRow("red only lands in the low byte") << 0x7C00u << 0x000000F8u;
    QTest::newRow("green only") << 0x03E0u << 0x0000F800u;
    QTest::newRow("blue only lands in the third byte") << 0x001Fu << 0x00F80000u;
    QTest::newRow("one step per channel, no low bits replicated") << 0x0421u << 0x00080808u;
    // Three different values expose swapped channels: word 0x0E3E gives 0x00F08818.
    QTest::newRow("mixed") << ((3u << 10) | (17u << 5) | 30u) << ((30u * 8) << 16 | (17u * 8) << 8 | 3u * 8);
}

void TestHueColor::convertsChannels()
{
    QFETCH(uint, word);
    QFETCH(uint, color);
    QCOMPARE(HueColorToColor(static_cast<std::uint16_t>(word)), TColor(color));
}

void TestHueColor::ignoresBit15()
{
    // Pairs each of the 32768 words with its bit 15 twin; the first mismatch ends the test.
    for (unsigned word = 0; word < 0x8000; ++word) {
        const TColor color = HueColorToColor(static_cast<std::uint16_t>(word));
        QCOMPARE(HueColorToColor(static_cast<std::uint16_t>(word | 0x8000)), color);
        QCOMPARE(color & 0xFF070707u, 0u); // low three bits of every channel, and the top byte
    }
}

QTEST_APPLESS_MAIN(TestHueColor)
#include "tst_hue_color.moc"
