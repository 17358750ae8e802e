#pragma once

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

// Event handlers are plain callables, so a window binds its own member
// functions to its controls' events, each with the sender as first argument.
using TObject = QObject;

using TNotifyEvent = std::function<void(TObject *Sender)>;

enum class TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll,
};

// ScrollPos is the position about to be applied; the handler may change it.
using TScrollEvent = std::function<void(TObject *Sender, TScrollCode ScrollCode, int &ScrollPos)>;

// Shows the exception being handled in the default error box (error_box.cpp).
void HandleCurrentException() noexcept;

// Calls an event handler, if one is set. Whatever it throws ends here and is
// shown to the user, so no exception ever unwinds through Qt's own frames:
// QtGui and QtWidgets are built without exception support and would skip
// their clean-ups.
template <typename Handler, typename... Args>
void CallEventHandler(const Handler &handler, Args &&...args) noexcept
{
    // A lambda is always set; a std::function may be empty.
    if constexpr (std::is_constructible_v<bool, const Handler &>) {
        if (!handler)
            return;
    }
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        HandleCurrentException();
    }
}
