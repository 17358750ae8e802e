#include "hue_file.h"
#include "hue_find.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_search.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(THueQuery::TKind)
Q_DECLARE_METATYPE(TFindDirection)

namespace {

constexpr int None = -1;

std::optional<int> Opt(int hue)
{
    return hue == None ? std::nullopt : std::optional<int>(hue);
}

// A table of groups fixture groups with a few names to look for: "red" in
// hues 3, 10 and 25, and names the other rows need, where the table is long
// enough to hold them.
THueGroups NamedTable(int groups)
{
    HueFileBuilder file(groups);
    const auto nameHue = [&](int hue, std::string_view name) {
        if (GroupOfHue(hue) < groups)
            file.name(GroupOfHue(hue), SlotOfHue(hue), name);
    };
    nameHue(0, "First");
    nameHue(3, "Dark red");
    nameHue(5, "Code 0x");
    nameHue(10, "RED ochre");
    nameHue(12, "\x82t\x82 bleu");
    nameHue(14, std::string_view("ab\0cd", 5));
    nameHue(25, "Pale red");
    nameHue(30, "First again");
    nameHue(3007, "Final");
    nameHue(HueLabelCount + 10, "Unseen");
    return THueGroups(file.groups().begin(), file.groups().end());
}

THueEntry EntryWith(std::string_view name)
{
    return HueFileBuilder(1).name(0, 0, name).groups()[0].Entries[0];
}

} // namespace

class TestHueFind : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BuildHueLabels(); }
    void parse_data();
    void parse();
    void find_data();
    void find();
    void walkedHues_data();
    void walkedHues();
    void noWalkedSearchNoList();
    void noFileLoaded_data();
    void noFileLoaded();
    void nameText_data();
    void nameText();
    void colourTexts_data();
    void colourTexts();
    void copyText();
    void copyTextWithoutAName();
};

void TestHueFind::parse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<THueQuery::TKind>("kind");
    QTest::addColumn<int>("number"); // the number, or the colour as 0xAARRGGBB
    QTest::addColumn<QString>("text");

    const auto number = THueQuery::TKind::Number;
    const auto name = THueQuery::TKind::Name;
    const auto colour = THueQuery::TKind::Colour;
    QTest::newRow("decimal") << "1234" << number << 1234 << "1234";
    QTest::newRow("spaces around") << "  1234 \t" << number << 1234 << "1234";
    QTest::newRow("leading zeros") << "0007" << number << 7 << "0007";
    QTest::newRow("zero") << "0" << number << 0 << "0";
    QTest::newRow("hex, 0x and upper case") << "0x4D2" << number << 1234 << "0x4D2";
    QTest::newRow("hex, 0X and lower case") << "0X4d2" << number << 1234 << "0X4d2";
    QTest::newRow("the last label") << "3008" << number << 3008 << "3008";
    QTest::newRow("past the labels") << "3009" << number << 3009 << "3009";
    QTest::newRow("digits past any integer") << "123456789012345678901234567890" << number << 3009
                                             << "123456789012345678901234567890";
    QTest::newRow("hex past any integer") << "0xFFFFFFFFFFFFFFFFFFFF" << number << 3009 << "0xFFFFFFFFFFFFFFFFFFFF";
    QTest::newRow("0x alone") << "0x" << name << 0 << "0x";
    QTest::newRow("0x and a letter past F") << "0x4G" << name << 0 << "0x4G";
    QTest::newRow("hex digits without 0x") << "4D2" << name << 0 << "4D2";
    QTest::newRow("a sign") << "-5" << name << 0 << "-5";
    QTest::newRow("digits with a space inside") << "12 3" << name << 0 << "12 3";
    QTest::newRow("digits that are not ASCII") << QString::fromUtf8("١٢") << name << 0 << QString::fromUtf8("١٢");
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << name << 0 << QString::fromUtf8("１２");
    QTest::newRow("a name") << " pale red " << name << 0 << "pale red";
    // A parser that took a digit equal to its base would read this as 20.
    QTest::newRow("a decimal digit and a letter") << "1A" << name << 0 << "1A";
    QTest::newRow("a colour, #RRGGBB") << " #1a2B3c " << colour << int(0xFF1A2B3C) << "#1a2B3c";
    QTest::newRow("a colour, #RGB doubled") << "#aBc" << colour << int(0xFFAABBCC) << "#aBc";
    QTest::newRow("black") << "#000" << colour << int(0xFF000000) << "#000";
    QTest::newRow("white") << "#FFFFFF" << colour << int(0xFFFFFFFF) << "#FFFFFF";
    QTest::newRow("five digits are a name") << "#12345" << name << 0 << "#12345";
    QTest::newRow("seven digits are a name") << "#1234567" << name << 0 << "#1234567";
    QTest::newRow("letters past F are a name") << "#GGGGGG" << name << 0 << "#GGGGGG";
    QTest::newRow("# alone is a name") << "#" << name << 0 << "#";
    QTest::newRow("a space after # is a name") << "# 12345" << name << 0 << "# 12345";
}

