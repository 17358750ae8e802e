/*
 * Checks the comparison of two hue tables at three levels: whole files, single colour words, and
 * the ways of finding the differing slots of one group. The file test starts from two equal files,
 * applies one edit to the second, and compares them in both directions along with the text shown
 * for the result. The last test holds each way in DifferingSlotsWays against HuesDiffer, which is
 * taken as the reference, so a new way is covered as soon as it is in that list.
 */
#include "hue_compare.h"
#include "hue_fixture.h"
#include "hue_sheet_geometry.h"

#include <QTest>

#include <algorithm>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// A change made to the other file's bytes: its groups and trailing bytes.
using OtherEdit = std::function<void(THueGroups &groups, std::vector<std::uint8_t> &trailing)>;

// The same count and salt must give the same bytes, and a longer table must begin with the shorter
// one's groups: the rows that resize the other file expect no hue to differ in the part both have.
THueGroups Groups(int count, int salt = 0)
{
    const HueFileBuilder file(count, salt);
    return THueGroups(file.groups().begin(), file.groups().end());
}

const QString LoadedPath = QStringLiteral("/files/mine.mul");
const QString OtherPath = QStringLiteral("/files/theirs.mul");

} // namespace

// Lets a function be a column of test data. It has to stand outside the unnamed namespace and
// before the first use of the type in addColumn and QFETCH.
Q_DECLARE_METATYPE(OtherEdit)

class TestHueCompare : public QObject {
    Q_OBJECT

private slots:
    void pairs_data();
    void pairs();
    void wordsDifferOnlyInTheirShownBits_data();
    void wordsDifferOnlyInTheirShownBits();
    void everyWayMatchesThePlainOne_data();
    void everyWayMatchesThePlainOne();
};

