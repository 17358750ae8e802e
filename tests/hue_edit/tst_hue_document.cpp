// The change model on the viewer's own table (HueGroups and
// HueTrailingBytes, as the loader fills them): every byte of a file kept
// through a save, each change altering exactly its bytes, and the history.
#include "hue_document.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_text_read.h"
#include "hue_texts.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <cstring>

namespace {

// The file of most tests: random bytes throughout, so headers, unused
// bytes, bit 15 and names hold anything; 400 groups, so there are hues past
// the 3008 the sheet shows, and 123 trailing bytes.
constexpr int Groups = 400;
constexpr int Trailing = 123;

std::size_t EntryOffset(int hue)
{
    return std::size_t(hue / HuesPerGroup) * sizeof(THueGroup) + offsetof(THueGroup, Entries)
         + std::size_t(hue % HuesPerGroup) * sizeof(THueEntry);
}

std::size_t WordOffset(int hue, int k)
{
    return EntryOffset(hue) + offsetof(THueEntry, Colors) + 2 * std::size_t(k);
}

std::size_t NameOffset(int hue)
{
    return EntryOffset(hue) + offsetof(THueEntry, Name);
}

std::uint16_t WordAt(const std::string &bytes, int hue, int k)
{
    std::uint16_t word;
    std::memcpy(&word, bytes.data() + WordOffset(hue, k), 2);
    return word;
}

void PutWord(std::string &bytes, int hue, int k, std::uint16_t word)
{
    std::memcpy(bytes.data() + WordOffset(hue, k), &word, 2);
}

// The word as the words of a rule: its low 15 bits from value, bit 15 as
// the file has it.
void PutKeepingBit15(std::string &bytes, int hue, int k, std::uint16_t value)
{
    PutWord(bytes, hue, k, static_cast<std::uint16_t>((WordAt(bytes, hue, k) & 0x8000) | value));
}

void PutName(std::string &bytes, int hue, const QByteArray &name)
{
    std::memcpy(bytes.data() + NameOffset(hue), name.leftJustified(HueNameLength, '\0').constData(), HueNameLength);
}

std::string Saved(const THueDocument &document)
{
    const QByteArray bytes = document.SaveBytes();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Where two files first differ, for a failure's message.
QByteArray Difference(const std::string &actual, const std::string &expected)
{
    if (actual.size() != expected.size())
        return "sizes " + QByteArray::number(qulonglong(actual.size())) + " and "
             + QByteArray::number(qulonglong(expected.size()));
    const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin());
    return "bytes differ first at " + QByteArray::number(qlonglong(at.first - actual.begin()));
}

#define COMPARE_BYTES(actual, expected) \
    QVERIFY2((actual) == (expected), Difference((actual), (expected)).constData())

enum class Kind { Color, Name, Paste, Import, Ramp, Replace, PastTheSheet };

} // namespace

class TestHueDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveBytesAreTheFileAsLoaded_data();
    void saveBytesAreTheFileAsLoaded();
    void eachChangeAltersExactlyItsBytes_data();
    void eachChangeAltersExactlyItsBytes();
    void aChangeOfNoByteMakesNoStep_data();
    void aChangeOfNoByteMakesNoStep();

    void undoAndRedoAcrossEveryKind();
    void aChangeAfterAnUndoDropsTheRedo();
    void theMarkFollowsTheBytesNotTheSteps();
    void aLoadBeginsANewHistory();

private:
    void load(const std::string &bytes);
    // Makes the change of kind, the one eachChangeAltersExactlyItsBytes
    // describes, and returns whether it made a step.
    bool change(THueDocument &document, Kind kind);

    QTemporaryDir m_dir;
    std::string m_bytes; // the file loaded by init
};

void TestHueDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
    BuildHueLabels();
}

void TestHueDocument::init()
{
    m_bytes = RandomBytes(std::size_t(Groups) * sizeof(THueGroup) + Trailing, 25);
    // The ends of the ramp of Kind::Ramp: black and the brightest white.
    PutWord(m_bytes, 3007, 10, 0x0000);
    PutWord(m_bytes, 3007, 13, 0xFFFF);
    // Bit 15 set where Kind::Color sets a colour.
    PutWord(m_bytes, 1233, 7, 0xFFFF);
    load(m_bytes);
}

