#include "hue_overview.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Fills rect, cut to clip, with rgb; image is 32 bits a pixel.
void Fill(QImage &image, const QRect &rect, const QRect &clip, QRgb rgb)
{
    const QRect area = rect & clip;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
}

void FillFrame(QImage &image, const QRect &outer, int thickness, const QRect &clip, QRgb rgb)
{
    for (const QRect &side : FrameSides(outer, thickness))
        Fill(image, side, clip, rgb);
}

// How far past its end a run of pixels may be written: the line a run is
// drawn on has this much room beyond its width.
constexpr int RunSpill = 16;

// Writes count pixels of rgb from out, and returns the end of the run. A
// short run is written as a whole 8 or 16 pixels, a fixed-size store, the
// pixels past its end left for the next run to write over.
QRgb *FillRun(QRgb *out, int count, QRgb rgb)
{
    if (count <= 8)
        std::fill_n(out, 8, rgb);
    else if (count <= RunSpill)
        std::fill_n(out, RunSpill, rgb);
    else
        std::fill_n(out, count, rgb);
    return out + count;
}

// One device line of group's row, the whole width of the picture from its
// margin on, written from left to right on a line with RunSpill pixels of
// room past the picture's width.
void DrawGroupLine(QRgb *line, const TOverviewLayout &layout, const THueGroups &table, int group,
                   QRgb background)
{
    QRgb *out = FillRun(line, layout.Gap, background);
    for (int slot = 0; slot < HuesPerGroup; ++slot) {
        const THueEntry *entry = ShownHue(table, HueIndex(group, slot));
        for (int k = 0; k < HueColorsPerEntry; ++k)
            out = FillRun(out, layout.BlockWidth, entry ? ShownRgb(entry->Colors[k]) : background);
        out = FillRun(out, layout.Gap, background);
    }
}

// The outer edges of the frames marks show, in the order they are drawn.
struct TFrames {
    std::optional<QRect> Sheet;
    std::vector<QRect> StandOut;
    std::optional<QRect> Marked;
};

// Whether the picture of layout holds hue.
bool IsDrawn(const TOverviewLayout &layout, int hue)
{
    return hue >= 0 && hue < layout.Groups * HuesPerGroup;
}

TFrames FramesOf(const TOverviewLayout &layout, const TOverviewMarks &marks)
{
    TFrames frames;
    if (marks.SheetFirstGroup) {
        if (const QRect sheet = layout.SheetFrame(*marks.SheetFirstGroup); !sheet.isEmpty())
            frames.Sheet = sheet;
    }
    for (int hue : marks.StandOut) {
        if (IsDrawn(layout, hue))
            frames.StandOut.push_back(layout.HueFrame(hue));
    }
    if (marks.Marked && IsDrawn(layout, *marks.Marked))
        frames.Marked = layout.HueFrame(*marks.Marked);
    return frames;
}

void AddSides(std::vector<QRect> &areas, const std::optional<QRect> &outer, int thickness)
{
    if (outer) {
        for (const QRect &side : FrameSides(*outer, thickness))
            areas.push_back(side);
    }
}

} // namespace

int OverviewGap(qreal ratio)
{
    return std::max(1, static_cast<int>(std::floor(ratio)));
}

int TOverviewLayout::HueWidth() const
{
    return HueColorsPerEntry * BlockWidth;
}

QSize TOverviewLayout::Size() const
{
    if (Groups <= 0)
        return {};
    return {Gap + HuesPerGroup * (HueWidth() + Gap), Gap + Groups * (BlockHeight + Gap)};
}

QRect TOverviewLayout::HueRect(int hue) const
{
    const int slot = hue % HuesPerGroup;
    const int group = hue / HuesPerGroup;
    return {Gap + slot * (HueWidth() + Gap), Gap + group * (BlockHeight + Gap), HueWidth(), BlockHeight};
}

QRect TOverviewLayout::BlockRect(int hue, int k) const
{
    const QRect blocks = HueRect(hue);
    return {blocks.left() + k * BlockWidth, blocks.top(), BlockWidth, BlockHeight};
}

QRect TOverviewLayout::HueFrame(int hue) const
{
    return HueRect(hue).adjusted(-Gap, -Gap, Gap, Gap);
}

QRect TOverviewLayout::SheetFrame(int firstGroup) const
{
    const int first = std::max(firstGroup, 0);
    const int end = std::min(firstGroup + GroupsShown, Groups);
    if (first >= end)
        return {};
    const int pitch = BlockHeight + Gap;
    return {0, first * pitch, Size().width(), (end - first) * pitch + Gap};
}

std::optional<int> TOverviewLayout::HueAt(QPoint point) const
{
    const int x = point.x() - Gap;
    const int y = point.y() - Gap;
    if (x < 0 || y < 0)
        return std::nullopt;
    const int slot = x / (HueWidth() + Gap);
    const int group = y / (BlockHeight + Gap);
    if (slot >= HuesPerGroup || group >= Groups || x % (HueWidth() + Gap) >= HueWidth()
        || y % (BlockHeight + Gap) >= BlockHeight)
        return std::nullopt;
    return HueIndex(group, slot);
}