void TestHueFind::parse()
{
    QFETCH(QString, typed);
    QFETCH(THueQuery::TKind, kind);
    QFETCH(int, number);
    QFETCH(QString, text);

    const THueQuery query = ParseHueQuery(typed);
    QCOMPARE(query.Kind, kind);
    if (kind == THueQuery::TKind::Number)
        QCOMPARE(query.Number, number);
    if (kind == THueQuery::TKind::Colour)
        QCOMPARE(query.Colour, QRgb(number));
    QCOMPARE(query.Text, text);
}

void TestHueFind::find_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("marked");
    QTest::addColumn<TFindDirection>("direction");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("refusal");

    const auto fwd = TFindDirection::Forward;
    const auto back = TFindDirection::Backward;
    QTest::newRow("the first hue") << 376 << "1" << None << fwd << 0 << "";
    QTest::newRow("the last hue") << 376 << "3008" << None << fwd << 3007 << "";
    QTest::newRow("the last hue in hex") << 376 << "0xbc0" << None << fwd << 3007 << "";
    QTest::newRow("a number, whatever is marked") << 376 << "0X4D2" << 7 << back << 1233 << "";
    QTest::newRow("past the labels") << 376 << "3009" << None << fwd << None
                                     << "No hue 3009: the viewer shows hues 1 to 3008";
    QTest::newRow("far past the labels, a short file, typed whole")
        << 3 << " 123456789012345678901234567890 " << None << fwd << None
        << "No hue 123456789012345678901234567890: this file has hues 1 to 24";
    QTest::newRow("hue 0") << 376 << "0" << None << fwd << None << "No hue 0: hue numbers start at 1";
    QTest::newRow("hue 0 in hex, as typed") << 50 << "0x00" << None << fwd << None
                                            << "No hue 0x00: hue numbers start at 1";
    QTest::newRow("the last hue of a short file") << 50 << "400" << None << fwd << 399 << "";
    QTest::newRow("one past a short file") << 50 << "401" << None << fwd << None
                                           << "No hue 401: this file has hues 1 to 400";
    QTest::newRow("past a short file, in hex as typed") << 50 << "0x4D2" << None << fwd << None
                                                        << "No hue 0x4D2: this file has hues 1 to 400";
    QTest::newRow("past the labels, a short file") << 50 << "3009" << None << fwd << None
                                                   << "No hue 3009: this file has hues 1 to 400";
    QTest::newRow("an empty file") << 0 << "1" << None << fwd << None << "This file has no hues";
    QTest::newRow("an empty file, hue 0") << 0 << "0" << None << fwd << None << "This file has no hues";
    QTest::newRow("a longer file, its last label") << 380 << "3008" << None << fwd << 3007 << "";
    QTest::newRow("a longer file, past the labels") << 380 << "3009" << None << fwd << None
                                                    << "No hue 3009: the viewer shows hues 1 to 3008";
    QTest::newRow("a longer file, a name past the labels") << 380 << "unseen" << None << fwd << None
                                                           << "No hue named unseen";
    QTest::newRow("a longer file, a name in the last hue") << 380 << "final" << 3007 << fwd << 3007 << "";

    QTest::newRow("name, nothing marked") << 4 << "red" << None << fwd << 3 << "";
    // Hue 0's name: a search that began one hue further on would find hue 30.
    QTest::newRow("name, nothing marked: the first hue first") << 4 << "first" << None << fwd << 0 << "";
    QTest::newRow("name backward, nothing marked: the last hue first") << 4 << "first" << None << back << 30 << "";
    QTest::newRow("name, after the first match") << 4 << "red" << 3 << fwd << 10 << "";
    QTest::newRow("name, after the second match") << 4 << "red" << 10 << fwd << 25 << "";
    QTest::newRow("name, from between matches") << 4 << "red" << 11 << fwd << 25 << "";
    QTest::newRow("name, wraps after the last match") << 4 << "red" << 25 << fwd << 3 << "";
    QTest::newRow("name backward, nothing marked") << 4 << "red" << None << back << 25 << "";
    QTest::newRow("name backward, before the third match") << 4 << "red" << 25 << back << 10 << "";
    QTest::newRow("name backward, from between matches") << 4 << "red" << 9 << back << 3 << "";
    QTest::newRow("name backward, wraps before the first") << 4 << "red" << 3 << back << 25 << "";
    QTest::newRow("name, the marked hue the only match") << 4 << "ochre" << 10 << fwd << 10 << "";
    QTest::newRow("name, marked past a shorter table") << 2 << "red" << 30 << fwd << 3 << "";
    QTest::newRow("name, letter case aside") << 4 << "DARK RED" << None << fwd << 3 << "";
    QTest::newRow("name, trimmed") << 4 << "  pale  " << None << fwd << 25 << "";
    QTest::newRow("name, code page 437 letters") << 4 << QString::fromUtf8("ÉTÉ B") << None << fwd << 12 << "";
    QTest::newRow("name, a zero byte reads as a space") << 4 << "ab cd" << None << fwd << 14 << "";
    QTest::newRow("0x alone is a name") << 4 << "0x" << None << fwd << 5 << "";
    QTest::newRow("no such name") << 4 << " green " << None << fwd << None << "No hue named green";
    QTest::newRow("name, an empty file") << 0 << "red" << None << fwd << None << "This file has no hues";
}

