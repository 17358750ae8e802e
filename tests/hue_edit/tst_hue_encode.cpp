// What the user gives, turned into the bytes of a hue: colours, names,
// pasted hues, ramps and imported palettes.
#include "hue_blend.h"
#include "hue_encode.h"
#include "hue_fixture.h"
#include "hue_formats.h"
#include "hue_labels.h"
#include "hue_text_read.h"
#include "hue_texts.h"
#include "palette_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

namespace {

// The 20 name bytes of text, zeros after it.
QByteArray NameBytes(const QByteArray &text)
{
    return text.leftJustified(HueNameLength, '\0', true);
}

THueEntry EntryNamed(const QByteArray &name)
{
    THueEntry entry{};
    std::memcpy(entry.Name, NameBytes(name).constData(), HueNameLength);
    return entry;
}

QByteArray Bytes(const THueName &name)
{
    return QByteArray(name.data(), HueNameLength);
}

// A hue whose words run through every 5-bit value of each channel, bit 15
// set on every third, and whose name holds letters of code page 437 beyond
// ASCII.
THueEntry VariedHue()
{
    THueEntry entry = EntryNamed("Gr\x81n \xC9\xCD\xBB \x01\x7F");
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const int v = k;
        entry.Colors[k] = static_cast<std::uint16_t>((k % 3 == 0 ? 0x8000 : 0) | v << 10 | (31 - v) << 5 | (v * 7 % 32));
    }
    return entry;
}

QStringList ShownColors(const THueEntry &entry)
{
    QStringList colors;
    for (const std::uint16_t word : entry.Colors)
        colors << ShownColorText(word);
    return colors;
}

QStringList ColorTexts(const std::vector<QRgb> &colors)
{
    QStringList texts;
    for (const QRgb rgb : colors)
        texts << u'#' + QString::number(rgb & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper();
    return texts;
}

QList<int> Words(const THueWords &words)
{
    return QList<int>(words.begin(), words.end());
}

// The copy text of hue 5 (0x5) named "Ember" with the colours given.
QString CopyTextWith(const QString &colors)
{
    return QStringLiteral("5 (0x5) Ember\n") + colors;
}

QString ThirtyTwo(const QString &color, const QString &split = QStringLiteral(" "))
{
    QStringList colors;
    for (int k = 0; k < HueColorsPerEntry; ++k)
        colors << color;
    return colors.join(split);
}

QByteArray GreyHex(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        const int grey = n == 1 ? 0 : i * 255 / (n - 1);
        bytes += QByteArray::number(grey * 0x010101, 16).rightJustified(6, '0') + '\n';
    }
    return bytes;
}

} // namespace

class TestHueEncode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void colorWord_data();
    void colorWord();
    void name_data();
    void name();
    void nameRefusalText();

    void copyOfAHuePastesAsTheSameHue();
    void paste_data();
    void paste();
    void pastedNameEqualToTheShownKeepsItsBytes();
    void hueText_data();
    void hueText();

    void ramp_data();
    void ramp();
    void spread_data();
    void spread();

    void everyExportedTypeImportsExactly_data();
    void everyExportedTypeImportsExactly();
    void palette_data();
    void palette();
    void strip_data();
    void strip();
    void paletteFile_data();
    void paletteFile();
    void severalHuesExported_data();
    void severalHuesExported();
    void importErrorText();

private:
    QTemporaryDir m_dir;
};

void TestHueEncode::initTestCase()
{
    QVERIFY(m_dir.isValid());
    BuildHueLabels();
}

