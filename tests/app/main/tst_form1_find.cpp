#include "button.h"
#include "error_box.h"
#include "hue_fixture.h"
#include "main_window_driver.h"
#include "scroll_bar.h"
#include "scroll_notes.h"
#include "sheet_images.h"

#include <QColorDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int None = -1;

// Hues named for the name searches: "red" in hues 3, 10 and 2000.
HueFileBuilder NamedFile(int groups, int salt)
{
    HueFileBuilder file(groups, salt);
    const auto nameHue = [&](int hue, std::string_view name) {
        if (hue / 8 < groups)
            file.name(hue / 8, hue % 8, name);
    };
    nameHue(3, "Dark red");
    nameHue(10, "RED ochre");
    nameHue(2000, "Pale red");
    nameHue(3008 + 20, "Unseen");
    return file;
}

std::optional<int> Opt(int hue)
{
    return hue == None ? std::nullopt : std::optional<int>(hue);
}

// A point of the label column on hue's row, for clicking it.
QPoint LabelOf(int hue, int first)
{
    return QPoint(10, RowTopOf(hue, first) + 5);
}

// Whether the sheet shows hue of a fixture file made with salt on its row
// of the view starting at first: a few of its swatches, whole.
bool SheetShowsHue(int hue, int first, int salt)
{
    const QImage &sheet = Form1->Image3->Bitmap();
    for (int k : {0, 15, 29}) {
        const QPoint centre(200 + 14 * k + 7, RowTopOf(hue, first) + 12);
        if (sheet.pixelColor(centre) != SwatchColor(hue / 8, hue % 8, k, salt))
            return false;
    }
    return true;
}

// A column of the sheet clear of the outline's edges.
constexpr int SheetColumn = 80 + 300;

} // namespace

class TestForm1Find : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findKeysOpenTheDialog_data();
    void findKeysOpenTheDialog();
    void findMovesTheBarAndMarks_data();
    void findMovesTheBarAndMarks();
    void refusalsStayInTheDialog_data();
    void refusalsStayInTheDialog();
    void dialogOffersTheLastText();
    void findAgainGoesThroughTheMatches();
    void findAgainWithoutAMatchAsks();
    void findAgainWalksTheLastNameFound_data();
    void findAgainWalksTheLastNameFound();
    void editingTakesTheMessageAway();
    void dialogKeepsItsSize_data();
    void dialogKeepsItsSize();
    void colourButtonWritesTheColour();
    void stepFromTheGroupLastDrawn();

    void clickMarksAHue_data();
    void clickMarksAHue();
    void escapeClearsTheMark();
    void ctrlArrowsMoveTheMark_data();
    void ctrlArrowsMoveTheMark();
    void scrollBarKeepsItsOwnKeys();
    void markFollowsTheSheetAsDrawn();
    void loadKeepsOrClearsTheMark_data();
    void loadKeepsOrClearsTheMark();
    void markCoversItsShapeOnly();
    void markKeepsEveryInk_data();
    void markKeepsEveryInk();
    void mouseGoesThroughTheMark();
    void returnStillPressesLoadAfterAClick();

private:
    QString Write(const HueFileBuilder &file, const QString &name = QStringLiteral("hues.mul"));
    void RecordNotifications();

    QTemporaryDir m_dir;
    std::vector<ScrollNote> m_notes;
};

void TestForm1Find::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
    m_notes.clear();
}

void TestForm1Find::cleanup()
{
    CloseMainWindow();
}

QString TestForm1Find::Write(const HueFileBuilder &file, const QString &name)
{
    return file.writeTo(m_dir.path(), name);
}

void TestForm1Find::RecordNotifications()
{
    RecordScrollNotes(Form1->ScrollBar1, m_notes);
}

void TestForm1Find::findKeysOpenTheDialog_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<bool>("onTheBar");
    QTest::addColumn<QString>("before"); // a search made first, if any

    QTest::newRow("Ctrl+G, focus on Load") << (Qt::CTRL | Qt::Key_G) << false << QString();
    QTest::newRow("Ctrl+F, focus on the scroll bar") << (Qt::CTRL | Qt::Key_F) << true << QString();
    QTest::newRow("F3 before any search") << QKeyCombination(Qt::Key_F3) << false << QString();
    QTest::newRow("Shift+F3 before any search, focus on the bar") << (Qt::SHIFT | Qt::Key_F3) << true << QString();
    QTest::newRow("F3 after only a number search") << QKeyCombination(Qt::Key_F3) << false << "20";
}