// Each row: the loaded file (3 groups and 4 trailing bytes) beside another
// made from the same bytes with one change, and what the comparison finds.
void TestHueCompare::pairs_data()
{
    QTest::addColumn<int>("loadedGroups");
    QTest::addColumn<OtherEdit>("edit");
    QTest::addColumn<QList<int>>("hues");
    QTest::addColumn<int>("onlyInOne");
    QTest::addColumn<bool>("onlyInOther");
    QTest::addColumn<bool>("anyByte");
    QTest::addColumn<QString>("text");

    // The texts are built from the same two paths that pairs() passes to DifferencesText, so a row
    // shows which file the extra hues are said to be in.
    const QString none = "No hue differs from " + OtherPath;
    const QString unshown = none + "; bytes the viewer does not show may";
    const auto row = [](const char *tag, OtherEdit edit, QList<int> hues, int onlyInOne, bool onlyInOther,
                        bool anyByte, const QString &text, int loadedGroups = 3) {
        QTest::newRow(tag) << loadedGroups << edit << hues << onlyInOne << onlyInOther << anyByte << text;
    };
    // Replaces all groups of the other file by a fresh table of the given length and leaves the
    // trailing bytes alone. Any change to a group must come after it, or it is lost.
    const auto resize = [](std::size_t groups) {
        return [groups](THueGroups &g, std::vector<std::uint8_t> &) {
            const THueGroups longer = Groups(static_cast<int>(groups));
            g.assign(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(groups));
        };
    };

    row("identical", [](THueGroups &, std::vector<std::uint8_t> &) {}, {}, 0, false, false, none);
    // Bit 15 is not part of the shown colour, so no hue is listed, yet the bytes are not equal:
    // this is what AnyByteDiffers and the longer text are for.
    row("one word's bit 15 alone", [](THueGroups &g, std::vector<std::uint8_t> &) { g[1].Entries[2].Colors[5] ^= 0x8000; },
        {}, 0, false, true, unshown);
    // Hues are numbered through the groups, eight to each: group 1, slot 2 is 1 * 8 + 2 = 10.
    row("one word", [](THueGroups &g, std::vector<std::uint8_t> &) { g[1].Entries[2].Colors[5] ^= 0x0001; }, {10}, 0,
        false, true, "1 hue differs from " + OtherPath);
    // 0x8400 flips bits 15 and 10; bit 10 alone makes the hue differ, and bit 15 beside it must
    // not hide that.
    row("a word's bit 15 and its low bits", [](THueGroups &g, std::vector<std::uint8_t> &) { g[0].Entries[0].Colors[31] ^= 0x8400; },
        {0}, 0, false, true, "1 hue differs from " + OtherPath);
    row("one name byte", [](THueGroups &g, std::vector<std::uint8_t> &) { g[2].Entries[7].Name[19] = 'x'; }, {23}, 0,
        false, true, "1 hue differs from " + OtherPath);
    // The edits are made in the order 16, 6, 3, while the result is expected in rising order.
    row("hues in two groups, in number order",
        [](THueGroups &g, std::vector<std::uint8_t> &) {
            g[2].Entries[0].Colors[0] ^= 0x7FFF;
            g[0].Entries[6].Name[0] ^= 1;
            g[0].Entries[3].Colors[9] ^= 0x0020;
        },
        {3, 6, 16}, 0, false, true, "3 hues differ from " + OtherPath);
    // One group of the three is missing from the other file, so 8 hues are only in the loaded one.
    // They are counted apart and not listed as differing.
    row("other file shorter", resize(2), {}, 8, false, true, none + ", and 8 only in " + LoadedPath);
    row("other file longer", resize(5), {}, 16, true, true, none + ", and 16 only in " + OtherPath);
    row("other file empty", resize(0), {}, 24, false, true, none + ", and 24 only in " + LoadedPath);
    // The shortening comes first, since it would overwrite the changed colour. Two groups are then
    // missing, 2 * 8 = 16 hues, and hue 4 differs in the group that is left.
    row("other file shorter, with a hue that differs",
        [resize](THueGroups &g, std::vector<std::uint8_t> &t) {
            resize(1)(g, t);
            g[0].Entries[4].Colors[1] ^= 0x0100;
        },
        {4}, 16, false, true, "1 hue differs from " + OtherPath + ", and 16 only in " + LoadedPath);
    row("a group header", [](THueGroups &g, std::vector<std::uint8_t> &) { g[2].Header[1] ^= 0xFF; }, {}, 0, false,
        true, unshown);
    row("a hue's unused bytes", [](THueGroups &g, std::vector<std::uint8_t> &) { g[1].Entries[6].Unused[3] ^= 1; }, {}, 0,
        false, true, unshown);
    row("a trailing byte", [](THueGroups &, std::vector<std::uint8_t> &t) { t[3] ^= 1; }, {}, 0, false, true, unshown);
    row("a trailing byte fewer", [](THueGroups &, std::vector<std::uint8_t> &t) { t.pop_back(); }, {}, 0, false, true,
        unshown);
    // Groups past the 376 the sheet shows hold no hue that is compared.
    row("a group past those shown",
        [](THueGroups &g, std::vector<std::uint8_t> &) { g[ShownGroupCount].Entries[0].Colors[0] ^= 1; }, {}, 0, false,
        true, unshown, ShownGroupCount + 1);
    // Both files have more groups than are shown, 377 and 378, so the extra group counts as
    // unshown bytes and not as hues only in one file.
    row("a group more past those shown", resize(ShownGroupCount + 2), {}, 0, false, true, unshown, ShownGroupCount + 1);
}

void TestHueCompare::pairs()
{
    QFETCH(int, loadedGroups);
    QFETCH(OtherEdit, edit);
    QFETCH(QList<int>, hues);
    QFETCH(int, onlyInOne);
    QFETCH(bool, onlyInOther);
    QFETCH(bool, anyByte);
    QFETCH(QString, text);

    const THueGroups loaded = Groups(loadedGroups);
    const std::vector<std::uint8_t> loadedTrailing = {1, 2, 3, 4};
    // The other file starts as a full copy, so whatever the comparison finds comes from the edit
    // alone.
    THueGroups other = loaded;
    std::vector<std::uint8_t> otherTrailing = loadedTrailing;
    edit(other, otherTrailing);

    const THueDifferences differences = CompareHueTables({loaded, loadedTrailing}, {other, otherTrailing});
    QCOMPARE(QList<int>(differences.Hues.begin(), differences.Hues.end()), hues);
    QCOMPARE(differences.OnlyInOne, onlyInOne);
    QCOMPARE(differences.OnlyInOther, onlyInOther);
    QCOMPARE(differences.AnyByteDiffers, anyByte);
    QCOMPARE(DifferencesText(differences, OtherPath, LoadedPath), text);

    // The comparison is the same seen from the other side.
    const THueDifferences back = CompareHueTables({other, otherTrailing}, {loaded, loadedTrailing});
    QCOMPARE(back.Hues, differences.Hues);
    QCOMPARE(back.OnlyInOne, onlyInOne);
    // Seen from the other side the extra hues change place: 8 only in the loaded file give false
    // above and true here. With no extra hues the flag is false both ways, hence the test of
    // onlyInOne.
    QCOMPARE(back.OnlyInOther, onlyInOne > 0 && !onlyInOther);
    QCOMPARE(back.AnyByteDiffers, anyByte);
}

