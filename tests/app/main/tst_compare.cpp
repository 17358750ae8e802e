// Comparing the loaded file with another in the viewer: the walk over the
// hues that differ, taking a hue from the other file and undoing it, the
// loaded file compared with itself, a failed read, the messages of the find
// dialog; and the similar search from the marked hue.
#include "hue_compare.h"
#include "hue_details.h"
#include "hue_document.h"
#include "hue_editor.h"
#include "hue_fixture.h"
#include "hue_overview.h"
#include "hue_results.h"
#include "hue_table_window.h"
#include "hue_texts.h"
#include "error_box.h"
#include "main_window_driver.h"
#include "safe_write.h"
#include "similar_ranking.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>

namespace {

// The hues the other file changes from the loaded one: a word's low bits
// in each, hue 17's bit 15 of word 0 and hue 30's last name byte besides.
const std::vector<int> Changed{3, 17, 30};

HueFileBuilder Loaded()
{
    return HueFileBuilder(4, 2);
}

HueFileBuilder Other(int groups = 4)
{
    HueFileBuilder file(groups, 2);
    const HueFileBuilder loaded = Loaded();
    for (int hue : Changed) {
        if (hue / 8 >= groups)
            continue;
        const THueEntry &entry = loaded.groups()[std::size_t(hue / 8)].Entries[hue % 8];
        file.color(hue / 8, hue % 8, 5, entry.Colors[5] ^ 0x0421);
    }
    if (groups > 3) {
        file.color(2, 1, 0, loaded.groups()[2].Entries[1].Colors[0] ^ 0x8000);
        std::string name(loaded.groups()[3].Entries[6].Name, HueNameLength);
        name.back() = 'z';
        file.name(3, 6, name);
    }
    return file;
}

// What a Ctrl+D led to: the file dialog, an error box, the find dialog.
struct CompareOutcome {
    bool fileDialog = false;
    QString box;
    bool find = false;
    QString findMessage;
};

// Presses Ctrl+D where the focus is and, in the file dialog, types path,
// or cancels for a null path; takes the error box or the find dialog that
// may follow, and waits until the window it was pressed in is active again.
void Compare(const QString &path, CompareOutcome &outcome)
{
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        outcome.fileDialog = true;
        if (path.isNull())
            ClickCancel(d);
        else
            TypeFileName(d, path);
    });
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        outcome.box = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    WhenShown<TFindDialog> find([&](TFindDialog *d) {
        outcome.find = true;
        outcome.findMessage = d->MessageLabel->text();
        QTest::keyClick(d->TextEdit, Qt::Key_Escape);
    });
    QWidget *window = QApplication::activeWindow();
    PressKeys(Qt::CTRL | Qt::Key_D);
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

CompareOutcome Compare(const QString &path)
{
    CompareOutcome outcome;
    Compare(path, outcome);
    return outcome;
}

std::optional<int> Marked()
{
    return Form1->HueMark->MarkedHue();
}

THueDetails *Details()
{
    return Form1->HueActions->Windows().Details();
}

THueTableWindow *Table()
{
    return Form1->HueActions->Windows().Table();
}

const THueComparison *Comparison()
{
    return Form1->ComparedFile.Comparison();
}

std::vector<int> Differing()
{
    return Comparison() ? Comparison()->Differences().Hues : std::vector<int>{};
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

const THueEntry &LoadedEntry(int hue)
{
    return HueGroups[std::size_t(hue / 8)].Entries[hue % 8];
}

// The colour of the table window's picture on the top edge of hue's frame.
QRgb TableFrameColour(int hue)
{
    return Table()->Image().pixel(Table()->Layout().HueFrame(hue).topLeft());
}

} // namespace

class TestCompare : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void walkGoesRoundTheEnds();
    void tableFramesTheHuesThatDiffer();
    void detailsShowTheOtherFile();
    void takeAndUndo();
    void takeWithoutAComparisonDoesNothing();
    void loadedFileComparedWithItselfAfterAChange();
    void failedReadKeepsEverything();
    void findDialogMessages_data();
    void findDialogMessages();
    void comparisonLastsUntilStoppedOrALoad();
    void comparedFileIsNeverWritten();
    void saveAsRenamesTheLoadedFileInTheTexts();
    void similarWalksFromTheMarkedHue();

private:
    QString Write(const HueFileBuilder &file, const QString &name)
    {
        return file.writeTo(m_dir.path(), name);
    }
    // Loads the loaded file and compares the other with it.
    void LoadAndCompare(const HueFileBuilder &other = Other());

    QTemporaryDir m_dir;
    QString m_loaded;
    QString m_other;
};