void TestForm1Find::findKeysOpenTheDialog()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(bool, onTheBar);
    QFETCH(QString, before);

    LoadThroughDialog(Write(NamedFile(376, 1)));
    FindOutcome outcome;
    if (!before.isEmpty())
        FindWith(Qt::CTRL | Qt::Key_G, before, outcome);
    const std::optional<int> marked = Form1->HueMark->MarkedHue();
    QWidget *focus = onTheBar ? static_cast<QWidget *>(Form1->ScrollBar1) : Form1->Button1;
    focus->setFocus();
    const int position = Form1->ScrollBar1->Position();
    RecordNotifications();

    outcome = {};
    FindWith(keys, QString(), outcome);
    QVERIFY(outcome.shown);
    QCOMPARE(outcome.title, QStringLiteral("Find hue"));
    QCOMPARE(outcome.prompt, QStringLiteral("Hue number, name or colour"));
    QCOMPARE(outcome.initialText, before);
    QCOMPARE(outcome.okEnabledAtStart, !before.isEmpty());
    QCOMPARE(outcome.initialMessage, QString());
    // Cancelled, it leaves everything as it was.
    QVERIFY(m_notes.empty());
    QCOMPARE(Form1->ScrollBar1->Position(), position);
    QCOMPARE(Form1->HueMark->MarkedHue(), marked);
    QTRY_COMPARE(QApplication::focusWidget(), focus);
}

void TestForm1Find::findMovesTheBarAndMarks_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("position");

    QTest::newRow("a number") << 376 << 0 << "1234" << 1233 << 154;
    QTest::newRow("a number in hex") << 376 << 0 << "0x4d2" << 1233 << 154;
    QTest::newRow("the last hue: the last view") << 376 << 0 << " 3008 " << 3007 << 373;
    QTest::newRow("group 374: the last view") << 376 << 0 << "2993" << 2992 << 373;
    QTest::newRow("the first hue, from the last view") << 376 << 373 << "0x1" << 0 << 0;
    QTest::newRow("in the first group shown: nothing scrolls") << 376 << 154 << "1240" << 1239 << 154;
    QTest::newRow("in the view but not its first group") << 376 << 154 << "1250" << 1249 << 156;
    QTest::newRow("a name") << 376 << 0 << "PALE RED" << 2000 << 250;
    QTest::newRow("the last hue of a short file") << 50 << 0 << "400" << 399 << 49;
}

void TestForm1Find::findMovesTheBarAndMarks()
{
    QFETCH(int, groups);
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, hue);
    QFETCH(int, position);

    Form1->ScrollBar1->SetPosition(start);
    LoadThroughDialog(Write(NamedFile(groups, 2)));
    RecordNotifications();

    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_G, typed, outcome);
    QVERIFY(outcome.okEnabled);
    QVERIFY(!outcome.stayedOpen);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hue));
    QCOMPARE(Form1->ScrollBar1->Position(), position);
    // One scroll action of the bar: its notification while it still holds
    // the old position, then the end of the scroll at the new one.
    std::vector<ScrollNote> expected;
    if (position != start)
        expected = {{TScrollCode::scPosition, position, start}, {TScrollCode::scEndScroll, position, position}};
    QCOMPARE(m_notes, expected);
    QVERIFY(SheetShowsHue(hue, position, 2));
    QCOMPARE(MarkedRowsAt(SheetColumn), OutlineRows(RowTopOf(hue, position)));
}

void TestForm1Find::refusalsStayInTheDialog_data()
{
    QTest::addColumn<int>("groups"); // 0: no file loaded; -1: a file of no groups
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("no file loaded") << 0 << "12" << "No file loaded";
    QTest::newRow("no file loaded, a name") << 0 << "red" << "No file loaded";
    QTest::newRow("past a short file") << 50 << "401" << "No hue 401: this file has hues 1 to 400";
    QTest::newRow("past a short file, in hex") << 50 << "0X191" << "No hue 0X191: this file has hues 1 to 400";
    QTest::newRow("hue 0") << 50 << "0" << "No hue 0: hue numbers start at 1";
    QTest::newRow("past the labels") << 376 << " 3009 " << "No hue 3009: the viewer shows hues 1 to 3008";
    QTest::newRow("past the labels, a longer file") << 380 << "0xBC1"
                                                    << "No hue 0xBC1: the viewer shows hues 1 to 3008";
    QTest::newRow("a file of no groups") << -1 << "12" << "This file has no hues";
    QTest::newRow("a file of no groups, a name") << -1 << "red" << "This file has no hues";
    QTest::newRow("a name past the labels, a longer file") << 380 << "unseen" << "No hue named unseen";
    QTest::newRow("no such name") << 376 << " green  " << "No hue named green";
    QTest::newRow("0x alone is a name") << 376 << "0x" << "No hue named 0x";
    QTest::newRow("markup in the text is text") << 376 << "<b>x</b>" << "No hue named <b>x</b>";
}