void TestHueFind::find()
{
    QFETCH(int, groups);
    QFETCH(QString, typed);
    QFETCH(int, marked);
    QFETCH(TFindDirection, direction);
    QFETCH(int, found);
    QFETCH(QString, refusal);

    const THueGroups table = NamedTable(groups);
    const THueFindResult result = FindHue(ParseHueQuery(typed), &table, Opt(marked), direction);
    QCOMPARE(result.Hue, Opt(found));
    QCOMPARE(result.Refusal, refusal);
}

// The hues the walked search goes through, in its order, after the
// searches typed one after another; a colour search's with its distances.
// NamedTable(4) with hue 5's colour 7 and hue 26's colour 2 red (#F80000),
// hue 20's colour 30 a darker red (#F00000), every other colour black.
void TestHueFind::walkedHues_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QList<int>>("hues"); // the first few
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("distances"); // the first few

    QTest::newRow("a name: number order") << QStringList{"red"} << "red" << QList<int>{3, 10, 25} << 3 << QStringList{};
    QTest::newRow("a name, trimmed, letter case aside")
        << QStringList{"  RED  "} << "RED" << QList<int>{3, 10, 25} << 3 << QStringList{};
    QTest::newRow("a colour: ranking order, then the black hues by number")
        << QStringList{"#F00"} << "#FF0000" << QList<int>{5, 26, 20, 0, 1} << 32
        << QStringList{"\u0394E 1.4", "\u0394E 1.4", "\u0394E 3.0", "\u0394E 67.9", "\u0394E 67.9"};
    QTest::newRow("a later search replaces the walk")
        << QStringList{"#F00", "ochre"} << "ochre" << QList<int>{10} << 1 << QStringList{};
    QTest::newRow("a search that finds nothing keeps the walk")
        << QStringList{"red", "green"} << "red" << QList<int>{3, 10, 25} << 3 << QStringList{};
    QTest::newRow("a number search keeps the walk")
        << QStringList{"red", "7"} << "red" << QList<int>{3, 10, 25} << 3 << QStringList{};
}

void TestHueFind::walkedHues()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, searched);
    QFETCH(QList<int>, hues);
    QFETCH(int, count);
    QFETCH(QStringList, distances);

    HueFileBuilder file(4);
    for (int hue = 0; hue < 32; ++hue) {
        for (int k = 0; k < 32; ++k)
            file.color(hue / 8, hue % 8, k, 0x0000);
    }
    file.color(0, 5, 7, 0x7C00).color(2, 4, 30, 0x7800).color(3, 2, 2, 0x7C00);
    THueGroups table = NamedTable(4);
    for (int group = 0; group < 4; ++group) {
        for (int slot = 0; slot < 8; ++slot)
            std::copy_n(file.groups()[group].Entries[slot].Colors, 32, table[group].Entries[slot].Colors);
    }
    THueSearch search;
    for (const QString &text : typed)
        search.Find(text, &table, std::nullopt);
    const std::optional<TWalkedHues> walked = search.WalkedList(&table);
    QVERIFY(walked);
    QCOMPARE(walked->Searched, searched);
    QCOMPARE(int(walked->Hues.size()), count);
    QCOMPARE(QList<int>(walked->Hues.begin(), walked->Hues.begin() + hues.size()), hues);
    QCOMPARE(walked->Colour.has_value(), !distances.isEmpty());
    QCOMPARE(int(walked->Distances.size()), distances.isEmpty() ? 0 : count);
    for (qsizetype place = 0; place < distances.size(); ++place)
        QCOMPARE(walked->Distances[std::size_t(place)], distances[place]);
}

// Before any search that walks, there is nothing to list; without a table,
// a walked search lists no hue.
void TestHueFind::noWalkedSearchNoList()
{
    const THueGroups table = NamedTable(4);
    THueSearch search;
    QCOMPARE(search.WalkedList(&table), std::nullopt);
    search.Find(QStringLiteral("12"), &table, std::nullopt);
    QCOMPARE(search.WalkedList(&table), std::nullopt);
    search.Find(QStringLiteral("red"), &table, std::nullopt);
    const std::optional<TWalkedHues> walked = search.WalkedList(nullptr);
    QVERIFY(walked);
    QVERIFY(walked->Hues.empty());
    QCOMPARE(walked->Searched, QStringLiteral("red"));
}

