/*
 * Checks, byte for byte or pixel for pixel, what hues become in five file types, both for one hue
 * and for a list of three, and how a file name picks its type. Most tests build entries with
 * TestHue, turn them into bytes with HueFileBytes or HueListFileBytes, and pass those through
 * Written, which stores them in the shared temporary folder and reads them back. The expected
 * values all follow from the colour words set in TestHue and TThreeHues, so a change there must be
 * carried into the tables. The labels are built once, before the first test runs.
 */
#include "hue_formats.h"
#include "hue_labels.h"
#include "safe_write.h"

#include <QTest>

#include <cstdint>
#include <cstring>

namespace {

// Hue 1234 (index 1233): colour words that run through black, the
// brightest white, bit 15 alone and all bits, then 0x0421 (8, 8, 8), and
// two words of their own at the end; a name with a letter of code page 437
// (0x82, e acute) and trailing spaces.
constexpr int Index = 1233;

// A word holds red, green and blue in five bits each, from bit 14 down, and a file shows eight
// times each value: 0x0421 is 1, 1, 1 and comes out as 8, 8, 8. The name must fit in HueNameLength
// bytes, as nothing here checks it.
THueEntry TestHue(const char *name)
{
    THueEntry entry{};
    const std::uint16_t words[] = {0x0000, 0x7FFF, 0x8000, 0xFFFF, 0x0421};
    // The five words repeat six times over colours 0 to 29, so colour 9 takes words[4], 0x0421.
    for (int k = 0; k < 30; ++k)
        entry.Colors[k] = words[k % 5];
    // Red and blue full, 248 0 248; the next is green full with bit 15 set, 0 248 0. Their
    // channels differ, so swapped channels show up here, which the greys before them cannot
    // reveal.
    entry.Colors[30] = 0x7C1F;
    entry.Colors[31] = 0x83E0;
    std::memset(entry.Name, 0, HueNameLength);
    std::memcpy(entry.Name, name, std::strlen(name));
    return entry;
}

// The escape ends at \x82 because the "i" after it is no hex digit. In the files the letter is
// expected as UTF-8, C3 A9, and the two trailing spaces are expected to be gone.
const char *const Named = "Pl\x82in  ";

// Gives back what the file holds after the write, not the bytes passed in. A file that cannot be
// opened gives an empty array, which matches none of the expected contents. Rows of one test use
// the same file name, so each write has to replace all that the row before it left.
QByteArray Written(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const std::string path = QFile::encodeName(dir + u'/' + name).toStdString();
    WriteFileWhole(path, bytes, {}, {});
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test calls a slot ending in _data first, to fill the table, then runs the slot of the same
// name once for each row. A new test must be a private slot to be run.
class TestHueFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filters_data();
    void filters();
    void typeOfName_data();
    void typeOfName();
    void palette_data();
    void palette();
    void paletteColours_data();
    void paletteColours();
    void pngStrip();
    void text_data();
    void text();
    void hex();
    void jascPalette();
    void listText_data();
    void listText();
    void listPngStrip();

private:
    // Shared by the tests that write files; the folder is removed with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

void TestHueFormats::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Qt Test runs initTestCase ahead of the other slots, so the labels exist before a test asks
    // for bytes that contain one.
    BuildHueLabels();
}

void TestHueFormats::filters_data()
{
    // A position in HueFormatTypes, so these rows pin the order of that table as well as the
    // texts.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("filter");

    QTest::newRow("palette") << 0 << "GIMP palette (*.gpl)";
    QTest::newRow("PNG strip") << 1 << "PNG strip (*.png)";
    QTest::newRow("text") << 2 << "Text (*.txt)";
    QTest::newRow("hex colours") << 3 << "Hex colours (*.hex)";
    QTest::newRow("JASC palette") << 4 << "JASC palette (*.pal)";
}

void TestHueFormats::filters()
{
    QFETCH(int, type);
    QFETCH(QString, filter);

    QCOMPARE(NameFilter(HueFormatTypes[type]), filter);
}

// The type a typed name asks for by its suffix, and the name written when
// the type chosen is the text's.
void TestHueFormats::typeOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type"); // -1: none
    QTest::addColumn<QString>("written");