void TestHueDocument::load(const std::string &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("hues.mul"));
    WriteBytes(path, bytes);
    LoadHueFile(path.toStdString());
}

bool TestHueDocument::change(THueDocument &document, Kind kind)
{
    switch (kind) {
    case Kind::Color:
        return document.SetColor(1233, 7, qRgb(0x12, 0x34, 0x56));
    case Kind::Name:
        return document.SetName(0, EncodeName(QStringLiteral("Ember"), *document.Hue(0)).Bytes);
    case Kind::Paste: {
        QString text = QStringLiteral("1 (0x1) Pasted\n");
        for (int k = 0; k < HueColorsPerEntry; ++k)
            text += QStringLiteral("#F80008 ");
        return document.Replace(7, PastedHue(text, *document.Hue(7)).value());
    }
    case Kind::Import: {
        THueColors colors;
        colors.fill(qRgb(8, 8, 8));
        return document.SetColors(8, colors);
    }
    case Kind::Ramp:
        return document.Ramp(3007, 10, 13);
    case Kind::Replace: {
        THueEntry other;
        const std::string bytes = RandomBytes(sizeof other, 26);
        std::memcpy(&other, bytes.data(), sizeof other);
        return document.Replace(2000, ContentsOf(other));
    }
    case Kind::PastTheSheet:
        return document.SetColor(3008, 0, qRgb(0x12, 0x34, 0x56));
    }
    return false;
}

void TestHueDocument::saveBytesAreTheFileAsLoaded_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("trailing");

    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("trailing bytes alone") << 0 << 707;
    QTest::newRow("one group") << 1 << 0;
    QTest::newRow("3 groups and 1 byte") << 3 << 1;
    QTest::newRow("376 groups and 707 bytes") << 376 << 707;
    QTest::newRow("400 groups, hues past the sheet, and 300 bytes") << 400 << 300;
}

void TestHueDocument::saveBytesAreTheFileAsLoaded()
{
    QFETCH(int, groups);
    QFETCH(int, trailing);

    const std::string bytes = RandomBytes(std::size_t(groups) * sizeof(THueGroup) + std::size_t(trailing),
                                          unsigned(groups * 1000 + trailing));
    load(bytes);
    const THueDocument document(HueGroups, HueTrailingBytes);
    COMPARE_BYTES(Saved(document), bytes);

    // The parts are the table's own memory and the trailing bytes, not copies.
    const auto [table, rest] = document.SaveParts();
    QCOMPARE(static_cast<const void *>(table.data()), static_cast<const void *>(HueGroups.data()));
    QCOMPARE(table.size(), HueGroups.size() * sizeof(THueGroup));
    QCOMPARE(std::string(rest.begin(), rest.end()), bytes.substr(table.size()));
}

void TestHueDocument::eachChangeAltersExactlyItsBytes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hue"); // the hue changed, or -1

    QTest::newRow("a colour") << int(Kind::Color) << 1233;
    QTest::newRow("a name") << int(Kind::Name) << 0;
    QTest::newRow("a paste") << int(Kind::Paste) << 7;
    QTest::newRow("an import") << int(Kind::Import) << 8;
    QTest::newRow("a ramp") << int(Kind::Ramp) << 3007;
    QTest::newRow("a hue replaced") << int(Kind::Replace) << 2000;
    QTest::newRow("a hue past the sheet is not changed") << int(Kind::PastTheSheet) << -1;
}

