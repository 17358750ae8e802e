#include "hue_overview.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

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

// One device line of a row of the picture, the groups in that row of each
// column side by side, the whole width from the first margin on, written
// from left to right on a line with RunSpill pixels of room past the
// picture's width. A column without a group in that row is background.
void DrawRowLine(QRgb *line, const TOverviewLayout &layout, const THueGroups &table, int row, QRgb background)
{
    QRgb *out = line;
    for (int column = 0; column < layout.Columns; ++column) {
        if (column > 0)
            out = FillRun(out, layout.ColumnSpacing(), background);
        const int group = column * layout.Rows() + row;
        if (group >= layout.Groups) {
            out = FillRun(out, layout.ColumnWidth(), background);
            continue;
        }
        out = FillRun(out, layout.Gap, background);
        for (int slot = 0; slot < HuesPerGroup; ++slot) {
            const THueEntry *entry = ShownHue(table, HueIndex(group, slot));
            for (int k = 0; k < HueColorsPerEntry; ++k)
                out = FillRun(out, layout.BlockWidth, entry ? ShownRgb(entry->Colors[k]) : background);
            out = FillRun(out, layout.Gap, background);
        }
    }
}

// Whether the picture of layout holds hue.
bool IsDrawn(const TOverviewLayout &layout, int hue)
{
    return hue >= 0 && hue < layout.Groups * HuesPerGroup;
}

// An order of frames, for telling two lists of them apart.
bool Before(const TOverviewFrameAt &a, const TOverviewFrameAt &b)
{
    const auto key = [](const TOverviewFrameAt &frame) {
        const QRect &r = frame.Outer;
        return std::tuple(frame.Kind, r.left(), r.top(), r.width(), r.height());
    };
    return key(a) < key(b);
}

// The block width for columns side by side within width, or 0 when not even
// blocks of 1 fit.
int BlockWidthFor(int width, int columns, int gap, int spacing)
{
    const int column = (width - (columns - 1) * spacing) / columns;
    const int blocks = column - (HuesPerGroup + 1) * gap;
    return blocks < 0 ? 0 : blocks / (HuesPerGroup * HueColorsPerEntry);
}

// The block height for rows within height, or 0 when not even blocks of 1 fit.
int BlockHeightFor(int height, int rows, int gap)
{
    const int pitch = (height - gap) / rows;
    return std::max(0, pitch - gap);
}

TOverviewLayout LayoutOf(int groups, int columns, int blockWidth, int blockHeight, int gap)
{
    TOverviewLayout layout;
    layout.Groups = groups;
    layout.Columns = columns;
    layout.BlockWidth = blockWidth;
    layout.BlockHeight = blockHeight;
    layout.Gap = gap;
    return layout;
}

qint64 Area(QSize size)
{
    return qint64(size.width()) * size.height();
}

} // namespace

int OverviewGap(qreal ratio)
{
    return std::max(2, static_cast<int>(std::floor(2 * ratio)));
}

int TOverviewLayout::Rows() const
{
    return Groups <= 0 ? 0 : (Groups + Columns - 1) / Columns;
}

int TOverviewLayout::HueWidth() const
{
    return HueColorsPerEntry * BlockWidth;
}

int TOverviewLayout::ColumnWidth() const
{
    return Gap + HuesPerGroup * (HueWidth() + Gap);
}

int TOverviewLayout::ColumnSpacing() const
{
    return 2 * Gap;
}

int TOverviewLayout::ColumnLeft(int column) const
{
    return column * (ColumnWidth() + ColumnSpacing());
}

QSize TOverviewLayout::Size() const
{
    if (Groups <= 0)
        return {};
    return {ColumnLeft(Columns) - ColumnSpacing(), Gap + Rows() * (BlockHeight + Gap)};
}

