#include "glyph_cells.h"

#include "code_page.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr QRgb Paper = 0xFFFFFFFF;
constexpr QRgb Ink = 0xFF000000;

// Emptied by a post routine of the application object, and so never
// destroyed itself: the application may be torn down after the static
// objects of this file, for example from an exit handler.
std::vector<std::unique_ptr<TGlyphCells>> &Registry()
{
    static auto *cells = new std::vector<std::unique_ptr<TGlyphCells>>;
    return *cells;
}

// Cell rows are a few pixels long, too short to be worth a call to memcpy.
// Copies of a fixed size compile to plain moves; the last one may overlap
// the one before, which copies those pixels twice over instead of looping
// over a remainder. At ratio 2, where the cells are 13 and 14 pixels wide,
// this makes the whole repaint some 7 % faster than a memcpy per cell row:
// BM_DrawHueSheet_2x took 362 to 431 us against 388 to 467 us in four
// paired runs.
void CopyPixels(QRgb *to, const QRgb *from, int count)
{
    if (count >= 4) {
        for (int i = 0; i + 4 < count; i += 4)
            std::memcpy(to + i, from + i, 4 * sizeof(QRgb));
        std::memcpy(to + count - 4, from + count - 4, 4 * sizeof(QRgb));
    } else if (count >= 2) {
        std::memcpy(to, from, 2 * sizeof(QRgb));
        std::memcpy(to + count - 2, from + count - 2, 2 * sizeof(QRgb));
    } else if (count == 1) {
        *to = *from;
    }
}

// Copies a block of rows of width pixels. Glyph cells of small text are 4
// to 8 pixels wide, as at ratio 1, and then each row is two moves of four
// pixels: BM_DrawHueSheet takes some 95 us so, against 111 to 117 us with a
// memcpy per cell row.
void CopyBlock(QRgb *to, qsizetype toStride, const QRgb *from, qsizetype fromStride, int width, int rows)
{
    if (width >= 4 && width <= 8) {
        for (; rows > 0; --rows, to += toStride, from += fromStride) {
            std::memcpy(to, from, 4 * sizeof(QRgb));
            std::memcpy(to + width - 4, from + width - 4, 4 * sizeof(QRgb));
        }
    } else {
        for (; rows > 0; --rows, to += toStride, from += fromStride)
            CopyPixels(to, from, width);
    }
}

// QPainter scales what it draws on an image by the image's device pixel
// ratio, and glyph cells place text in device pixels: so the painting is done
// with the image's ratio set to 1 for its duration.
template <typename Paint>
void PaintInDevicePixels(QImage &image, const Paint &paint)
{
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    {
        QPainter painter(&image);
        paint(painter);
    }
    image.setDevicePixelRatio(ratio);
}

// How far the glyphs of charset reach past their cells in font, by the
// bounding boxes its metrics give: those of hinted outlines, rounded out to
// whole pixels, which hold the ink the glyphs are drawn with.
QMargins ReachOf(const QFont &font, TFontCharset charset)
{
    const QFontMetrics metrics(font);
    QMargins reach;
    for (int byte = 0; byte < 256; ++byte) {
        const QChar character(CharsetChar(charset, static_cast<unsigned char>(byte)));
        const QRect box = metrics.boundingRect(character); // from the origin on the baseline
        if (box.isEmpty())
            continue;
        const int advance = metrics.horizontalAdvance(character);
        reach.setLeft(std::max(reach.left(), -box.left()));
        reach.setTop(std::max(reach.top(), -box.top() - metrics.ascent()));
        reach.setRight(std::max(reach.right(), box.right() + 1 - advance));
        reach.setBottom(std::max(reach.bottom(), box.bottom() + 1 - metrics.descent()));
    }
    return reach;
}

void ReleaseRegistry()
{
    // Fonts hold font engines that must go before the application object.
    Registry().clear();
}

} // namespace

const TGlyphCells &TGlyphCells::For(const TFont &request, qreal ratio)
{
    auto &cells = Registry();
    const qreal pixelSize = request.PixelSizeAt(ratio);
    for (const auto &cached : cells) {
        if (cached->Request() == request && cached->PixelSize() == pixelSize)
            return *cached;
    }
    if (cells.empty())
        qAddPostRoutine(ReleaseRegistry);
    cells.push_back(std::make_unique<TGlyphCells>(request, ratio));
    return *cells.back();
}