// The 8-bit to 5-bit rule on each channel in turn: 0 and 3 go down to 0, 4
// to 8 to 1, 251 to 255 to 31; bit 15 of the word before is kept.
void TestHueEncode::colorWord_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("word");

    const int channels[] = {0, 3, 4, 7, 8, 251, 252, 255};
    const int fields[] = {0, 0, 1, 1, 1, 31, 31, 31};
    const char *names[] = {"red", "green", "blue"};
    for (int at = 0; at < 3; ++at) {
        const int shift = 10 - 5 * at;
        for (int i = 0; i < 8; ++i) {
            for (const int previous : {0x0000, 0xFFFF}) {
                const int c[3] = {at == 0 ? channels[i] : 0, at == 1 ? channels[i] : 0, at == 2 ? channels[i] : 0};
                QTest::addRow("%s %d, bit 15 %s", names[at], channels[i], previous ? "set" : "clear")
                    << uint(qRgb(c[0], c[1], c[2])) << previous << ((previous & 0x8000) | fields[i] << shift);
            }
        }
    }
    QTest::newRow("all three at once, alpha ignored") << uint(qRgba(0x12, 0x34, 0x56, 0)) << 0x8000 << 0x88EB;
}

void TestHueEncode::colorWord()
{
    QFETCH(uint, rgb);
    QFETCH(int, previous);
    QFETCH(int, word);
    QCOMPARE(int(ColorWord(rgb, static_cast<std::uint16_t>(previous))), word);
}

void TestHueEncode::name_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("previous"); // the name's bytes before
    QTest::addColumn<QByteArray>("expected"); // the 20 bytes after; empty when refused
    QTest::addColumn<uint>("refused");        // the character reported, or 0
    QTest::addColumn<bool>("tooLong");

    const QByteArray old = NameBytes("Old name");
    QTest::newRow("ASCII letters") << QStringLiteral("Ember") << old << NameBytes("Ember") << 0u << false;
    QTest::newRow("accented letters of code page 437") << QStringLiteral("Café Noël Ñ") << old
                                                       << NameBytes("Caf\x82 No\x89l \xA5") << 0u << false;
    QTest::newRow("Greek and signs") << QStringLiteral("αß±°²") << old << NameBytes("\xE0\xE1\xF1\xF8\xFD") << 0u
                                     << false;
    QTest::newRow("box drawing") << QStringLiteral("╔═╗║╚╝┼") << old << NameBytes("\xC9\xCD\xBB\xBA\xC8\xBC\xC5")
                                 << 0u << false;
    QTest::newRow("graphic symbols of 0x01-0x14")
        << QStringLiteral("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶") << old
        << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14", 20) << 0u
        << false;
    QTest::newRow("graphic symbols of 0x15-0x1F, the house and a no-break space")
        << QString::fromUtf16(u"§▬↨↑↓→←∟↔▲▼⌂\u00A0") << old
        << NameBytes("\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F\xFF") << 0u << false;
    QTest::newRow("20 characters fill the name") << QStringLiteral("abcdefghijklmnopqrst") << old
                                                 << QByteArray("abcdefghijklmnopqrst") << 0u << false;
    QTest::newRow("21 characters are refused, not cut") << QStringLiteral("abcdefghijklmnopqrstu") << old
                                                        << QByteArray() << 0u << true;
    QTest::newRow("trailing spaces are dropped") << QStringLiteral("Ember   ") << old << NameBytes("Ember") << 0u
                                                 << false;
    QTest::newRow("20 characters and trailing spaces fit")
        << QStringLiteral("abcdefghijklmnopqrst  ") << old << QByteArray("abcdefghijklmnopqrst") << 0u << false;
    QTest::newRow("leading spaces are kept") << QStringLiteral("  Ember") << old << NameBytes("  Ember") << 0u
                                             << false;
    QTest::newRow("an empty name is 20 zeros") << QString() << old << NameBytes("") << 0u << false;
    QTest::newRow("a changed name leaves zeros after it, whatever was there")
        << QStringLiteral("New") << QByteArray("Old\x01\x02 junk\xFF\xFE\x7F abcde", 20) << NameBytes("New") << 0u
        << false;
    // Shown as "Ember  ÿ junk": zero bytes show as blanks, trailing spaces
    // and zeros are left out.
    const QByteArray odd("Ember\0\0\x98 junk  \0 \0\0\0\0", 20);
    QTest::newRow("the name as shown keeps odd bytes") << QStringLiteral("Ember  ÿ junk") << odd << odd << 0u << false;
    QTest::newRow("the name as shown with a trailing space keeps odd bytes")
        << QStringLiteral("Ember  ÿ junk ") << odd << odd << 0u << false;
    const QByteArray blank = NameBytes(QByteArray("  \0 ", 4));
    QTest::newRow("an empty name over a blank one keeps its bytes") << QString() << blank << blank << 0u << false;
    QTest::newRow("a euro sign is refused") << QStringLiteral("5 €") << old << QByteArray() << 0x20ACu << false;
    QTest::newRow("a character beyond 16 bits is reported whole")
        << QString::fromUtf16(u"a\U0001F600") << old << QByteArray() << 0x1F600u << false;
    QTest::newRow("the first character outside is reported") << QStringLiteral("ÈÀ") << old << QByteArray() << 0xC8u
                                                             << false;
    QTest::newRow("a character outside is refused before the length")
        << QStringLiteral("abcdefghijklmnopqrst€") << old << QByteArray() << 0x20ACu << false;
    QTest::newRow("a tab is refused") << QStringLiteral("a\tb") << old << QByteArray() << 0x09u << false;
}