    // The second column is the position in HueFormatTypes. The third is the name after WithSuffix
    // with "txt", which changes only names without a suffix.
    QTest::newRow("a PNG name") << "/d/strip794.png" << 1 << "/d/strip794.png";
    QTest::newRow("a palette name") << "/d/p.gpl" << 0 << "/d/p.gpl";
    QTest::newRow("a suffix in capitals") << "/d/P.GPL" << 0 << "/d/P.GPL";
    QTest::newRow("no suffix takes the one given") << "/d/mine" << -1 << "/d/mine.txt";
    QTest::newRow("another suffix is kept") << "/d/hues.mul" << -1 << "/d/hues.mul";
    // The suffix is compared whole: "apng" ends in "png" but is another suffix.
    QTest::newRow("a suffix that only ends like one") << "/d/x.apng" << -1 << "/d/x.apng";
    QTest::newRow("a dot in a folder is no suffix") << "/d.png/mine" << -1 << "/d.png/mine.txt";
    // The final dot counts as a suffix already given, though an empty one, so no "txt" is added.
    QTest::newRow("a name ending in a dot") << "/d/mine." << -1 << "/d/mine.";
}

void TestHueFormats::typeOfName()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, written);

    const THueFormatType *found = FormatTypeOfName(name);
    // The subtraction turns the pointer into a position, which holds only while FormatTypeOfName
    // returns an element of HueFormatTypes itself and not a copy. Null, for no match, becomes -1.
    QCOMPARE(found ? int(found - HueFormatTypes.data()) : -1, type);
    QCOMPARE(WithSuffix(name, QStringLiteral("txt")), written);
}

// The header, and the number of colour lines; every line ends with a line
// feed, the last one too.
void TestHueFormats::palette_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("nameLine");

    // The label counts from one and gives the same number in hex: index 1233 is 1234, or 0x4D2.
    QTest::newRow("a named hue") << QByteArray(Named) << QByteArray("Name: 1234 (0x4D2) Pl\xC3\xA9in");
    QTest::newRow("a hue without a name has its label alone") << QByteArray() << QByteArray("Name: 1234 (0x4D2)");
}

void TestHueFormats::palette()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, nameLine);

    // The row without a name holds a null QByteArray, whose constData still points to an empty
    // string, so TestHue can take its length.
    const QByteArray bytes = Written(m_dir.path(), QStringLiteral("hue.gpl"),
                                     HueFileBytes(THueFormat::Palette, Index, TestHue(name.constData())));
    QVERIFY(bytes.endsWith('\n'));
    // Without dropping the last line feed, split would add an empty piece at the end and the count
    // would be 37 rather than 4 + 32.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    QCOMPARE(lines.size(), 4 + 32);
    QCOMPARE(lines[0], QByteArray("GIMP Palette"));
    QCOMPARE(lines[1], nameLine);
    QCOMPARE(lines[2], QByteArray("Columns: 32"));
    QCOMPARE(lines[3], QByteArray("#"));
    // Each channel is three characters wide, padded with spaces on the left, and a tab comes
    // before the colour's name. The captured number must match the line's place, counted from 0.
    const QRegularExpression colourLine(QStringLiteral("^[ \\d]{2}\\d [ \\d]{2}\\d [ \\d]{2}\\d\\tColour (\\d+)$"));
    for (int k = 0; k < 32; ++k) {
        const QRegularExpressionMatch match = colourLine.match(QString::fromLatin1(lines[4 + k]));
        QVERIFY2(match.hasMatch(), lines[4 + k].constData());
        QCOMPARE(match.captured(1).toInt(), k);
    }
}

void TestHueFormats::paletteColours_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("black") << 0 << QByteArray("  0   0   0\tColour 0");
    QTest::newRow("the brightest white") << 1 << QByteArray("248 248 248\tColour 1");
    QTest::newRow("bit 15 alone is black") << 2 << QByteArray("  0   0   0\tColour 2");
    QTest::newRow("all bits are white") << 3 << QByteArray("248 248 248\tColour 3");
    QTest::newRow("two digits") << 9 << QByteArray("  8   8   8\tColour 9");
    QTest::newRow("red and blue") << 30 << QByteArray("248   0 248\tColour 30");
    QTest::newRow("green, bit 15 aside") << 31 << QByteArray("  0 248   0\tColour 31");
}

void TestHueFormats::paletteColours()
{
    QFETCH(int, k);
    QFETCH(QByteArray, line);

    // Takes the bytes straight from PaletteBytes, with no file between. Past the end, value gives
    // an empty array, so a palette that is too short fails the comparison instead of stopping the
    // program.
    const QList<QByteArray> lines = PaletteBytes(Index, TestHue(Named)).split('\n');
    QCOMPARE(lines.value(4 + k), line);
}

