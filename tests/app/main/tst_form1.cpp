#include "button.h"
#include "control.h"
#include "error_box.h"
#include "hue_color.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_sheet_geometry.h"
#include "image_checks.h"
#include "image_control.h"
#include "main_window_driver.h"
#include "open_dialog.h"
#include "scroll_bar.h"
#include "scroll_box.h"
#include "sheet_images.h"
#include "unit1.h"
#include "widget_driver.h"

#include <QDir>
#include <QMap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// What one press of Load led to: the error box's text, if one showed.
struct LoadOutcome {
    bool dialogShown = false;
    bool boxShown = false;
    QString boxText;
};

enum class Choice { Type, Cancel };

// The colour the tests give the inactive window background; the window must
// take it for its own colour.
const QColor InactiveWindow(0xB5, 0xC6, 0xD7);

// An application palette in which every role of every colour group has a
// colour of its own, so a window that took its colour from the wrong role
// or group shows it.
QPalette DistinctPalette()
{
    QPalette palette;
    int n = 0;
    for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role, ++n) {
            if (role != QPalette::NoRole)
                palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                                 QColor(0x20 + 3 * n, 0x60, 0x90));
        }
    }
    palette.setColor(QPalette::Inactive, QPalette::Window, InactiveWindow);
    return palette;
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAreWhereTheFormPutsThem_data();
    void controlsAreWhereTheFormPutsThem();
    void windowAsDesigned();
    void scrollBarAsDesigned();
    void creatingTheFormFillsTheLabelTables();
    void scrollBoxShowsTheWindowColour();
    void cannotGrowBeyond800();
    void windowScrollBarsBelowTheRange_data();
    void windowScrollBarsBelowTheRange();
    void windowScrollBarsMoveAllControls();

    void focusStartsOnLoadAndTabsToTheScrollBar();
    void keysPressLoad_data();
    void keysPressLoad();
    void scrollBarShowsTheFocusAsLoadDoes_data();
    void scrollBarShowsTheFocusAsLoadDoes();

    void loadsTheChosenFile();
    void cancelBeforeAnyChoiceShowsTheOpenError();
    void cancelAfterALoadReadsTheSameFileAgain();
    void typedMissingNameFailsAndIsKept();
    void fileRemovedAfterTheChoiceFailsAndKeepsTheTable();
    void scrollBeforeAnyFileDrawsNothing();
    void loadShowsTheGroupsAtThePosition();
    void lastViewShowsGroups373To375();
    void scrollActionsEndAtTheFinalPosition_data();
    void scrollActionsEndAtTheFinalPosition();
    void sheetTrailsByOneNotificationWhileAKeyIsHeld();
    void swatchesStaySharpWhenScaled();

private:
    LoadOutcome PressLoad(Choice choice, const QString &name = {});
    QString WriteFixture(int groups, int salt, const QString &name = QStringLiteral("hues.mul"));

    QTemporaryDir m_dir;
};

void TestForm1::initTestCase()
{
    QApplication::setPalette(DistinctPalette());
}

void TestForm1::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
}

void TestForm1::cleanup()
{
    CloseMainWindow();
}

QString TestForm1::WriteFixture(int groups, int salt, const QString &name)
{
    return HueFileBuilder(groups, salt).writeTo(m_dir.path(), name);
}

// Presses Load and, in the dialog, types name and presses Return or clicks
// Cancel; reads the error box that may follow.
LoadOutcome TestForm1::PressLoad(Choice choice, const QString &name)
{
    LoadOutcome outcome;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        outcome.dialogShown = true;
        if (choice == Choice::Type)
            TypeFileName(d, name);
        else
            ClickCancel(d);
    });
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        outcome.boxShown = true;
        outcome.boxText = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return outcome;
}

void TestForm1::controlsAreWhereTheFormPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");

    QTest::newRow("Image2") << "Image2" << "Form1" << QRect(16, 8, 41, 33);
    QTest::newRow("Button1") << "Button1" << "Form1" << QRect(328, 16, 73, 33);
    QTest::newRow("ScrollBox1") << "ScrollBox1" << "Form1" << QRect(8, 64, 721, 585);
    QTest::newRow("Image3") << "Image3" << "ScrollBox1" << QRect(80, 0, 632, 576);
    QTest::newRow("Image1") << "Image1" << "ScrollBox1" << QRect(0, 0, 81, 576);
    QTest::newRow("ScrollBar1") << "ScrollBar1" << "Form1" << QRect(745, 72, 24, 521);
}

void TestForm1::controlsAreWhereTheFormPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);

    auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(BoundsRect(*control), bounds);
}

void TestForm1::windowAsDesigned()
{
    QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
    // The title the window system shows; the widget's holds the place of the
    // mark of unsaved changes.
    QCOMPARE(Form1->windowHandle()->title(), QStringLiteral("Hue viewer by Wexolind"));
    QCOMPARE(Form1->size(), QSize(784, 655));
    QCOMPARE(Form1->pos(), QPoint(216, 127));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(Form1->palette().color(group, QPalette::Window), InactiveWindow);
    QCOMPARE(Form1->OpenDialog1->objectName(), QStringLiteral("OpenDialog1"));
    QCOMPARE(Form1->OpenDialog1->Filter(), QStringLiteral("hues.mul|hues.mul"));
    QCOMPARE(Form1->Button1->text(), QStringLiteral("Load"));
    QVERIFY(!Form1->Image2->isVisible());
    QVERIFY(Form1->Image3->isVisible() && Form1->Image1->isVisible());

    // All controls take the window's font.
    for (const QWidget *control : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form1->Button1)}) {
        QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(control->font().pixelSize(), 11);
    }

    // A sunken edge of 2 pixels around a client area of 717 x 581.
    QCOMPARE(Form1->ScrollBox1->frameWidth(), 2);
    QCOMPARE(Form1->ScrollBox1->frameShadow(), QFrame::Sunken);
    QCOMPARE(Form1->ScrollBox1->contentsRect().size(), QSize(717, 581));

    // Image1 lies over Image3's first column.
    const QPoint overlap = Form1->ScrollBox1->contentsRect().topLeft() + QPoint(80, 300);
    QCOMPARE(Form1->ScrollBox1->childAt(overlap), Form1->Image1);
    QCOMPARE(Form1->ScrollBox1->childAt(overlap + QPoint(1, 0)), Form1->Image3);

    // Nothing to scroll at the designed size.
    QVERIFY(!Form1->HorzScrollBar()->isVisible());
    QVERIFY(!Form1->VertScrollBar()->isVisible());

}

void TestForm1::creatingTheFormFillsTheLabelTables()
{
    HueNumbers.fill(0);
    HueHexTexts.fill(std::string());
    TForm1 *another = nullptr;
    Application->CreateForm(another);
    QCOMPARE(HueNumbers[3007], 3008);
    QCOMPARE(HueHexTexts[3007], std::string("BC0"));
    delete another;
}

void TestForm1::scrollBarAsDesigned()
{
    const TScrollBar *bar = Form1->ScrollBar1;
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 373);
    QCOMPARE(bar->Position(), 0);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 1);
    QCOMPARE(bar->layoutDirection(), Qt::LeftToRight);
}

void TestForm1::scrollBoxShowsTheWindowColour()
{
    const QPoint inside = Form1->ScrollBox1->mapTo(Form1, Form1->ScrollBox1->contentsRect().topLeft());
    const QPoint belowSheet = inside + QPoint(300, SheetHeight + 2);
    const QPoint rightOfSheet = inside + QPoint(SheetLeftOfLabels + SheetWidth + 2, 300);
    // The middle of swatch 1 of the second group's hue 4.
    const QPoint swatch = Form1->Image3->mapTo(
        Form1, QPoint(SwatchLeft + SwatchWidth + SwatchWidth / 2, RowTopOf(12, 0) + RowHeight / 2));
    // Before any drawing the images paint nothing, and after it the strips they
    // don't cover still show the window's colour (not white).
    QCOMPARE(Form1->grab().toImage().pixelColor(swatch), InactiveWindow);

    PressLoad(Choice::Type, WriteFixture(3, 0));
    QVERIFY(SheetShows(*Form1->Image3, 0, 0));
    const QImage shown = Form1->grab().toImage();
    QCOMPARE(shown.pixelColor(rightOfSheet), InactiveWindow);
    QCOMPARE(shown.pixelColor(belowSheet), InactiveWindow);
    QCOMPARE(shown.pixelColor(swatch), SwatchColor(1, 4, 1, 0));
}

