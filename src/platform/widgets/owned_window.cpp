#include "owned_window.h"

#include "screen_follower.h"
#include "shortcut.h"

#include <QEvent>

TOwnedWindow::TOwnedWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    AddShortcut(*this, QKeySequence(Qt::Key_Escape), [this] { close(); });
    new TScreenFollower(*this, [this] { ScreenChanged(); });
    owner->installEventFilter(this);
}

bool TOwnedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        close();
    return QWidget::eventFilter(watched, event);
}
