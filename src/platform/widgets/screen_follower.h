#pragma once

#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

// Has onChange called whenever window moves to another screen. The native
// window exists once the window is shown, so this is called at every show:
// followed keeps the native window followed, which is followed anew should
// it ever be replaced.
void FollowScreenChanges(QWidget &window, QPointer<QWindow> &followed, const std::function<void()> &onChange);
