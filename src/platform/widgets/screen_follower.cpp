#include "screen_follower.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

void FollowScreenChanges(QWidget &window, QPointer<QWindow> &followed, const std::function<void()> &onChange)
{
    QWindow *handle = window.windowHandle();
    if (!handle || handle == followed)
        return;
    followed = handle;
    QObject::connect(handle, &QWindow::screenChanged, &window, [onChange] { onChange(); });
}
