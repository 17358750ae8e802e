#include "gradient_map.h"

#include "gradient_map_lines.h"
#include "hue_texts.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr QRgb AlphaMask = 0xFF000000u;

// A picture is cut into at most MaxBands bands of at least MinBandPixels
// pixels each.
constexpr qsizetype MinBandPixels = qsizetype(1) << 20;
constexpr int MaxBands = 8;

} // namespace

TGreyColors GreyColors(const THueEntry &entry)
{
    TGreyColors colors;
    for (int grey = 0; grey < int(colors.size()); ++grey)
        colors[grey] = ShownRgb(entry.Colors[ColorIndexOfGrey(grey)]);
    return colors;
}

void MapLinePlain(const QRgb *from, QRgb *to, int width, const TGreyColors &colors, bool everyPixel)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = from[x];
        const int red = qRed(pixel);
        if (everyPixel)
            to[x] = (pixel & AlphaMask) | colors[GreyOf(red, qGreen(pixel), qBlue(pixel))];
        else if (red == qGreen(pixel) && red == qBlue(pixel))
            to[x] = (pixel & AlphaMask) | colors[red];
        else
            to[x] = pixel;
    }
}

const std::vector<TVectorMapLine> &VectorMapLines()
{
    static const std::vector<TVectorMapLine> ways = [] {
        std::vector<TVectorMapLine> found;
        if (const TMapLine avx512 = Avx512MapLine())
            found.push_back({"AVX-512", avx512});
        if (const TMapLine avx2 = Avx2MapLine())
            found.push_back({"AVX2", avx2});
        return found;
    }();
    return ways;
}

// A picture's lines as the threads see them: no QImage call on a thread,
// as even a read through a non-const image may count a detach.
struct TLines {
    const uchar *From;
    uchar *To;
    qsizetype FromStride;
    qsizetype ToStride;
    int Width;
};

// Lines [first, last) of lines, recoloured.
void MapLines(const TLines &lines, int first, int last, TMapLine mapLine, const TGreyColors &colors, bool everyPixel)
{
    for (int y = first; y < last; ++y) {
        mapLine(reinterpret_cast<const QRgb *>(lines.From + y * lines.FromStride),
                reinterpret_cast<QRgb *>(lines.To + y * lines.ToStride), lines.Width, colors, everyPixel);
    }
}

// The picture is read once and written once, into a new image. A large one
// is cut into bands of whole lines, each recoloured on a thread of its own:
// even with vector lookups one core recolours more slowly than the memory
// delivers pixels, and no line depends on another. A small picture stays on
// the calling thread, where starting threads would cost more than they save.
namespace {

// source (Format_ARGB32) recoloured into the lines from `to`, of stride
// toStride.
void MapInto(const QImage &source, uchar *to, qsizetype toStride, const THueEntry &entry, bool everyPixel)
{
    TGreyColors colors = GreyColors(entry);
    for (QRgb &color : colors)
        color &= RGB_MASK;
    const std::vector<TVectorMapLine> &vector = VectorMapLines();
    const TMapLine mapLine = vector.empty() ? MapLinePlain : vector.front().MapLine;
    const TLines lines{source.constBits(), to, source.bytesPerLine(), toStride, source.width()};

    const int height = source.height();
    const qsizetype pixels = qsizetype(source.width()) * height;
    // Asked once: the answer is a system call, and the preview recolours on
    // every move of the mark.
    static const qsizetype cores = std::thread::hardware_concurrency();
    const int bands = int(std::clamp<qsizetype>(std::min(cores, pixels / MinBandPixels), 1, MaxBands));
    std::vector<std::jthread> threads;
    threads.reserve(bands - 1);
    for (int band = 1; band < bands; ++band) {
        const int first = int(qsizetype(height) * band / bands);
        const int last = int(qsizetype(height) * (band + 1) / bands);
        const auto mapBand = [&, first, last] { MapLines(lines, first, last, mapLine, colors, everyPixel); };
        try {
            threads.emplace_back(mapBand);
        } catch (const std::system_error &) {
            mapBand(); // no thread to be had: the band is done here
        }
    }
    MapLines(lines, 0, height / bands, mapLine, colors, everyPixel);
    threads.clear(); // joins
}

} // namespace

QImage GradientMap(const QImage &picture, const THueEntry &entry, bool everyPixel)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage mapped(source.size(), QImage::Format_ARGB32);
    if (source.isNull() || mapped.isNull())
        return {};
    mapped.setDevicePixelRatio(source.devicePixelRatio());
    MapInto(source, mapped.bits(), mapped.bytesPerLine(), entry, everyPixel);
    return mapped;
}

void GradientMapInto(const QImage &picture, QImage &into, QPoint at, const THueEntry &entry, bool everyPixel)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    if (source.isNull() || into.format() != QImage::Format_ARGB32 || !into.rect().contains(QRect(at, source.size())))
        return;
    uchar *to = into.bits() + at.y() * into.bytesPerLine() + qsizetype(at.x()) * int(sizeof(QRgb));
    MapInto(source, to, into.bytesPerLine(), entry, everyPixel);
}
