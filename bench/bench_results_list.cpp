// The list of a walked search's hues beside the Hue table: the longest
// single event the application's loop handles while the list opens and is
// paged to its end with Page Down, for a search of all 3008 hues beside one
// of 24, in one full table. Opening is what the viewer does once the find
// dialog closes: the search's hues are gathered and given to the window,
// which shows the list; each Page Down moves the current row, which goes to
// its hue, and the window marks it, as the viewer's mark does. Each step is
// an event of its own, and the loop runs until it is idle before the next,
// so paints and layouts count as the events they are. A list that read
// every row, or laid them out one by one, would make the 3008 hues' events
// the longer.
#include "bench_common.h"
#include "hue_results.h"
#include "hue_search.h"
#include "hue_sheet_geometry.h"
#include "hue_table_window.h"
#include "ratios.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// How many hues hold the rarer name: a view's worth, as many as the sheet
// shows at once.
constexpr int FewHues = GroupsShown * HuesPerGroup;

// A full table of pseudo-random colours, every hue named "Hue N", and one
// hue in every 3008 / FewHues also "rare".
const THueGroups &Table()
{
    static const THueGroups table = [] {
        THueGroups groups = RandomTable(ShownGroupCount);
        for (int hue = 0; hue < HueLabelCount; ++hue) {
            THueEntry &entry = groups[std::size_t(hue / HuesPerGroup)].Entries[hue % HuesPerGroup];
            std::memset(entry.Name, 0, HueNameLength);
            const int stride = HueLabelCount / FewHues;
            const bool rare = hue % stride == 0 && hue / stride < FewHues;
            std::snprintf(entry.Name, HueNameLength, rare ? "Hue %d rare" : "Hue %d", hue + 1);
        }
        return groups;
    }();
    return table;
}

// Runs the loop until it handles no more events.
void RunUntilIdle()
{
    for (;;) {
        const long long before = HandledEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (HandledEvents() == before)
            return;
    }
}

// The table window with the full table, beside its owner, on the screen
// of ratio 1; made once and kept.
THueTableWindow *Window()
{
    static THueTableWindow *window = [] {
        QScreen *screen = ScreenOfRatio(1);
        auto *owner = new QWidget;
        owner->setScreen(screen);
        owner->setGeometry(QRect(screen->availableGeometry().topLeft() + QPoint(10, 10), QSize(784, 655)));
        owner->show();
        auto *made = new THueTableWindow(owner);
        made->ShowTable(&Table(), QStringLiteral("/bench/hues.mul"));
        made->show();
        made->OnGoToHue = [made](int hue) { made->SetMarked(hue); };
        for (int i = 0; i < 1000 && !made->windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
        RunUntilIdle();
        return made;
    }();
    return window;
}

void ListBenchmark(benchmark::State &state, const char *typed)
{
    THueTableWindow *window = Window();
    THueSearch search;
    search.Find(QString::fromLatin1(typed), &Table(), std::nullopt);
    int rows = 0;
    long long pages = 0;
    for (auto _ : state) {
        window->SetResults(std::nullopt);
        window->SetMarked(std::nullopt);
        RunUntilIdle();
        ResetEventTimes();

        QTimer::singleShot(0, window, [&] { window->SetResults(search.WalkedList(&Table())); });
        RunUntilIdle();
        QListView *list = window->Results()->ResultsList;
        rows = list->model()->rowCount();
        list->setFocus();
        pages = 0;
        while (list->currentIndex().row() != rows - 1 && pages <= rows) {
            QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
            RunUntilIdle();
            ++pages;
        }
        if (list->currentIndex().row() != rows - 1) {
            state.SkipWithError("Page Down did not reach the last row");
            return;
        }
        state.SetIterationTime(LongestEventSeconds());
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = double(pages);
}

void BM_ResultsList_3008(benchmark::State &state) { ListBenchmark(state, "Hue"); }
void BM_ResultsList_24(benchmark::State &state) { ListBenchmark(state, "rare"); }
// A colour search lists every hue too, each with its distance.
void BM_ResultsList_Colour_3008(benchmark::State &state) { ListBenchmark(state, "#808040"); }

BENCHMARK(BM_ResultsList_3008)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsList_24)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsList_Colour_3008)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    RegisterRatio("results_list_3008_over_24", "BM_ResultsList_3008/iterations:5/manual_time",
                  "BM_ResultsList_24/iterations:5/manual_time");
    RegisterRatio("results_list_colour_3008_over_24", "BM_ResultsList_Colour_3008/iterations:5/manual_time",
                  "BM_ResultsList_24/iterations:5/manual_time");
    return true;
}();

} // namespace
