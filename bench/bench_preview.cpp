// A step of the Preview, the mark moved to another hue: from the step to
// the recoloured view ready to paint, as the Preview's worker makes it
// (ShownView: the view through ShownPicture, or the tiles recoloured into
// one image, stacked), every pixel read as its grey, the costlier of the
// two ways.
//
// preview_step_64mp: an 8192 by 8192 picture fitted in a 1024 by 768 view,
// beside a 1024 by 768 picture at 1x in the same view. The picture's
// halvings are made once, before, and its copy of the size shown at the
// step's first use: a mark step makes neither. Both are measured on their
// own: the halvings as a picture is opened, and a zoom step, which makes a
// copy of a new size each time.
//
// preview_candidates: the same mark step with the eight candidates' tiles
// in the same view, beside the single view.
#include "bench_common.h"
#include "hue_candidates.h"
#include "hue_view.h"
#include "preview_zoom.h"
#include "ratios.h"
#include "reduced_picture.h"
#include "shown_picture.h"
#include "shown_view.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr QSize View(1024, 768);
constexpr int LargeSide = 8192;
// A tile's caption and the gap between tiles, in device pixels at ratio 1.
constexpr int Caption = 20;
constexpr int Gap = 4;

// Pseudo-random pixels: every other one a grey, the rest colours, opaque.
QImage Picture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grey = int(state >> 24);
            line[x] = (x + y) % 2 ? qRgb(grey, grey, grey) : (state | 0xFF000000u);
        }
    }
    return image;
}

TReducedPicture &Large()
{
    static TReducedPicture large(Picture({LargeSide, LargeSide}));
    return large;
}

TReducedPicture &Small()
{
    static TReducedPicture small(Picture(View));
    return small;
}

const THueGroups &Table()
{
    static const THueGroups table = RandomTable(4);
    return table;
}

// The hues the steps go through, the mark moving on a hue each time.
const THueEntry &Hue(int step)
{
    return *ShownHue(Table(), step % ShownHueCount(Table()));
}

// The request of a step: the parts of the view, each through the hue the
// step shows in it.
TViewRequest Request(const std::vector<TViewPart> &parts, int step, const std::vector<int> &offsets)
{
    TViewRequest request{View, parts, true};
    for (std::size_t k = 0; k < parts.size(); ++k)
        request.Parts[k].Entry = Hue(step + offsets[k]);
    return request;
}

void Steps(benchmark::State &state, TReducedPicture &picture, const std::vector<TViewPart> &parts,
           const std::vector<int> &offsets)
{
    // The step that opened the view made its copy of the size shown.
    ShownView(picture, Request(parts, 0, offsets));
    int step = 1;
    for (auto _ : state) {
        const QImage shown = ShownView(picture, Request(parts, step++, offsets));
        benchmark::DoNotOptimize(shown.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_PreviewStep64mp(benchmark::State &state)
{
    const TPreviewZoom zoom({LargeSide, LargeSide}, View, 1);
    Steps(state, Large(), {{zoom, {}, {}}}, {0});
}

void BM_PreviewStep1x(benchmark::State &state)
{
    TPreviewZoom zoom(View, View, 1);
    zoom.SetZoom(MinZoom);
    Steps(state, Small(), {{zoom, {}, {}}}, {0});
}

void BM_PreviewCandidates(benchmark::State &state)
{
    const std::vector<int> hues = CandidateHues(0, ShownHueCount(Table()), {});
    std::vector<TViewPart> parts;
    for (const TTilePlace &place : TilePlaces(int(hues.size()), {LargeSide, LargeSide}, View, 1, Caption, Gap, FitZoom))
        parts.push_back(place.Part);
    Steps(state, Large(), parts, hues);
}

// Not part of a step: once per picture.
void BM_PreviewHalvings64mp(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QImage picture = Large().Picture().copy();
        state.ResumeTiming();
        const TReducedPicture reduced(std::move(picture));
        benchmark::DoNotOptimize(reduced.Levels().back().constBits());
    }
}

// A zoom step at Fit, the view resized: a copy of a new size each time.
void BM_PreviewResize64mp(benchmark::State &state)
{
    TReducedPicture &picture = Large();
    int step = 0;
    for (auto _ : state) {
        const TPreviewZoom zoom({LargeSide, LargeSide}, View - QSize(0, step % 3), 1);
        const TShownPicture shown = ShownPicture(picture, zoom, &Hue(step++), true);
        benchmark::DoNotOptimize(shown.Image.constBits());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PreviewStep64mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStep1x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCandidates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewHalvings64mp)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewResize64mp)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    RegisterRatio("preview_step_64mp", "BM_PreviewStep64mp", "BM_PreviewStep1x");
    RegisterRatio("preview_candidates", "BM_PreviewCandidates", "BM_PreviewStep64mp");
    return true;
}();

} // namespace
