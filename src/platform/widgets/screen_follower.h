#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

// Calls OnChange whenever a window moves to another screen. Its native
// window exists once it is shown: it is followed from then on, and anew
// should it ever be replaced.
class TScreenFollower : public QObject {
public:
    TScreenFollower(QWidget &window, std::function<void()> onChange);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow();

    QWidget &m_window;
    std::function<void()> m_onChange;
    QPointer<QWindow> m_followed;
};
