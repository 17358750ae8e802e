#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_hit.h"
#include "hue_labels.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(THuePart)

namespace {

QRect AreaRect(const TRect &area)
{
    return QRect(area.Left, area.Top, area.Width(), area.Height());
}

THueGroups Table(const HueFileBuilder &builder)
{
    return THueGroups(builder.groups().begin(), builder.groups().end());
}

THueHit Hit(THuePart part, int group, int hue, int cell)
{
    THueHit hit;
    hit.Part = part;
    hit.Group = group;
    hit.Hue = hue;
    hit.Cell = cell;
    return hit;
}

} // namespace

class TestHueHit : public QObject {
    Q_OBJECT

private slots:
    // The details name each hue by its label, as the window does once it exists.
    void initTestCase() { BuildHueLabels(); }
    void sheetPoints_data();
    void sheetPoints();
    void labelPoints_data();
    void labelPoints();
    void swatchTexts_data();
    void swatchTexts();
    void nameTexts_data();
    void nameTexts();
    void noTextWithoutData_data();
    void noTextWithoutData();
    void lastHueOfTheLabelTables();

private:
    void AddPointColumns();
    void CheckPoint(const std::optional<THueHit> &hit);
};

void TestHueHit::AddPointColumns()
{
    QTest::addColumn<int>("firstGroup");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("found");
    QTest::addColumn<THuePart>("part");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("area");
}

void TestHueHit::CheckPoint(const std::optional<THueHit> &hit)
{
    QFETCH(bool, found);
    QFETCH(THuePart, part);
    QFETCH(int, group);
    QFETCH(int, hue);
    QFETCH(int, cell);
    QFETCH(QRect, area);

    QCOMPARE(hit.has_value(), found);
    if (!hit)
        return;
    QCOMPARE(hit->Part, part);
    QCOMPARE(hit->Group, group);
    QCOMPARE(hit->Hue, hue);
    QCOMPARE(hit->Cell, cell);
    QCOMPARE(AreaRect(hit->Area), area);
}

void TestHueHit::sheetPoints_data()
{
    AddPointColumns();
    const auto name = THuePart::Name;
    const auto swatch = THuePart::Swatch;
    auto row = [](const char *tag, int first, QPoint at, THuePart part, int group, int hue, int cell, QRect area) {
        QTest::newRow(tag) << first << at << true << part << group << hue << cell << area;
    };
    auto nothing = [](const char *tag, int first, QPoint at) {
        QTest::newRow(tag) << first << at << false << THuePart::Label << 0 << 0 << 0 << QRect();
    };

    row("name cell 0 at the origin", 0, {0, 0}, name, 0, 0, 0, {0, 0, 10, 24});
    row("name cell 0, last column", 0, {9, 10}, name, 0, 0, 0, {0, 0, 10, 24});
    row("name cell 1, first column", 0, {10, 10}, name, 0, 0, 1, {10, 0, 10, 24});
    row("name cell 19, last column", 0, {199, 23}, name, 0, 0, 19, {190, 0, 10, 24});
    row("swatch 0, first column", 0, {200, 0}, swatch, 0, 0, 0, {200, 0, 14, 24});
    row("swatch 0, last column", 0, {213, 0}, swatch, 0, 0, 0, {200, 0, 14, 24});
    row("swatch 1, first column", 0, {214, 0}, swatch, 0, 0, 1, {214, 0, 14, 24});
    row("swatch 29, last column", 0, {619, 0}, swatch, 0, 0, 29, {606, 0, 14, 24});
    // Swatch 30 shows only its first 12 columns.
    row("swatch 30, first column", 0, {620, 0}, swatch, 0, 0, 30, {620, 0, 12, 24});
    row("swatch 30, last column shown", 0, {631, 575}, swatch, 2, 7, 30, {620, 552, 12, 24});
    row("hue 0, last line", 0, {300, 23}, swatch, 0, 0, 7, {298, 0, 14, 24});
    row("hue 1, first line", 0, {300, 24}, swatch, 0, 1, 7, {298, 24, 14, 24});
    row("hue 7 of the first group", 10, {50, 191}, name, 10, 7, 5, {50, 168, 10, 24});
    row("second group, first line", 10, {50, 192}, name, 11, 0, 5, {50, 192, 10, 24});
    row("third group", 10, {50, 384}, name, 12, 0, 5, {50, 384, 10, 24});
    row("last view, last row", 373, {0, 575}, name, 375, 7, 0, {0, 552, 10, 24});

    nothing("past the sheet's right edge", 0, {632, 0});
    nothing("where swatch 31 would be", 0, {200 + 14 * 31, 0});
    nothing("below the sheet", 0, {300, 576});
    nothing("left of the sheet", 0, {-1, 0});
    nothing("above the sheet", 0, {0, -1});
}

void TestHueHit::sheetPoints()
{
    QFETCH(int, firstGroup);
    QFETCH(QPoint, at);
    CheckPoint(HueSheetHitAt(firstGroup, at.x(), at.y()));
}

void TestHueHit::labelPoints_data()
{
    AddPointColumns();
    const auto label = THuePart::Label;
    QTest::newRow("first label") << 0 << QPoint(0, 0) << true << label << 0 << 0 << 0 << QRect(0, 0, 81, 24);
    // The last column, which lies over the sheet's first.
    QTest::newRow("last column") << 0 << QPoint(80, 30) << true << label << 0 << 1 << 0 << QRect(0, 24, 81, 24);
    QTest::newRow("third group") << 7 << QPoint(40, 400) << true << label << 9 << 0 << 0
                                 << QRect(0, 384, 81, 24);
    QTest::newRow("last line") << 373 << QPoint(40, 575) << true << label << 375 << 7 << 0
                               << QRect(0, 552, 81, 24);
    QTest::newRow("right of the column") << 0 << QPoint(81, 0) << false << label << 0 << 0 << 0 << QRect();
    QTest::newRow("below the column") << 0 << QPoint(0, 576) << false << label << 0 << 0 << 0 << QRect();
    QTest::newRow("left of the column") << 0 << QPoint(-1, 0) << false << label << 0 << 0 << 0 << QRect();
}