void TestHueEncode::name()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, previous);
    QFETCH(QByteArray, expected);
    QFETCH(uint, refused);
    QFETCH(bool, tooLong);

    const TNameEncoding encoding = EncodeName(text, EntryNamed(previous));
    QCOMPARE(uint(encoding.Refused.value_or(0)), refused);
    QCOMPARE(encoding.TooLong, tooLong);
    QCOMPARE(encoding.Ok(), !expected.isEmpty());
    if (encoding.Ok())
        QCOMPARE(Bytes(encoding.Bytes), expected);
}

void TestHueEncode::nameRefusalText()
{
    QCOMPARE(NameCannotHoldText(U'€'), QStringLiteral("The name cannot hold €"));
    QCOMPARE(NameCannotHoldText(U'\U0001F600'), QString::fromUtf16(u"The name cannot hold \U0001F600"));
}

// Ctrl+C's text pasted over another hue: the colours and the name as shown
// arrive, bit 15 comes from the hue pasted over.
void TestHueEncode::copyOfAHuePastesAsTheSameHue()
{
    const THueEntry source = VariedHue();
    for (const bool bits : {false, true}) {
        THueEntry target = EntryNamed("Target");
        for (std::uint16_t &word : target.Colors)
            word = bits ? 0xFFFF : 0x0000;
        const std::optional<THueContents> pasted = PastedHue(HueCopyText(1233, source), target);
        QVERIFY(pasted);
        for (int k = 0; k < HueColorsPerEntry; ++k)
            QCOMPARE(pasted->Colors[k], std::uint16_t((source.Colors[k] & 0x7FFF) | (bits ? 0x8000 : 0)));
        QCOMPARE(Bytes(pasted->Name), QByteArray(source.Name, HueNameLength));
    }
}

