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

bool TOwnedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        close();
    return QWidget::eventFilter(watched, event);
}