void TestHueFormats::pngStrip()
{
    const QByteArray bytes = Written(m_dir.path(), QStringLiteral("hue.png"),
                                     HueFileBytes(THueFormat::PngStrip, Index, TestHue(Named)));
    // The eight bytes that open any PNG file.
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1A\n"));
    const QImage strip = QImage::fromData(bytes, "PNG");
    QCOMPARE(strip.size(), QSize(32, 1));
    QVERIFY(!strip.hasAlphaChannel());
    // The same cycle as in TestHue, as opaque pixels: bit 15 is ignored, so 0x8000 is black and
    // 0xFFFF is the same white as 0x7FFF.
    const QRgb cycle[] = {0xFF000000, 0xFFF8F8F8, 0xFF000000, 0xFFF8F8F8, 0xFF080808};
    for (int k = 0; k < 30; ++k)
        QCOMPARE(QString::number(strip.pixel(k, 0), 16), QString::number(cycle[k % 5], 16));
    QCOMPARE(QString::number(strip.pixel(30, 0), 16), QStringLiteral("fff800f8"));
    QCOMPARE(QString::number(strip.pixel(31, 0), 16), QStringLiteral("ff00f800"));
}

void TestHueFormats::text_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("firstLine");

    QTest::newRow("a named hue") << QByteArray(Named) << QByteArray("1234 (0x4D2) Pl\xC3\xA9in");
    QTest::newRow("a hue without a name") << QByteArray() << QByteArray("1234 (0x4D2)");
}

void TestHueFormats::text()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, firstLine);

    const QByteArray bytes = Written(m_dir.path(), QStringLiteral("hue.txt"),
                                     HueFileBytes(THueFormat::Text, Index, TestHue(name.constData())));
    // Six runs of five colours and the last two make 32, all on one line, with single spaces
    // between them and none at the end.
    const QByteArray colours = "#000000 #F8F8F8 #000000 #F8F8F8 #080808 "
                               "#000000 #F8F8F8 #000000 #F8F8F8 #080808 "
                               "#000000 #F8F8F8 #000000 #F8F8F8 #080808 "
                               "#000000 #F8F8F8 #000000 #F8F8F8 #080808 "
                               "#000000 #F8F8F8 #000000 #F8F8F8 #080808 "
                               "#000000 #F8F8F8 #000000 #F8F8F8 #080808 "
                               "#F800F8 #00F800";
    QCOMPARE(bytes, firstLine + '\n' + colours + '\n');
}

void TestHueFormats::hex()
{
    const QByteArray bytes =
        Written(m_dir.path(), QStringLiteral("hue.hex"), HueFileBytes(THueFormat::Hex, Index, TestHue(Named)));
    QByteArray expected;
    for (int cycle = 0; cycle < 6; ++cycle)
        expected += "000000\nF8F8F8\n000000\nF8F8F8\n080808\n";
    expected += "F800F8\n00F800\n";
    QCOMPARE(bytes, expected);
}

void TestHueFormats::jascPalette()
{
    const QByteArray bytes = Written(m_dir.path(), QStringLiteral("hue.pal"),
                                     HueFileBytes(THueFormat::JascPalette, Index, TestHue(Named)));
    // The third line is the number of colours. Unlike in the GIMP palette, the channels below are
    // not padded.
    QByteArray expected = "JASC-PAL\n0100\n32\n";
    for (int cycle = 0; cycle < 6; ++cycle)
        expected += "0 0 0\n248 248 248\n0 0 0\n248 248 248\n8 8 8\n";
    expected += "248 0 248\n0 248 0\n";
    QCOMPARE(bytes, expected);
}

namespace {

// Three hues of a list, in the list's order: hue 10 (index 9) named "Red",
// all black but colour 31 the brightest white; hue 1 (index 0) without a
// name, all #080808 but colour 0 red; hue 1234 (index 1233) named "Plein"
// with an e acute, all white but colour 5 green with bit 15 set.
struct TThreeHues {
    THueEntry Entries[3];
    // Points into Entries of the same object, so a copy would still refer to the original's
    // entries, and the object must live for as long as the list is read.
    TListedHue Listed[3];

    TThreeHues()
        : Entries{TestHue("Red"), TestHue(""), TestHue(Named)}
        , Listed{{9, &Entries[0]}, {0, &Entries[1]}, {Index, &Entries[2]}}
    {
        // Replaces the colours TestHue set; only the names it stored are kept.
        std::fill_n(Entries[0].Colors, 32, std::uint16_t(0x0000));
        Entries[0].Colors[31] = 0x7FFF;
        std::fill_n(Entries[1].Colors, 32, std::uint16_t(0x0421));
        Entries[1].Colors[0] = 0x7C00;
        std::fill_n(Entries[2].Colors, 32, std::uint16_t(0x7FFF));
        Entries[2].Colors[5] = 0x83E0;
    }
};

// count copies of line, each ending with a line feed, with %K in the
// first copy replaced by first, in the next by first + 1, and so on.
QByteArray Lines(const char *line, int first, int count)
{
    QByteArray lines;
    for (int k = first; k < first + count; ++k)
        lines += QByteArray(line).replace("%K", QByteArray::number(k)) + '\n';
    return lines;
}

} // namespace

