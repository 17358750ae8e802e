// Comparing two full tables of 376 groups, and ranking a full table by its
// ramp distance to a hue, each beside its floor.
//
// The comparison's tables differ in one hue of every eight, one word each,
// as a table edited here and there does. Its floor is a memcmp of two
// tables of the same size that are alike, which reads every byte of both
// as the comparison must.
//
// The similar ranking's floor reads, for each of the 3008 × 32 colour
// pairs, the two OKLab triples from the table of the shown colours and
// adds their Euclidean distance, square root included. The table itself,
// made once per process, is measured with the colour search.
#include "bench_common.h"
#include "colour_ranking.h"
#include "hue_compare.h"
#include "hue_sheet_geometry.h"
#include "ratios.h"
#include "similar_ranking.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const THueGroups &Table()
{
    static const THueGroups table = RandomTable(ShownGroupCount);
    return table;
}

// The table with one word changed in the first hue of every group.
const THueGroups &Edited()
{
    static const THueGroups edited = [] {
        THueGroups table = Table();
        for (THueGroup &group : table)
            group.Entries[0].Colors[7] ^= 0x0421;
        return table;
    }();
    return edited;
}

const THueGroups &Copy()
{
    static const THueGroups copy = Table();
    return copy;
}

const std::vector<std::uint8_t> Trailing(5, 0x5A);

void BM_Compare376(benchmark::State &state)
{
    for (auto _ : state) {
        const THueDifferences differences = CompareHueTables({Table(), Trailing}, {Edited(), Trailing});
        benchmark::DoNotOptimize(differences.Hues.data());
    }
}

void BM_Compare376Floor(benchmark::State &state)
{
    const THueGroups &table = Table();
    const THueGroups &copy = Copy();
    for (auto _ : state) {
        const int order = std::memcmp(table.data(), copy.data(), table.size() * sizeof(THueGroup));
        benchmark::DoNotOptimize(order);
    }
}

void BM_SimilarSearch(benchmark::State &state)
{
    const THueGroups &table = Table();
    ShownOklab();
    const int froms[] = {0, 1234, 3007};
    std::size_t next = 0;
    for (auto _ : state) {
        const TSimilarRanking ranking(table, froms[next]);
        benchmark::DoNotOptimize(ranking.Order().HueAt(1));
        next = (next + 1) % std::size(froms);
    }
}

void BM_SimilarSearchFloor(benchmark::State &state)
{
    const THueGroups &table = Table();
    const TShownOklab &shown = ShownOklab();
    const THueEntry &from = table[154].Entries[2];
    for (auto _ : state) {
        float sum = 0;
        for (const THueGroup &group : table) {
            for (const THueEntry &entry : group.Entries) {
                for (int k = 0; k < HueColorsPerEntry; ++k) {
                    const unsigned x = entry.Colors[k] & (ShownWordCount - 1);
                    const unsigned y = from.Colors[k] & (ShownWordCount - 1);
                    const float dl = shown.L[x] - shown.L[y];
                    const float da = shown.A[x] - shown.A[y];
                    const float db = shown.B[x] - shown.B[y];
                    sum += std::sqrt(dl * dl + da * da + db * db);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_Compare376)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare376Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimilarSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimilarSearchFloor)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
    RegisterRatio("compare_376", "BM_Compare376", "BM_Compare376Floor");
    RegisterRatio("similar_search", "BM_SimilarSearch", "BM_SimilarSearchFloor");
    return true;
}();

} // namespace