void TestForm1Find::refusalsStayInTheDialog()
{
    QFETCH(int, groups);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    if (groups > 0) {
        LoadThroughDialog(Write(NamedFile(groups, 3)));
        ClickInBox(LabelOf(1, 0));
        QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(1));
    } else if (groups < 0) {
        LoadThroughDialog(Write(HueFileBuilder(0).trailing(700)));
    }
    const std::optional<int> marked = Form1->HueMark->MarkedHue();
    RecordNotifications();
    WhenShown<TErrorBox> box([](TErrorBox *b) { b->close(); });

    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, typed, outcome);
    QVERIFY(outcome.stayedOpen);
    QCOMPARE(outcome.message, message);
    QVERIFY(!box.Done());
    QVERIFY(m_notes.empty());
    QCOMPARE(Form1->ScrollBar1->Position(), 0);
    QCOMPARE(Form1->HueMark->MarkedHue(), marked);
}

void TestForm1Find::dialogOffersTheLastText()
{
    LoadThroughDialog(Write(NamedFile(20, 4)));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("12"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));

    outcome = {};
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("   "), outcome);
    QCOMPARE(outcome.initialText, QStringLiteral("12"));
    QCOMPARE(outcome.initialSelection, QStringLiteral("12"));
    // Nothing but spaces: OK is disabled and Return does nothing.
    QVERIFY(!outcome.okEnabled);
    QVERIFY(outcome.stayedOpen);
    QCOMPARE(outcome.message, QString());

    // A text that found nothing is offered again too.
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("green"), outcome);
    outcome = {};
    FindWith(Qt::CTRL | Qt::Key_G, QString(), outcome);
    QCOMPARE(outcome.initialSelection, QStringLiteral("green"));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));
}

void TestForm1Find::findAgainGoesThroughTheMatches()
{
    LoadThroughDialog(Write(NamedFile(376, 5)));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("red"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(3));

    struct Step {
        QKeyCombination keys;
        int hue;
        int position;
    };
    const Step steps[] = {
        {Qt::Key_F3, 10, 1},
        {Qt::Key_F3, 2000, 250},
        {Qt::Key_F3, 3, 0}, // round to the first
        {Qt::SHIFT | Qt::Key_F3, 2000, 250}, // back round to the last
        {Qt::SHIFT | Qt::Key_F3, 10, 1},
    };
    WhenShown<TFindDialog> dialog([](TFindDialog *) {});
    for (const Step &step : steps) {
        PressKeys(step.keys);
        QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(step.hue));
        QCOMPARE(Form1->ScrollBar1->Position(), step.position);
        QVERIFY(SheetShows(*Form1->Image3, step.position, 5));
    }
    QVERIFY(!dialog.Done());

    // A number found in between is where the name is looked for next, and
    // the name stays the one to look for.
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("500"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(499));
    PressKeys(Qt::Key_F3);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(2000));
}

// A name no longer found opens the dialog with the name and the reason.
void TestForm1Find::findAgainWithoutAMatchAsks()
{
    LoadThroughDialog(Write(NamedFile(20, 6)));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("ochre"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(10));

    LoadThroughDialog(Write(HueFileBuilder(20, 7), QStringLiteral("other.mul")));
    outcome = {};
    FindWith(Qt::SHIFT | Qt::Key_F3, QString(), outcome);
    QVERIFY(outcome.shown);
    QCOMPARE(outcome.initialSelection, QStringLiteral("ochre"));
    QCOMPARE(outcome.initialMessage, QStringLiteral("No hue named ochre"));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::nullopt);
}

// Before each F3, the searches made: "=" finds, "!" is refused; "click" and
// "step" move the mark. F3 goes on with the last name search that found
// something; without one it asks, offering the text searched last and no
// message that belongs to another text.
void TestForm1Find::findAgainWalksTheLastNameFound_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("hue");          // where F3 goes, or None when it asks
    QTest::addColumn<QString>("asked");    // the text the dialog then offers
    QTest::addColumn<QString>("message");  // and its message

    QTest::newRow("a refusal, then a number") << QStringList{"!zzqq", "=5"} << None << "5" << "";
    QTest::newRow("a number alone") << QStringList{"=5"} << None << "5" << "";
    QTest::newRow("a refusal alone") << QStringList{"!zzqq"} << None << "zzqq" << "";
    QTest::newRow("a name, then a refusal") << QStringList{"=red", "!zzqq"} << 10 << "" << "";
    QTest::newRow("a name, then a number") << QStringList{"=red", "=500"} << 2000 << "" << "";
    QTest::newRow("a name, then a click") << QStringList{"=red", "click"} << 3 << "" << "";
    QTest::newRow("a name, then a step") << QStringList{"=red", "step"} << 10 << "" << "";
    QTest::newRow("a name, then another") << QStringList{"=red", "=ochre"} << 10 << "" << "";
}

