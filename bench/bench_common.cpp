#include "bench_common.h"

#include "ratios.h"

#include <QApplication>
#include <QScreen>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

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
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(application);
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
