#include "screen_follower.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

TScreenFollower::TScreenFollower(QWidget &window, std::function<void()> onChange)
    : QObject(&window)
    , m_window(window)
    , m_onChange(std::move(onChange))
{
    m_window.installEventFilter(this);
}

bool TScreenFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Show)
        Follow();
    return false;
}

void TScreenFollower::Follow()
{
    QWindow *window = m_window.windowHandle();
    if (!window || window == m_followed)
        return;
    m_followed = window;
    connect(window, &QWindow::screenChanged, this, [this] { m_onChange(); });
}
