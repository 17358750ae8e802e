#include "shown_picture.h"

#include "gradient_map.h"
#include "preview_zoom.h"
#include "reduced_picture.h"

#include <QRgb>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The pixels of region of picture (Format_ARGB32), read where they lie: the
// image neither owns nor copies them, so it lives no longer than picture.
QImage RegionInPlace(const QImage &picture, const QRect &region)
{
    const uchar *first = picture.constScanLine(region.top()) + qsizetype(region.left()) * int(sizeof(QRgb));
    return QImage(first, region.width(), region.height(), picture.bytesPerLine(), QImage::Format_ARGB32);
}

// pixels, the picture's pixels from picture pixel `first`, spread to the
// device pixels of shown, each pixel a block by block square.
QImage Blocks(const QImage &pixels, QPoint first, const QRect &shown, int block)
{
    QImage blocks(shown.size(), QImage::Format_ARGB32);
    if (blocks.isNull())
        return {};
    const int firstColumn = shown.left() / block - first.x();
    const int firstInBlock = shown.left() % block;
    int lastRow = -1;
    for (int y = 0; y < shown.height(); ++y) {
        auto *to = reinterpret_cast<QRgb *>(blocks.scanLine(y));
        const int row = (shown.top() + y) / block - first.y();
        if (row == lastRow) {
            std::memcpy(to, blocks.constScanLine(y - 1), std::size_t(shown.width()) * sizeof(QRgb));
            continue;
        }
        lastRow = row;
        const auto *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(row)) + firstColumn;
        int inBlock = firstInBlock;
        for (int x = 0; x < shown.width(); ++x) {
            to[x] = *from;
            if (++inBlock == block) {
                inBlock = 0;
                ++from;
            }
        }
    }
    return blocks;
}

} // namespace

QImage RecolouredBlocks(const QImage &picture, const QRect &shown, int block, const THueEntry *entry,
                        bool everyPixel)
{
    if (block < 1)
        return {};
    // The shown picture's right and bottom edges, kept within an int.
    const auto end = [block](int side) { return int(std::min<qint64>(qint64(side) * block, INT_MAX)); };
    const QRect cut = shown & QRect(0, 0, end(picture.width()), end(picture.height()));
    if (cut.isEmpty())
        return {};
    const QPoint first(cut.left() / block, cut.top() / block);
    const QPoint last(cut.right() / block, cut.bottom() / block);
    const QRect region(first, last);
    const QImage pixels = picture.format() == QImage::Format_ARGB32
                              ? RegionInPlace(picture, region)
                              : picture.copy(region).convertToFormat(QImage::Format_ARGB32);
    const QImage recoloured = entry ? GradientMap(pixels, *entry, everyPixel) : pixels;
    // Without an entry at 1x the pixels are still those of picture: copied,
    // so that the result outlives it.
    if (block == 1)
        return recoloured.constBits() == pixels.constBits() ? recoloured.copy() : recoloured;
    return Blocks(recoloured, first, cut, block);
}

TShownPicture ShownPicture(TReducedPicture &source, const TPreviewZoom &zoom, const THueEntry *entry,
                           bool everyPixel)
{
    const QRect visible = zoom.VisibleRect();
    if (const int block = zoom.Block(); block > 0) {
        return {RecolouredBlocks(source.Picture(), visible.translated(-zoom.Origin()), block, entry, everyPixel),
                visible.topLeft()};
    }
    const QImage sized = source.Sized(zoom.ShownSize());
    return {entry ? GradientMap(sized, *entry, everyPixel) : sized, zoom.Origin()};
}
