#pragma once

#include "hue_file.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class TPreviewZoom;
class TReducedPicture;

// What a view of the Preview shows of a picture, recoloured: only the part
// in view, at the size it is shown, so that a step costs what the view
// shows whatever the picture's size. The recolouring is GradientMap's.

// What a view draws: an image in device pixels (device pixel ratio 1), and
// where its top left lies in the view, in device pixels.
struct TShownPicture {
    QImage Image;
    QPoint At;
};

// The part of picture that lies under shown (in device pixels, from the
// top left of the picture shown with each pixel a block by block square):
// picture's pixels recoloured through entry (or as they are, with no
// entry), then each drawn as a block. As Format_ARGB32, of shown's size
// where the picture covers it.
QImage RecolouredBlocks(const QImage &picture, const QRect &shown, int block, const THueEntry *entry,
                        bool everyPixel);

// What the view that zoom describes shows of source's picture, recoloured
// through entry (or as it is, with no entry). At 1x and above: the picture
// pixels in view, each a block of whole device pixels, cut to the view.
// Resized: source's copy of the size shown (made at its first use for that
// size), recoloured whole, as the whole picture is in view.
TShownPicture ShownPicture(TReducedPicture &source, const TPreviewZoom &zoom, const THueEntry *entry,
                           bool everyPixel);
