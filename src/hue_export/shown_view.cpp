/*
 * Lays out tiles that all show the picture at one size, and draws a request's parts into a single
 * image. TilePlaces turns the grid's rectangles into parts with equal zooms, and ShownView builds
 * on that equality: it takes the first part's zoom or picture as the measure for the rest. The
 * parts end up one below another, so whoever reads the image finds part k by dividing its height
 * by the count kept in its text.
 */
#include "shown_view.h"

#include "gradient_map.h"
#include "reduced_picture.h"
#include "shown_picture.h"
#include "tile_grid.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <cstring>

namespace {

// Copies picture into stack with its top left at row top.
void Put(QImage &stack, const QImage &picture, int top)
{
    // Both images must hold four bytes a pixel, and stack must be at least as wide as picture: the
    // copy goes by picture's width, not by either image's stride.
    const qsizetype bytes = qsizetype(picture.width()) * int(sizeof(QRgb));
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(stack.scanLine(top + y), picture.constScanLine(y), std::size_t(bytes));
}

} // namespace

std::vector<TTilePlace> TilePlaces(int count, QSize picture, QSize view, qreal ratio, int captionHeight, int gap,
                                   int zoom)
{
    std::vector<TTilePlace> places;
    // Must come before the grid is used: for no tiles it has 0 columns, and TileRect divides by
    // the columns.
    if (count <= 0)
        return places;
    const TTileGrid grid = TileGrid(count, picture, view, captionHeight, gap);
    std::vector<QRect> tiles;
    // Width and height shrink separately to the least of any tile. A view 100 wide in 3 columns
    // with a gap of 4 gives tiles 30, 31 and 31 wide, so each picture area counts as 30.
    QSize common = view;
    for (int k = 0; k < count; ++k) {
        tiles.push_back(TileRect(grid, k, view, gap));
        common = common.boundedTo(TilePictureRect(tiles.back(), captionHeight).size());
    }
    // A tile no higher than its caption leaves an area of height 0; the zoom still gets a view of
    // at least one pixel.
    common = common.expandedTo({1, 1});
    for (const QRect &tile : tiles) {
        const QRect area = TilePictureRect(tile, captionHeight);
        TPreviewZoom tileZoom(picture, common, ratio);
        tileZoom.SetZoom(zoom);
        places.push_back({tile, {tileZoom, area.topLeft() + QPoint((area.width() - common.width()) / 2, 0), {}}});
    }
    return places;
}

QImage ShownView(TReducedPicture &source, const TViewRequest &request)
{
    const auto &parts = request.Parts;
    if (parts.empty())
        return {};
    // Takes the part by reference, as the pointer returned points into the request's own entry.
    const auto entryOf = [](const TViewPart &part) { return part.Entry ? &*part.Entry : nullptr; };
    if (parts.size() == 1) {
        TShownPicture one = ShownPicture(source, parts.front().Zoom, entryOf(parts.front()), request.EveryPixel);
        one.Image.setOffset(one.At);
        one.Image.setText(ShownPartsKey, QStringLiteral("1"));
        return std::move(one.Image);
    }
    const int count = int(parts.size());
    const TPreviewZoom &zoom = parts.front().Zoom;
    QImage stack;
    // Reduced: one copy of the size shown, recoloured straight into each
    // part's place in the stack.
    if (zoom.Block() == 0) {
        const QImage sized = source.Sized(zoom.ShownSize());
        // Part k starts at row k times the height: with 3 parts of 200 rows, the last fills rows
        // 400 to 599.
        stack = QImage(sized.width(), sized.height() * count, QImage::Format_ARGB32);
        if (stack.isNull())
            return {};
        for (int k = 0; k < count; ++k) {
            if (const THueEntry *entry = entryOf(parts[std::size_t(k)]))
                GradientMapInto(sized, stack, {0, k * sized.height()}, *entry, request.EveryPixel);
            else
                Put(stack, sized, k * sized.height());
        }
        stack.setOffset(zoom.Origin());
    } else {
        for (int k = 0; k < count; ++k) {
            const TShownPicture one = ShownPicture(source, parts[std::size_t(k)].Zoom, entryOf(parts[std::size_t(k)]),
                                                   request.EveryPixel);
            if (one.Image.isNull())
                return {};
            // Only the first part finds stack null; it sets the size and the offset for all of
            // them.
            if (stack.isNull()) {
                stack = QImage(one.Image.width(), one.Image.height() * count, QImage::Format_ARGB32);
                if (stack.isNull())
                    return {};
                stack.setOffset(one.At);
            }
            // Put checks no bounds, so a picture of another size would overrun its place or the
            // stack; the view is given up instead.
            if (one.Image.size() != QSize(stack.width(), stack.height() / count))
                return {};
            Put(stack, one.Image, k * one.Image.height());
        }
    }
    stack.setText(ShownPartsKey, QString::number(count));
    return stack;
}