void TestForm1::cannotGrowBeyond800()
{
    const QSize frame = Form1->frameGeometry().size() - Form1->size();
    QCOMPARE(Form1->maximumSize(), QSize(800, 800) - frame);
    Form1->resize(1000, 1000);
    QCOMPARE(Form1->size(), QSize(800, 800) - frame);
    Form1->showMaximized();
    QTRY_VERIFY(Form1->frameGeometry().width() <= 800 && Form1->frameGeometry().height() <= 800);
}

void TestForm1::windowScrollBarsBelowTheRange_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("designed size") << QSize(784, 655) << false << false;
    QTest::newRow("the range exactly") << QSize(700, 400) << false << false;
    QTest::newRow("narrower than 700") << QSize(650, 655) << true << false;
    QTest::newRow("lower than 400") << QSize(784, 350) << false << true;
    QTest::newRow("both smaller") << QSize(600, 300) << true << true;
    // A horizontal bar takes room from the height, which then falls below 400.
    QTest::newRow("narrower, height just enough") << QSize(699, 400) << true << true;
    // The vertical bar takes room from the width, which then falls below 700.
    QTest::newRow("lower, width just enough") << QSize(700, 399) << true << true;
}

void TestForm1::windowScrollBarsBelowTheRange()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    Form1->resize(client);
    QCOMPARE(Form1->size(), client);
    const QScrollBar *horz = Form1->HorzScrollBar();
    const QScrollBar *vert = Form1->VertScrollBar();
    QCOMPARE(horz->isVisible(), horizontal);
    QCOMPARE(vert->isVisible(), vertical);

    const int extent = Form1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Form1);
    const int width = client.width() - (vertical ? extent : 0);
    const int height = client.height() - (horizontal ? extent : 0);
    if (horizontal) {
        QCOMPARE(horz->maximum(), 700 - width);
        QCOMPARE(horz->pageStep(), width);
        QCOMPARE(horz->singleStep(), 8);
    }
    if (vertical) {
        QCOMPARE(vert->maximum(), 400 - height);
        QCOMPARE(vert->pageStep(), height);
        QCOMPARE(vert->singleStep(), 8);
    }
    QVERIFY(horz->focusPolicy() == Qt::NoFocus && vert->focusPolicy() == Qt::NoFocus);
}

void TestForm1::windowScrollBarsMoveAllControls()
{
    Form1->resize(600, 300);
    QScrollBar *vert = Form1->VertScrollBar();
    QScrollBar *horz = Form1->HorzScrollBar();

    vert->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(BoundsRect(*Form1->Button1).topLeft(), QPoint(328, 16 - 8));
    QCOMPARE(BoundsRect(*Form1->ScrollBox1).topLeft(), QPoint(8, 64 - 8));
    horz->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(BoundsRect(*Form1->ScrollBar1).topLeft(), QPoint(745 - horz->maximum(), 72 - 8));

    // Dragging the thumb moves nothing until it is released.
    vert->setSliderDown(true);
    vert->setSliderPosition(vert->maximum());
    QCOMPARE(BoundsRect(*Form1->Button1).top(), 16 - 8);
    vert->setSliderDown(false);
    QCOMPARE(BoundsRect(*Form1->Button1).top(), 16 - vert->maximum());

    // Back at a size that needs no bars, everything is where it was designed.
    Form1->resize(784, 655);
    QCOMPARE(BoundsRect(*Form1->Button1).topLeft(), QPoint(328, 16));
    QCOMPARE(BoundsRect(*Form1->ScrollBar1).topLeft(), QPoint(745, 72));
}

