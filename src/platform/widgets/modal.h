#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Held while a modal window runs: activates the owner's window again once
// the modal one is gone, which brings the keyboard focus back to the control
// that had it, so the user can go on typing where they were. Qt leaves this
// to the window manager, and without one no window would be active
// afterwards.
class TActiveWindowKeeper {
public:
    explicit TActiveWindowKeeper(QWidget *owner)
        : m_window(owner ? owner->window() : nullptr)
    {
    }
    ~TActiveWindowKeeper()
    {
        if (m_window && m_window->isVisible())
            m_window->activateWindow();
    }

    TActiveWindowKeeper(const TActiveWindowKeeper &) = delete;
    TActiveWindowKeeper &operator=(const TActiveWindowKeeper &) = delete;

private:
    QPointer<QWidget> m_window;
};