void TestCompare::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
}

void TestCompare::cleanup()
{
    CloseMainWindow();
}

void TestCompare::LoadAndCompare(const HueFileBuilder &other)
{
    m_loaded = Write(Loaded(), QStringLiteral("hues.mul"));
    m_other = Write(other, QStringLiteral("theirs.mul"));
    LoadThroughDialog(m_loaded);
    const CompareOutcome outcome = Compare(m_other);
    QVERIFY(outcome.fileDialog);
    QCOMPARE(outcome.box, QString());
    QVERIFY(!outcome.find);
}

// The first hue that differs is marked at once; F3 and Shift+F3 go along
// them in number order, round the ends.
void TestCompare::walkGoesRoundTheEnds()
{
    LoadAndCompare();
    QCOMPARE(Differing(), Changed);
    QCOMPARE(Marked(), std::optional<int>(3));
    const std::pair<QKeyCombination, int> steps[] = {
        {Qt::Key_F3, 17}, {Qt::Key_F3, 30}, {Qt::Key_F3, 3}, {Qt::SHIFT | Qt::Key_F3, 30}, {Qt::SHIFT | Qt::Key_F3, 17},
    };
    for (const auto &[key, hue] : steps) {
        PressKeys(key);
        QCOMPARE(Marked(), std::optional<int>(hue));
    }
    // From a hue between them, as a name search does.
    Form1->HueMark->GoTo(20);
    PressKeys(Qt::Key_F3);
    QCOMPARE(Marked(), std::optional<int>(30));
}

void TestCompare::tableFramesTheHuesThatDiffer()
{
    LoadAndCompare();
    PressKeys(Qt::CTRL | Qt::Key_T);
    QTRY_VERIFY(Table() && Table()->isVisible());
    const QRgb differing = DifferingColour(Table()->palette().color(QPalette::Active, QPalette::Highlight)).rgb();
    QCOMPARE(TableFrameColour(17), differing);
    QCOMPARE(TableFrameColour(30), differing);
    QCOMPARE_NE(TableFrameColour(12), differing);
    QVERIFY2(Table()->TableText->text().endsWith(QStringLiteral("; 3 hues differ from ") + m_other),
             qPrintable(Table()->TableText->text()));
    // The list beside the table holds the hues that differ, under the other
    // file's path, without distances.
    QVERIFY(Table()->Results());
    QCOMPARE(Table()->Results()->Walked().Hues, Changed);
    QCOMPARE(Table()->Results()->Walked().Searched, m_other);
    QVERIFY(Table()->Results()->Walked().Distances.empty());
    // A name search takes the walk over; the comparison goes on framing.
    FindOutcome found;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("2/2"), found);
    QCOMPARE(Marked(), std::optional<int>(11)); // "Hue 12/2", the first after hue 3
    QCOMPARE(TableFrameColour(30), differing);
    PressKeys(Qt::Key_F3);
    QCOMPARE(Marked(), std::optional<int>(21));
}

void TestCompare::detailsShowTheOtherFile()
{
    LoadAndCompare(Other(2)); // hues 16 to 31 only in the loaded file
    QCOMPARE(Marked(), std::optional<int>(3));
    PressKeys(Qt::CTRL | Qt::Key_I);
    QTRY_VERIFY(Details() && Details()->isVisible());
    QVERIFY(Details()->OtherHue->isVisible());
    const QString unlike = QStringLiteral(" \u2260");
    const THueEntry &own = LoadedEntry(3);
    QCOMPARE(Details()->OtherNameLabel->text(), QStringLiteral("In ") + m_other + QStringLiteral(": ") + HueNameText(own));
    for (int k = 0; k < 32; ++k) {
        auto *shown = Details()->findChild<QLabel *>(QStringLiteral("OtherShown%1").arg(k));
        QVERIFY(shown);
        const std::uint16_t word = k == 5 ? own.Colors[5] ^ 0x0421 : own.Colors[k];
        QCOMPARE(shown->text(), ShownColorText(word) + (k == 5 ? unlike : QString()));
    }
    QVERIFY(Details()->TakeButton->isEnabled());
    Form1->HueMark->GoTo(20);
    QCOMPARE(Details()->OtherNameLabel->text(), QStringLiteral("Not in ") + m_other);
    QVERIFY(!Details()->findChild<QWidget *>(QStringLiteral("OtherGrid"))->isVisible());
    QVERIFY(!Details()->TakeButton->isEnabled());
    // Ctrl+Shift+V does nothing for a hue the other file lacks.
    const std::string before = LoadedBytes();
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    QCOMPARE(LoadedBytes(), before);
    QVERIFY(!Form1->HueEditor->IsModified());
}