QRect TOverviewLayout::HueRect(int hue) const
{
    const int slot = hue % HuesPerGroup;
    const int group = hue / HuesPerGroup;
    const int column = group / Rows();
    const int row = group % Rows();
    return {ColumnLeft(column) + Gap + slot * (HueWidth() + Gap), Gap + row * (BlockHeight + Gap), HueWidth(),
            BlockHeight};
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

std::vector<QRect> TOverviewLayout::SheetFrames(int firstGroup) const
{
    std::vector<QRect> frames;
    const int end = std::min(firstGroup + GroupsShown, Groups);
    const int pitch = BlockHeight + Gap;
    for (int group = std::max(firstGroup, 0); group < end;) {
        const int column = group / Rows();
        const int row = group % Rows();
        const int rows = std::min(end - group, Rows() - row);
        frames.emplace_back(ColumnLeft(column), row * pitch, ColumnWidth(), rows * pitch + Gap);
        group += rows;
    }
    return frames;
}

std::optional<int> TOverviewLayout::HueAt(QPoint point) const
{
    if (Groups <= 0 || point.x() < 0 || point.y() < Gap)
        return std::nullopt;
    const int column = point.x() / (ColumnWidth() + ColumnSpacing());
    const int x = point.x() - ColumnLeft(column) - Gap;
    const int y = point.y() - Gap;
    if (column >= Columns || x < 0)
        return std::nullopt;
    const int slot = x / (HueWidth() + Gap);
    const int row = y / (BlockHeight + Gap);
    const int group = column * Rows() + row;
    if (slot >= HuesPerGroup || row >= Rows() || group >= Groups || x % (HueWidth() + Gap) >= HueWidth()
        || y % (BlockHeight + Gap) >= BlockHeight)
        return std::nullopt;
    return HueIndex(group, slot);
}

TOverviewLayout FitOverview(QSize area, int groups, int gap)
{
    if (groups <= 0)
        return LayoutOf(0, 1, 1, 1, gap);
    const int spacing = LayoutOf(groups, 1, 1, 1, gap).ColumnSpacing();
    std::optional<TOverviewLayout> best;
    const auto better = [&best](const TOverviewLayout &layout) {
        const qint64 blocks = qint64(layout.BlockWidth) * layout.BlockHeight;
        const qint64 bestBlocks = qint64(best->BlockWidth) * best->BlockHeight;
        return blocks != bestBlocks ? blocks > bestBlocks : Area(layout.Size()) > Area(best->Size());
    };
    // More columns never widen the blocks: the search ends where they no
    // longer fit across.
    for (int columns = 1; columns <= groups; ++columns) {
        const int blockWidth = BlockWidthFor(area.width(), columns, gap, spacing);
        if (blockWidth < 1)
            break;
        const int blockHeight = BlockHeightFor(area.height(), (groups + columns - 1) / columns, gap);
        if (blockHeight < 1)
            continue;
        const TOverviewLayout layout = LayoutOf(groups, columns, blockWidth, blockHeight, gap);
        const bool roomForAnother =
            columns < groups && BlockWidthFor(area.width(), columns + 1, gap, spacing) >= blockWidth;
        if (!roomForAnother && (!best || better(layout)))
            best = layout;
    }
    if (best)
        return *best;
    int columns = 1;
    while (columns < groups && BlockWidthFor(area.width(), columns + 1, gap, spacing) >= 1)
        ++columns;
    return LayoutOf(groups, columns, std::max(1, BlockWidthFor(area.width(), columns, gap, spacing)), 1, gap);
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

std::vector<TOverviewFrameAt> OverviewFrames(const TOverviewLayout &layout, const TOverviewMarks &marks)
{
    std::vector<TOverviewFrameAt> frames;
    if (marks.SheetFirstGroup) {
        for (const QRect &outer : layout.SheetFrames(*marks.SheetFirstGroup))
            frames.push_back({TOverviewFrame::Sheet, outer});
    }
    for (int hue : marks.Differing) {
        if (IsDrawn(layout, hue))
            frames.push_back({TOverviewFrame::Differing, layout.HueFrame(hue)});
    }
    for (int hue : marks.StandOut) {
        if (IsDrawn(layout, hue))
            frames.push_back({TOverviewFrame::StandOut, layout.HueFrame(hue)});
    }
    if (marks.Marked && IsDrawn(layout, *marks.Marked))
        frames.push_back({TOverviewFrame::Marked, layout.HueFrame(*marks.Marked)});
    return frames;
}

QColor StandOutColour(const QColor &highlight)
{
    const QColor hsv = highlight.toHsv();
    if (hsv.hsvHue() < 0)
        return QColor(0xE0, 0x70, 0x10);
    return QColor::fromHsv((hsv.hsvHue() + 180) % 360, std::max(hsv.hsvSaturation(), 128), hsv.value());
}

QColor DifferingColour(const QColor &highlight)
{
    const QColor hsv = highlight.toHsv();
    if (hsv.hsvHue() < 0)
        return QColor(0x20, 0xA0, 0x40);
    return QColor::fromHsv((hsv.hsvHue() + 90) % 360, std::max(hsv.hsvSaturation(), 128), hsv.value());
}

TOverviewColours OverviewColours(const QPalette &palette)
{
    const auto colour = [&palette](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
    TOverviewColours colours{colour(QPalette::Window).rgb(), {}};
    colours.Frames[std::size_t(TOverviewFrame::Sheet)] = colour(QPalette::WindowText).rgb();
    colours.Frames[std::size_t(TOverviewFrame::StandOut)] = StandOutColour(colour(QPalette::Highlight)).rgb();
    colours.Frames[std::size_t(TOverviewFrame::Marked)] = colour(QPalette::Highlight).rgb();
    colours.Frames[std::size_t(TOverviewFrame::Differing)] = DifferingColour(colour(QPalette::Highlight)).rgb();
    return colours;
}

// Each row is worked out once, on a line of its own, and copied to its
// device lines within the clip, and every gap line after the first is a
// copy of it: the picture costs about one copy of each of its pixels.
void DrawOverview(QImage &image, const TOverviewLayout &layout, const THueGroups &table,
                  const TOverviewMarks &marks, const TOverviewColours &colours, const QRect &clip)
{
    const QRect area = clip & QRect(QPoint(0, 0), layout.Size()) & image.rect();
    if (area.isEmpty())
        return;
    const int pitch = layout.BlockHeight + layout.Gap;
    // A row's line is drawn whole here, then copied.
    std::vector<QRgb> rowLine(static_cast<std::size_t>(layout.Size().width() + RunSpill));
    const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    int lineRow = -1; // the row rowLine holds, if any
    const QRgb *gapLine = nullptr; // the first line of a gap drawn
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y)) + area.left();
        const int offset = y - layout.Gap;
        const int row = offset >= 0 && offset % pitch < layout.BlockHeight ? offset / pitch : -1;
        if (row < 0 || row >= layout.Rows()) {
            if (gapLine) {
                std::memcpy(line, gapLine, bytes);
            } else {
                std::fill_n(line, area.width(), colours.Background);
                gapLine = line;
            }
        } else {
            if (row != lineRow) {
                DrawRowLine(rowLine.data(), layout, table, row, colours.Background);
                lineRow = row;
            }
            std::memcpy(line, rowLine.data() + area.left(), bytes);
        }
    }

    for (const TOverviewFrameAt &frame : OverviewFrames(layout, marks))
        FillFrame(image, frame.Outer, layout.Gap, area, colours.Of(frame.Kind));
}

std::vector<QRect> ChangedFrameAreas(const TOverviewLayout &layout, const TOverviewMarks &before,
                                     const TOverviewMarks &after)
{
    std::vector<TOverviewFrameAt> was = OverviewFrames(layout, before);
    std::vector<TOverviewFrameAt> is = OverviewFrames(layout, after);
    std::sort(was.begin(), was.end(), Before);
    std::sort(is.begin(), is.end(), Before);
    std::vector<TOverviewFrameAt> changed;
    std::set_symmetric_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(changed),
                                  Before);
    std::vector<QRect> areas;
    for (const TOverviewFrameAt &frame : changed) {
        for (const QRect &side : FrameSides(frame.Outer, layout.Gap))
            areas.push_back(side);
    }
    return areas;
}