void TestForm1Find::findAgainWalksTheLastNameFound()
{
    QFETCH(QStringList, before);
    QFETCH(int, hue);
    QFETCH(QString, asked);
    QFETCH(QString, message);

    LoadThroughDialog(Write(NamedFile(376, 5)));
    for (const QString &step : before) {
        FindOutcome outcome;
        if (step == QLatin1String("click")) {
            ClickInBox(LabelOf(1, 0));
        } else if (step == QLatin1String("step")) {
            PressKeys(Qt::CTRL | Qt::Key_Down);
        } else {
            FindWith(Qt::CTRL | Qt::Key_F, step.mid(1), outcome);
            QCOMPARE(outcome.stayedOpen, step.startsWith(u'!'));
        }
    }
    FindOutcome outcome;
    FindWith(Qt::Key_F3, QString(), outcome);
    QCOMPARE(outcome.shown, hue == None);
    if (hue == None) {
        QCOMPARE(outcome.initialText, asked);
        QCOMPARE(outcome.initialMessage, message);
    } else {
        QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hue));
    }
}

// Typing in the dialog takes away a refusal, which was about the text before.
void TestForm1Find::editingTakesTheMessageAway()
{
    LoadThroughDialog(Write(NamedFile(20, 6)));
    QString refused, afterTyping;
    WhenShown<TFindDialog> dialog([&](TFindDialog *d) {
        QTest::keyClicks(d->TextEdit, QStringLiteral("zzqq"));
        QTest::keyClick(d->TextEdit, Qt::Key_Return);
        refused = d->MessageLabel->text();
        QTest::keyClick(d->TextEdit, Qt::Key_Backspace);
        afterTyping = d->MessageLabel->text();
    });
    PressKeys(Qt::CTRL | Qt::Key_F);
    QVERIFY(dialog.Done());
    QCOMPARE(refused, QStringLiteral("No hue named zzqq"));
    QCOMPARE(afterTyping, QString());
}

void TestForm1Find::dialogKeepsItsSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lines"); // at least
    QTest::addColumn<bool>("elided");

    QTest::newRow("a short refusal") << "zzqq" << 1 << false;
    QTest::newRow("a long name without spaces") << QString(30, u'W') << 2 << false;
    QTest::newRow("a name past three lines") << QString(400, u'W') << 3 << true;
    QTest::newRow("words past three lines") << QStringLiteral("no such word ").repeated(40) << 3 << true;
}

// The dialog is as large with a message as without one, however long the
// message: it wraps anywhere within the dialog's width and ends in an
// ellipsis after three lines.
void TestForm1Find::dialogKeepsItsSize()
{
    QFETCH(QString, typed);
    QFETCH(int, lines);
    QFETCH(bool, elided);

    LoadThroughDialog(Write(NamedFile(20, 6)));
    QSize empty, shown;
    QStringList shownLines;
    int room = 0;
    int height = 0;
    int lineSpacing = 0;
    WhenShown<TFindDialog> dialog([&](TFindDialog *d) {
        empty = d->size();
        room = d->MessageLabel->contentsRect().width();
        QTest::keyClicks(d->TextEdit, typed);
        QTest::keyClick(d->TextEdit, Qt::Key_Return);
        QApplication::processEvents();
        shown = d->size();
        shownLines = d->MessageLabel->ShownLines();
        height = d->MessageLabel->contentsRect().height();
        lineSpacing = d->MessageLabel->fontMetrics().lineSpacing();
    });
    PressKeys(Qt::CTRL | Qt::Key_F);
    QVERIFY(dialog.Done());
    QCOMPARE(shown, empty);
    // Room for the three lines it may show.
    QVERIFY2(height >= 3 * lineSpacing, qPrintable(QStringLiteral("%1 pixels high, lines %2 apart").arg(height).arg(lineSpacing)));
    QVERIFY(shownLines.size() >= lines && shownLines.size() <= 3);
    QCOMPARE(shownLines.last().endsWith(QChar(0x2026)), elided);
    QVERIFY(shownLines.first().startsWith(QStringLiteral("No hue named")));
    const QFontMetrics metrics(QApplication::font());
    for (const QString &line : shownLines)
        QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
    if (!elided)
        QCOMPARE(shownLines.join(QString()).remove(u' '), QString(QStringLiteral("No hue named ") + typed).remove(u' '));
}