// The hue becomes the other file's, bit 15 and all, as one step: the
// comparison and the details follow, and an undo puts every byte back.
void TestCompare::takeAndUndo()
{
    LoadAndCompare();
    PressKeys(Qt::Key_F3);
    QCOMPARE(Marked(), std::optional<int>(17));
    PressKeys(Qt::CTRL | Qt::Key_I);
    QTRY_VERIFY(Details() && Details()->isVisible());
    const std::string before = LoadedBytes();
    const THueEntry theirs = Other().groups()[2].Entries[1];
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    QCOMPARE(std::memcmp(LoadedEntry(17).Colors, theirs.Colors, sizeof theirs.Colors), 0);
    QCOMPARE(std::memcmp(LoadedEntry(17).Name, theirs.Name, sizeof theirs.Name), 0);
    QCOMPARE(Differing(), (std::vector<int>{3, 30}));
    QCOMPARE(Details()->findChild<QLabel *>(QStringLiteral("OtherShown5"))->text(), ShownColorText(theirs.Colors[5]));
    QVERIFY(Form1->HueEditor->IsModified());
    QVERIFY(Form1->HueEditor->Document().CanUndo());

    Form1->HueEditor->Stepped(Form1->HueEditor->Document().Undo());
    QCOMPARE(LoadedBytes(), before);
    QCOMPARE(Differing(), Changed);
    QVERIFY(!Form1->HueEditor->Document().CanUndo());

    // The button takes the hue shown, the same way, its name too.
    Form1->HueMark->GoTo(30);
    QVERIFY(Details()->OtherNameLabel->text().endsWith(QStringLiteral("z \u2260")));
    QTest::mouseClick(Details()->TakeButton, Qt::LeftButton);
    QCOMPARE(LoadedEntry(30).Name[HueNameLength - 1], 'z');
    QVERIFY(!Details()->OtherNameLabel->text().endsWith(QStringLiteral("\u2260")));
    QCOMPARE(Differing(), (std::vector<int>{3, 17}));
    Form1->HueEditor->Stepped(Form1->HueEditor->Document().Undo());
    QCOMPARE(LoadedBytes(), before);
}

void TestCompare::takeWithoutAComparisonDoesNothing()
{
    LoadThroughDialog(Write(Loaded(), QStringLiteral("hues.mul")));
    ClickInBox(QPoint(10, RowTopOf(4, 0) + 5));
    const std::string before = LoadedBytes();
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    QCOMPARE(LoadedBytes(), before);
    QVERIFY(!Form1->HueEditor->IsModified());
}

// The file on disk is read, so the changes not yet saved are what differs.
void TestCompare::loadedFileComparedWithItselfAfterAChange()
{
    m_loaded = Write(Loaded(), QStringLiteral("hues.mul"));
    LoadThroughDialog(m_loaded);
    THueDocument &document = Form1->HueEditor->Document();
    QVERIFY(document.SetColor(9, 4, qRgb(0x10, 0x20, 0x30)));
    Form1->HueEditor->Stepped(9);
    const CompareOutcome outcome = Compare(m_loaded);
    QCOMPARE(outcome.box, QString());
    QCOMPARE(Differing(), std::vector<int>{9});
    QCOMPARE(Marked(), std::optional<int>(9));
    // Undone, nothing differs any more, and F3 says so.
    Form1->HueEditor->Stepped(document.Undo());
    QCOMPARE(Differing(), std::vector<int>{});
    FindOutcome found;
    FindWith(Qt::Key_F3, QString(), found);
    QVERIFY(found.shown);
    QCOMPARE(found.initialMessage, QStringLiteral("No hue differs from ") + m_loaded);
}

