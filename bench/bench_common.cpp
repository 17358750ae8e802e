#include "bench_common.h"

#include "ratios.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Times every event the loop hands out, from the outside: an event sent
// while another is handled is part of the outer one.
class TTimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        const auto start = std::chrono::steady_clock::now();
        const bool handled = QApplication::notify(receiver, event);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        --m_depth;
        Longest = std::max(Longest, taken.count());
        ++Handled;
        return handled;
    }

    double Longest = 0;
    long long Handled = 0;

private:
    int m_depth = 0;
};

TTimedApplication *Timed = nullptr;

void UseOffscreenScreens()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const std::string config = BenchDir() + "/screens.json";
    std::ofstream(config) << R"({"screens": [
        {"name": "ratio 1", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "ratio 2", "x": 1920, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 192, "logicalBaseDpi": 96}
    ]})";
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString("offscreen:configfile=" + config));
}

} // namespace

void StartApplication()
{
    static const QApplication *application = [] {
        UseOffscreenScreens();
        static int argc = 1;
        static char name[] = "hue_bench";
        static char *argv[] = {name, nullptr};
        Timed = new TTimedApplication(argc, argv);
        return Timed;
    }();
    Q_UNUSED(application);
}

void ResetEventTimes()
{
    StartApplication();
    Timed->Longest = 0;
    Timed->Handled = 0;
}

double LongestEventSeconds()
{
    return Timed ? Timed->Longest : 0;
}

long long HandledEvents()
{
    return Timed ? Timed->Handled : 0;
}

QScreen *ScreenOfRatio(qreal ratio)
{
    StartApplication();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    return nullptr;
}

THueGroups RandomTable(int groups)
{
    THueGroups table(static_cast<std::size_t>(groups));
    auto *bytes = reinterpret_cast<unsigned char *>(table.data());
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < table.size() * sizeof(THueGroup); ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<unsigned char>(state >> 24);
    }
    return table;
}