// Colour… starts from the colour in the line and writes the colour chosen.
void TestForm1Find::colourButtonWritesTheColour()
{
    LoadThroughDialog(Write(NamedFile(20, 6)));
    QColor offered;
    QString written;
    bool native = true;
    WhenShown<TFindDialog> dialog([&](TFindDialog *d) {
        QTest::keyClicks(d->TextEdit, QStringLiteral("#1a2"));
        WhenShown<QColorDialog> colours([&](QColorDialog *c) {
            offered = c->currentColor();
            native = c->testOption(QColorDialog::DontUseNativeDialog) == false;
            c->setCurrentColor(QColor(0x12, 0xAB, 0xEF));
            c->accept();
        });
        QTest::mouseClick(d->ColourButton, Qt::LeftButton);
        QVERIFY(colours.Done());
        written = d->TextEdit->text();
    });
    PressKeys(Qt::CTRL | Qt::Key_G);
    QVERIFY(dialog.Done());
    QCOMPARE(offered, QColor(0x11, 0xAA, 0x22));
    QVERIFY(!native);
    QCOMPARE(written, QStringLiteral("#12ABEF"));
}

// While a key held on the bar runs it ahead of the sheet, Ctrl+Down with
// nothing marked starts from the group last drawn, which is what the user
// sees.
void TestForm1Find::stepFromTheGroupLastDrawn()
{
    LoadThroughDialog(Write(HueFileBuilder(376, 12)));
    TScrollBar *bar = Form1->ScrollBar1;
    bar->setFocus();
    QTest::keyPress(bar, Qt::Key_Down);
    QCOMPARE(bar->Position(), 1);
    QTest::keyClick(bar, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(0));
    QTest::keyRelease(bar, Qt::Key_Down);
}

void TestForm1Find::clickMarksAHue_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<QPoint>("inBox"); // the sheet starts at x 80 of the box
    QTest::addColumn<int>("hue");      // none: the click keeps the mark on hue 0

    QTest::newRow("a label") << 376 << QPoint(10, 29) << 1;
    QTest::newRow("a name cell") << 376 << QPoint(80 + 50, 24 * 5 + 3) << 5;
    QTest::newRow("a swatch") << 376 << QPoint(80 + 400, 192 + 2) << 8;
    QTest::newRow("the last column of the sheet") << 376 << QPoint(80 + 631, 24 * 3) << 3;
    QTest::newRow("the last row") << 376 << QPoint(80 + 300, 575) << 23;
    QTest::newRow("the label column over the sheet") << 376 << QPoint(80, 24 * 4 + 23) << 4;
    QTest::newRow("a row without data") << 2 << QPoint(80 + 300, 400) << None;
    QTest::newRow("a label without data") << 2 << QPoint(10, 400) << None;
    QTest::newRow("below the images") << 376 << QPoint(80 + 300, 578) << None;
    QTest::newRow("right of the sheet") << 376 << QPoint(80 + 633, 5) << None;
}

void TestForm1Find::clickMarksAHue()
{
    QFETCH(int, groups);
    QFETCH(QPoint, inBox);
    QFETCH(int, hue);

    LoadThroughDialog(Write(HueFileBuilder(groups, 8)));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->Button1));
    ClickInBox(LabelOf(0, 0));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(0));

    ClickInBox(inBox);
    const int marked = hue == None ? 0 : hue;
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(marked));
    // One outline, across the label column and the sheet.
    const int top = RowTopOf(marked, 0);
    QCOMPARE(MarkedRowsAt(SheetColumn), OutlineRows(top));
    QCOMPARE(MarkedRowsAt(0), OutlineRows(top, MarkColumn::Under));
    QCOMPARE(MarkedRowsAt(80 + 199), OutlineRows(top, MarkColumn::Under));
    QCOMPARE(MarkedRowsAt(80 + 200), OutlineRows(top, MarkColumn::Edge));
    QCOMPARE(MarkedRowsAt(711), OutlineRows(top, MarkColumn::Edge));
    QCOMPARE(MarkedRowsAt(712), std::vector<int>());
    // The images take no focus.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->Button1));
}

void TestForm1Find::escapeClearsTheMark()
{
    LoadThroughDialog(Write(HueFileBuilder(3, 9)));
    ClickInBox(LabelOf(17, 0));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(17));
    QVERIFY(!MarkedRowsAt(SheetColumn).empty());

    PressKeys(Qt::Key_Escape);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::nullopt);
    QCOMPARE(MarkedRowsAt(SheetColumn), std::vector<int>());
    // The view stays.
    QVERIFY(SheetShows(*Form1->Image3, 0, 9));
}

