// The hue table window's drawing of a full table of 376 groups, at the size
// the window opens with on a 1920 x 1080 screen, beside its floor: one
// memcpy of the window's picture. The window keeps its picture and repaints
// from it, so what a full repaint costs is the drawing of the picture, which
// happens after every load and resize; ShowTable does exactly that. Once on
// a screen of device pixel ratio 1, once at the same logical size at ratio 2.
#include "bench_common.h"
#include "hue_sheet_geometry.h"
#include "hue_table_window.h"
#include "ratios.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr qreal HighRatio = 2;

const QString Path = QStringLiteral("/bench/hues.mul");

const THueGroups &Table()
{
    static const THueGroups table = RandomTable(ShownGroupCount);
    return table;
}

// The window shown on the screen of ratio, with the table, owned by a window
// on that screen; none when no screen has the ratio. Made once and kept.
THueTableWindow *Window(qreal ratio)
{
    static std::map<qreal, THueTableWindow *> windows;
    if (const auto found = windows.find(ratio); found != windows.end())
        return found->second;
    THueTableWindow *&made = windows[ratio];
    QScreen *screen = ScreenOfRatio(ratio);
    if (!screen)
        return nullptr;
    auto *owner = new QWidget;
    owner->setScreen(screen);
    owner->setGeometry(QRect(screen->availableGeometry().topLeft(), QSize(200, 100)));
    owner->show();
    made = new THueTableWindow(owner);
    made->show();
    made->ShowTable(&Table(), Path);
    for (int i = 0; i < 20 || (i < 1000 && !made->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents();
    return made;
}

void DrawBenchmark(benchmark::State &state, qreal ratio)
{
    THueTableWindow *window = Window(ratio);
    if (!window || window->Image().devicePixelRatio() != ratio) {
        state.SkipWithError("no window at this device pixel ratio");
        return;
    }
    if (window->Layout().Groups != ShownGroupCount) {
        state.SkipWithError("the window doesn't show the whole table");
        return;
    }
    for (auto _ : state) {
        window->ShowTable(&Table(), Path);
        benchmark::DoNotOptimize(window->Image().constBits());
    }
    state.counters["width"] = window->Image().width();
    state.counters["height"] = window->Image().height();
    state.counters["block_width"] = window->Layout().BlockWidth;
    state.counters["block_height"] = window->Layout().BlockHeight;
}

void FloorBenchmark(benchmark::State &state, qreal ratio)
{
    THueTableWindow *window = Window(ratio);
    if (!window || window->Image().isNull()) {
        state.SkipWithError("no window at this device pixel ratio");
        return;
    }
    const auto bytes = static_cast<std::size_t>(window->Image().sizeInBytes());
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_DrawOverview(benchmark::State &state) { DrawBenchmark(state, 1); }
void BM_DrawOverviewFloor(benchmark::State &state) { FloorBenchmark(state, 1); }
void BM_DrawOverview_2x(benchmark::State &state) { DrawBenchmark(state, HighRatio); }
void BM_DrawOverviewFloor_2x(benchmark::State &state) { FloorBenchmark(state, HighRatio); }

BENCHMARK(BM_DrawOverview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOverviewFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOverview_2x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawOverviewFloor_2x)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
    RegisterRatio("draw_overview", "BM_DrawOverview", "BM_DrawOverviewFloor");
    RegisterRatio("draw_overview_2x", "BM_DrawOverview_2x", "BM_DrawOverviewFloor_2x");
    return true;
}();

} // namespace
