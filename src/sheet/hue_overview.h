#pragma once

#include "hue_file.h"

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <optional>
#include <vector>

// The hue table at a glance, as the table window shows it: every hue the
// sheet can show, each group a row of its 8 hues in order, each hue its 32
// colours side by side as blocks of whole device pixels, the groups top to
// bottom. A gap parts the hues and the groups, and a margin as wide runs all
// round, so the frames that show the sheet's view, the marked hue and the
// hues that stand out lie in gaps and margins and never cover a block.
// Sizes, rectangles and points are device pixels unless named logical.

// The gap (and margin) at a device pixel ratio: one logical pixel, rounded
// down to whole device pixels, at least one.
int OverviewGap(qreal ratio);

struct TOverviewLayout {
    int Groups = 0; // rows: the groups of the table the sheet can show
    int BlockWidth = 1;
    int BlockHeight = 1;
    int Gap = 1;

    bool operator==(const TOverviewLayout &) const = default;
    int HueWidth() const;
    // The whole picture; empty without groups.
    QSize Size() const;
    QRect BlockRect(int hue, int k) const;
    // The hue's 32 blocks.
    QRect HueRect(int hue) const;
    // The outer edge of the frame round a hue: its blocks and the gap all
    // round them.
    QRect HueFrame(int hue) const;
    // The outer edge of the frame round the rows of groups firstGroup to
    // firstGroup + 2, as far as there are rows, the whole width; empty when
    // none of them is a row.
    QRect SheetFrame(int firstGroup) const;
    // The hue whose block holds point; nothing in a gap or outside.
    std::optional<int> HueAt(QPoint point) const;
};

// The layout of groups rows with the largest blocks that fit area: the block
// width from the area's width and the block height from its height, each on
// its own, never below 1 x 1 (the picture is then larger than the area).
TOverviewLayout FitOverview(QSize area, int groups, int gap);

// The four sides of a frame thickness wide inside outer: what it paints.
std::vector<QRect> FrameSides(const QRect &outer, int thickness);

// The device pixel under a logical point, and the logical pixels that cover
// a rectangle of device pixels, at a device pixel ratio.
QPoint DevicePointAt(QPointF logical, qreal ratio);
QRect LogicalCover(const QRect &device, qreal ratio);

// What the overview shows besides the table.
struct TOverviewMarks {
    // The first of the three groups the sheet last drew, if it drew any.
    std::optional<int> SheetFirstGroup;
    std::optional<int> Marked;
    std::vector<int> StandOut;
};

struct TOverviewColours {
    QRgb Background; // gaps and margins
    QRgb SheetFrame;
    QRgb StandOut;
    QRgb Marked;
};

// The window's background in the gaps; the sheet's frame in the palette's
// dark shade, quieter than the frames of the hues that stand out, in the
// text colour; the marked hue's in the highlight colour; all of the active
// group.
TOverviewColours OverviewColours(const QPalette &palette);

// Draws the part of the overview within clip on image, a picture of
// layout.Size(): the background, every block in its colour as shown
// (ShownRgb), then the frames, the sheet's first, the stand-out hues' next
// and the marked hue's last, each over the ones before where they meet.
void DrawOverview(QImage &image, const TOverviewLayout &layout, const THueGroups &table,
                  const TOverviewMarks &marks, const TOverviewColours &colours, const QRect &clip);

// The areas that change between the overview with marks before and with
// marks after: the sides of each frame that is in one and not the other.
std::vector<QRect> ChangedFrameAreas(const TOverviewLayout &layout, const TOverviewMarks &before,
                                     const TOverviewMarks &after);
