#pragma once

// Shared by the start-up probes: once a widget has been painted for the
// first time while it is ready (by default at once) and the paint has been
// flushed, prints the CLOCK_MONOTONIC time in nanoseconds and the process's
// peak resident size in kB on standard output, and ends the event loop.
// The peak is the kernel's VmHWM, read by the process itself: the resident
// size the benchmark's wait4() reports would also count the pages of the
// benchmark program that the child shared between fork() and exec().

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

// VmHWM of /proc/self/status, or -1.
inline long PeakResidentKilobytes()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes;
}

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget *widget, std::function<bool()> ready = [] { return true; })
        : m_widget(widget)
        , m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && watched == m_widget && event->type() == QEvent::Paint && m_ready()) {
            m_seen = true;
            // Queued, so it runs once the whole window, children included,
            // has been painted and flushed.
            QTimer::singleShot(0, qApp, [] {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                            PeakResidentKilobytes());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<bool()> m_ready;
    bool m_seen = false;
};
