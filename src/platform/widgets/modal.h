#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Held while a modal window runs: every dialog and message box of the
// program holds one, and TModalWindows counts them. The holder makes the
// owner's window active again once the modal one is gone, which brings the
// keyboard focus back to the control that had it, so the user can go on
// typing where they were; Qt leaves this to the window manager, and without
// one no window would be active afterwards.
class TActiveWindowKeeper {
public:
    explicit TActiveWindowKeeper(QWidget *owner);
    ~TActiveWindowKeeper();

    TActiveWindowKeeper(const TActiveWindowKeeper &) = delete;
    TActiveWindowKeeper &operator=(const TActiveWindowKeeper &) = delete;

private:
    QPointer<QWidget> m_window;
};

// Whether a modal window of the program is running, and when the last one
// closes: what acts on the program's data by itself, such as following a
// file on disk, waits for that, so that no dialog finds its data changed
// under it.
class TModalWindows : public QObject {
    Q_OBJECT

public:
    static TModalWindows &Instance();

    bool Running() const { return m_running > 0; }

signals:
    // The last modal window has closed. Emitted from inside the handler
    // that ran it, before that handler goes on: connect with a queued
    // connection to act once the handler is over.
    void AllClosed();

private:
    friend class TActiveWindowKeeper;
    int m_running = 0;
};
