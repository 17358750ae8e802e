#pragma once

#include "font.h"

#include <QFont>
#include <QImage>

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
    // Whether the glyph of byte is kept: drawn from its cached ink, not by QPainter.
    bool Kept(unsigned char byte) const { return RenderedOnFirstUse(byte).cached; }

    // Draws the glyphs of text, one per byte, in the colour ink, the top left
    // of the text's cell at the device pixel (x, y). Only ink is drawn; the
    // cell is not filled.
    void DrawGlyphs(QImage &image, int x, int y, std::string_view text, QRgb ink) const;

    // Whether DrawCells can draw text: every glyph's ink is cached and lies
    // inside its own cell.
    bool CellsHold(std::string_view text) const;

    // Draws text as DrawGlyphs does on a cell first filled with paper, by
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
    void InkCachedCell(const Glyph &glyph) const;
    void CacheCellsFor(QRgb paper, QRgb ink) const;

    TFont m_request;
    qreal m_pixelSize = 0;
    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    // Filled in as texts use the glyphs: a cache that drawing, which is
    // logically const, adds to.
    mutable std::array<Glyph, 256> m_glyphs{};
    mutable std::vector<Span> m_spans;
    // The cells of the cached glyphs with ink in their cells, row by row, in
    // the colours they were last made for.
    mutable std::size_t m_cellPixelCount = 0;
    mutable std::vector<QRgb> m_cachedCells;
    mutable bool m_cellsCached = false;
    mutable QRgb m_cellPaper = 0;
    mutable QRgb m_cellInk = 0;
};