// A failed read shows the loader's message and keeps the table, the loaded
// name, the name Load offers, and the comparison before; a cancel does
// nothing at all.
void TestCompare::failedReadKeepsEverything()
{
    LoadAndCompare();
    const std::string before = LoadedBytes();
    const std::int32_t count = HueGroupCount;
    const std::string dialogName = Form1->OpenDialog1->FileName();
    const QString missing = m_dir.path() + QStringLiteral("/missing.mul");

    CompareOutcome outcome = Compare(missing);
    QCOMPARE(outcome.box, QStringLiteral("Cannot open file ") + missing + u'.');
    QVERIFY(!outcome.find);
    outcome = Compare(QString());
    QVERIFY(outcome.fileDialog);
    QCOMPARE(outcome.box, QString());
    QVERIFY(!outcome.find);

    QCOMPARE(LoadedBytes(), before);
    QCOMPARE(HueGroupCount, count);
    QCOMPARE(Form1->LoadedFile.Path(), m_loaded);
    QCOMPARE(Form1->OpenDialog1->FileName(), dialogName);
    QVERIFY(Comparison());
    QCOMPARE(Comparison()->Path(), m_other);
    QCOMPARE(Differing(), Changed);
    QCOMPARE(Marked(), std::optional<int>(3));
    PressKeys(Qt::Key_F3);
    QCOMPARE(Marked(), std::optional<int>(17));
}

void TestCompare::findDialogMessages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing differs") << "same" << "No hue differs from OTHER";
    QTest::newRow("only bit 15 differs") << "bit 15" << "No hue differs from OTHER; bytes the viewer does not show may";
    QTest::newRow("the other file longer") << "longer" << "No hue differs from OTHER, and 8 only in OTHER";
    QTest::newRow("no file loaded") << "none loaded" << "No file loaded";
    QTest::newRow("similar, nothing marked") << "similar" << "Mark a hue first";
}

void TestCompare::findDialogMessages()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString loaded = Write(Loaded(), QStringLiteral("hues.mul"));
    HueFileBuilder other = Loaded();
    if (kind == QLatin1String("bit 15"))
        other.color(1, 1, 1, Loaded().groups()[1].Entries[1].Colors[1] ^ 0x8000);
    if (kind == QLatin1String("longer"))
        other = HueFileBuilder(5, 2);
    const QString otherPath = Write(other, QStringLiteral("theirs.mul"));
    if (kind != QLatin1String("none loaded"))
        LoadThroughDialog(loaded);

    if (kind == QLatin1String("similar")) {
        FindOutcome found;
        FindWith(Qt::CTRL | Qt::SHIFT | Qt::Key_F, QString(), found);
        QVERIFY(found.shown);
        QCOMPARE(found.initialMessage, message);
        QCOMPARE(Marked(), std::nullopt);
        return;
    }
    const CompareOutcome outcome = Compare(otherPath);
    QCOMPARE(outcome.fileDialog, kind != QLatin1String("none loaded"));
    QVERIFY(outcome.find);
    QCOMPARE(outcome.findMessage, QString(message).replace(QStringLiteral("OTHER"), otherPath));
    QCOMPARE(Marked(), std::nullopt);
}

void TestCompare::comparisonLastsUntilStoppedOrALoad()
{
    LoadAndCompare();
    PressKeys(Qt::CTRL | Qt::Key_T);
    QTRY_VERIFY(Table() && Table()->isVisible());
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    {
        WhenShown<QMenu> menu([](QMenu *m) {
            for (QAction *action : m->actions()) {
                if (action->text() == QLatin1String("Stop comparing")) {
                    QVERIFY(action->isEnabled());
                    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(action).center());
                }
            }
        });
        PressKeys(Qt::SHIFT | Qt::Key_F10);
        QTRY_VERIFY(menu.Done());
    }
    QVERIFY(!Comparison());
    QVERIFY(!Table()->TableText->text().contains(QStringLiteral("differ")));
    const QRgb differing = DifferingColour(Table()->palette().color(QPalette::Active, QPalette::Highlight)).rgb();
    QCOMPARE_NE(TableFrameColour(30), differing);
    // F3 has no walk any more.
    FindOutcome found;
    FindWith(Qt::Key_F3, QString(), found);
    QVERIFY(found.shown);

    // A load ends a comparison too.
    QCOMPARE(Compare(m_other).box, QString());
    QVERIFY(Comparison());
    LoadThroughDialog(m_loaded);
    QVERIFY(!Comparison());
    QVERIFY(!Table()->TableText->text().contains(QStringLiteral("differ")));
}

