#pragma once

#include <QRect>
#include <QSize>

// How tiles of one picture share a view: in columns by rows, row by row,
// with a gap between them and a caption above each tile's picture. Any
// unit will do, the same for every size given.

struct TTileGrid {
    int Columns = 0;
    int Rows = 0;
};

// The columns by rows for count tiles of picture in view that show the
// picture largest, each tile's picture area being its tile below a caption
// captionHeight high. Of grids that show it as large, the one with the fewest
// empty places, then the one of fewest rows. No columns or rows for no tile.
TTileGrid TileGrid(int count, QSize picture, QSize view, int captionHeight, int gap);

// Tile index's place in view, caption included: the view shared out in
// whole units, each tile as wide as the others or one more, gap between
// neighbours and none at the view's edges.
QRect TileRect(const TTileGrid &grid, int index, QSize view, int gap);

// Where a tile's picture shows: the tile below its caption.
QRect TilePictureRect(const QRect &tile, int captionHeight);