void TestHueEncode::paste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    const QString black = QStringLiteral("#000000");
    const QString line = ThirtyTwo(black);
    QTest::newRow("as Ctrl+C writes it") << CopyTextWith(line) << true;
    QTest::newRow("colours on 32 lines") << CopyTextWith(ThirtyTwo(black, QStringLiteral("\n"))) << true;
    QTest::newRow("tabs, line feeds and runs of spaces mixed")
        << CopyTextWith(ThirtyTwo(black, QStringLiteral(" \t\n  "))) << true;
    QTest::newRow("carriage returns and line feeds") << QStringLiteral("5 (0x5) Ember \r\n")
                                                            + ThirtyTwo(black, QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                                                     << true;
    QTest::newRow("white space around the whole") << QStringLiteral("\n \t\n  ") + CopyTextWith(line)
                                                             + QStringLiteral(" \n\n\t")
                                                  << true;
    QTest::newRow("a blank line between") << QStringLiteral("5 (0x5) Ember\n\n") + line << true;
    QTest::newRow("lower-case digits") << CopyTextWith(ThirtyTwo(QStringLiteral("#abcdef"))) << true;
    QTest::newRow("a label alone is an empty name") << QStringLiteral("5 (0x5)\n") + line << true;
    QTest::newRow("the last hue's label") << QStringLiteral("3008 (0xBC0) Last\n") + line << true;

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("white space only") << QStringLiteral(" \n\t ") << false;
    QTest::newRow("a label without colours") << QStringLiteral("5 (0x5) Ember") << false;
    QTest::newRow("colours without a label") << line << false;
    QTest::newRow("31 colours") << CopyTextWith(line.chopped(8)) << false;
    QTest::newRow("33 colours") << CopyTextWith(line + u' ' + black) << false;
    QTest::newRow("a colour of five digits") << CopyTextWith(line.chopped(1)) << false;
    QTest::newRow("a colour without #") << CopyTextWith(ThirtyTwo(QStringLiteral("000000"))) << false;
    QTest::newRow("a colour with a letter beyond F") << CopyTextWith(line.chopped(1) + u'G') << false;
    QTest::newRow("the colours on the label's line") << QStringLiteral("5 (0x5) ") + line << false;
    QTest::newRow("number and hexadecimal disagree") << QStringLiteral("5 (0x6) Ember\n") + line << false;
    QTest::newRow("hue 0") << QStringLiteral("0 (0x0) Ember\n") + line << false;
    QTest::newRow("hue 3009, beyond the sheet") << QStringLiteral("3009 (0xBC1) Ember\n") + line << false;
    QTest::newRow("lower-case hexadecimal label") << QStringLiteral("10 (0xa) Ember\n") + line << false;
    QTest::newRow("a leading zero") << QStringLiteral("05 (0x5) Ember\n") + line << false;
    QTest::newRow("no space after the label") << QStringLiteral("5 (0x5)Ember\n") + line << false;
    QTest::newRow("a name outside code page 437") << QStringLiteral("5 (0x5) 5 €\n") + line << false;
    QTest::newRow("a name of 21 characters") << QStringLiteral("5 (0x5) abcdefghijklmnopqrstu\n") + line << false;
}

void TestHueEncode::paste()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(PastedHue(text, EntryNamed("Target")).has_value(), accepted);
    QCOMPARE(ClipboardHoldsNoHueText(), QStringLiteral("The clipboard holds no hue"));
}

void TestHueEncode::pastedNameEqualToTheShownKeepsItsBytes()
{
    const QByteArray odd("Ember\0\0\x98 junk  \0 \0\0\0\0", 20);
    const THueEntry target = EntryNamed(odd);
    const std::optional<THueContents> pasted =
        PastedHue(QStringLiteral("7 (0x7) Ember  ÿ junk  \n") + ThirtyTwo(QStringLiteral("#F8F8F8")), target);
    QVERIFY(pasted);
    QCOMPARE(Bytes(pasted->Name), odd);
    QCOMPARE(pasted->Colors[0], std::uint16_t(0x7FFF));
}

// What the copy text's reader says of a .txt palette: the reasons, with the
// line of a colour that is not one.
void TestHueEncode::hueText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    const QString line = ThirtyTwo(QStringLiteral("#102030"));
    QTest::newRow("a hue") << QStringLiteral("12 (0xC)  Two  spaces \t\n") + line << QStringLiteral(" Two  spaces")
                           << QString();
    QTest::newRow("not a label") << QStringLiteral("Ember\n") + line << QString() << "not a palette";
    QTest::newRow("a bad colour on line 4 of the text")
        << QStringLiteral("\n12 (0xC) A\n#102030\n#10203 #102030") << QString() << "line 4 is not a colour";
    QTest::newRow("too few") << QStringLiteral("12 (0xC) A\n#102030 #102030") << QString() << "too few colours";
    QTest::newRow("too many") << QStringLiteral("12 (0xC) A\n") + line + QStringLiteral(" #102030") << QString()
                              << "too many colours";
}

