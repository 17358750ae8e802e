#pragma once

#include "application.h"
#include "error_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <functional>
#include <utility>

// Marks a window that a test waits for (see WhenShown); an error box without
// the mark is a failure of the test that is running.
inline constexpr char ExpectedByTest[] = "hueExpectedByTest";

// Runs an action on the next window of type T that is shown, once the
// window's own (modal) loop is running, as a user acts on a dialog after it
// has appeared. Returns at once. The window is closed after the action if
// the action left it open. The window it takes counts as expected, so an
// error box taken this way is not an unexpected one.
template <typename T>
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(T *)> action)
        : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

    bool Done() const { return m_done; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<T *>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow() && !m_seen) {
            m_seen = true;
            window->setProperty(ExpectedByTest, true);
            QMetaObject::invokeMethod(this, [this, target = QPointer<T>(window)] {
                if (target)
                    m_action(target);
                m_done = true;
                // A failed check inside the action returns early; closing the
                // window then keeps the test from waiting on it for ever.
                if (target && target->isVisible())
                    target->close();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(T *)> m_action;
    bool m_seen = false;
    bool m_done = false;
};

// Types a name into an open file dialog's name box and presses Return, as a
// user does in the dialog once it is the active window.
inline void TypeFileName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Clicks a file dialog's Cancel button.
inline void ClickCancel(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// Opens widget's context menu at point, as a right click there does, and
// clicks the entry of that text, or presses Escape for none. Returns the
// texts of the menu's entries.
inline QStringList ChooseFromContextMenu(QWidget *widget, QPoint at, const QString &entry)
{
    QStringList entries;
    WhenShown<QMenu> choose([&](QMenu *menu) {
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        if (entry.isEmpty())
            QTest::keyClick(menu, Qt::Key_Escape);
        else if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return entries;
}

// Where a part of a scroll bar (an arrow, the trough, the thumb) lies in it,
// for clicking it as a user does.
inline QRect ScrollBarPart(const QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// How long a dialog or a menu that no test waits for may stay open before
// the running test fails.
inline constexpr int UnexpectedWindowGraceMs = 5000;

// Fails the running test when a modal window shows that no WhenShown waits
// for, and closes the window: an error box at once, and a dialog or a menu
// still open after UnexpectedWindowGraceMs, which leaves a test that acts on
// it by other means the time to do so. Without it, an exception or a dialog
// that no test expected would keep the test in the window's own loop until
// CTest's timeout.
class UnexpectedModalWindows : public QObject {
public:
    UnexpectedModalWindows() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow())
            return false;
        if (auto *box = qobject_cast<TErrorBox *>(widget)) {
            // Checked once the box's loop runs, whichever filter saw the
            // box first.
            QMetaObject::invokeMethod(this, [target = QPointer<TErrorBox>(box)] {
                FailOn(target, QStringLiteral("an error box that no test expected: ") + (target ? target->text() : QString()));
            }, Qt::QueuedConnection);
        } else if (qobject_cast<QDialog *>(widget) || qobject_cast<QMenu *>(widget)) {
            QTimer::singleShot(UnexpectedWindowGraceMs, this, [target = QPointer<QWidget>(widget)] {
                FailOn(target, QStringLiteral("a window that no test expected, open for %1 ms: %2 \"%3\"")
                                   .arg(UnexpectedWindowGraceMs)
                                   .arg(target ? QString::fromLatin1(target->metaObject()->className()) : QString(),
                                        target ? target->windowTitle() : QString()));
            });
        }
        return false;
    }

private:
    static void FailOn(QWidget *target, const QString &message)
    {
        if (!target || !target->isVisible() || target->property(ExpectedByTest).toBool())
            return;
        target->close();
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }
};

// Rows of the keys that press a focused button, in columns "key" and
// "modifiers": Return, the keypad's Enter and Space.
inline void AddButtonKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

// Drags data over window to a point of its client area, the way the window
// system hands a drag to it; returns whether the window takes it.
inline bool DragOnto(QWidget *window, const QMimeData &data, QPoint at)
{
    QWindow *handle = window->windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return false;
    }
    // The window system follows an accepted enter with a move that is
    // taken unless the window refuses it.
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(enter.dropAction());
    move.accept();
    QApplication::sendEvent(handle, &move);
    return move.isAccepted();
}

// Drags data onto window and drops it there; returns whether the drop was taken.
inline bool DropOnto(QWidget *window, const QMimeData &data, QPoint at)
{
    if (!DragOnto(window, data, at))
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &drop);
    return drop.isAccepted();
}

// The tooltip on screen as its reader sees it, or an empty text when none shows.
inline QString ShownToolTip()
{
    if (!QToolTip::isVisible())
        return {};
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

// A test main that runs the tests inside the application object the program
// uses, so exceptions reach its error box, and fails a test on a modal
// window it did not expect (UnexpectedModalWindows).
#define HUE_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                     \
        UnexpectedModalWindows unexpectedWindows;                                                  \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