void TestHueFormats::listText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");

    // The name line carries the list's name, "red", not that of the first hue, "Red". Colour
    // numbers start again at 0 for each hue, and hue 10 stays ahead of hue 1, as the order is the
    // list's and not sorted.
    QTest::newRow("GIMP palette") << int(THueFormat::Palette)
                                  << QByteArray("GIMP Palette\nName: red\nColumns: 32\n#\n")
                                         + Lines("  0   0   0\t10 (0xA) colour %K", 0, 31)
                                         + "248 248 248\t10 (0xA) colour 31\n"
                                         + "248   0   0\t1 (0x1) colour 0\n"
                                         + Lines("  8   8   8\t1 (0x1) colour %K", 1, 31)
                                         + Lines("248 248 248\t1234 (0x4D2) colour %K", 0, 5)
                                         + "  0 248   0\t1234 (0x4D2) colour 5\n"
                                         + Lines("248 248 248\t1234 (0x4D2) colour %K", 6, 26);
    // An empty line stands between two hues, with none before the first or after the last. The
    // last colour is added apart from the repeated ones because no space follows it.
    QTest::newRow("text") << int(THueFormat::Text)
                          << QByteArray("10 (0xA) Red\n") + QByteArray("#000000 ").repeated(31) + "#F8F8F8\n"
                                 + "\n1 (0x1)\n#F80000 " + QByteArray("#080808 ").repeated(30) + "#080808\n"
                                 + "\n1234 (0x4D2) Pl\xC3\xA9in\n" + QByteArray("#F8F8F8 ").repeated(5)
                                 + "#00F800 " + QByteArray("#F8F8F8 ").repeated(25) + "#F8F8F8\n";
    // The hues run on with nothing between them: 32 lines each, 96 in all.
    QTest::newRow("hex colours") << int(THueFormat::Hex)
                                 << QByteArray("000000\n").repeated(31) + "F8F8F8\n" + "F80000\n"
                                        + QByteArray("080808\n").repeated(31) + QByteArray("F8F8F8\n").repeated(5)
                                        + "00F800\n" + QByteArray("F8F8F8\n").repeated(26);
    // One header serves the whole list, so its count is 3 * 32 = 96.
    QTest::newRow("JASC palette") << int(THueFormat::JascPalette)
                                  << QByteArray("JASC-PAL\n0100\n96\n") + QByteArray("0 0 0\n").repeated(31)
                                         + "248 248 248\n" + "248 0 0\n" + QByteArray("8 8 8\n").repeated(31)
                                         + QByteArray("248 248 248\n").repeated(5) + "0 248 0\n"
                                         + QByteArray("248 248 248\n").repeated(26);
}

// The three hues in their order, byte for byte as written to a file.
void TestHueFormats::listText()
{
    QFETCH(int, format);
    QFETCH(QByteArray, expected);

    const TThreeHues hues;
    // The format comes from the argument alone; the file's suffix, "list", plays no part.
    const QByteArray bytes = Written(m_dir.path(), QStringLiteral("hues.list"),
                                     HueListFileBytes(THueFormat(format), QStringLiteral("red"), hues.Listed));
    QCOMPARE(bytes, expected);
}

// One row of 32 pixels per hue, in the list's order. The PNG's compressed
// bytes are the encoder's; its pixels are the file's content.
void TestHueFormats::listPngStrip()
{
    const TThreeHues hues;
    const QByteArray bytes = Written(m_dir.path(), QStringLiteral("hues.png"),
                                     HueListFileBytes(THueFormat::PngStrip, QStringLiteral("red"), hues.Listed));
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1A\n"));
    const QImage strip = QImage::fromData(bytes, "PNG");
    QCOMPARE(strip.size(), QSize(32, 3));
    QVERIFY(!strip.hasAlphaChannel());
    // Each hue has one colour unlike its others, at 31, 0 and 5, so rows out of order or a
    // reversed row would fail.
    for (int k = 0; k < 32; ++k) {
        QCOMPARE(strip.pixel(k, 0), k == 31 ? 0xFFF8F8F8u : 0xFF000000u);
        QCOMPARE(strip.pixel(k, 1), k == 0 ? 0xFFF80000u : 0xFF080808u);
        QCOMPARE(strip.pixel(k, 2), k == 5 ? 0xFF00F800u : 0xFFF8F8F8u);
    }
}

// Runs without a display: QImage needs no GUI application to write or read a PNG.
QTEST_GUILESS_MAIN(TestHueFormats)
#include "tst_hue_formats.moc"