void TestHueEncode::hueText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, error);

    const THueText read = ParseHueText(text);
    QCOMPARE(read.Error, error);
    if (error.isEmpty()) {
        QCOMPARE(read.Name, name);
        for (const QRgb rgb : read.Colors)
            QCOMPARE(rgb, qRgb(0x10, 0x20, 0x30));
    }
}

// Expected words worked out apart from this program, from the ramp's rule
// with the same OKLab matrices in double precision.
void TestHueEncode::ramp_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("after");

    QList<int> black(32, 0x0000);
    black[31] = 0x7FFF;
    QTest::newRow("black to white over the whole hue")
        << black << 0 << 31
        << QList<int>{0x0000, 0x0000, 0x0000, 0x0000, 0x0421, 0x0842, 0x0C63, 0x0C63, 0x1084, 0x14A5, 0x18C6,
                      0x1CE7, 0x2108, 0x2529, 0x294A, 0x318C, 0x35AD, 0x39CE, 0x3DEF, 0x4210, 0x4631, 0x4A52,
                      0x5294, 0x56B5, 0x5AD6, 0x5EF7, 0x6739, 0x6B5A, 0x6F7B, 0x739C, 0x7BDE, 0x7FFF};

    // Red at 4 to blue (bit 15 set) at 12; the words between have bit 15
    // set on odd indexes, which they keep; those outside stay.
    QList<int> mixed(32, 0x1234);
    mixed[4] = 0x7C00;
    mixed[12] = 0x801F;
    for (int k = 5; k < 12; ++k)
        mixed[k] = k % 2 ? 0x8000 : 0x0155;
    QList<int> ramped = mixed;
    const int between[] = {0xF0E9, 0x612D, 0xD551, 0x4554, 0xB957, 0x293A, 0x98FC};
    for (int k = 5; k < 12; ++k)
        ramped[k] = between[k - 5];
    QTest::newRow("red to blue from 4 to 12") << mixed << 4 << 12 << ramped;
    QTest::newRow("neighbours have nothing between") << mixed << 4 << 5 << mixed;
}

void TestHueEncode::ramp()
{
    QFETCH(QList<int>, before);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, after);

    THueEntry entry{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = static_cast<std::uint16_t>(before[k]);
    QCOMPARE(Words(RampWords(entry, first, last)), after);
}

// Palettes of 2 to 256 colours over the 32, the expected words worked out
// apart from this program as the ramp's are.
void TestHueEncode::spread_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QList<int>>("words");

    QTest::newRow("2 greys, black and white")
        << GreyHex(2)
        << QList<int>{0x0000, 0x0000, 0x0000, 0x0000, 0x0421, 0x0842, 0x0C63, 0x1084, 0x1084, 0x14A5, 0x18C6,
                      0x2108, 0x2529, 0x294A, 0x2D6B, 0x318C, 0x35AD, 0x39CE, 0x3DEF, 0x4631, 0x4A52, 0x4E73,
                      0x5294, 0x56B5, 0x5EF7, 0x6318, 0x6739, 0x6F7B, 0x739C, 0x77BD, 0x7FFF, 0x7FFF};
    QTest::newRow("256 greys, 0 to 255")
        << GreyHex(256)
        << QList<int>{0x0000, 0x0421, 0x0842, 0x0C63, 0x1084, 0x14A5, 0x18C6, 0x1CE7, 0x2108, 0x2529, 0x294A,
                      0x2D6B, 0x318C, 0x35AD, 0x39CE, 0x3DEF, 0x4631, 0x4A52, 0x4E73, 0x5294, 0x56B5, 0x5AD6,
                      0x5EF7, 0x6318, 0x6739, 0x6B5A, 0x6F7B, 0x739C, 0x77BD, 0x7BDE, 0x7FFF, 0x7FFF};
    // Each of 32 colours taken as it is: grey k * 8 is word k * 0x0421.
    QByteArray own;
    QList<int> exact;
    for (int k = 0; k < 32; ++k) {
        own += QByteArray::number(k * 8 * 0x010101, 16).rightJustified(6, '0') + '\n';
        exact << k * 0x0421;
    }
    QTest::newRow("32 colours as they are") << own << exact;
}