void TestHueDocument::eachChangeAltersExactlyItsBytes()
{
    QFETCH(int, kind);
    QFETCH(int, hue);

    std::string expected = m_bytes;
    switch (Kind(kind)) {
    case Kind::Color:
        // 0x12, 0x34, 0x56 are the fields 2, 7 and 11; bit 15 stays set.
        PutWord(expected, 1233, 7, 0x88EB);
        break;
    case Kind::Name:
        PutName(expected, 0, "Ember");
        break;
    case Kind::Paste:
        for (int k = 0; k < HueColorsPerEntry; ++k)
            PutKeepingBit15(expected, 7, k, 0x7C01);
        PutName(expected, 7, "Pasted");
        break;
    case Kind::Import:
        for (int k = 0; k < HueColorsPerEntry; ++k)
            PutKeepingBit15(expected, 8, k, 0x0421);
        break;
    case Kind::Ramp:
        // A third and two thirds of the way from black to white in OKLab.
        PutKeepingBit15(expected, 3007, 11, 0x1CE7);
        PutKeepingBit15(expected, 3007, 12, 0x4A52);
        break;
    case Kind::Replace: {
        const std::string other = RandomBytes(sizeof(THueEntry), 26);
        expected.replace(EntryOffset(2000), 64, other, 0, 64);
        expected.replace(NameOffset(2000), HueNameLength, other, offsetof(THueEntry, Name), HueNameLength);
        break;
    }
    case Kind::PastTheSheet:
        break;
    }

    THueDocument document(HueGroups, HueTrailingBytes);
    QCOMPARE(change(document, Kind(kind)), hue >= 0);
    COMPARE_BYTES(Saved(document), expected);
    QCOMPARE(document.ModifiedHues(), hue >= 0 ? std::vector<int>{hue} : std::vector<int>{});
    QCOMPARE(document.IsModified(), hue >= 0);
    QCOMPARE(document.CanUndo(), hue >= 0);
}

void TestHueDocument::aChangeOfNoByteMakesNoStep_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("a colour set to the colour shown") << 0;
    QTest::newRow("a name of odd bytes applied as shown") << 1;
    QTest::newRow("a hue's own copy text pasted") << 2;
    QTest::newRow("a hue's own colours imported") << 3;
    QTest::newRow("a ramp between neighbours") << 4;
    QTest::newRow("a hue replaced by itself") << 5;
    QTest::newRow("a hue before the first") << 6;
    QTest::newRow("a colour index past the last") << 7;
    QTest::newRow("a ramp the wrong way round") << 8;
}

void TestHueDocument::aChangeOfNoByteMakesNoStep()
{
    QFETCH(int, row);

    // Hue 100 has random name bytes, shown with whatever they hold.
    THueDocument document(HueGroups, HueTrailingBytes);
    const std::uint64_t revision = document.Revision();
    const THueEntry entry = *document.Hue(100);
    THueColors shown;
    for (int k = 0; k < HueColorsPerEntry; ++k)
        shown[k] = ShownRgb(entry.Colors[k]);
    const bool changed = [&] {
        switch (row) {
        case 0:
            return document.SetColor(100, 5, ShownRgb(entry.Colors[5]));
        case 1:
            return document.SetName(100, EncodeName(HueNameText(entry), entry).Bytes);
        case 2:
            return document.Replace(100, PastedHue(HueCopyText(100, entry), entry).value());
        case 3:
            return document.SetColors(100, shown);
        case 4:
            return document.Ramp(100, 6, 7);
        case 5:
            return document.Replace(100, ContentsOf(entry));
        case 6:
            return document.SetColor(-1, 0, qRgb(1, 2, 3));
        case 7:
            return document.SetColor(100, 32, qRgb(1, 2, 3));
        default:
            return document.Ramp(100, 20, 10);
        }
    }();

    QVERIFY(!changed);
    QVERIFY(!document.CanUndo());
    QVERIFY(!document.IsModified());
    QCOMPARE(document.Revision(), revision);
    COMPARE_BYTES(Saved(document), m_bytes);
}

void TestHueDocument::undoAndRedoAcrossEveryKind()
{
    THueDocument document(HueGroups, HueTrailingBytes);
    const Kind kinds[] = {Kind::Color, Kind::Name, Kind::Paste, Kind::Import, Kind::Ramp, Kind::Replace};
    const int hues[] = {1233, 0, 7, 8, 3007, 2000};
    std::vector<std::string> states{Saved(document)};
    for (const Kind kind : kinds) {
        QVERIFY(change(document, kind));
        states.push_back(Saved(document));
    }
    // A second change of a hue already changed.
    QVERIFY(document.SetColor(1233, 7, qRgb(0, 0, 0)));
    states.push_back(Saved(document));
    const std::vector<int> changed{hues[0], hues[1], hues[2], hues[3], hues[4], hues[5], 1233};

    for (std::size_t step = changed.size(); step > 0; --step) {
        QVERIFY(document.CanUndo());
        QCOMPARE(document.Undo(), std::optional<int>(changed[step - 1]));
        COMPARE_BYTES(Saved(document), states[step - 1]);
    }
    QVERIFY(!document.CanUndo());
    QCOMPARE(document.Undo(), std::optional<int>());
    COMPARE_BYTES(Saved(document), m_bytes);
    QVERIFY(!document.IsModified());

    for (std::size_t step = 1; step <= changed.size(); ++step) {
        QVERIFY(document.CanRedo());
        QCOMPARE(document.Redo(), std::optional<int>(changed[step - 1]));
        COMPARE_BYTES(Saved(document), states[step]);
    }
    QVERIFY(!document.CanRedo());
    QCOMPARE(document.Redo(), std::optional<int>());
    QCOMPARE(document.ModifiedHues(), (std::vector<int>{0, 7, 8, 1233, 2000, 3007}));
}

