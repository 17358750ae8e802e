#pragma once

#include "font.h"

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QRect>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Why glyph cells exist: every scroll notification repaints the whole sheet,
// 480 one-character names and 24 labels among it, and that repaint must stay
// within a few memcpy's of its bitmaps (`ratio draw_sheet` and
// `ratio draw_sheet_2x` in bench/ pin it). QPainter's drawText costs many
// times that for so many short texts; copying ready-made glyphs does not.
//
// The cells draw the texts of one font request at one pixel size onto 32-bit
// bitmaps, all in device pixels. The glyph of a byte of the request's
// character set is rendered through QPainter the first time a text holds it,
// and its ink is cached as runs of pixels; a text is then drawn by setting
// those pixels glyph after glyph, which gives exactly what QPainter's
// drawText gives. A glyph that can't be cached that way (smoothed edges, a
// fractional advance, ink far outside its cell) sends every text that holds
// it through QPainter instead.
//
// Opaque text whose ink stays inside its cells is cheaper still: each cell,
// paper and ink, is cached for the colours in use and then copied.
//
// A text's cell is its advance width by the font's height (ascent plus
// descent, each rounded to whole pixels), its top left at the text's origin.
// At ratio 1 a glyph's ink may reach past that cell, as it does where the
// system draws such text, and keeps showing there until something else
// covers it. At any other ratio that left specks: full hinting snaps the
// box-drawing and block glyphs a pixel past the rounded ascent and descent
// (at 13.75 and 22 pixels), and some glyphs a pixel past their advance ('&'
// at 22 pixels, the box drawing at 13.75). The sheet's name cells lie further
// apart than they are wide and its rows are taller than the cells, so no
// later cell covered those pixels, and a row kept specks of a name it had
// shown before under every name shown after it. So at those ratios a text's
// box is its cell grown on every side by the reach of the character set's
// glyphs past their cells (Reach), opaque text fills the whole box, and no
// ink is drawn outside it. The reach is read from the glyphs' bounding boxes
// in the font's metrics, some 0.5 ms for the 256 characters when the cells
// are made, where rendering every glyph to look at its ink would take 14 ms.
// A glyph whose ink stays within its own columns is cached as a cell the
// size of its box, so the box-drawing glyphs, which reach only above and
// below, are copied too:
// BM_DrawHueSheet_2x takes some 119 us so, against 128 us before the boxes
// and 136 us with their edges filled apart from the copies.
class TGlyphCells {
public:
    // The cells of request at its size on a bitmap of device pixel ratio
    // ratio, made at their first use and kept while the application object
    // lives: one set per face and pixel size, so a change of ratio renders
    // nothing again that was rendered before.
    static const TGlyphCells &For(const TFont &request, qreal ratio = 1);

    TGlyphCells(const TFont &request, qreal ratio);

    const TFont &Request() const { return m_request; }
    // The size in device pixels the glyphs are rendered at.
    qreal PixelSize() const { return m_pixelSize; }
    const QFont &Font() const { return m_font; }
    int Ascent() const { return m_ascent; }
    // The height of a text cell: ascent plus descent.
    int Height() const { return m_height; }
    int TextWidth(std::string_view text) const;
    // How far the glyphs of the request's character set reach past their
    // cells, on each side, by their bounding boxes at this size; none at
    // ratio 1, where ink is not held to a box.
    const QMargins &Reach() const { return m_reach; }
    // The box of text with the top left of its cell at the device pixel
    // (x, y): its cell grown by Reach. Opaque text fills it, and at a ratio
    // other than 1 no ink of text is drawn outside it.
    QRect TextBox(int x, int y, std::string_view text) const;
    // Whether the glyph of byte is kept: drawn from its cached ink, not by QPainter.
    bool Kept(unsigned char byte) const { return RenderedOnFirstUse(byte).cached; }

    // Draws the glyphs of text, one per byte, in the colour ink, the top left
    // of the text's cell at the device pixel (x, y). Only ink is drawn; the
    // cell is not filled.
    void DrawGlyphs(QImage &image, int x, int y, std::string_view text, QRgb ink) const;

    // Whether DrawCells can draw text: every glyph's ink is cached and lies
    // inside its own cell, or in the rows of its box above and below it.
    bool CellsHold(std::string_view text) const;

    // Draws text as DrawGlyphs does on its box first filled with paper, by
    // copying whole cells. Only for a text that CellsHold.
    void DrawCells(QImage &image, int x, int y, std::string_view text, QRgb paper, QRgb ink) const;

private:
    struct Span {
        std::int16_t row;
        std::int16_t left;
        std::int16_t right; // exclusive
    };
    struct Glyph {
        bool rendered = false; // rendered and looked at; the fields below hold
        int advance = 0;
        bool cached = false;
        bool inkInCell = false;
        std::uint32_t firstSpan = 0;
        std::uint32_t spanCount = 0;
        std::size_t firstCellPixel = 0;
    };

    // The glyph of byte, rendered at its first use.
    const Glyph &RenderedOnFirstUse(unsigned char byte) const;
    void Render(unsigned char byte) const;
    bool AllCached(std::string_view text) const;
    // A cached cell is the box of the glyph alone: the cell grown by Reach.
    int CachedCellRows() const { return m_reach.top() + m_height + m_reach.bottom(); }
    int CachedCellWidth(const Glyph &glyph) const { return m_reach.left() + glyph.advance + m_reach.right(); }
    void InkCachedCell(const Glyph &glyph) const;
    void CacheCellsFor(QRgb paper, QRgb ink) const;

    TFont m_request;
    qreal m_pixelSize = 0;
    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    // Whether ink is held to the text's box: at every ratio but 1.
    bool m_inkHeld = false;
    QMargins m_reach;
    // Filled in as texts use the glyphs: a cache that drawing, which is
    // logically const, adds to.
    mutable std::array<Glyph, 256> m_glyphs{};
    mutable std::vector<Span> m_spans;
    // The boxes of the cached glyphs with ink in their cells, row by row, in
    // the colours they were last made for.
    mutable std::size_t m_cellPixelCount = 0;
    mutable std::vector<QRgb> m_cachedCells;
    mutable bool m_cellsCached = false;
    mutable QRgb m_cellPaper = 0;
    mutable QRgb m_cellInk = 0;
};