void TestHueEncode::spread()
{
    QFETCH(QByteArray, hex);
    QFETCH(QList<int>, words);

    const TPaletteRead palette = ParsePalette(hex);
    QCOMPARE(palette.Error, QString());
    const THueEntry entry{};
    QCOMPARE(Words(WordsOf(SpreadOverHue(palette.Colors), entry)), words);
}

// What each type of the export writes is read back as the 32 colours shown.
void TestHueEncode::everyExportedTypeImportsExactly_data()
{
    QTest::addColumn<int>("format");
    for (const THueFormatType &type : HueFormatTypes)
        QTest::newRow(type.Suffix) << int(type.Format);
}

void TestHueEncode::everyExportedTypeImportsExactly()
{
    QFETCH(int, format);
    const THueEntry entry = VariedHue();
    const QByteArray bytes = HueFileBytes(THueFormat(format), 1233, entry);
    const TPaletteRead read = THueFormat(format) == THueFormat::PngStrip
                                  ? PaletteFromStrip(QImage::fromData(bytes, "PNG"))
                                  : ParsePalette(bytes);
    QCOMPARE(read.Error, QString());
    QCOMPARE(ColorTexts(read.Colors), ShownColors(entry));
}

void TestHueEncode::palette_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("colors"); // as #RRGGBB split by spaces, when read
    QTest::addColumn<QString>("error");

    const QByteArray twoGreys = "\n#000000 \r\n\n  ffffff\n\n";
    QTest::newRow("hex: #, case, blank lines, CR and spaces") << twoGreys << "#000000 #FFFFFF" << QString();
    QTest::newRow("hex: byte order mark") << QByteArray("\xEF\xBB\xBF" "102030\nA0B0C0") << "#102030 #A0B0C0"
                                          << QString();
    QTest::newRow("hex: one colour") << QByteArray("102030\n") << QString() << "too few colours";
    QTest::newRow("hex: 257 colours") << GreyHex(257) << QString() << "too many colours";
    QTest::newRow("hex: a bad line") << QByteArray("102030\n\n1020\n") << QString() << "line 3 is not a colour";
    QTest::newRow("hex: two colours on a line") << QByteArray("102030\n102030 405060\n") << QString()
                                                << "line 2 is not a colour";
    QTest::newRow("empty") << QByteArray() << QString() << "not a palette";
    QTest::newRow("prose") << QByteArray("Dear reader,\n102030\n") << QString() << "not a palette";
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10) << QString() << "not a palette";

    QTest::newRow("GIMP: comments, names, blank lines")
        << QByteArray("GIMP Palette\nName: x\nColumns: 4\n# a comment\n\n  0  16 255\tFirst\n255 255 255\n")
        << "#0010FF #FFFFFF" << QString();
    QTest::newRow("GIMP: a channel above 255") << QByteArray("GIMP Palette\n0 0 0\n0 256 0\n") << QString()
                                               << "line 3 is not a colour";
    QTest::newRow("GIMP: two channels") << QByteArray("GIMP Palette\n#\n0 0\n0 0 0\n") << QString()
                                        << "line 3 is not a colour";
    QTest::newRow("GIMP: a negative channel") << QByteArray("GIMP Palette\n0 -1 0\n0 0 0\n") << QString()
                                              << "line 2 is not a colour";
    QTest::newRow("GIMP: one colour") << QByteArray("GIMP Palette\n0 0 0\n") << QString() << "too few colours";
    QTest::newRow("GIMP: no colours") << QByteArray("GIMP Palette\n") << QString() << "too few colours";

    QTest::newRow("JASC: CR LF lines") << QByteArray("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n4 5 6\r\n")
                                       << "#010203 #040506" << QString();
    QTest::newRow("JASC: another version") << QByteArray("JASC-PAL\n0200\n2\n1 2 3\n4 5 6\n") << QString()
                                           << "not a palette";
    QTest::newRow("JASC: no count") << QByteArray("JASC-PAL\n0100\nmany\n1 2 3\n4 5 6\n") << QString()
                                    << "not a palette";
    QTest::newRow("JASC: fewer colours than counted") << QByteArray("JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n") << QString()
                                                      << "not a palette";
    QTest::newRow("JASC: a bad line") << QByteArray("JASC-PAL\n0100\n2\n1 2 3\n4 5 6 7\n") << QString()
                                      << "line 5 is not a colour";
    QTest::newRow("JASC: one colour") << QByteArray("JASC-PAL\n0100\n1\n1 2 3\n") << QString() << "too few colours";
    QByteArray jasc257 = "JASC-PAL\n0100\n257\n";
    for (int i = 0; i < 257; ++i)
        jasc257 += "1 2 3\n";
    QTest::newRow("JASC: 257 colours") << jasc257 << QString() << "too many colours";

    QTest::newRow("GIMP: one label in the names is one hue")
        << QByteArray("GIMP Palette\n0 0 0\t7 (0x7) colour 0\n1 1 1\t7 (0x7) colour 1\n") << "#000000 #010101"
        << QString();
    QTest::newRow("GIMP: a label's digits alone are no label")
        << QByteArray("GIMP Palette\n0 0 0\t7 (0x7) colour 0\n1 1 1\t8 colour 1\n") << "#000000 #010101"
        << QString();
    QTest::newRow("GIMP: two labels in the names are two hues")
        << QByteArray("GIMP Palette\n0 0 0\t7 (0x7) colour 0\n1 1 1\t8 (0x8) colour 0\n") << QString()
        << "holds 2 hues: import takes one";
    QTest::newRow("text: two label lines are two hues")
        << QByteArray("1 (0x1) Hue\n") + QByteArray("#000000 ").repeated(32) + "\n\n2 (0x2)\n"
               + QByteArray("#000000 ").repeated(32) + '\n'
        << QString() << "holds 2 hues: import takes one";
    QTest::newRow("text: too few colours") << QByteArray("1 (0x1) Hue\n#000000 #FFFFFF\n") << QString()
                                           << "too few colours";
    QTest::newRow("text: a bad colour") << QByteArray("1 (0x1) Hue\n#000000\n#FFFFF\n") << QString()
                                        << "line 3 is not a colour";
}