void TestForm1Find::ctrlArrowsMoveTheMark_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("marked");
    QTest::addColumn<bool>("onTheBar");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("scrolls");

    const QKeyCombination down = Qt::CTRL | Qt::Key_Down;
    const QKeyCombination up = Qt::CTRL | Qt::Key_Up;
    QTest::newRow("nothing marked, down: the first hue shown") << 376 << 5 << None << true << down << 1 << 40 << 5 << 0;
    QTest::newRow("nothing marked, up: the first hue shown") << 376 << 5 << None << false << up << 1 << 40 << 5 << 0;
    QTest::newRow("down across a group boundary") << 376 << 5 << 47 << true << down << 1 << 48 << 5 << 0;
    QTest::newRow("up across a group boundary") << 376 << 5 << 48 << false << up << 1 << 47 << 5 << 0;
    QTest::newRow("down off the view scrolls a group") << 376 << 5 << 63 << true << down << 1 << 64 << 6 << 1;
    QTest::newRow("up off the view scrolls a group") << 376 << 5 << 40 << false << up << 1 << 39 << 4 << 1;
    QTest::newRow("down through the next groups") << 376 << 5 << 60 << true << down << 12 << 72 << 7 << 2;
    QTest::newRow("down into the last view") << 376 << 372 << 2999 << true << down << 1 << 3000 << 373 << 1;
    QTest::newRow("down stops at the last hue") << 376 << 373 << 3004 << true << down << 6 << 3007 << 373 << 0;
    QTest::newRow("up stops at the first hue") << 376 << 0 << 2 << false << up << 5 << 0 << 0 << 0;
    QTest::newRow("down stops at a short file's last hue") << 10 << 7 << 75 << true << down << 10 << 79 << 7 << 0;
}

void TestForm1Find::ctrlArrowsMoveTheMark()
{
    QFETCH(int, groups);
    QFETCH(int, start);
    QFETCH(int, marked);
    QFETCH(bool, onTheBar);
    QFETCH(QKeyCombination, keys);
    QFETCH(int, presses);
    QFETCH(int, hue);
    QFETCH(int, position);
    QFETCH(int, scrolls);

    Form1->ScrollBar1->SetPosition(start);
    LoadThroughDialog(Write(HueFileBuilder(groups, 10)));
    if (marked != None)
        ClickInBox(LabelOf(marked, start));
    QCOMPARE(Form1->HueMark->MarkedHue(), Opt(marked));
    QWidget *focus = onTheBar ? static_cast<QWidget *>(Form1->ScrollBar1) : Form1->Button1;
    focus->setFocus();
    RecordNotifications();

    for (int i = 0; i < presses; ++i)
        PressKeys(keys);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hue));
    QCOMPARE(Form1->ScrollBar1->Position(), position);
    // Each scroll is an action of the bar: a notification and its end.
    QCOMPARE(m_notes.size(), std::size_t(2 * scrolls));
    for (std::size_t i = 0; i < m_notes.size(); ++i)
        QCOMPARE(m_notes[i].code, i % 2 ? TScrollCode::scEndScroll : TScrollCode::scPosition);
    QVERIFY(SheetShowsHue(hue, position, 10));
    QCOMPARE(MarkedRowsAt(SheetColumn), OutlineRows(RowTopOf(hue, position)));
    QCOMPARE(QApplication::focusWidget(), focus);
}

// The bar keeps Up, Down and the rest; only Ctrl+Up and Ctrl+Down move the mark.
void TestForm1Find::scrollBarKeepsItsOwnKeys()
{
    LoadThroughDialog(Write(HueFileBuilder(376, 11)));
    ClickInBox(LabelOf(9, 0));
    TScrollBar *bar = Form1->ScrollBar1;
    bar->setFocus();

    PressKeys(QKeyCombination(Qt::Key_Down));
    QCOMPARE(bar->Position(), 1);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(9));
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(bar->Position(), 1);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(10));
    PressKeys(QKeyCombination(Qt::Key_PageDown));
    QCOMPARE(bar->Position(), 2);
    PressKeys(QKeyCombination(Qt::Key_Home));
    QCOMPARE(bar->Position(), 0);
    PressKeys(Qt::CTRL | Qt::Key_Up);
    QCOMPARE(bar->Position(), 0);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(9));
    PressKeys(QKeyCombination(Qt::Key_End));
    QCOMPARE(bar->Position(), 373);
    QVERIFY(SheetShows(*Form1->Image3, 373, 11));
}

// The outline goes by the groups last drawn, which trail the bar while a
// key is held, and hides while its row is out of view.
void TestForm1Find::markFollowsTheSheetAsDrawn()
{
    LoadThroughDialog(Write(HueFileBuilder(376, 12)));
    ClickInBox(LabelOf(5, 0));
    TScrollBar *bar = Form1->ScrollBar1;
    bar->setFocus();

    QTest::keyPress(bar, Qt::Key_Down);
    QCOMPARE(bar->Position(), 1);
    QCOMPARE(MarkedRowsAt(SheetColumn), OutlineRows(RowTopOf(5, 0)));
    QTest::keyRelease(bar, Qt::Key_Down);
    QCOMPARE(MarkedRowsAt(SheetColumn), std::vector<int>());

    PressKeys(QKeyCombination(Qt::Key_End));
    QCOMPARE(MarkedRowsAt(SheetColumn), std::vector<int>());
    PressKeys(QKeyCombination(Qt::Key_Home));
    QCOMPARE(MarkedRowsAt(SheetColumn), OutlineRows(RowTopOf(5, 0)));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(5));
}

