// THueRanking of a full table of 376 groups (3008 hues, 96,256 colour
// words) against a colour, beside its floor: one pass over the same words
// that reads a table of 32768 floats at each and sums what it reads, which
// any exact ranking must at least do. The table of the shown colours in
// OKLab, made once per process, is measured on its own and not within the
// ranking.
#include "bench_common.h"
#include "colour_ranking.h"
#include "hue_sheet_geometry.h"
#include "ratios.h"

#include <QRgb>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

const THueGroups &Table()
{
    static const THueGroups table = RandomTable(ShownGroupCount);
    return table;
}

void BM_ColourSearch(benchmark::State &state)
{
    const THueGroups &table = Table();
    ShownOklab();
    const std::array<QRgb, 4> colours = {qRgb(0x90, 0x10, 0x20), qRgb(0xC0, 0xD8, 0xFF), qRgb(0x80, 0x80, 0x80),
                                         qRgb(0x12, 0xF0, 0x34)};
    std::size_t next = 0;
    for (auto _ : state) {
        const THueRanking ranking(table, colours[next]);
        benchmark::DoNotOptimize(ranking.HueAt(0));
        next = (next + 1) % colours.size();
    }
}

void BM_ColourSearchFloor(benchmark::State &state)
{
    const THueGroups &table = Table();
    std::vector<float> values(ShownWordCount);
    for (int i = 0; i < ShownWordCount; ++i)
        values[static_cast<std::size_t>(i)] = static_cast<float>(i % 97) * 0.01f;
    for (auto _ : state) {
        float sum = 0;
        for (const THueGroup &group : table) {
            for (const THueEntry &entry : group.Entries) {
                for (std::uint16_t word : entry.Colors)
                    sum += values[word & (ShownWordCount - 1)];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// What the first colour search in a process costs on top.
void BM_ShownOklabTable(benchmark::State &state)
{
    for (auto _ : state) {
        const auto table = MakeShownOklab();
        benchmark::DoNotOptimize(table->L.data());
    }
}

BENCHMARK(BM_ColourSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColourSearchFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShownOklabTable)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
    RegisterRatio("colour_search", "BM_ColourSearch", "BM_ColourSearchFloor");
    return true;
}();

} // namespace
