/*
 * Tests the window that shows one hue in full, and the copying of a hue as text. Tests load a
 * generated file, mark a hue by a find or a click, open the details with a key or a double click,
 * and read labels, swatches and buttons by their object names. The details follow the mark but
 * keep a hue of their own: clearing the mark or loading another file leaves them open on the hue
 * they show. Ctrl+C copies the marked hue and the Copy button the shown one, so the two can give
 * different results after a load.
 */
#include "hue_fixture.h"
#include "main_window_driver.h"
#include "sheet_images.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// Hue 1234 (index 1233, group 154, hue 1) of the fixture: colour words that
// run through 0x0000, 0x7FFF, bit 15 alone and all bits, then two words of
// their own in the two colours the sheet doesn't show whole, and a name with
// letters of code page 437, markup and trailing spaces.
constexpr int Groups = 160;
constexpr int Hue = 1233;

// The salt changes what the builder fills in by itself, while the hue set up here stays the same
// for each salt.
HueFileBuilder DetailsFile(int salt, int groups = Groups)
{
    HueFileBuilder file(groups, salt);
    // Hue / 8 is 154, so a file of 154 groups or fewer lacks the hue and stays as the builder made
    // it. With 100 groups it has hues 1 to 800.
    if (groups <= Hue / 8)
        return file;
    const std::uint16_t words[] = {0x0000, 0x7FFF, 0x8000, 0xFFFF};
    // Colour 17, for example, gets words[17 % 4], which is 0x7FFF. Bit 15 doesn't count in the
    // colour shown, so 0x8000 shows as black and 0xFFFF the same as 0x7FFF.
    for (int k = 0; k < 30; ++k)
        file.color(Hue / 8, Hue % 8, k, words[k % 4]);
    // Each channel has five bits, shown times 8. 0x7C1F has red and blue at 31, which gives
    // #F800F8; 0x83E0 has bit 15 and green at 31, which gives #00F800.
    file.color(Hue / 8, Hue % 8, 30, 0x7C1F).color(Hue / 8, Hue % 8, 31, 0x83E0);
    // The escape \x82 ends at the "i", which is no hex digit; a letter from a to f in its place
    // would become part of it.
    file.name(Hue / 8, Hue % 8, "Pl\x82in <b>n</b>  ");
    return file;
}

// The name comes without its trailing spaces, then all 32 colours follow on one line, with no line
// break at the end. The four repeated words show as only two colours in turn, because bit 15 is
// dropped.
const QString DetailsCopyText = QStringLiteral(
    "1234 (0x4D2) Pl\u00E9in <b>n</b>\n"
    "#000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 "
    "#000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 "
    "#000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 "
    "#000000 #F8F8F8 #000000 #F8F8F8 #000000 #F8F8F8 #F800F8 #00F800");

// The result may be null, so the helpers below check it. It is fetched anew on each call, since
// Form1 is another window in each test.
THueDetails *Details()
{
    return Form1->HueActions->Windows().Details();
}

template <typename T>
T *DetailsChild(const QString &name)
{
    return Details() ? Details()->findChild<T *>(name) : nullptr;
}

QString DetailsText(const QString &name)
{
    // A missing label gives a text that names it, so a comparison fails with a readable message
    // instead of going through a null pointer.
    const auto *label = DetailsChild<QLabel>(name);
    return label ? label->text() : QStringLiteral("(no label %1)").arg(name);
}

// The colour at the centre of the details window's swatch k, as shown.
QColor ShownSwatch(int k)
{
    auto *swatch = DetailsChild<QWidget>(QStringLiteral("Swatch%1").arg(k));
    if (!swatch)
        return {};
    // grab() renders the widget, so the painted colour is tested and not a stored value.
    return swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2);
}

bool DetailsShown()
{
    // This covers both a window that was never made and one that was closed but still exists.
    return Details() && Details()->isVisible();
}

} // namespace