enum class Reload { AnotherFile, SameFileTyped, Cancel, F5, ChangedOnDisk, FailingFile };

void TestForm1Find::loadKeepsOrClearsTheMark_data()
{
    QTest::addColumn<Reload>("reload");
    QTest::addColumn<bool>("kept");

    QTest::newRow("another file") << Reload::AnotherFile << false;
    QTest::newRow("the same file typed again") << Reload::SameFileTyped << true;
    QTest::newRow("a cancel, which loads the same file") << Reload::Cancel << true;
    QTest::newRow("F5") << Reload::F5 << true;
    QTest::newRow("the file changed on disk") << Reload::ChangedOnDisk << true;
    QTest::newRow("a file that fails to load") << Reload::FailingFile << true;
}

void TestForm1Find::loadKeepsOrClearsTheMark()
{
    QFETCH(Reload, reload);
    QFETCH(bool, kept);

    const QString path = Write(HueFileBuilder(5, 13));
    LoadThroughDialog(path);
    ClickInBox(LabelOf(10, 0));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(10));

    WhenShown<TErrorBox> box([](TErrorBox *b) { b->close(); });
    switch (reload) {
    case Reload::AnotherFile:
        LoadThroughDialog(Write(HueFileBuilder(5, 14), QStringLiteral("other.mul")));
        break;
    case Reload::SameFileTyped:
        LoadThroughDialog(path);
        break;
    case Reload::Cancel: {
        WhenShown<QFileDialog> dialog([](QFileDialog *d) { ClickCancel(d); });
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(dialog.Done());
        break;
    }
    case Reload::F5:
        WriteBytes(path, HueFileBuilder(5, 16).bytes());
        PressKeys(QKeyCombination(Qt::Key_F5));
        QVERIFY(SheetShows(*Form1->Image3, 0, 16));
        break;
    case Reload::ChangedOnDisk:
        WriteBytes(path, HueFileBuilder(5, 16).bytes());
        QTRY_VERIFY_WITH_TIMEOUT(SheetShows(*Form1->Image3, 0, 16), 2000);
        break;
    case Reload::FailingFile:
        LoadThroughDialog(QDir(m_dir.path()).filePath(QStringLiteral("missing.mul")));
        QVERIFY(box.Done());
        break;
    }
    QCOMPARE(Form1->HueMark->MarkedHue(), kept ? std::optional<int>(10) : std::nullopt);
    QCOMPARE(MarkedRowsAt(SheetColumn), kept ? OutlineRows(RowTopOf(10, 0)) : std::vector<int>());
}

// The mark is drawn over the images: their bitmaps stay as they are, and the
// window changes only where the mark lies, to the highlight colour blended
// into nothing. Run by CTest at ratios 1, 1.25, 1.5 and 2: every edge lies on
// the device pixel nearest its logical place in the window.
void TestForm1Find::markCoversItsShapeOnly()
{
    LoadThroughDialog(Write(HueFileBuilder(376, 15)));
    const QImage sheet = Form1->Image3->Bitmap();
    const QImage labels = Form1->Image1->Bitmap();
    const QImage before = Form1->grab().toImage();

    ClickInBox(LabelOf(10, 0));
    QCOMPARE(Form1->Image3->Bitmap(), sheet);
    QCOMPARE(Form1->Image1->Bitmap(), labels);
    const QImage after = Form1->grab().toImage();
    QCOMPARE(after.size(), before.size());

    const qreal ratio = Form1->devicePixelRatioF();
    const QPoint origin = Form1->ScrollBox1->mapTo(Form1, Form1->ScrollBox1->contentsRect().topLeft());
    const auto device = [ratio](int v) { return static_cast<int>(std::floor(v * ratio + 0.5)); };
    QRegion shape;
    for (const QRect &r : MarkShape(RowTopOf(10, 0))) {
        const QRect inWindow = r.translated(origin);
        shape += QRect(QPoint(device(inWindow.left()), device(inWindow.top())),
                       QPoint(device(inWindow.right() + 1) - 1, device(inWindow.bottom() + 1) - 1));
    }
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QPoint at(x, y);
            if (shape.contains(at) ? after.pixelColor(at) != MarkColour() : after.pixel(at) != before.pixel(at))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) at ratio %3").arg(x).arg(y).arg(ratio)));
        }
    }
}

