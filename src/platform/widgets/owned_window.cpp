#include "owned_window.h"

#include "screen_follower.h"
#include "shortcut.h"

#include <QEvent>

TOwnedWindow::TOwnedWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    AddShortcut(*this, QKeySequence(Qt::Key_Escape), [this] { EscapePressed(); });
    owner->installEventFilter(this);
}

bool TOwnedWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        FollowScreenChanges(*this, m_followedWindow, [this] { ScreenChanged(); });
    return QWidget::event(event);
}

// The owner may refuse to close, after asking, so the window closes only
// once the owner is hidden by its close, and not by being minimised (a hide
// from the window system). What is being typed in the window is taken
// before the owner decides, as the focus leaving a field takes it.
bool TOwnedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Close) {
            if (QWidget *focus = focusWidget(); focus && focus->hasFocus())
                focus->clearFocus();
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            close();
        }
    }
    return QWidget::eventFilter(watched, event);
}
