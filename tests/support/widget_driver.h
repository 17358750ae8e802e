#pragma once

#include "application.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QPointer>
#include <QTest>

#include <functional>
#include <utility>

// Runs an action on the next window of type T that is shown, once the
// window's own (modal) loop is running, as a user acts on a dialog after it
// has appeared. Returns at once. The window is closed after the action if
// the action left it open.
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

// A test main that runs the tests inside the application object the program
// uses, so exceptions reach its error box.
#define HUE_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                     \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