void TestHueHit::labelPoints()
{
    QFETCH(int, firstGroup);
    QFETCH(QPoint, at);
    CheckPoint(HueLabelHitAt(firstGroup, at.x(), at.y()));
}

void TestHueHit::swatchTexts_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("text");

    QTest::newRow("brightest") << 0 << 0 << 0 << 0x7FFF << "Hue 1 (0x1)\nColour 0: 0x7FFF, shown as #F8F8F8";
    QTest::newRow("bit 15 shown in the word only") << 0 << 0 << 1 << 0xFFFF
                                                   << "Hue 1 (0x1)\nColour 1: 0xFFFF, shown as #F8F8F8";
    QTest::newRow("bit 15 alone") << 0 << 3 << 2 << 0x8000 << "Hue 4 (0x4)\nColour 2: 0x8000, shown as #000000";
    QTest::newRow("red") << 1 << 1 << 9 << 0x7C00 << "Hue 10 (0xA)\nColour 9: 0x7C00, shown as #F80000";
    QTest::newRow("green") << 1 << 7 << 10 << 0x03E0 << "Hue 16 (0x10)\nColour 10: 0x03E0, shown as #00F800";
    QTest::newRow("blue") << 2 << 0 << 29 << 0x001F << "Hue 17 (0x11)\nColour 29: 0x001F, shown as #0000F8";
    QTest::newRow("one of each, swatch 30") << 2 << 7 << 30 << 0x0421
                                            << "Hue 24 (0x18)\nColour 30: 0x0421, shown as #080808";
    // Off the sheet, but still a colour of the hue.
    QTest::newRow("colour 31") << 2 << 7 << 31 << 0x1234 << "Hue 24 (0x18)\nColour 31: 0x1234, shown as #2088A0";
}

void TestHueHit::swatchTexts()
{
    QFETCH(int, group);
    QFETCH(int, hue);
    QFETCH(int, k);
    QFETCH(int, word);
    QFETCH(QString, text);

    const THueGroups table = Table(HueFileBuilder(3).color(group, hue, k, static_cast<std::uint16_t>(word)));
    QCOMPARE(HueHitText(Hit(THuePart::Swatch, group, hue, k), table), text);
}

void TestHueHit::nameTexts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << QByteArray("Pale red") << QStringLiteral("Pale red");
    QTest::newRow("all 20 bytes") << QByteArray("ABCDEFGHIJKLMNOPQRST") << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("no name") << QByteArray() << QString();
    QTest::newRow("trailing spaces left out") << QByteArray("ab  ") << QStringLiteral("ab");
    QTest::newRow("a zero byte inside") << QByteArray("ab\0cd", 5) << QStringLiteral("ab cd");
    QTest::newRow("code page 437 letters") << QByteArray("\x82t\x82 \x9B\xE1") << QString::fromUtf8("été ¢ß");
    QTest::newRow("code page 437 symbols") << QByteArray("\x01\x03\x7F\xC9\xDB") << QString::fromUtf8("☺♥⌂╔█");
    QTest::newRow("markup is only text") << QByteArray("<b>x</b>&amp;") << QStringLiteral("<b>x</b>&amp;");
}

void TestHueHit::nameTexts()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);

    const THueGroups table = Table(HueFileBuilder(2).name(1, 6, std::string_view(name.data(), name.size())));
    const QString expected = QStringLiteral("Hue 15 (0xF)\nName: ") + shown;
    // Every name cell of the row and its label give the same text.
    for (int cell : {0, 19})
        QCOMPARE(HueHitText(Hit(THuePart::Name, 1, 6, cell), table), expected);
    QCOMPARE(HueHitText(Hit(THuePart::Label, 1, 6, 0), table), expected);
}

void TestHueHit::noTextWithoutData_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<THuePart>("part");
    QTest::addColumn<int>("group");

    QTest::newRow("empty table, swatch") << 0 << THuePart::Swatch << 0;
    QTest::newRow("empty table, label") << 0 << THuePart::Label << 0;
    QTest::newRow("the group after the table, name") << 2 << THuePart::Name << 2;
    QTest::newRow("the group after the table, swatch") << 2 << THuePart::Swatch << 2;
    QTest::newRow("far beyond the table") << 2 << THuePart::Label << 375;
}

void TestHueHit::noTextWithoutData()
{
    QFETCH(int, groups);
    QFETCH(THuePart, part);
    QFETCH(int, group);

    const THueGroups table = Table(HueFileBuilder(groups));
    QVERIFY(HueHitText(Hit(part, group, 0, 0), table).isEmpty());
    QVERIFY(HueHitText(Hit(part, group, 7, 0), table).isEmpty());
}

void TestHueHit::lastHueOfTheLabelTables()
{
    const THueGroups table = Table(HueFileBuilder(376).name(375, 7, "Last"));
    QCOMPARE(HueHitText(Hit(THuePart::Label, 375, 7, 0), table), QStringLiteral("Hue 3008 (0xBC0)\nName: Last"));
}

QTEST_GUILESS_MAIN(TestHueHit)
#include "tst_hue_hit.moc"