// Test data columns carry these values in a QVariant, which needs the metatype declaration below.
// That macro has to stand at global scope.
enum class Opening { DoubleClickLabel, DoubleClickSwatch, AltReturn, CtrlI };
Q_DECLARE_METATYPE(Opening)

class TestHueDetails : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyTheMarkedHue_data();
    void copyTheMarkedHue();
    void nothingToCopy();
    void detailsOpen_data();
    void detailsOpen();
    void nothingToOpen();
    void detailsShowEveryColour_data();
    void detailsShowEveryColour();
    void detailsShowTheNameAsText();
    void copyButtons();
    void detailsFollowTheMark();
    void keysInTheDetails();
    void detailsFollowALoad_data();
    void detailsFollowALoad();
    void detailsKeepTheirLayout();
    void copiesSaySoForAMoment();
    void detailsCloseWithTheMainWindow();

private:
    QString Write(const HueFileBuilder &file, const QString &name = QStringLiteral("hues.mul"));
    // Loads the details fixture and marks hue 1234 through the find.
    void LoadAndFindTheHue(int salt = 1);
    void OpenDetails();

    QTemporaryDir m_dir;
};

void TestHueDetails::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
    // The clipboard outlives the window. Starting from a known text lets a test see that nothing
    // was copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestHueDetails::cleanup()
{
    CloseMainWindow();
}

QString TestHueDetails::Write(const HueFileBuilder &file, const QString &name)
{
    return file.writeTo(m_dir.path(), name);
}

void TestHueDetails::LoadAndFindTheHue(int salt)
{
    LoadThroughDialog(Write(DetailsFile(salt)));
    FindOutcome outcome;
    // Ctrl+G takes the number as shown, 1234, while the mark holds the index, 1233. A check that
    // fails here returns from this helper alone, and the calling test goes on.
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("1234"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(Hue));
}

void TestHueDetails::OpenDetails()
{
    PressKeys(Qt::CTRL | Qt::Key_I);
    QVERIFY(DetailsShown());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Details()));
}

void TestHueDetails::copyTheMarkedHue_data()
{
    QTest::addColumn<bool>("onTheBar");
    // Ctrl+C has to work wherever the focus is, even on the scroll bar, which has keys of its own.
    QTest::newRow("focus on Load") << false;
    QTest::newRow("focus on the scroll bar") << true;
}

void TestHueDetails::copyTheMarkedHue()
{
    QFETCH(bool, onTheBar);

    LoadAndFindTheHue();
    (onTheBar ? static_cast<QWidget *>(Form1->ScrollBar1) : Form1->Button1)->setFocus();
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), DetailsCopyText);
}

// With nothing marked, or a marked hue that the file no longer holds,
// Ctrl+C leaves the clipboard alone.
void TestHueDetails::nothingToCopy()
{
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    LoadAndFindTheHue();
    PressKeys(Qt::Key_Escape);
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // The same file again, now too short for the marked hue: the mark stays.
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("1234"), outcome);
    // The find needs the long file, so the short one is written only after it. Cancelling the
    // dialog then loads the same name again, now with 800 hues.
    Write(DetailsFile(1, 100));
    WhenShown<QFileDialog> dialog([](QFileDialog *d) { ClickCancel(d); });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(dialog.Done());
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(Hue));
    // The mark is still 1233, beyond the last index 799, so the copy must check the mark against
    // the table as it is now.
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestHueDetails::detailsOpen_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::newRow("double click on a label") << Opening::DoubleClickLabel;
    QTest::newRow("double click on a swatch") << Opening::DoubleClickSwatch;
    QTest::newRow("Alt+Return") << Opening::AltReturn;
    QTest::newRow("Ctrl+I") << Opening::CtrlI;
}