void TestForm1Find::markKeepsEveryInk_data()
{
    QTest::addColumn<int>("hue");
    QTest::newRow("the first row of the view") << 2984;
    QTest::newRow("a row inside the view") << 2995;
    QTest::newRow("the last row, with the widest label") << 3007;
}

// Whatever the labels and names hold, the mark covers no pixel of their ink,
// on its own row or its neighbours': the labels of the last view are the
// widest, and the names hold the tallest and the widest glyphs of the code
// page. Swatch pixels it covers take the mark's colour, unblended. Run by
// CTest at ratios 1, 1.25, 1.5 and 2.
void TestForm1Find::markKeepsEveryInk()
{
    QFETCH(int, hue);

    const std::string tall("\xDB\xB3\xBA\x8F\x90gjpqy_WM@\xB0\xC5\xCE\xDB\xDB\xDB", 20);
    HueFileBuilder file(376, 19);
    for (int g = 373; g < 376; ++g) {
        for (int j = 0; j < 8; ++j)
            file.name(g, j, tall);
    }
    LoadThroughDialog(Write(file));
    Form1->ScrollBar1->ScrollTo(373);
    const QImage before = Form1->grab().toImage();
    ClickInBox(LabelOf(hue, 373));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hue));
    const QImage after = Form1->grab().toImage();

    const qreal ratio = Form1->devicePixelRatioF();
    const QPoint origin = Form1->ScrollBox1->mapTo(Form1, Form1->ScrollBox1->contentsRect().topLeft());
    const auto device = [ratio](int v) { return static_cast<int>(std::floor(v * ratio + 0.5)); };
    // Text lies left of the swatches; the images end at box x 712.
    const int swatchesLeft = device(origin.x() + 80 + 200);
    const QRect images(QPoint(device(origin.x()), device(origin.y())),
                       QPoint(device(origin.x() + 712) - 1, device(origin.y() + 576) - 1));
    int underText = 0, overSwatches = 0;
    for (int y = images.top(); y <= images.bottom(); ++y) {
        for (int x = images.left(); x <= images.right(); ++x) {
            const QPoint at(x, y);
            if (after.pixel(at) == before.pixel(at))
                continue;
            const QString where = QStringLiteral("device pixel (%1, %2) at ratio %3").arg(x).arg(y).arg(ratio);
            QVERIFY2(after.pixelColor(at) == MarkColour(), qPrintable(where + QStringLiteral(" is blended")));
            const bool text = x < swatchesLeft;
            QVERIFY2(!text || before.pixel(at) == qRgb(255, 255, 255),
                     qPrintable(where + QStringLiteral(" was ink")));
            ++(text ? underText : overSwatches);
        }
    }
    // Seen at a glance: under the label and the name, and round the swatches.
    QVERIFY(underText >= 2 * 270 * ratio);
    QVERIFY(overSwatches >= 2 * 2 * 420 * ratio);
}

// Under the outline the images still get the mouse: what lies at a point is
// the image, and the tooltip of a swatch on the marked row shows.
void TestForm1Find::mouseGoesThroughTheMark()
{
    LoadThroughDialog(Write(HueFileBuilder(3, 16).color(1, 2, 3, 0x7FFF)));
    ClickInBox(LabelOf(10, 0));
    const QPoint boxOrigin = Form1->ScrollBox1->contentsRect().topLeft();
    QCOMPARE(Form1->ScrollBox1->childAt(boxOrigin + QPoint(80 + 300, RowTopOf(10, 0))), Form1->Image3);
    QCOMPARE(Form1->ScrollBox1->childAt(boxOrigin + QPoint(0, RowTopOf(10, 0))), Form1->Image1);

    const QPoint swatch = Form1->Image3->mapTo(Form1, QPoint(200 + 14 * 3 + 5, RowTopOf(10, 0) + 1));
    QTest::mouseMove(Form1->windowHandle(), swatch - QPoint(3, 0));
    QTest::mouseMove(Form1->windowHandle(), swatch);
    QTRY_COMPARE(ShownToolTip(), QStringLiteral("Hue 11 (0xB)\nColour 3: 0x7FFF, shown as #F8F8F8"));
}

void TestForm1Find::returnStillPressesLoadAfterAClick()
{
    LoadThroughDialog(Write(HueFileBuilder(3, 18)));
    ClickInBox(LabelOf(4, 0));
    ClickInBox(LabelOf(6, 0), true);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1->HueActions->Windows().Details()));
    Form1->HueActions->Windows().Details()->close();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->Button1));

    WhenShown<QFileDialog> dialog([](QFileDialog *d) { ClickCancel(d); });
    PressKeys(QKeyCombination(Qt::Key_Return));
    QVERIFY(dialog.Done());
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(6));
}

HUE_TEST_MAIN(TestForm1Find)
#include "tst_form1_find.moc"
