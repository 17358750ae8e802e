#pragma once

#include "hue_file.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The hue table at a glance, as the table window shows it: every hue the
// sheet can show, each group a row of its 8 hues in order, each hue its 32
// colours side by side as blocks of whole device pixels. The groups run top
// to bottom in columns side by side, as many as fill the window best. Each
// column has a margin all round as wide as the gap that parts its hues and
// its groups, and the frames that show the sheet's view, the marked hue and
// the hues that stand out are as thick as the gap: they lie in gaps and
// margins and never cover a block. Sizes, rectangles and points are device
// pixels unless named logical.

// The gap, the margin and the frames' thickness at a device pixel ratio: two
// logical pixels rounded down to whole device pixels, and never below two
// device pixels, so that a frame stays in sight among blocks a pixel high.
int OverviewGap(qreal ratio);

struct TOverviewLayout {
    int Groups = 0; // the groups of the table the sheet can show
    int Columns = 1;
    int BlockWidth = 1;
    int BlockHeight = 1;
    int Gap = 2;

    bool operator==(const TOverviewLayout &) const = default;
    // The groups in each column, the last column holding the rest.
    int Rows() const;
    int HueWidth() const;
    // A column from the outer edge of its left margin to that of its right.
    int ColumnWidth() const;
    // The room between one column's right margin and the next one's left:
    // twice the gap, so that columns read apart from the hues in a row.
    int ColumnSpacing() const;
    int ColumnLeft(int column) const;
    // The whole picture; empty without groups.
    QSize Size() const;
    QRect BlockRect(int hue, int k) const;
    // The hue's 32 blocks.
    QRect HueRect(int hue) const;
    // The outer edge of the frame round a hue: its blocks and the gap all
    // round them.
    QRect HueFrame(int hue) const;
    // The outer edges of the frames round the rows of groups firstGroup to
    // firstGroup + 2, as far as there are rows, each the width of its
    // column: one for each column they lie in; none when none is a row.
    std::vector<QRect> SheetFrames(int firstGroup) const;
    // The hue whose block holds point; nothing in a gap or outside.
    std::optional<int> HueAt(QPoint point) const;
};

// The layout of groups that fills area best: among the column counts whose
// picture fits area whole, the one whose blocks, each as wide and as high as
// the area allows, are the largest; of equals, the one that covers more of
// the area, then the one of fewer columns. A count that leaves room for one
// more column is never taken, as the count after it does at least as well.
// When no count fits even with blocks of 1 x 1, the picture is as tall as
// blocks one pixel high make it and scrolls: as many columns as fit across,
// at least one, with blocks as wide as they then can be.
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
    // The hues that differ from the file compared with.
    std::vector<int> Differing;
};

// The kinds of frame, in the order they are drawn: where frames meet, a
// later kind lies over an earlier one, and the mark over all.
enum class TOverviewFrame { Sheet, Differing, StandOut, Marked };
constexpr std::size_t OverviewFrameKinds = 4;

// One frame drawn: its kind and the outer edge of its sides.
struct TOverviewFrameAt {
    TOverviewFrame Kind;
    QRect Outer;

    bool operator==(const TOverviewFrameAt &) const = default;
};

// The frames that marks show in the picture of layout, in the order they
// are drawn: a hue outside the picture has none, and the sheet's view has
// one in each column it lies in.
std::vector<TOverviewFrameAt> OverviewFrames(const TOverviewLayout &layout, const TOverviewMarks &marks);

struct TOverviewColours {
    QRgb Background; // gaps and margins
    std::array<QRgb, OverviewFrameKinds> Frames; // by kind

    QRgb Of(TOverviewFrame kind) const { return Frames[static_cast<std::size_t>(kind)]; }
};

// The colour that outlines the hues that stand out: the highlight's
// opposite hue, so that it is told apart from the mark at a glance and from
// the text colour by being a colour at all; an orange when the highlight
// itself is grey.
QColor StandOutColour(const QColor &highlight);

// The colour that frames the hues that differ from the file compared with:
// the highlight's hue turned a quarter round, between the mark's and the
// stand-out hues', so that it is told apart from both and from the text
// colour; a green when the highlight itself is grey.
QColor DifferingColour(const QColor &highlight);

// The window's background in the gaps; the sheet's frame in the text colour,
// the marked hue's in the highlight colour, the stand-out hues' in
// StandOutColour of it and the differing hues' in DifferingColour of it;
// all of the active group.
TOverviewColours OverviewColours(const QPalette &palette);

// Draws the part of the overview within clip on image, a picture of
// layout.Size(): the background, every block in its colour as shown
// (ShownRgb), then the frames in OverviewFrames' order, each over the ones
// before where they meet.
void DrawOverview(QImage &image, const TOverviewLayout &layout, const THueGroups &table,
                  const TOverviewMarks &marks, const TOverviewColours &colours, const QRect &clip);

// The areas that change between the overview with marks before and with
// marks after: the sides of each frame that is in one and not the other.
std::vector<QRect> ChangedFrameAreas(const TOverviewLayout &layout, const TOverviewMarks &before,
                                     const TOverviewMarks &after);
