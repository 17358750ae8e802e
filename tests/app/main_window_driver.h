#pragma once

// Driving the viewer's main window as a user does: showing it for a test and
// closing it after, loading through the open dialog, keys typed where the
// focus is, clicks through the window, the find dialog, and what the window
// shows of the mark.

#include "button.h"
#include "find_dialog.h"
#include "hue_actions.h"
#include "hue_details.h"
#include "hue_mark.h"
#include "hue_windows.h"
#include "image_control.h"
#include "open_dialog.h"
#include "scroll_bar.h"
#include "scroll_box.h"
#include "unit1.h"
#include "wrapped_label.h"
#include "widget_driver.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QStringList>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <QToolTip>

#include <vector>

// The viewer's windows by the names the keys table gives them.
inline const QStringList WindowNames{"main", "details", "table", "preview"};

// One row a window, for a test that does the same in each of them.
inline void AddWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : WindowNames)
        QTest::newRow(qPrintable(window)) << window;
}

// Makes the main window Form1 as the program does, shows it and waits until
// it is the active window; false if it never became active.
[[nodiscard]] inline bool OpenMainWindow()
{
    Application->CreateForm(Form1);
    Form1->show();
    Form1->activateWindow();
    return QTest::qWaitForWindowActive(Form1);
}

// Closes the main window and whatever belongs to it.
inline void CloseMainWindow()
{
    QToolTip::hideText();
    delete Form1;
    Form1 = nullptr;
}

// The top of hue's row in ScrollBox1 with the sheet showing groups first
// onwards: three groups of eight rows of 24 pixels.
inline int RowTopOf(int hue, int first)
{
    return 192 * (hue / 8 - first) + 24 * (hue % 8);
}

// Loads path through the open dialog.
inline void LoadThroughDialog(const QString &path)
{
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, path); });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(dialog.Done());
    QCOMPARE(QString::fromStdString(Form1->OpenDialog1->FileName()), path);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
}

// Types keys into the active window, to the control that has the focus.
inline void PressKeys(QKeyCombination keys)
{
    QTRY_VERIFY(QApplication::activeWindow());
    QWidget *window = QApplication::activeWindow();
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

// A click (or a double click) at a point of ScrollBox1's client area, through
// the window, reaching whatever lies there for the mouse.
inline void ClickInBox(QPoint inBox, bool doubleClick = false)
{
    const QPoint at = Form1->ScrollBox1->mapTo(Form1, Form1->ScrollBox1->contentsRect().topLeft() + inBox);
    QWindow *window = Form1->windowHandle();
    if (doubleClick)
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// The desktop's highlight colour, which the mark is drawn in.
inline QColor MarkColour()
{
    return Form1->palette().color(QPalette::Active, QPalette::Highlight);
}

// The rows (in the box's client area) where the window shows the mark's
// colour, down the column at x of the box's client area.
inline std::vector<int> MarkedRowsAt(int x)
{
    const QImage shot = Form1->grab().toImage();
    const QPoint origin = Form1->ScrollBox1->mapTo(Form1, Form1->ScrollBox1->contentsRect().topLeft());
    std::vector<int> rows;
    for (int y = 0; y < Form1->ScrollBox1->contentsRect().height(); ++y) {
        if (shot.pixelColor(origin + QPoint(x, y)) == MarkColour())
            rows.push_back(y);
    }
    return rows;
}

// Where the mark of the row at top lies in the box's client area: a line of
// two pixels under the label and the name (box x 0 to 279, rows 17 and 18 of
// the row's 24), and a frame of two pixels round the swatches (box x 280 to
// 711).
inline QRegion MarkShape(int top)
{
    return QRegion(0, top + 17, 280, 2) + (QRegion(280, top, 432, 24) - QRegion(282, top + 2, 428, 20));
}

// What the mark of the row at top shows down a column of the box: under the
// label and the name its line, over the swatches the frame's two lines, and
// the whole band at the frame's left and right edges.
enum class MarkColumn { Under, Across, Edge };
inline std::vector<int> OutlineRows(int top, MarkColumn column = MarkColumn::Across)
{
    switch (column) {
    case MarkColumn::Under:
        return {top + 17, top + 18};
    case MarkColumn::Across:
        return {top, top + 1, top + 22, top + 23};
    case MarkColumn::Edge:
        break;
    }
    std::vector<int> rows;
    for (int y = top; y < top + 24; ++y)
        rows.push_back(y);
    return rows;
}

// What a use of the find dialog showed and left.
struct FindOutcome {
    bool shown = false;
    QString title;
    QString prompt;
    QString initialText;
    QString initialSelection;
    QString initialMessage;
    bool okEnabledAtStart = false;
    bool okEnabled = false;
    QString message;
    bool stayedOpen = false;
};

// Opens the find dialog with keys and, unless typed is null, types it over
// the text offered and presses Return; a dialog still open after that is
// cancelled. A null typed cancels at once.
inline void FindWith(QKeyCombination keys, const QString &typed, FindOutcome &outcome)
{
    WhenShown<TFindDialog> dialog([&](TFindDialog *d) {
        outcome.shown = true;
        outcome.title = d->windowTitle();
        outcome.prompt = d->PromptLabel->text();
        outcome.initialText = d->TextEdit->text();
        outcome.initialSelection = d->TextEdit->selectedText();
        outcome.initialMessage = d->MessageLabel->text();
        outcome.okEnabledAtStart = d->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
        if (typed.isNull()) {
            QTest::keyClick(d->TextEdit, Qt::Key_Escape);
            return;
        }
        d->TextEdit->selectAll();
        QTest::keyClicks(d->TextEdit, typed);
        outcome.okEnabled = d->Buttons->button(QDialogButtonBox::Ok)->isEnabled();
        QTest::keyClick(d->TextEdit, Qt::Key_Return);
        outcome.stayedOpen = d->isVisible();
        outcome.message = d->MessageLabel->text();
    });
    QWidget *window = QApplication::activeWindow();
    PressKeys(keys);
    // Once the dialog is gone, the window it was opened from is active again.
    if (dialog.Done())
        QTRY_COMPARE(QApplication::activeWindow(), window);
}