void TestHueCompare::wordsDifferOnlyInTheirShownBits_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("differ");

    QTest::newRow("same word") << 0x1234 << 0x1234 << false;
    QTest::newRow("bit 15 alone") << 0x1234 << 0x9234 << false;
    QTest::newRow("black and 0x8000") << 0x0000 << 0x8000 << false;
    QTest::newRow("bit 0") << 0x1234 << 0x1235 << true;
    QTest::newRow("bit 14") << 0x0000 << 0x4000 << true;
    // Bit 14 is part of the shown colour, so the pair differs although bit 15 changes with it.
    QTest::newRow("bit 14 and 15") << 0x0000 << 0xC000 << true;
}

void TestHueCompare::wordsDifferOnlyInTheirShownBits()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, differ);

    QCOMPARE(ColorsDiffer(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)), differ);
}

void TestHueCompare::everyWayMatchesThePlainOne_data()
{
    // Only the name is stored in the row; the test looks the way up again by it, and a failure is
    // reported under that name.
    QTest::addColumn<QString>("way");
    for (const TDifferingSlotsWay &way : DifferingSlotsWays())
        QTest::newRow(way.Name) << QString::fromLatin1(way.Name);
}

// Pairs of groups with one byte changed, every byte of a group in turn, and
// with many bytes changed at random: each way finds the slots that the
// plain comparison of each hue finds, a name's last byte and a word's
// bit 15 among them.
void TestHueCompare::everyWayMatchesThePlainOne()
{
    QFETCH(QString, way);

    const auto found = std::find_if(DifferingSlotsWays().begin(), DifferingSlotsWays().end(),
                                    [&way](const TDifferingSlotsWay &each) { return way == QLatin1String(each.Name); });
    // Has to come before found is dereferenced below.
    QVERIFY(found != DifferingSlotsWays().end());
    const THueGroups groups = Groups(2, 4);
    // Gives a mask with bit n set when slot n differs, the form in which each way returns its
    // result: slots 0 and 3 differing give 0b1001. The group's header takes no part, so a change
    // there must give 0.
    const auto expected = [](const THueGroup &a, const THueGroup &b) {
        unsigned differing = 0;
        for (int slot = 0; slot < HuesPerGroup; ++slot)
            differing |= unsigned(HuesDiffer(a.Entries[slot], b.Entries[slot])) << slot;
        return differing;
    };
    for (std::size_t byte = 0; byte < sizeof(THueGroup); ++byte) {
        // In the high byte of a colour word 0x80 is bit 15, which must not count, while 0x01 in
        // either byte of a word is a shown bit and must.
        for (const std::uint8_t bit : {0x01, 0x80}) {
            THueGroup other = groups[0];
            reinterpret_cast<std::uint8_t *>(&other)[byte] ^= bit;
            // Compared by hand so that the failure names the byte and bit; QCOMPARE would give
            // only the two masks.
            if (found->Find(groups[0], other) != expected(groups[0], other))
                QFAIL(qPrintable(QStringLiteral("byte %1, bit %2").arg(byte).arg(bit)));
        }
    }
    const std::string noise = RandomBytes(64 * sizeof(THueGroup), 11);
    for (int round = 0; round < 64; ++round) {
        THueGroup other = groups[1];
        // Makes 0 to 4 changes, so every fifth round compares equal groups and expects an empty
        // mask.
        for (int change = 0; change < round % 5; ++change) {
            // The cast to unsigned char keeps the offset the same whether or not char is signed,
            // and the remainder keeps it inside the group.
            const auto at = static_cast<unsigned char>(noise[std::size_t(round * 8 + change)]) * 3u % sizeof(THueGroup);
            // The 1 set in the mask makes sure that a change flips at least one bit, even when the
            // random byte is 0. Two changes at the same offset cancel out, which does no harm, as
            // the expected mask is worked out from the final bytes.
            reinterpret_cast<std::uint8_t *>(&other)[at] ^= static_cast<std::uint8_t>(noise[std::size_t(round * 8 + 5)] | 1);
        }
        QCOMPARE(found->Find(groups[1], other), expected(groups[1], other));
    }
    // The plain way has to stay last in the list.
    QCOMPARE(DifferingSlotsWays().back().Name, "plain");
}

QTEST_APPLESS_MAIN(TestHueCompare)
#include "tst_hue_compare.moc"
