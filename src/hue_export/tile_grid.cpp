#include "tile_grid.h"

#include <algorithm>

namespace {

// The start and the end (exclusive) of place k of count along a side of
// length, gap between places.
int PlaceStart(int k, int count, int length, int gap)
{
    return int(qint64(k) * (length + gap) / count);
}
int PlaceEnd(int k, int count, int length, int gap)
{
    return PlaceStart(k + 1, count, length, gap) - gap;
}

// The scale at which picture fits the picture area of each tile of grid,
// the narrowest tile counting.
double FitScale(const TTileGrid &grid, QSize picture, QSize view, int captionHeight, int gap)
{
    const QRect first = TileRect(grid, 0, view, gap);
    const int width = std::max(0, first.width());
    const int height = std::max(0, first.height() - captionHeight);
    return std::min(double(width) / std::max(1, picture.width()), double(height) / std::max(1, picture.height()));
}

} // namespace

TTileGrid TileGrid(int count, QSize picture, QSize view, int captionHeight, int gap)
{
    if (count <= 0)
        return {};
    TTileGrid best;
    double bestScale = -1;
    int bestEmpty = 0;
    for (int columns = 1; columns <= count; ++columns) {
        const TTileGrid grid{columns, (count + columns - 1) / columns};
        const double scale = FitScale(grid, picture, view, captionHeight, gap);
        const int empty = grid.Columns * grid.Rows - count;
        // Columns rise and rows fall, so on a full tie the later grid, of
        // fewer rows, wins.
        if (scale > bestScale || (scale == bestScale && empty <= bestEmpty)) {
            best = grid;
            bestScale = scale;
            bestEmpty = empty;
        }
    }
    return best;
}

QRect TileRect(const TTileGrid &grid, int index, QSize view, int gap)
{
    const int column = index % grid.Columns;
    const int row = index / grid.Columns;
    const QPoint topLeft(PlaceStart(column, grid.Columns, view.width(), gap),
                         PlaceStart(row, grid.Rows, view.height(), gap));
    const QPoint end(PlaceEnd(column, grid.Columns, view.width(), gap),
                     PlaceEnd(row, grid.Rows, view.height(), gap));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QRect TilePictureRect(const QRect &tile, int captionHeight)
{
    return tile.adjusted(0, std::min(captionHeight, tile.height()), 0, 0);
}
