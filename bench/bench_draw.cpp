// DrawHueSheet beside its floor: copying the pixels of the sheet and the
// label column once with memcpy. Each call repaints all 24 rows, as every
// scroll notification does, with the first group moving through a table of
// 376 groups.
#include "hue_data/hue_file.h"
#include "ratios.h"
#include "sheet/hue_labels.h"
#include "sheet_images.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int LastFirstGroup = 373;

// The drawing needs an application object. It is made at the first draw and,
// like the images, never destroyed: statics go after main returns, too late
// for Qt to shut down cleanly.
void EnsureApplication()
{
    static QApplication *application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "hue_bench";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)application;
}

// Groups of pseudo-random bytes: every colour and name byte differs.
THueGroups MakeTable()
{
    THueGroups table(376);
    auto *bytes = reinterpret_cast<unsigned char *>(table.data());
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < table.size() * sizeof(THueGroup); ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<unsigned char>(state >> 24);
    }
    return table;
}

void BM_DrawHueSheet(benchmark::State &state)
{
    EnsureApplication();
    // The load cases empty HueGroups when they finish, so set it every time.
    static const THueGroups table = MakeTable();
    HueGroups = table;
    BuildHueLabels();
    static SheetImages &images = *new SheetImages;
    const std::string blanking(22, ' ');
    // The first drawing settles the fonts; that happens once per program.
    images.Draw(0, blanking);

    int first = 0;
    for (auto _ : state) {
        images.Draw(first, blanking);
        benchmark::DoNotOptimize(images.sheet.Bitmap().constBits());
        first = first == LastFirstGroup ? 0 : first + 1;
    }
}

void BM_DrawFloor(benchmark::State &state)
{
    constexpr std::size_t SheetBytes = 632 * 576 * 4;
    constexpr std::size_t LabelBytes = 81 * 576 * 4;
    std::vector<unsigned char> sheetFrom(SheetBytes, 1), sheetTo(SheetBytes);
    std::vector<unsigned char> labelsFrom(LabelBytes, 2), labelsTo(LabelBytes);
    for (auto _ : state) {
        std::memcpy(sheetTo.data(), sheetFrom.data(), SheetBytes);
        std::memcpy(labelsTo.data(), labelsFrom.data(), LabelBytes);
        benchmark::DoNotOptimize(sheetTo.data());
        benchmark::DoNotOptimize(labelsTo.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DrawHueSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
    RegisterRatio("draw_sheet", "BM_DrawHueSheet", "BM_DrawFloor");
    return true;
}();

} // namespace
