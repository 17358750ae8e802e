#include "reduced_picture.h"

#include <QRgb>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <system_error>
#include <thread>

namespace {

// A picture is cut into at most MaxBands bands of at least MinBandPixels
// source pixels each: averaging costs several times what recolouring does
// a pixel, so a band pays for its thread at a quarter of GradientMap's.
constexpr qsizetype MinBandPixels = qsizetype(1) << 18;
constexpr int MaxBands = 8;

// How the source pixels of one axis make up the pixels of a smaller one.
// Measured in steps of 1/(source size / g) of a result pixel, g being the
// two sizes' greatest common divisor, every source pixel is `Unit` steps
// long and every result pixel `Total` steps, so the weights are whole
// numbers and those of each result pixel add up to Total exactly.
struct TAxisWeights {
    std::uint64_t Total = 0;
    // For result pixel i: its first source pixel, First[i], and the weights
    // of its source pixels, Weights[Start[i]] to Weights[Start[i + 1]).
    std::vector<int> First;
    std::vector<int> Start;
    std::vector<std::uint32_t> Weights;
};

TAxisWeights AxisWeights(int from, int to)
{
    assert(to >= 1 && to <= from);
    const int common = std::gcd(from, to);
    const std::int64_t total = from / common;
    const std::int64_t unit = to / common;
    TAxisWeights axis;
    axis.Total = std::uint64_t(total);
    axis.Start.push_back(0);
    for (std::int64_t i = 0; i < to; ++i) {
        const std::int64_t begin = i * total;
        const std::int64_t end = begin + total;
        const std::int64_t first = begin / unit;
        axis.First.push_back(int(first));
        for (std::int64_t j = first; j * unit < end; ++j) {
            const std::int64_t overlap = std::min(end, (j + 1) * unit) - std::max(begin, j * unit);
            axis.Weights.push_back(std::uint32_t(overlap));
        }
        axis.Start.push_back(int(axis.Weights.size()));
    }
    return axis;
}

// A pixel's sums over an area: its alpha, and each colour times its alpha.
struct TSums {
    std::uint64_t Alpha = 0;
    std::uint64_t Red = 0;
    std::uint64_t Green = 0;
    std::uint64_t Blue = 0;

    void Add(QRgb pixel, std::uint64_t weight)
    {
        const std::uint64_t alpha = weight * std::uint64_t(qAlpha(pixel));
        Alpha += alpha;
        Red += alpha * std::uint64_t(qRed(pixel));
        Green += alpha * std::uint64_t(qGreen(pixel));
        Blue += alpha * std::uint64_t(qBlue(pixel));
    }
    void Add(const TSums &sums, std::uint64_t weight)
    {
        Alpha += weight * sums.Alpha;
        Red += weight * sums.Red;
        Green += weight * sums.Green;
        Blue += weight * sums.Blue;
    }
    // The average of weights adding up to total. Sums of an area that is
    // all one colour give that colour back exactly.
    QRgb Average(std::uint64_t total) const
    {
        if (Alpha == 0)
            return 0;
        const auto colour = [this](std::uint64_t sum) { return int((sum + Alpha / 2) / Alpha); };
        return qRgba(colour(Red), colour(Green), colour(Blue), int((Alpha + total / 2) / total));
    }
};

// Line of source pixels averaged across to the result's width.
void ReduceAcross(const QRgb *line, const TAxisWeights &across, std::vector<TSums> &sums)
{
    for (std::size_t i = 0; i < sums.size(); ++i) {
        TSums pixel;
        const QRgb *from = line + across.First[i];
        for (int k = across.Start[i]; k < across.Start[i + 1]; ++k)
            pixel.Add(*from++, across.Weights[k]);
        sums[i] = pixel;
    }
}

// A picture's lines as the threads see them: no QImage call on a thread,
// as even a read through a non-const image may count a detach.
struct TReduction {
    const uchar *From;
    qsizetype FromStride;
    uchar *To;
    qsizetype ToStride;
    TAxisWeights Across;
    TAxisWeights Down;
};

// Lines [first, last) of the result. A source line that two result lines
// share is averaged across once.
void ReduceLines(const TReduction &reduction, int first, int last)
{
    const std::size_t width = reduction.Across.First.size();
    const std::uint64_t total = reduction.Across.Total * reduction.Down.Total;
    std::vector<TSums> line(width);
    std::vector<TSums> sums(width);
    int lineRead = -1;
    for (int y = first; y < last; ++y) {
        std::fill(sums.begin(), sums.end(), TSums{});
        int from = reduction.Down.First[y];
        for (int k = reduction.Down.Start[y]; k < reduction.Down.Start[y + 1]; ++k, ++from) {
            if (from != lineRead) {
                ReduceAcross(reinterpret_cast<const QRgb *>(reduction.From + from * reduction.FromStride),
                             reduction.Across, line);
                lineRead = from;
            }
            const std::uint64_t weight = reduction.Down.Weights[std::size_t(k)];
            for (std::size_t x = 0; x < width; ++x)
                sums[x].Add(line[x], weight);
        }
        auto *to = reinterpret_cast<QRgb *>(reduction.To + y * reduction.ToStride);
        for (std::size_t x = 0; x < width; ++x)
            to[x] = sums[x].Average(total);
    }
}

} // namespace