TGlyphCells::TGlyphCells(const TFont &request, qreal ratio)
    : m_request(request)
    , m_pixelSize(request.PixelSizeAt(ratio))
    , m_font(MatchFont(request, ratio))
{
    const QFontMetrics metrics(m_font);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
    m_inkHeld = ratio != 1;
    if (m_inkHeld)
        m_reach = ReachOf(m_font, m_request.Charset);
}

QRect TGlyphCells::TextBox(int x, int y, std::string_view text) const
{
    return QRect(x, y, TextWidth(text), m_height).marginsAdded(m_reach);
}

const TGlyphCells::Glyph &TGlyphCells::RenderedOnFirstUse(unsigned char byte) const
{
    if (!m_glyphs[byte].rendered)
        Render(byte);
    return m_glyphs[byte];
}

// Renders one glyph black on white with room all round, and caches its ink as
// runs of pixels relative to the top left of its cell, if the rendering is
// plain ink on paper and the glyph's advance is a whole number of pixels.
// A glyph with its ink inside its cell gets a cell of its own, made at once
// in the colours of the cells cached so far.
void TGlyphCells::Render(unsigned char byte) const
{
    Glyph &glyph = m_glyphs[byte];
    glyph.rendered = true;
    const QChar character(CharsetChar(m_request.Charset, byte));
    const qreal advance = QFontMetricsF(m_font).horizontalAdvance(QString(character));
    glyph.advance = static_cast<int>(std::lround(advance));
    if (advance != glyph.advance || glyph.advance < 0)
        return;

    const int margin = 2 * static_cast<int>(std::ceil(m_pixelSize)) + 2;
    QImage canvas(glyph.advance + 2 * margin, m_height + 2 * margin, QImage::Format_RGB32);
    canvas.fill(Paper);
    {
        QPainter painter(&canvas);
        painter.setFont(m_font);
        painter.setPen(QColor::fromRgb(Ink));
        painter.drawText(QPoint(margin, margin + m_ascent), QString(character));
    }

    std::vector<Span> spans;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        const bool edgeRow = y == 0 || y == canvas.height() - 1;
        for (int x = 0; x < canvas.width();) {
            if (line[x] == Paper) {
                ++x;
                continue;
            }
            if (line[x] != Ink || edgeRow || x == 0)
                return; // smoothed, or perhaps cut off by the canvas edge
            const int left = x;
            while (x < canvas.width() && line[x] == Ink)
                ++x;
            if (x == canvas.width() || line[x] != Paper)
                return;
            spans.push_back({static_cast<std::int16_t>(y - margin), static_cast<std::int16_t>(left - margin),
                             static_cast<std::int16_t>(x - margin)});
        }
    }
    glyph.firstSpan = static_cast<std::uint32_t>(m_spans.size());
    glyph.spanCount = static_cast<std::uint32_t>(spans.size());
    m_spans.insert(m_spans.end(), spans.begin(), spans.end());
    glyph.cached = true;
    // Rows of the box above and below the cell may hold ink of a cached cell,
    // as no other text's cell lies there; columns left and right may not.
    glyph.inkInCell = std::all_of(spans.begin(), spans.end(), [&](const Span &span) {
        return span.row >= -m_reach.top() && span.row < m_height + m_reach.bottom() && span.left >= 0
            && span.right <= glyph.advance;
    });
    if (glyph.inkInCell) {
        glyph.firstCellPixel = m_cellPixelCount;
        m_cellPixelCount += std::size_t(CachedCellWidth(glyph)) * std::size_t(CachedCellRows());
        if (m_cellsCached) {
            m_cachedCells.resize(m_cellPixelCount, m_cellPaper);
            InkCachedCell(glyph);
        }
    }
}

bool TGlyphCells::AllCached(std::string_view text) const
{
    return std::all_of(text.begin(), text.end(),
                       [this](char c) { return RenderedOnFirstUse(static_cast<unsigned char>(c)).cached; });
}

bool TGlyphCells::CellsHold(std::string_view text) const
{
    return std::all_of(text.begin(), text.end(), [this](char c) {
        const Glyph &glyph = RenderedOnFirstUse(static_cast<unsigned char>(c));
        return glyph.cached && glyph.inkInCell;
    });
}

int TGlyphCells::TextWidth(std::string_view text) const
{
    if (!AllCached(text))
        return QFontMetrics(m_font).horizontalAdvance(CharsetText(m_request.Charset, text));
    int width = 0;
    for (char c : text)
        width += m_glyphs[static_cast<unsigned char>(c)].advance;
    return width;
}

