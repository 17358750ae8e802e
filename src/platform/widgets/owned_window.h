#pragma once

#include "error_box.h"
#include "events.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QWindow;

// A window of its own that belongs to an owner window: it is not the
// program's main window, so closing it leaves the program running; it
// closes with its owner, once the owner has closed (a close the owner
// refuses leaves it open), and Escape closes it. A box raised by one of its
// actions (ActionBoxOwner) is centred on it and belongs to it. A subclass
// that shows pictures at the screen's device pixel ratio redraws them in
// ScreenChanged. A subclass that places itself among the viewer's windows
// (Place) is placed as it is first shown, and once more when the window
// manager's frame first becomes known.
class TOwnedWindow : public QWidget {
    Q_OBJECT

public:
    explicit TOwnedWindow(QWidget *owner);

protected:
    // The window has moved to another screen.
    virtual void ScreenChanged() {}
    // Escape was pressed: the window closes, unless a subclass has something
    // under way that Escape stops first.
    virtual void EscapePressed() { close(); }

    // Where the window goes, and at what size, among the viewer's windows:
    // nothing unless a subclass says. It is called as the window is first
    // shown and, under an X11 window manager, where the frame is known only
    // once the window is mapped, again when it first becomes known; a frame
    // that changes later is the user's doing. It may be called besides, as
    // PlaceNow.
    virtual void Place() {}
    void PlaceNow();
    // Whether the window has been placed on its first showing.
    bool Placed() const { return m_placed; }

    // Calls an event handler of the window as CallEventHandler does, with a
    // box for what it throws over this window.
    template <typename Handler, typename... Args>
    void CallHandler(const Handler &handler, Args &&...args)
    {
        const TErrorBoxOwner boxes(this);
        CallEventHandler(handler, std::forward<Args>(args)...);
    }

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_followedWindow;
    bool m_placed = false;
    bool m_frameKnown = false;
    QMargins m_placedFrame;
};
