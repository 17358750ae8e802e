#pragma once

#include "error_box.h"
#include "events.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

// Runs handler as an event handler of an action of window: what it throws is
// shown in the error box, over the window ActionBoxOwner gives.
inline void CallActionHandler(QWidget &window, const std::function<void()> &handler)
{
    const TErrorBoxOwner boxes(ActionBoxOwner(window));
    CallEventHandler(handler);
}

// A key of window that works whichever of its controls has the focus, ahead
// of that control's own use of the key. The handler runs as an event
// handler of the window's (CallActionHandler).
inline QShortcut *AddShortcut(QWidget &window, const QKeySequence &keys, std::function<void()> handler)
{
    auto *shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, handler = std::move(handler)] { CallActionHandler(window, handler); });
    return shortcut;
}

// An action of window with its keys (the first is the one a menu shows),
// which work whichever of its controls has the focus. The same action can
// be put in a menu, which shows its text and first key without binding the
// keys a second time: a key bound twice in one window fires neither. The
// handler runs as an event handler of the window's (CallActionHandler).
inline QAction *AddKeyAction(QWidget &window, const QString &text, const QList<QKeySequence> &keys,
                             std::function<void()> handler)
{
    auto *action = new QAction(text, &window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, handler = std::move(handler)] { CallActionHandler(window, handler); });
    window.addAction(action);
    return action;
}