void TestForm1::focusStartsOnLoadAndTabsToTheScrollBar()
{
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    QTest::keyClick(Form1->Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->ScrollBar1);
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    QTest::keyClick(Form1->Button1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Form1->ScrollBar1);
    QCOMPARE(Form1->ScrollBox1->focusPolicy(), Qt::NoFocus);
}

void TestForm1::keysPressLoad_data()
{
    AddButtonKeyRows();
}

void TestForm1::keysPressLoad()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    bool dialogShown = false;
    bool boxShown = false;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        dialogShown = true;
        ClickCancel(d);
    });
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        boxShown = true;
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Return);
    });
    QTest::keyClick(Form1->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(dialogShown);
    QVERIFY(boxShown);
    // Once the box is gone, the focus is where it was.
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Button1);
}

enum class FocusBy { Tab, ShiftTab, Mouse };

void TestForm1::scrollBarShowsTheFocusAsLoadDoes_data()
{
    QTest::addColumn<FocusBy>("by");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Tab") << FocusBy::Tab << true;
    QTest::newRow("Shift+Tab") << FocusBy::ShiftTab << true;
    QTest::newRow("mouse") << FocusBy::Mouse << false;
}

// The scroll bar looks focused exactly when Load would: by the style's own
// rule for its focus frame (with Qt's Fusion style, when the focus came by
// keyboard), and not after the focus has gone.
void TestForm1::scrollBarShowsTheFocusAsLoadDoes()
{
    QFETCH(FocusBy, by);
    QFETCH(bool, shown);
    TButton *button = Form1->Button1;
    TScrollBar *bar = Form1->ScrollBar1;
    const auto focus = [by](QWidget *from, QWidget *to) {
        if (by == FocusBy::Tab)
            QTest::keyClick(from, Qt::Key_Tab);
        else if (by == FocusBy::ShiftTab)
            QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            to->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), to);
    };
    bar->setFocus(Qt::MouseFocusReason);
    const QImage buttonUnfocused = button->grab().toImage();
    button->setFocus(Qt::MouseFocusReason);
    const QImage barUnfocused = bar->grab().toImage();

    focus(button, bar);
    QCOMPARE(bar->grab().toImage() != barUnfocused, shown);
    focus(bar, button);
    QCOMPARE(button->grab().toImage() != buttonUnfocused, shown);
    QCOMPARE(bar->grab().toImage(), barUnfocused);
}

void TestForm1::loadsTheChosenFile()
{
    const QString path = WriteFixture(3, 0);
    const LoadOutcome outcome = PressLoad(Choice::Type, path);
    QVERIFY(outcome.dialogShown);
    QVERIFY(!outcome.boxShown);
    QCOMPARE(QString::fromStdString(Form1->OpenDialog1->FileName()), path);
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(3, 0).bytes());
    QVERIFY(SheetShows(*Form1->Image3, 0, 0));
    QVERIFY(Form1->Image1->HasBitmap());
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Button1);
}

void TestForm1::cancelBeforeAnyChoiceShowsTheOpenError()
{
    const LoadOutcome outcome = PressLoad(Choice::Cancel);
    QVERIFY(outcome.dialogShown);
    QVERIFY(outcome.boxShown);
    QCOMPARE(outcome.boxText, QStringLiteral("Cannot open file "));
    QVERIFY(!Form1->Image3->HasBitmap());
    QVERIFY(!Form1->Image1->HasBitmap());
    QVERIFY(!Form1->Image2->HasBitmap());
}

void TestForm1::cancelAfterALoadReadsTheSameFileAgain()
{
    const QString path = WriteFixture(4, 0);
    PressLoad(Choice::Type, path);
    QVERIFY(SheetShows(*Form1->Image3, 0, 0));

    WriteFixture(4, 9); // the same name, new contents
    const LoadOutcome outcome = PressLoad(Choice::Cancel);
    QVERIFY(!outcome.boxShown);
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(4, 9).bytes());
    QVERIFY(SheetShows(*Form1->Image3, 0, 9));
}