void TestHueEncode::palette()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, colors);
    QFETCH(QString, error);

    const TPaletteRead read = ParsePalette(bytes);
    QCOMPARE(read.Error, error);
    QCOMPARE(ColorTexts(read.Colors).join(u' '), colors);
}

void TestHueEncode::strip_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("error");

    QTest::newRow("2 x 1") << QSize(2, 1) << QString();
    QTest::newRow("256 x 1") << QSize(256, 1) << QString();
    QTest::newRow("1 x 1") << QSize(1, 1) << "too few colours";
    QTest::newRow("257 x 1") << QSize(257, 1) << "too many colours";
    QTest::newRow("32 x 2: two hues") << QSize(32, 2) << "holds 2 hues: import takes one";
    QTest::newRow("32 x 300: many hues") << QSize(32, 300) << "holds 300 hues: import takes one";
    QTest::newRow("33 x 2") << QSize(33, 2) << "not a palette";
    QTest::newRow("no picture") << QSize(0, 0) << "not a palette";
}

void TestHueEncode::strip()
{
    QFETCH(QSize, size);
    QFETCH(QString, error);

    QCOMPARE(StripSizeReason(size), error);
    QImage strip(size, QImage::Format_ARGB32);
    for (int x = 0; x < size.width(); ++x)
        strip.setPixel(x, 0, qRgba(x, 255 - x, 7, x % 2 ? 0 : 255));
    const TPaletteRead read = PaletteFromStrip(strip);
    QCOMPARE(read.Error, error);
    if (error.isEmpty()) {
        QCOMPARE(int(read.Colors.size()), size.width());
        QCOMPARE(read.Colors.back(), qRgb(size.width() - 1, 256 - size.width(), 7));
    }
}