TOverviewLayout FitOverview(QSize area, int groups, int gap)
{
    TOverviewLayout layout;
    layout.Groups = groups;
    layout.Gap = gap;
    const int hueWidth = (area.width() - gap) / HuesPerGroup - gap;
    layout.BlockWidth = std::max(1, hueWidth / HueColorsPerEntry);
    if (groups > 0)
        layout.BlockHeight = std::max(1, (area.height() - gap) / groups - gap);
    return layout;
}

std::vector<QRect> FrameSides(const QRect &outer, int thickness)
{
    const int inner = outer.height() - 2 * thickness;
    return {QRect(outer.left(), outer.top(), outer.width(), thickness),
            QRect(outer.left(), outer.bottom() + 1 - thickness, outer.width(), thickness),
            QRect(outer.left(), outer.top() + thickness, thickness, inner),
            QRect(outer.right() + 1 - thickness, outer.top() + thickness, thickness, inner)};
}

QPoint DevicePointAt(QPointF logical, qreal ratio)
{
    return {static_cast<int>(std::floor(logical.x() * ratio)), static_cast<int>(std::floor(logical.y() * ratio))};
}

QRect LogicalCover(const QRect &device, qreal ratio)
{
    const auto down = [ratio](int v) { return static_cast<int>(std::floor(v / ratio)); };
    const auto up = [ratio](int v) { return static_cast<int>(std::ceil(v / ratio)); };
    return QRect(QPoint(down(device.left()), down(device.top())),
                 QPoint(up(device.right() + 1) - 1, up(device.bottom() + 1) - 1));
}

TOverviewColours OverviewColours(const QPalette &palette)
{
    const auto colour = [&palette](QPalette::ColorRole role) { return palette.color(QPalette::Active, role).rgb(); };
    return {colour(QPalette::Window), colour(QPalette::Dark), colour(QPalette::WindowText),
            colour(QPalette::Highlight)};
}

// Each group's row is worked out once, on a line of its own, and copied to
// its device lines within the clip, and every gap line after the first is a
// copy of it: the picture costs about one copy of each of its pixels.
void DrawOverview(QImage &image, const TOverviewLayout &layout, const THueGroups &table,
                  const TOverviewMarks &marks, const TOverviewColours &colours, const QRect &clip)
{
    const QRect area = clip & QRect(QPoint(0, 0), layout.Size()) & image.rect();
    if (area.isEmpty())
        return;
    const int pitch = layout.BlockHeight + layout.Gap;
    // A group's line is drawn whole here, then copied.
    std::vector<QRgb> groupLine(static_cast<std::size_t>(layout.Size().width() + RunSpill));
    const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    int lineGroup = -1; // the group groupLine holds, if any
    const QRgb *gapLine = nullptr; // the first line of a gap drawn
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y)) + area.left();
        const int row = y - layout.Gap;
        const int group = row >= 0 && row % pitch < layout.BlockHeight ? row / pitch : -1;
        if (group < 0 || group >= layout.Groups) {
            if (gapLine) {
                std::memcpy(line, gapLine, bytes);
            } else {
                std::fill_n(line, area.width(), colours.Background);
                gapLine = line;
            }
        } else {
            if (group != lineGroup) {
                DrawGroupLine(groupLine.data(), layout, table, group, colours.Background);
                lineGroup = group;
            }
            std::memcpy(line, groupLine.data() + area.left(), bytes);
        }
    }

    const TFrames frames = FramesOf(layout, marks);
    if (frames.Sheet)
        FillFrame(image, *frames.Sheet, layout.Gap, area, colours.SheetFrame);
    for (const QRect &frame : frames.StandOut)
        FillFrame(image, frame, layout.Gap, area, colours.StandOut);
    if (frames.Marked)
        FillFrame(image, *frames.Marked, layout.Gap, area, colours.Marked);
}

std::vector<QRect> ChangedFrameAreas(const TOverviewLayout &layout, const TOverviewMarks &before,
                                     const TOverviewMarks &after)
{
    const TFrames was = FramesOf(layout, before);
    const TFrames is = FramesOf(layout, after);
    std::vector<QRect> areas;
    if (was.Sheet != is.Sheet) {
        AddSides(areas, was.Sheet, layout.Gap);
        AddSides(areas, is.Sheet, layout.Gap);
    }
    if (was.Marked != is.Marked) {
        AddSides(areas, was.Marked, layout.Gap);
        AddSides(areas, is.Marked, layout.Gap);
    }
    const auto notIn = [&areas, &layout](const std::vector<QRect> &frames, const std::vector<QRect> &others) {
        for (const QRect &frame : frames) {
            if (std::find(others.begin(), others.end(), frame) == others.end())
                AddSides(areas, frame, layout.Gap);
        }
    };
    notIn(was.StandOut, is.StandOut);
    notIn(is.StandOut, was.StandOut);
    return areas;
}
