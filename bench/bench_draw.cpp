// DrawHueSheet beside its floor: copying the pixels of the sheet and the
// label column once with memcpy. Each call repaints all 24 rows, as every
// scroll notification does, with the first group moving through a table of
// 376 groups; once on bitmaps of device pixel ratio 1, once at ratio 2. The
// images are the window's, made without the window.
#include "bench_common.h"
#include "hue_file.h"
#include "hue_sheet.h"
#include "hue_sheet_geometry.h"
#include "hue_sheet_images.h"
#include "image_control.h"
#include "ratios.h"

#include <QScreen>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr qreal HighRatio = 2;

// The sheet's images on a screen of device pixel ratio ratio, or none when no
// screen has that ratio.
THueSheetImages *Images(qreal ratio)
{
    static std::map<qreal, THueSheetImages *> images;
    if (const auto found = images.find(ratio); found != images.end())
        return found->second;
    THueSheetImages *&made = images[ratio];
    if (QScreen *screen = ScreenOfRatio(ratio))
        made = new THueSheetImages(screen);
    return made;
}

void DrawBenchmark(benchmark::State &state, qreal ratio)
{
    THueSheetImages *images = Images(ratio);
    if (!images) {
        state.SkipWithError("no screen has this device pixel ratio");
        return;
    }
    // The load cases empty HueGroups when they finish, so set it every time.
    static const THueGroups table = RandomTable(ShownGroupCount);
    HueGroups = table;
    const std::string blanking(ScrollBlanking, ' ');
    // The first drawing settles the fonts; that happens once per program.
    images->Draw(0, blanking);
    if (images->Sheet.Bitmap().devicePixelRatio() != ratio) {
        state.SkipWithError("the sheet's bitmap is not at this device pixel ratio");
        return;
    }

    int first = 0;
    for (auto _ : state) {
        images->Draw(first, blanking);
        benchmark::DoNotOptimize(images->Sheet.Bitmap().constBits());
        first = first == LastFirstGroup ? 0 : first + 1;
    }
}

// Copying the bitmaps of the sheet and the label column at ratio once.
void FloorBenchmark(benchmark::State &state, qreal ratio)
{
    const auto bytes = [ratio](int width, int height) {
        return std::size_t(std::ceil(width * ratio)) * std::size_t(std::ceil(height * ratio)) * 4;
    };
    const std::size_t sheetBytes = bytes(SheetWidth, SheetHeight);
    const std::size_t labelBytes = bytes(LabelWidth, SheetHeight);
    std::vector<unsigned char> sheetFrom(sheetBytes, 1), sheetTo(sheetBytes);
    std::vector<unsigned char> labelsFrom(labelBytes, 2), labelsTo(labelBytes);
    for (auto _ : state) {
        std::memcpy(sheetTo.data(), sheetFrom.data(), sheetBytes);
        std::memcpy(labelsTo.data(), labelsFrom.data(), labelBytes);
        benchmark::DoNotOptimize(sheetTo.data());
        benchmark::DoNotOptimize(labelsTo.data());
        benchmark::ClobberMemory();
    }
}

void BM_DrawHueSheet(benchmark::State &state) { DrawBenchmark(state, 1); }
void BM_DrawFloor(benchmark::State &state) { FloorBenchmark(state, 1); }
void BM_DrawHueSheet_2x(benchmark::State &state) { DrawBenchmark(state, HighRatio); }
void BM_DrawFloor_2x(benchmark::State &state) { FloorBenchmark(state, HighRatio); }

BENCHMARK(BM_DrawHueSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawHueSheet_2x)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFloor_2x)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
    RegisterRatio("draw_sheet", "BM_DrawHueSheet", "BM_DrawFloor");
    // The same at ratio 2, on bitmaps of four times the pixels.
    RegisterRatio("draw_sheet_2x", "BM_DrawHueSheet_2x", "BM_DrawFloor_2x");
    return true;
}();

} // namespace