void TestHueEncode::paletteFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("colors");

    const QDir dir(m_dir.path());
    WriteBytes(dir.filePath("two.hex"), "000000\nFFFFFF\n");
    std::string full = GreyHex(2).toStdString();
    full.resize(std::size_t(1) << 20, '\n');
    WriteBytes(dir.filePath("full.hex"), full);
    WriteBytes(dir.filePath("over.hex"), full + '\n');
    QVERIFY(dir.mkdir("folder"));
    ::mkfifo(QFile::encodeName(dir.filePath("fifo.hex")).constData(), 0600);

    QTest::newRow("a palette") << dir.filePath("two.hex") << QString() << 2;
    QTest::newRow("exactly 1 MiB") << dir.filePath("full.hex") << QString() << 2;
    QTest::newRow("one byte over 1 MiB") << dir.filePath("over.hex") << "larger than 1 MiB" << 0;
    QTest::newRow("a folder") << dir.filePath("folder") << "not a regular file" << 0;
    QTest::newRow("a FIFO, without blocking") << dir.filePath("fifo.hex") << "not a regular file" << 0;
    QTest::newRow("a device") << "/dev/zero" << "not a regular file" << 0;
    QTest::newRow("missing") << dir.filePath("missing.hex") << "No such file or directory" << 0;
}

void TestHueEncode::paletteFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(int, colors);

    const TPaletteRead read = ReadPaletteFile(QFile::encodeName(name).toStdString());
    QCOMPARE(read.Error, error);
    QCOMPARE(int(read.Colors.size()), colors);
}

// A file that the export of several hues wrote is refused for .gpl, .txt
// and .png; for .hex and .pal it is a plain palette of all their colours.
void TestHueEncode::severalHuesExported_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("error");

    QTest::newRow("gpl") << int(THueFormat::Palette) << "holds 3 hues: import takes one";
    QTest::newRow("png") << int(THueFormat::PngStrip) << "holds 3 hues: import takes one";
    QTest::newRow("txt") << int(THueFormat::Text) << "holds 3 hues: import takes one";
    QTest::newRow("hex") << int(THueFormat::Hex) << QString();
    QTest::newRow("pal") << int(THueFormat::JascPalette) << QString();
}

void TestHueEncode::severalHuesExported()
{
    QFETCH(int, format);
    QFETCH(QString, error);

    const THueEntry entries[3] = {VariedHue(), EntryNamed("Two"), VariedHue()};
    const TListedHue hues[3] = {{2000, &entries[0]}, {3, &entries[1]}, {17, &entries[2]}};
    const QByteArray bytes = HueListFileBytes(THueFormat(format), QStringLiteral("searched"), hues);
    const TPaletteRead read = THueFormat(format) == THueFormat::PngStrip
                                  ? PaletteFromStrip(QImage::fromData(bytes, "PNG"))
                                  : ParsePalette(bytes);
    QCOMPARE(read.Error, error);
    QCOMPARE(int(read.Colors.size()), error.isEmpty() ? 96 : 0);
    if (error.isEmpty())
        QCOMPARE(ColorTexts(read.Colors).mid(64), ShownColors(entries[2]));
}

void TestHueEncode::importErrorText()
{
    QCOMPARE(ImportErrorText(QStringLiteral("/a/hues.gpl"), SeveralHuesReason(3)),
             QStringLiteral("hues.gpl holds 3 hues: import takes one"));
    QCOMPARE(ImportErrorText(QStringLiteral("/some/folder/50%s.gpl"), NotAPaletteReason()),
             QStringLiteral("Cannot import 50%s.gpl: not a palette"));
}

QTEST_GUILESS_MAIN(TestHueEncode)
#include "tst_hue_encode.moc"
