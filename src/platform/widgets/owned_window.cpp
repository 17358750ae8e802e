#include "owned_window.h"

#include "screen_follower.h"
#include "shortcut.h"
#include "window_placement.h"

#include <QEvent>
#include <QMetaObject>

TOwnedWindow::TOwnedWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    AddShortcut(*this, QKeySequence(Qt::Key_Escape), [this] { EscapePressed(); });
    owner->installEventFilter(this);
}

bool TOwnedWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        FollowScreenChanges(*this, m_followedWindow, [this] { ScreenChanged(); });
        if (!m_placed) {
            m_placed = true;
            PlaceNow();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        // A window manager that keeps the window where it was asked to be,
        // framing it round that place, moves and resizes nothing: the frame
        // is then first seen as the mapped window is painted or activated.
        if (m_placed && !m_frameKnown && isVisible() && WindowFrame(*this) != m_placedFrame) {
            m_frameKnown = true;
            // Once the event is over: not within a paint under way.
            QMetaObject::invokeMethod(this, [this] { PlaceNow(); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TOwnedWindow::PlaceNow()
{
    const QMargins frame = WindowFrame(*this);
    Place();
    m_placedFrame = frame;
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