void TGlyphCells::DrawGlyphs(QImage &image, int x, int y, std::string_view text, QRgb ink) const
{
    if (image.isNull() || text.empty())
        return;
    // Where ink may go: anywhere on the image, or the text's box.
    const QRect allowed = m_inkHeld ? TextBox(x, y, text) & image.rect() : image.rect();
    if (!AllCached(text)) {
        PaintInDevicePixels(image, [&](QPainter &painter) {
            if (m_inkHeld)
                painter.setClipRect(allowed);
            painter.setFont(m_font);
            painter.setPen(QColor::fromRgb(ink));
            painter.drawText(QPoint(x, y + m_ascent), CharsetText(m_request.Charset, text));
        });
        return;
    }

    const int leftmost = allowed.left();
    const int width = allowed.right() + 1;
    const int top = allowed.top();
    const int height = allowed.bottom() + 1;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int penX = x;
    for (char c : text) {
        const Glyph &glyph = m_glyphs[static_cast<unsigned char>(c)];
        const Span *span = m_spans.data() + glyph.firstSpan;
        for (const Span *end = span + glyph.spanCount; span != end; ++span) {
            const int row = y + span->row;
            const int left = std::max(penX + span->left, leftmost);
            const int right = std::min(penX + span->right, width);
            if (row < top || row >= height || left >= right)
                continue;
            auto *line = reinterpret_cast<QRgb *>(bits + row * stride);
            std::fill(line + left, line + right, ink);
        }
        penX += glyph.advance;
    }
}

// Sets the ink of one glyph's cached cell, whose pixels hold paper.
void TGlyphCells::InkCachedCell(const Glyph &glyph) const
{
    const int cellWidth = CachedCellWidth(glyph);
    QRgb *cell = m_cachedCells.data() + glyph.firstCellPixel + m_reach.left();
    const Span *span = m_spans.data() + glyph.firstSpan;
    for (const Span *end = span + glyph.spanCount; span != end; ++span) {
        QRgb *line = cell + (m_reach.top() + span->row) * cellWidth;
        std::fill(line + span->left, line + span->right, m_cellInk);
    }
}

void TGlyphCells::CacheCellsFor(QRgb paper, QRgb ink) const
{
    m_cellPaper = paper;
    m_cellInk = ink;
    m_cachedCells.assign(m_cellPixelCount, paper);
    for (const Glyph &glyph : m_glyphs) {
        if (glyph.cached && glyph.inkInCell)
            InkCachedCell(glyph);
    }
    m_cellsCached = true;
}

// Cells with ink are copied, with the rows of the box above and below them,
// and the first and the last with the box's columns left and right of the
// text; a run of cells without ink, such as a text of spaces, is filled with
// paper in one go.
void TGlyphCells::DrawCells(QImage &image, int x, int y, std::string_view text, QRgb paper, QRgb ink) const
{
    assert(CellsHold(text));
    if (!m_cellsCached || paper != m_cellPaper || ink != m_cellInk)
        CacheCellsFor(paper, ink);
    const int width = image.width();
    const int boxTop = y - m_reach.top();
    const int top = std::max(boxTop, 0);
    const int bottom = std::min(y + m_height + m_reach.bottom(), image.height());
    if (top >= bottom)
        return;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto line = [&](int row) { return reinterpret_cast<QRgb *>(bits + row * stride); };
    auto fillBlank = [&](int from, int to) {
        const int left = std::max(from, 0);
        const int right = std::min(to, width);
        for (int row = top; left < right && row < bottom; ++row)
            std::fill(line(row) + left, line(row) + right, paper);
    };

    int penX = x;
    int blankFrom = x - m_reach.left();
    for (std::size_t i = 0; i < text.size() && penX < width; ++i) {
        const Glyph &glyph = m_glyphs[static_cast<unsigned char>(text[i])];
        // The columns of the glyph's cached cell this text takes, from the pen.
        const int from = i == 0 ? -m_reach.left() : 0;
        const int to = glyph.advance + (i + 1 == text.size() ? m_reach.right() : 0);
        if (glyph.spanCount != 0) {
            fillBlank(blankFrom, penX + from);
            const int left = std::max(penX + from, 0);
            const int right = std::min(penX + to, width);
            if (left < right) {
                const int cellWidth = CachedCellWidth(glyph);
                const QRgb *cell = m_cachedCells.data() + glyph.firstCellPixel + (top - boxTop) * cellWidth
                                 + (left - penX + m_reach.left());
                CopyBlock(line(top) + left, stride / qsizetype(sizeof(QRgb)), cell, cellWidth, right - left,
                          bottom - top);
            }
            blankFrom = penX + to;
        }
        penX += glyph.advance;
    }
    fillBlank(blankFrom, penX + m_reach.right());
}
