#include "reduced_picture.h"

#include <QRgb>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>

namespace {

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

} // namespace

// Separable: each source line is averaged across, then the lines of each
// result line are added up by their weights. No sum is rounded before the
// last, so the only rounding is that of the result.
QImage AreaReduced(const QImage &picture, QSize size)
{
    assert(picture.format() == QImage::Format_ARGB32);
    assert(size.width() <= picture.width() && size.height() <= picture.height());
    QImage reduced(size, QImage::Format_ARGB32);
    if (reduced.isNull() || picture.isNull())
        return {};
    const TAxisWeights across = AxisWeights(picture.width(), size.width());
    const TAxisWeights down = AxisWeights(picture.height(), size.height());
    const std::uint64_t total = across.Total * down.Total;
    std::vector<TSums> line(std::size_t(size.width()));
    std::vector<TSums> sums(line.size());
    for (int y = 0; y < size.height(); ++y) {
        std::fill(sums.begin(), sums.end(), TSums{});
        int from = down.First[y];
        for (int k = down.Start[y]; k < down.Start[y + 1]; ++k, ++from) {
            ReduceAcross(reinterpret_cast<const QRgb *>(picture.constScanLine(from)), across, line);
            for (std::size_t x = 0; x < sums.size(); ++x)
                sums[x].Add(line[x], down.Weights[k]);
        }
        auto *to = reinterpret_cast<QRgb *>(reduced.scanLine(y));
        for (std::size_t x = 0; x < sums.size(); ++x)
            to[x] = sums[x].Average(total);
    }
    return reduced;
}

QImage Halved(const QImage &picture)
{
    return AreaReduced(picture, QSize(picture.width() / 2, picture.height() / 2).expandedTo({1, 1}));
}

// A picture of 32 bits a pixel with alpha always 0xFF (Format_RGB32) is
// taken as Format_ARGB32 as it is: a large picture handed over is not
// copied.
TReducedPicture::TReducedPicture(QImage picture)
{
    if (picture.format() == QImage::Format_RGB32)
        picture.reinterpretAsFormat(QImage::Format_ARGB32);
    m_levels.push_back(picture.format() == QImage::Format_ARGB32 ? std::move(picture)
                                                                 : picture.convertToFormat(QImage::Format_ARGB32));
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
