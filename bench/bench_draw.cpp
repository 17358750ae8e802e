// DrawHueSheet beside its floor: copying the pixels of the sheet and the
// label column once with memcpy. Each call repaints all 24 rows, as every
// scroll notification does, with the first group moving through a table of
// 376 groups.
#include "application.h"
#include "hue_file.h"
#include "hue_sheet.h"
#include "hue_sheet_geometry.h"
#include "image_control.h"
#include "ratios.h"
#include "unit1.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The viewer's application object and main window, whose images the sheet
// is drawn on. They are made at the first draw and never destroyed: statics
// go after main returns, too late for Qt to shut down cleanly.
TForm1 &Window()
{
    static TForm1 *window = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "hue_bench";
        static char *argv[] = {name, nullptr};
        new TApplication(argc, argv);
        Application->CreateForm(Form1);
        return Form1;
    }();
    return *window;
}

void Draw(TForm1 &window, int firstGroup, const std::string &blanking)
{
    DrawHueSheet(*window.Image2, *window.Image3, *window.Image1, firstGroup, blanking);
}

// Groups of pseudo-random bytes: every colour and name byte differs.
THueGroups MakeTable()
{
    THueGroups table(ShownGroupCount);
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
    TForm1 &window = Window();
    // The load cases empty HueGroups when they finish, so set it every time.
    static const THueGroups table = MakeTable();
    HueGroups = table;
    const std::string blanking(22, ' ');
    // The first drawing settles the fonts; that happens once per program.
    Draw(window, 0, blanking);

    int first = 0;
    for (auto _ : state) {
        Draw(window, first, blanking);
        benchmark::DoNotOptimize(window.Image3->Bitmap().constBits());
        first = first == LastFirstGroup ? 0 : first + 1;
    }
}

void BM_DrawFloor(benchmark::State &state)
{
    constexpr std::size_t SheetBytes = std::size_t(SheetWidth) * SheetHeight * 4;
    constexpr std::size_t LabelBytes = std::size_t(LabelWidth) * SheetHeight * 4;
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