void TestHueDetails::detailsOpen()
{
    QFETCH(Opening, opening);

    LoadThroughDialog(Write(DetailsFile(2)));
    // Row 3 of the second group: hue 12.
    const int rowTop = 192 + 24 * 3;
    // rowTop is 264, which is row 264 / 24 = 11, so each way in ends with index 11 marked.
    switch (opening) {
    case Opening::DoubleClickLabel:
        ClickInBox(QPoint(10, rowTop + 4), true);
        break;
    case Opening::DoubleClickSwatch:
        // The sheet starts 80 pixels into the box and its swatches 200 pixels into the sheet, each
        // 14 wide, so this is the left edge of swatch 20. 20 pixels down is still inside the row
        // of 24.
        ClickInBox(QPoint(80 + 200 + 14 * 20, rowTop + 20), true);
        break;
    case Opening::AltReturn:
        // A single click only marks the row; the key then opens what is marked.
        ClickInBox(QPoint(10, rowTop + 4));
        PressKeys(Qt::ALT | Qt::Key_Return);
        break;
    case Opening::CtrlI:
        ClickInBox(QPoint(80 + 20, rowTop + 4));
        // The shortcut must work with the focus away from the images, and moving the focus must
        // not lose the mark.
        Form1->ScrollBar1->setFocus();
        PressKeys(Qt::CTRL | Qt::Key_I);
        break;
    }
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));
    QVERIFY(DetailsShown());
    QCOMPARE(Details()->windowTitle(), QStringLiteral("12 (0xC) Hue 12/2"));
    QCOMPARE(DetailsText(QStringLiteral("NameLabel")), QStringLiteral("Hue 12/2"));
    // The details belong to the main window but are a window of their own and not modal, so the
    // main window can be used while they are open. detailsFollowTheMark() depends on that.
    QCOMPARE(Details()->parentWidget(), static_cast<QWidget *>(Form1));
    QVERIFY(Details()->isWindow());
    QVERIFY(!Details()->isModal());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Details()));
}

void TestHueDetails::nothingToOpen()
{
    // Two groups hold 16 hues and none is marked after the load, so both keys have nothing to
    // show. The double click goes to index 16, the first row past the data.
    LoadThroughDialog(Write(DetailsFile(3, 2)));
    PressKeys(Qt::ALT | Qt::Key_Return);
    PressKeys(Qt::CTRL | Qt::Key_I);
    // A row without data.
    ClickInBox(QPoint(10, RowTopOf(16, 0) + 5), true);
    QVERIFY(!DetailsShown());
    QCOMPARE(Form1->HueMark->MarkedHue(), std::nullopt);
}

void TestHueDetails::detailsShowEveryColour_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shown");

    QTest::newRow("colour 0, 0x0000") << 0 << "0x0000" << "#000000";
    QTest::newRow("colour 1, 0x7FFF") << 1 << "0x7FFF" << "#F8F8F8";
    QTest::newRow("colour 2, bit 15 alone") << 2 << "0x8000" << "#000000";
    QTest::newRow("colour 3, all bits") << 3 << "0xFFFF" << "#F8F8F8";
    QTest::newRow("colour 17, in the second column") << 17 << "0x7FFF" << "#F8F8F8";
    QTest::newRow("colour 30, which the sheet shows in part") << 30 << "0x7C1F" << "#F800F8";
    QTest::newRow("colour 31, which the sheet never shows") << 31 << "0x83E0" << "#00F800";
}

void TestHueDetails::detailsShowEveryColour()
{
    QFETCH(int, k);
    QFETCH(QString, word);
    QFETCH(QString, shown);

    LoadAndFindTheHue();
    OpenDetails();
    QCOMPARE(Details()->windowTitle(), QStringLiteral("1234 (0x4D2) Pl\u00E9in <b>n</b>"));
    QCOMPARE(DetailsText(QStringLiteral("Index%1").arg(k)), QString::number(k));
    QCOMPARE(DetailsText(QStringLiteral("Word%1").arg(k)), word);
    QCOMPARE(DetailsText(QStringLiteral("Shown%1").arg(k)), shown);
    // The text and the painted colour are compared separately, since one could be right without
    // the other.
    QCOMPARE(ShownSwatch(k), QColor(shown));
    const QWidget *swatch = DetailsChild<QWidget>(QStringLiteral("Swatch%1").arg(k));
    QVERIFY(swatch->width() >= 24 + 2 && swatch->height() >= 24 + 2);
}

