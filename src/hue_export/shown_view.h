#pragma once

#include "hue_file.h"
#include "preview_zoom.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class TReducedPicture;

// What the Preview's worker makes for a step: the whole view, one picture
// or a grid of tiles, each shown as ShownPicture shows it, so that a step
// costs what the view shows.

// One picture of the view: how it lies in its own part of the view, where
// that part's top left lies in the view (device pixels), and the hue it is
// recoloured through (none: shown as it is).
struct TViewPart {
    TPreviewZoom Zoom;
    QPoint Place;
    std::optional<THueEntry> Entry;
};

struct TViewRequest {
    QSize ViewSize;
    std::vector<TViewPart> Parts;
    bool EveryPixel = false;
};

// A tile of a view of count tiles (TileGrid's grid): its place, caption
// included, and how the picture lies in the part of it below its caption,
// at zoom about the part's centre. Every tile's part takes the size of the
// smallest, centred across its tile below the caption: one size shown, so
// the picture is reduced once for all of them. All in device pixels.
struct TTilePlace {
    QRect Tile;
    TViewPart Part;
};
std::vector<TTilePlace> TilePlaces(int count, QSize picture, QSize view, qreal ratio, int captionHeight, int gap,
                                   int zoom);

// The text key of a shown view's image that holds how many parts it holds.
inline constexpr char ShownPartsKey[] = "Parts";

// The view request asks for, in device pixels (device pixel ratio 1): for a
// single part, its shown picture (as ShownPicture gives it), its offset
// where that lies in the part's view. Several parts, all of one zoom and
// one size of view (as TilePlaces makes them), show pictures of one size at
// one place in each: those pictures, stacked one below the other in part
// order, their offset that place. The text ShownPartsKey holds the number
// of parts. Null for no part, or where there is nothing to show.
QImage ShownView(TReducedPicture &source, const TViewRequest &request);