// Separable: each source line is averaged across, then the lines of each
// result line are added up by their weights. No sum is rounded before the
// last, so the only rounding is that of the result. A large picture is cut
// into bands of result lines, each on a thread of its own, as no line
// depends on another; a small one stays on the calling thread.
QImage AreaReduced(const QImage &picture, QSize size)
{
    assert(picture.format() == QImage::Format_ARGB32);
    assert(size.width() <= picture.width() && size.height() <= picture.height());
    QImage reduced(size, QImage::Format_ARGB32);
    if (reduced.isNull() || picture.isNull())
        return {};
    const TReduction reduction{picture.constBits(), picture.bytesPerLine(), reduced.bits(), reduced.bytesPerLine(),
                               AxisWeights(picture.width(), size.width()),
                               AxisWeights(picture.height(), size.height())};
    const int height = size.height();
    const qsizetype pixels = qsizetype(picture.width()) * picture.height();
    static const qsizetype cores = std::thread::hardware_concurrency();
    const int bands = int(std::clamp<qsizetype>(std::min({cores, pixels / MinBandPixels, qsizetype(height)}), 1,
                                                MaxBands));
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(bands - 1));
    for (int band = 1; band < bands; ++band) {
        const int first = int(qsizetype(height) * band / bands);
        const int last = int(qsizetype(height) * (band + 1) / bands);
        const auto reduceBand = [&reduction, first, last] { ReduceLines(reduction, first, last); };
        try {
            threads.emplace_back(reduceBand);
        } catch (const std::system_error &) {
            reduceBand(); // no thread to be had: the band is done here
        }
    }
    ReduceLines(reduction, 0, height / bands);
    threads.clear(); // joins
    return reduced;
}

QImage Halved(const QImage &picture)
{
    return AreaReduced(picture, QSize(picture.width() / 2, picture.height() / 2).expandedTo({1, 1}));
}

// A picture of 32 bits a pixel handed over is converted where it lies, so a
// large one is not copied.
TReducedPicture::TReducedPicture(QImage picture)
{
    picture.convertTo(QImage::Format_ARGB32);
    m_levels.push_back(std::move(picture));
    if (m_levels.front().isNull())
        return;
    while (m_levels.back().width() > 1 || m_levels.back().height() > 1) {
        QImage half = Halved(m_levels.back());
        if (half.isNull())
            break;
        m_levels.push_back(std::move(half));
    }
}

QImage TReducedPicture::Sized(QSize size)
{
    size = size.expandedTo({1, 1});
    for (const QImage &sized : m_sized) {
        if (sized.size() == size)
            return sized;
    }
    m_sized = {Made(size), m_sized[0]};
    return m_sized[0];
}

QImage TReducedPicture::Made(QSize size) const
{
    const QImage &picture = Picture();
    if (picture.isNull())
        return {};
    if (size.width() > picture.width() || size.height() > picture.height())
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    const auto larger = std::find_if(m_levels.rbegin(), m_levels.rend(), [size](const QImage &level) {
        return level.width() >= size.width() && level.height() >= size.height();
    });
    return larger->size() == size ? *larger : AreaReduced(*larger, size);
}