void TestHueDetails::detailsShowTheNameAsText()
{
    LoadAndFindTheHue();
    OpenDetails();
    const auto *name = DetailsChild<QLabel>(QStringLiteral("NameLabel"));
    QCOMPARE(name->text(), QStringLiteral("Pl\u00E9in <b>n</b>"));
    // By default a QLabel decides for itself whether a text is markup, and would then drop the
    // tags of this name. The plain format must be set for them to show.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QVERIFY(!DetailsChild<QLabel>(QStringLiteral("MessageLabel"))->isVisible());
}

void TestHueDetails::copyButtons()
{
    LoadAndFindTheHue();
    OpenDetails();
    // Copy takes the whole hue, a colour's own button just its #RRGGBB text. Each step expects
    // another text than the one before, so a button that did nothing would be noticed.
    QTest::mouseClick(Details()->CopyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), DetailsCopyText);
    QTest::mouseClick(DetailsChild<QToolButton>(QStringLiteral("CopyColor30")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#F800F8"));
    QTest::mouseClick(DetailsChild<QToolButton>(QStringLiteral("CopyColor1")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#F8F8F8"));
}

// The details show the marked hue however the mark moves in the main window.
void TestHueDetails::detailsFollowTheMark()
{
    LoadAndFindTheHue();
    OpenDetails();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));

    // Index 1234 has the builder's own name, ending in the salt 1. The click after it hits the top
    // row: the view starts at group 154, whose first index is 1232, shown as 1233.
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("1235 (0x4D3) Hue 1235/1"));
    QCOMPARE(DetailsText(QStringLiteral("NameLabel")), QStringLiteral("Hue 1235/1"));
    ClickInBox(QPoint(10, 5));
    QCOMPARE(Details()->windowTitle(), QStringLiteral("1233 (0x4D1) Hue 1233/1"));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("<b>"), outcome);
    const QString title = QStringLiteral("1234 (0x4D2) Pl\u00E9in <b>n</b>");
    QCOMPARE(Details()->windowTitle(), title);
    // Escape clears the mark; the details keep the hue they show.
    PressKeys(Qt::Key_Escape);
    QCOMPARE(Details()->windowTitle(), title);
    QVERIFY(DetailsShown());
}

// The keys of the main window work in the details window too, and Escape
// closes it.
void TestHueDetails::keysInTheDetails()
{
    HueFileBuilder file(40, 4);
    // The names stand at indexes 5, 9 * 8 + 2 = 74 and 30 * 8 = 240. They differ in the case of
    // "sea", which the search must ignore.
    file.name(0, 5, "Deep sea").name(9, 2, "Sea green").name(30, 0, "Open sea");
    LoadThroughDialog(Write(file));
    // This marks index 1, so the first match, index 5, lies after the mark.
    ClickInBox(QPoint(10, 24 + 5));
    OpenDetails();

    // Before any name search F3 asks, over the details window, which is
    // active again once the dialog is gone.
    FindOutcome outcome;
    FindWith(Qt::Key_F3, QStringLiteral("sea"), outcome);
    QVERIFY(outcome.shown);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(5));
    QCOMPARE(Details()->windowTitle(), QStringLiteral("6 (0x6) Deep sea"));

    // Now that there is a search text, F3 goes straight to the next match, index 74, and the view
    // moves to its group, 74 / 8 = 9.
    PressKeys(Qt::Key_F3);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(74));
    QCOMPARE(Form1->ScrollBar1->Position(), 9);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("75 (0x4B) Sea green"));
    // Index 73 is still in group 9, so the view stays. Two more steps reach 71, the last hue of
    // group 8, and the view goes up by one group.
    PressKeys(Qt::CTRL | Qt::Key_Up);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("74 (0x4A) Hue 74/4"));
    QCOMPARE(Form1->ScrollBar1->Position(), 9);
    PressKeys(Qt::CTRL | Qt::Key_Up);
    PressKeys(Qt::CTRL | Qt::Key_Up);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("72 (0x48) Hue 72/4"));
    QCOMPARE(Form1->ScrollBar1->Position(), 8);
    for (int i = 0; i < 3; ++i)
        PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("75 (0x4B) Sea green"));
    // The search goes backwards from index 74 and passes the unnamed hues to reach index 5.
    PressKeys(Qt::SHIFT | Qt::Key_F3);
    QCOMPARE(Details()->windowTitle(), QStringLiteral("6 (0x6) Deep sea"));
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text().section(u'\n', 0, 0), QStringLiteral("6 (0x6) Deep sea"));
    // Here Escape closes the window and keeps the mark, while in the main window it clears the
    // mark.
    PressKeys(Qt::Key_Escape);
    QVERIFY(!DetailsShown());
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(5));
}