void TestForm1::typedMissingNameFailsAndIsKept()
{
    PressLoad(Choice::Type, WriteFixture(5, 3));
    QVERIFY(SheetShows(*Form1->Image3, 0, 3));

    const QString missing = QDir(m_dir.path()).filePath(QStringLiteral("nowhere/hues.mul"));
    LoadOutcome outcome = PressLoad(Choice::Type, missing);
    QVERIFY(outcome.boxShown);
    QCOMPARE(outcome.boxText, QStringLiteral("Cannot open file ") + missing + u'.');
    QCOMPARE(QString::fromStdString(Form1->OpenDialog1->FileName()), missing);
    // The table and the sheet are as they were ...
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(5, 3).bytes());
    QVERIFY(SheetShows(*Form1->Image3, 0, 3));

    // ... a scroll repaints from that table ...
    Form1->ScrollBar1->setFocus();
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Down);
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Down);
    QVERIFY(SheetShows(*Form1->Image3, 2, 3));

    // ... and the next load tries the kept name again.
    outcome = PressLoad(Choice::Cancel);
    QCOMPARE(outcome.boxText, QStringLiteral("Cannot open file ") + missing + u'.');
}

void TestForm1::fileRemovedAfterTheChoiceFailsAndKeepsTheTable()
{
    PressLoad(Choice::Type, WriteFixture(5, 3));
    const QString chosen = WriteFixture(4, 6, QStringLiteral("gone.mul"));

    // The file exists when the dialog takes its name and is gone when the
    // viewer opens it.
    LoadOutcome outcome;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        connect(d, &QFileDialog::fileSelected, d, [](const QString &name) { QFile::remove(name); });
        TypeFileName(d, chosen);
    });
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        outcome.boxText = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);

    QVERIFY(!QFile::exists(chosen));
    QCOMPARE(outcome.boxText, QStringLiteral("Cannot open file ") + chosen + u'.');
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(5, 3).bytes());
    QVERIFY(SheetShows(*Form1->Image3, 0, 3));
    QVERIFY(Form1->isVisible());
}

void TestForm1::scrollBeforeAnyFileDrawsNothing()
{
    Form1->ScrollBar1->setFocus();
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Down);
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_End);
    QCOMPARE(Form1->ScrollBar1->Position(), 373);
    QVERIFY(!Form1->Image3->HasBitmap());
    QVERIFY(!Form1->Image1->HasBitmap());
}

void TestForm1::loadShowsTheGroupsAtThePosition()
{
    Form1->ScrollBar1->setFocus();
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Down);
    QCOMPARE(Form1->ScrollBar1->Position(), 100);

    PressLoad(Choice::Type, WriteFixture(103, 1));
    QVERIFY(SheetShows(*Form1->Image3, 100, 1));
}

void TestForm1::lastViewShowsGroups373To375()
{
    PressLoad(Choice::Type, WriteFixture(ShownGroupCount, 2));
    Form1->ScrollBar1->setFocus();
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_End);
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Down);
    QCOMPARE(Form1->ScrollBar1->Position(), 373);
    QVERIFY(SheetShows(*Form1->Image3, 373, 2));
}

enum class Action { LineKey, PageKey, HomeKey, EndKey, Arrow, Trough, Thumb, Wheel, MenuScrollHere, MenuPageDown };

void TestForm1::scrollActionsEndAtTheFinalPosition_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("Down key") << Action::LineKey;
    QTest::newRow("Page Down key") << Action::PageKey;
    QTest::newRow("Home key") << Action::HomeKey;
    QTest::newRow("End key") << Action::EndKey;
    QTest::newRow("click on the down arrow") << Action::Arrow;
    QTest::newRow("click in the trough") << Action::Trough;
    QTest::newRow("thumb dragged and released") << Action::Thumb;
    QTest::newRow("wheel") << Action::Wheel;
    QTest::newRow("Scroll here in the bar's menu") << Action::MenuScrollHere;
    QTest::newRow("Page down in the bar's menu") << Action::MenuPageDown;
}