// Every save refuses the file being compared, by the writer's rules.
void TestCompare::comparedFileIsNeverWritten()
{
    LoadAndCompare();
    const std::string other = QFile::encodeName(m_other).toStdString();
    QString refusal;
    try {
        WriteFileWhole(other, QByteArray("x"), Form1->LoadedFile.Name(), HueFileStamp, Form1->ComparedFile.Kept());
    } catch (const EWriteRefused &error) {
        refusal = QString::fromStdString(error.what());
    }
    QCOMPARE(refusal, QStringLiteral("Will not write over the file being compared: ") + m_other);
    QCOMPARE(Contents(m_other), QByteArray::fromStdString(Other().bytes()));

    // Save as refuses it in a box over its dialog, which stays open.
    QString saveAsRefusal;
    WhenShown<TErrorBox> box([&saveAsRefusal](TErrorBox *b) {
        saveAsRefusal = b->text();
        b->button(QMessageBox::Ok)->click();
    });
    bool stayedOpen = false;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        TypeFileName(d, m_other);
        stayedOpen = d->isVisible();
        ClickCancel(d);
    });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QVERIFY(dialog.Done());
    QCOMPARE(saveAsRefusal, QStringLiteral("Will not write over the file being compared: ") + m_other + u'.');
    QVERIFY(stayedOpen);
    QCOMPARE(Contents(m_other), QByteArray::fromStdString(Other().bytes()));
}

// Saved as another file, the loaded file is that file in what the
// comparison says: the loaded file that has hues the other file lacks is
// named by its new name.
void TestCompare::saveAsRenamesTheLoadedFileInTheTexts()
{
    m_loaded = Write(HueFileBuilder(5, 2), QStringLiteral("hues.mul"));
    m_other = Write(Other(), QStringLiteral("theirs.mul"));
    LoadThroughDialog(m_loaded);
    QCOMPARE(Compare(m_other).box, QString());
    QCOMPARE(Marked(), std::optional<int>(3));
    const QString saved = m_dir.filePath(QStringLiteral("saved.mul"));
    {
        WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, saved); });
        PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QVERIFY(dialog.Done());
    }
    QCOMPARE(Form1->LoadedFile.Path(), saved);
    for (int hue : Changed) {
        Form1->HueMark->GoTo(hue);
        PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
    }
    QCOMPARE(Differing(), std::vector<int>{});
    FindOutcome found;
    FindWith(Qt::Key_F3, QString(), found);
    QVERIFY(found.shown);
    QCOMPARE(found.initialMessage, QStringLiteral("No hue differs from ") + m_other + QStringLiteral(", and 8 only in ")
                                       + saved);
}

// The similar search marks the hue searched from, walks its ranking with
// F3, outlines its first 24 and shows the ramp distance in the details.
void TestCompare::similarWalksFromTheMarkedHue()
{
    HueFileBuilder file(4, 6);
    for (int k = 0; k < 32; ++k)
        file.color(0, 2, k, file.groups()[0].Entries[6].Colors[k]);
    LoadThroughDialog(Write(file, QStringLiteral("hues.mul")));
    Form1->HueMark->GoTo(6);
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
    QCOMPARE(Marked(), std::optional<int>(6));
    const TSimilarRanking expected(HueGroups, 6);
    PressKeys(Qt::CTRL | Qt::Key_I);
    QTRY_VERIFY(Details() && Details()->isVisible());
    QCOMPARE(Details()->MatchLabel->text(), QStringLiteral("ramp \u0394E 0.0"));
    PressKeys(Qt::Key_F3);
    QCOMPARE(Marked(), std::optional<int>(2)); // as like as hue 6 itself
    PressKeys(Qt::Key_F3);
    QCOMPARE(Marked(), std::optional<int>(expected.Order().HueAt(2)));
    QCOMPARE(Details()->MatchLabel->text(), RampDeltaEText(expected.DistanceOf(*Marked())));
    PressKeys(Qt::CTRL | Qt::Key_T);
    QTRY_VERIFY(Table() && Table()->isVisible());
    QVERIFY2(Table()->TableText->text().endsWith(QStringLiteral("; outlined: the 24 nearest to ") + HueLabelString(6)),
             qPrintable(Table()->TableText->text()));
    // The list holds the whole ranking in its order, each with its ramp ΔE,
    // under the hue searched from.
    QVERIFY(Table()->Results());
    const TWalkedHues &listed = Table()->Results()->Walked();
    QCOMPARE(listed.Hues, expected.Order().Hues());
    QCOMPARE(listed.Searched, HueLabelString(6));
    QCOMPARE(listed.Distances.size(), listed.Hues.size());
    QCOMPARE(listed.Distances[2], RampDeltaEText(expected.DistanceOf(listed.Hues[2])));
}

HUE_TEST_MAIN(TestCompare)
#include "tst_compare.moc"