enum class Reload { SameFileChanged, AnotherLongFile, AnotherShortFile };
Q_DECLARE_METATYPE(Reload)

void TestHueDetails::detailsFollowALoad_data()
{
    QTest::addColumn<Reload>("reload");
    QTest::newRow("the same file, changed") << Reload::SameFileChanged;
    QTest::newRow("another file with the hue") << Reload::AnotherLongFile;
    QTest::newRow("another file without the hue") << Reload::AnotherShortFile;
}

void TestHueDetails::detailsFollowALoad()
{
    QFETCH(Reload, reload);

    LoadAndFindTheHue(5);
    OpenDetails();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));

    HueFileBuilder next = reload == Reload::AnotherShortFile ? DetailsFile(6, 100) : DetailsFile(6);
    // These calls replace the colour and the name that DetailsFile() set, so the details must
    // change visibly. The short file has no group 154 to change.
    if (reload != Reload::AnotherShortFile)
        next.color(Hue / 8, Hue % 8, 31, 0x001F).name(Hue / 8, Hue % 8, "New");
    if (reload == Reload::SameFileChanged) {
        Write(next);
        // Cancelling loads the name the dialog already holds, which makes this the same file
        // again.
        WhenShown<QFileDialog> dialog([](QFileDialog *d) { ClickCancel(d); });
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(dialog.Done());
    } else {
        LoadThroughDialog(Write(next, QStringLiteral("next.mul")));
    }

    QVERIFY(DetailsShown());
    const bool held = reload != Reload::AnotherShortFile;
    // A hue the file lacks has its label alone.
    QCOMPARE(Details()->windowTitle(), held ? QStringLiteral("1234 (0x4D2) New") : QStringLiteral("1234 (0x4D2)"));
    QCOMPARE(DetailsText(QStringLiteral("NameLabel")), held ? QStringLiteral("New") : QString());
    QCOMPARE(DetailsText(QStringLiteral("Shown31")), held ? QStringLiteral("#0000F8") : QString());
    QCOMPARE(DetailsText(QStringLiteral("MessageLabel")), held ? QString() : QStringLiteral("No hue 1234: this file has hues 1 to 800"));
    QCOMPARE(DetailsChild<QLabel>(QStringLiteral("MessageLabel"))->isVisible(), !held);
    QCOMPARE(Details()->CopyButton->isEnabled(), held);
    QCOMPARE(DetailsChild<QToolButton>(QStringLiteral("CopyColor31"))->isEnabled(), held);
    // Only the same file keeps the mark.
    QCOMPARE(Form1->HueMark->MarkedHue(), reload == Reload::SameFileChanged ? std::optional<int>(Hue) : std::nullopt);

    // Ctrl+C copies the marked hue, as in the main window; Copy the hue shown.
    Details()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Details()));
    // Ctrl+C comes before Copy, because Copy can put the same text on the clipboard and would hide
    // a Ctrl+C that did nothing. After another file nothing is marked, and the text from init() is
    // still there.
    PressKeys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1234 (0x4D2) New\n")),
             reload == Reload::SameFileChanged);
    // The button is disabled where the file lacks the hue, so this click copies nothing then.
    QTest::mouseClick(Details()->CopyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1234 (0x4D2) New\n")), held);
}