void TestForm1::scrollActionsEndAtTheFinalPosition()
{
    QFETCH(Action, action);

    PressLoad(Choice::Type, WriteFixture(ShownGroupCount, 4));
    TScrollBar *bar = Form1->ScrollBar1;
    bar->SetPosition(50);
    bar->setFocus();
    switch (action) {
    case Action::LineKey:
        QTest::keyClick(bar, Qt::Key_Down);
        break;
    case Action::PageKey:
        QTest::keyClick(bar, Qt::Key_PageDown);
        break;
    case Action::HomeKey:
        QTest::keyClick(bar, Qt::Key_Home);
        break;
    case Action::EndKey:
        QTest::keyClick(bar, Qt::Key_End);
        break;
    case Action::Arrow:
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
        break;
    case Action::Trough:
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
        break;
    case Action::Thumb: {
        const QPoint thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(bar, thumb + QPoint(0, 30));
        QTest::mouseMove(bar, thumb + QPoint(0, 90));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 90));
        break;
    }
    case Action::Wheel: {
        const QPointF at = bar->rect().center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        break;
    }
    case Action::MenuScrollHere:
        ChooseFromContextMenu(bar, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center(), QStringLiteral("Scroll here"));
        break;
    case Action::MenuPageDown:
        ChooseFromContextMenu(bar, bar->rect().center(), QStringLiteral("Page down"));
        break;
    }
    QVERIFY(bar->Position() != 50);
    QVERIFY2(SheetShows(*Form1->Image3, bar->Position(), 4), qPrintable(QString::number(bar->Position())));
}

void TestForm1::sheetTrailsByOneNotificationWhileAKeyIsHeld()
{
    PressLoad(Choice::Type, WriteFixture(20, 6));
    TScrollBar *bar = Form1->ScrollBar1;
    bar->setFocus();

    QTest::keyPress(bar, Qt::Key_Down);
    QCOMPARE(bar->Position(), 1);
    QVERIFY(SheetShows(*Form1->Image3, 0, 6));
    for (int held = 2; held <= 4; ++held) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(bar, &repeat);
        QCOMPARE(bar->Position(), held);
        QVERIFY(SheetShows(*Form1->Image3, held - 1, 6));
    }
    QTest::keyRelease(bar, Qt::Key_Down);
    QVERIFY(SheetShows(*Form1->Image3, 4, 6));
}

// Run by CTest again at ratios 1.5 and 2: the sheet's bitmap is made at the
// screen's ratio, and the window shows it one pixel to one device pixel.
void TestForm1::swatchesStaySharpWhenScaled()
{
    const qreal ratio = Form1->devicePixelRatioF();
    if (ratio <= 1)
        QSKIP("needs a device pixel ratio above 1");
    PressLoad(Choice::Type, WriteFixture(3, 8));
    const QImage &bitmap = Form1->Image3->Bitmap();
    QCOMPARE(bitmap.devicePixelRatio(), ratio);
    // Rounded up to whole device pixels: at 1.25 a rounding to the nearest
    // would give the same, but not for the label column's 81 pixels.
    const QMap<qreal, QList<QSize>> sizes{{1.25, {{790, 720}, {102, 720}}},
                                         {1.5, {{948, 864}, {122, 864}}},
                                         {2, {{1264, 1152}, {162, 1152}}}};
    QVERIFY2(sizes.contains(ratio), qPrintable(QString::number(ratio)));
    QCOMPARE(bitmap.size(), sizes[ratio][0]);
    QCOMPARE(Form1->Image1->Bitmap().size(), sizes[ratio][1]);

    const QImage shown = Form1->grab().toImage();
    const QPoint sheet = (QPointF(Form1->Image3->mapTo(Form1, QPoint(0, 0))) * ratio).toPoint();
    // Every device pixel of a swatch, its edges included, has the swatch's
    // own colour: nothing is smoothed into its neighbours.
    for (int k : {3, 4}) {
        const QColor expected = SwatchColor(1, 2, k, 8);
        const QRect swatch = DeviceRect(QRect(200 + 14 * k, 192 + 24 * 2, 14, 24), ratio);
        for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
            for (int x = swatch.left(); x <= swatch.right(); ++x) {
                QCOMPARE(bitmap.pixelColor(x, y), expected);
                QCOMPARE(shown.pixelColor(sheet + QPoint(x, y)), expected);
            }
        }
    }
}

HUE_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