void TestHueFind::noFileLoaded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a number") << "1";
    QTest::newRow("a number past the labels") << "5000";
    QTest::newRow("a name") << "red";
}

void TestHueFind::noFileLoaded()
{
    QFETCH(QString, typed);
    const THueFindResult result = FindHue(ParseHueQuery(typed), nullptr, std::nullopt);
    QCOMPARE(result.Hue, std::nullopt);
    QCOMPARE(result.Refusal, QStringLiteral("No file loaded"));
}

void TestHueFind::nameText_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("Plain Name") << "Plain Name";
    QTest::newRow("all 20 bytes") << QByteArray("ABCDEFGHIJKLMNOPQRST") << "ABCDEFGHIJKLMNOPQRST";
    QTest::newRow("no name") << QByteArray() << "";
    QTest::newRow("trailing spaces left out") << QByteArray("ab   ") << "ab";
    QTest::newRow("trailing spaces and zeros mixed") << QByteArray("ab \0 \0", 6) << "ab";
    QTest::newRow("only spaces") << QByteArray("    ") << "";
    QTest::newRow("leading and inner spaces kept") << QByteArray("  a  b") << "  a  b";
    QTest::newRow("a zero byte inside") << QByteArray("ab\0cd", 5) << "ab cd";
    QTest::newRow("bytes above 0x7F") << QByteArray("\x82t\x82 \x9B\xE1") << QString::fromUtf8("été ¢ß");
    // Only the padding bytes are left out, not every byte that shows blank.
    QTest::newRow("a trailing no-break space kept") << QByteArray("a\xFF") << QString::fromUtf8("a\u00A0");
    QTest::newRow("symbols") << QByteArray("\x01\x7F\xC9") << QString::fromUtf8("☺⌂╔");
}

void TestHueFind::nameText()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    QCOMPARE(HueNameText(EntryWith(std::string_view(name.data(), name.size()))), text);
}

void TestHueFind::colourTexts_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("wordText");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0x0000") << 0x0000 << "0x0000" << "#000000";
    QTest::newRow("0x7FFF") << 0x7FFF << "0x7FFF" << "#F8F8F8";
    QTest::newRow("bit 15 alone") << 0x8000 << "0x8000" << "#000000";
    QTest::newRow("all bits") << 0xFFFF << "0xFFFF" << "#F8F8F8";
    QTest::newRow("red") << 0x7C00 << "0x7C00" << "#F80000";
    QTest::newRow("green with bit 15") << 0x83E0 << "0x83E0" << "#00F800";
    QTest::newRow("blue, lowest step") << 0x0001 << "0x0001" << "#000008";
    QTest::newRow("small word") << 0x00AB << "0x00AB" << "#002858";
}

void TestHueFind::colourTexts()
{
    QFETCH(int, word);
    QFETCH(QString, wordText);
    QFETCH(QString, shown);
    QCOMPARE(ColorWordText(static_cast<std::uint16_t>(word)), wordText);
    QCOMPARE(ShownColorText(static_cast<std::uint16_t>(word)), shown);
}

void TestHueFind::copyText()
{
    HueFileBuilder file(155);
    const int words[] = {0x0000, 0x7FFF, 0x8000, 0xFFFF, 0x7C00, 0x83E0, 0x001F, 0x4210};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        file.color(154, 1, k, static_cast<std::uint16_t>(words[k % 8]));
    file.name(154, 1, std::string_view("Plain Name\0\0  ", 14));
    const THueGroups table(file.groups().begin(), file.groups().end());

    QString colours;
    for (int repeat = 0; repeat < 4; ++repeat)
        colours += QStringLiteral("#000000 #F8F8F8 #000000 #F8F8F8 #F80000 #00F800 #0000F8 #808080 ");
    colours.chop(1);
    QCOMPARE(HueCopyText(1233, *ShownHue(table, 1233)), QStringLiteral("1234 (0x4D2) Plain Name\n") + colours);
}

void TestHueFind::copyTextWithoutAName()
{
    const THueEntry entry = EntryWith("");
    const QString text = HueCopyText(0, entry);
    QVERIFY(text.startsWith(QStringLiteral("1 (0x1)\n#")));
    QCOMPARE(text.count(u'\n'), 1);
    QCOMPARE(text.section(u'\n', 1).split(u' ').size(), 32);
    QVERIFY(!text.endsWith(u'\n') && !text.endsWith(u' '));
}

QTEST_GUILESS_MAIN(TestHueFind)
#include "tst_hue_find.moc"
