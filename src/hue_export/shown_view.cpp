#include "shown_view.h"

#include "reduced_picture.h"
#include "shown_picture.h"
#include "tile_grid.h"

#include <QRect>
#include <QRgb>

#include <cstring>

namespace {

// Copies picture into view with its top left at at, cut to view.
void Put(QImage &view, const QImage &picture, QPoint at)
{
    const QRect cut = QRect(at, picture.size()) & view.rect();
    for (int y = cut.top(); y <= cut.bottom(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y - at.y())) + (cut.left() - at.x());
        auto *to = reinterpret_cast<QRgb *>(view.scanLine(y)) + cut.left();
        std::memcpy(to, from, std::size_t(cut.width()) * sizeof(QRgb));
    }
}

} // namespace

std::vector<TTilePlace> TilePlaces(int count, QSize picture, QSize view, qreal ratio, int captionHeight, int gap,
                                   int zoom)
{
    std::vector<TTilePlace> places;
    if (count <= 0)
        return places;
    const TTileGrid grid = TileGrid(count, picture, view, captionHeight, gap);
    std::vector<QRect> tiles;
    QSize common = view;
    for (int k = 0; k < count; ++k) {
        tiles.push_back(TileRect(grid, k, view, gap));
        common = common.boundedTo(TilePictureRect(tiles.back(), captionHeight).size());
    }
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
    const auto shown = [&](const TViewPart &part) {
        return ShownPicture(source, part.Zoom, part.Entry ? &*part.Entry : nullptr, request.EveryPixel);
    };
    if (request.Parts.size() == 1 && request.Parts.front().Place.isNull()) {
        TShownPicture one = shown(request.Parts.front());
        one.Image.setOffset(one.At);
        return std::move(one.Image);
    }
    if (request.Parts.empty())
        return {};
    QImage view(request.ViewSize.expandedTo({1, 1}), QImage::Format_ARGB32);
    if (view.isNull())
        return {};
    view.fill(Qt::transparent);
    for (const TViewPart &part : request.Parts) {
        const TShownPicture one = shown(part);
        if (!one.Image.isNull())
            Put(view, one.Image, part.Place + one.At);
    }
    return view;
}