// After a file that lacks the hue, the hue coming back gives the window back
// its size, and a hue without a name or one the file lacks is titled by its
// label alone.
void TestHueDetails::detailsKeepTheirLayout()
{
    LoadAndFindTheHue(5);
    OpenDetails();
    const QSize size = Details()->size();
    // The path is read now, because the next load gives the dialog another name.
    const QString path = QString::fromStdString(Form1->OpenDialog1->FileName());

    LoadThroughDialog(Write(DetailsFile(6, 100), QStringLiteral("short.mul")));
    QVERIFY(DetailsChild<QLabel>(QStringLiteral("MessageLabel"))->isVisible());
    QCOMPARE(Details()->windowTitle(), QStringLiteral("1234 (0x4D2)"));

    // The length is passed because the text begins with nul characters, where a plain C string
    // would end. A name of nuls and spaces alone counts as no name.
    Write(DetailsFile(5).name(Hue / 8, Hue % 8, std::string_view("\0\0  ", 4)));
    LoadThroughDialog(path);
    QVERIFY(!DetailsChild<QLabel>(QStringLiteral("MessageLabel"))->isVisible());
    QCOMPARE(Details()->windowTitle(), QStringLiteral("1234 (0x4D2)"));
    // The layout may settle only with later events, so the size is waited for.
    QTRY_COMPARE(Details()->size(), size);
}

// Each copy says so beside its button for a moment and nowhere else: no box
// comes, and the window stays the active one.
void TestHueDetails::copiesSaySoForAMoment()
{
    LoadAndFindTheHue();
    OpenDetails();
    // The note labels are there from the start with no text. Filling one must not change the
    // window's size, which is compared below.
    const auto *hueNote = DetailsChild<QLabel>(QStringLiteral("CopiedNote"));
    const auto *colourNote = DetailsChild<QLabel>(QStringLiteral("CopiedNote30"));
    QVERIFY(hueNote && colourNote);
    QCOMPARE(hueNote->text(), QString());
    const QSize size = Details()->size();

    QElapsedTimer shown;
    QTest::mouseClick(Details()->CopyButton, Qt::LeftButton);
    // The clock starts after the click, so it never counts more time than the note was up. The
    // note must last at least 1000 ms and be gone within about 4000 ms.
    shown.start();
    QCOMPARE(hueNote->text(), QStringLiteral("Copied"));
    QVERIFY(hueNote->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Details()));
    QCOMPARE(Details()->size(), size);
    QTRY_COMPARE_WITH_TIMEOUT(hueNote->text(), QString(), 4000);
    QVERIFY2(shown.elapsed() >= 1000, qPrintable(QString::number(shown.elapsed())));

    // A colour's copy shows its own note, and a later copy takes the earlier
    // one away.
    QTest::mouseClick(DetailsChild<QToolButton>(QStringLiteral("CopyColor30")), Qt::LeftButton);
    QCOMPARE(colourNote->text(), QStringLiteral("Copied"));
    QTest::mouseClick(Details()->CopyButton, Qt::LeftButton);
    // There is no waiting here: the earlier note must go with the next copy and not when its own
    // time is over.
    QCOMPARE(colourNote->text(), QString());
    QCOMPARE(hueNote->text(), QStringLiteral("Copied"));
}

void TestHueDetails::detailsCloseWithTheMainWindow()
{
    LoadAndFindTheHue();
    OpenDetails();
    // Qt quits once the last window with this attribute is closed. Without it, the details window
    // can't keep the program running by itself.
    QVERIFY(!Details()->testAttribute(Qt::WA_QuitOnClose));
    // DetailsShown() goes through Form1, so the main window object must still exist after it is
    // closed.
    Form1->close();
    QVERIFY(!DetailsShown());
}

HUE_TEST_MAIN(TestHueDetails)
#include "tst_hue_details.moc"