void TestHueDocument::aChangeAfterAnUndoDropsTheRedo()
{
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(change(document, Kind::Color));
    const std::string afterColor = Saved(document);
    QVERIFY(change(document, Kind::Name));
    QVERIFY(document.Undo());
    QVERIFY(document.CanRedo());

    QVERIFY(change(document, Kind::Import));
    QVERIFY(!document.CanRedo());
    QCOMPARE(document.Redo(), std::optional<int>());
    QCOMPARE(document.Undo(), std::optional<int>(8));
    COMPARE_BYTES(Saved(document), afterColor);
    QCOMPARE(document.Undo(), std::optional<int>(1233));
    QVERIFY(!document.CanUndo());
    COMPARE_BYTES(Saved(document), m_bytes);
}

void TestHueDocument::theMarkFollowsTheBytesNotTheSteps()
{
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(!document.IsModified());

    QVERIFY(change(document, Kind::Color));
    QVERIFY(change(document, Kind::Name));
    QVERIFY(document.IsModified());
    QCOMPARE(document.ModifiedHues(), (std::vector<int>{0, 1233}));
    QVERIFY(document.IsHueModified(0) && document.IsHueModified(1233) && !document.IsHueModified(1));

    // Undone back to the state loaded: no unsaved changes.
    document.Undo();
    document.Undo();
    QVERIFY(!document.IsModified());
    QCOMPARE(document.ModifiedHues(), std::vector<int>{});

    // Saved after a change: the history goes on, and undoing past the save
    // leaves the bytes differing from the saved ones.
    document.Redo();
    document.MarkSaved();
    QVERIFY(!document.IsModified());
    QVERIFY(document.CanUndo());
    QVERIFY(document.CanRedo());
    document.Undo();
    QVERIFY(document.IsModified());
    QCOMPARE(document.ModifiedHues(), std::vector<int>{1233});
    document.Redo();
    QVERIFY(!document.IsModified());
    document.Redo();
    QCOMPARE(document.ModifiedHues(), std::vector<int>{0});
    document.Undo();
    QVERIFY(!document.IsModified());

    // A change and a second one that puts the bytes back: two steps, and no
    // byte differs from the saved state.
    const QRgb before = ShownRgb(document.Hue(50)->Colors[3]);
    QVERIFY(document.SetColor(50, 3, before ^ 0x00080000));
    QVERIFY(document.IsModified());
    QVERIFY(document.SetColor(50, 3, before));
    QVERIFY(!document.IsModified());
    QVERIFY(document.CanUndo());
}

// After a load into HueGroups, Restart drops the history of the table
// before, which no undo may write into the new one.
void TestHueDocument::aLoadBeginsANewHistory()
{
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(change(document, Kind::Color));
    const std::uint64_t revision = document.Revision();

    std::string next = RandomBytes(3 * sizeof(THueGroup) + 5, 27);
    load(next);
    document.Restart();
    QVERIFY(document.Revision() > revision);
    QVERIFY(!document.CanUndo());
    QVERIFY(!document.IsModified());
    QCOMPARE(document.HueCount(), 24);
    QCOMPARE(document.Undo(), std::optional<int>());
    COMPARE_BYTES(Saved(document), next);

    QVERIFY(change(document, Kind::Name));
    PutName(next, 0, "Ember");
    COMPARE_BYTES(Saved(document), next);
}

QTEST_APPLESS_MAIN(TestHueDocument)
#include "tst_hue_document.moc"
