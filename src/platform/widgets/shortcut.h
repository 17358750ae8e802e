#pragma once

#include "events.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <functional>
#include <utility>

// A key of window that works whichever of its controls has the focus, ahead
// of that control's own use of the key. The handler runs as an event
// handler: what it throws is shown in the error box.
inline QShortcut *AddShortcut(QWidget &window, const QKeySequence &keys, std::function<void()> handler)
{
    auto *shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [handler = std::move(handler)] { CallEventHandler(handler); });
    return shortcut;
}
