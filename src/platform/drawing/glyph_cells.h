#pragma once

#include "font.h"

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Draws the texts of one font request onto 32-bit bitmaps. The glyph of a
// byte of the request's character set is rendered once through QPainter, the
// first time a text holds it, and kept as runs of ink pixels; a text is then
// drawn by setting those pixels glyph after glyph, which gives exactly what
// QPainter's drawText gives at a small part of its cost. A glyph that can't be kept that
// way (smoothed edges, a fractional advance, ink far outside its cell) sends
// every text that holds it through QPainter instead.
//
// Opaque text whose ink stays inside its cells is cheaper still: each cell,
// paper and ink, is made once for the colours in use and then copied.
class TGlyphCells {
public:
    // The cells of request, made at its first use and kept while the
    // application object lives.
    static const TGlyphCells &For(const TFont &request);

    explicit TGlyphCells(const TFont &request);

    const TFont &Request() const { return m_request; }
    const QFont &Font() const { return m_font; }
    int Ascent() const { return m_ascent; }
    // The height of a text cell: ascent plus descent.
    int Height() const { return m_height; }
    int TextWidth(std::string_view text) const;
    // Whether the glyph of byte is drawn from its kept cell, not by QPainter.
    bool Kept(unsigned char byte) const { return Known(byte).kept; }

    // Draws the glyphs of text, one per byte, in the colour ink, the top left
    // of the text's cell at (x, y). Only ink is drawn; the cell is not filled.
    void DrawGlyphs(QImage &image, int x, int y, std::string_view text, QRgb ink) const;

    // Whether DrawCells can draw text: every glyph is kept and has no ink
    // outside its own cell.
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
        bool known = false; // rendered and looked at; the fields below hold
        int advance = 0;
        bool kept = false;
        bool inkInCell = false;
        std::uint32_t firstSpan = 0;
        std::uint32_t spanCount = 0;
        std::size_t firstCellPixel = 0;
    };

    // The glyph of byte, rendered and kept at its first use.
    const Glyph &Known(unsigned char byte) const;
    void Keep(unsigned char byte) const;
    bool AllKept(std::string_view text) const;
    void MakeCell(const Glyph &glyph) const;
    void MakeCells(QRgb paper, QRgb ink) const;

    TFont m_request;
    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    // Filled in as texts use the glyphs: a cache that drawing, which is
    // logically const, adds to.
    mutable std::array<Glyph, 256> m_glyphs{};
    mutable std::vector<Span> m_spans;
    // The cells of the kept glyphs with ink in their cells, row by row, in
    // the colours they were last made for.
    mutable std::size_t m_cellPixelCount = 0;
    mutable std::vector<QRgb> m_cellPixels;
    mutable bool m_cellsMade = false;
    mutable QRgb m_cellPaper = 0;
    mutable QRgb m_cellInk = 0;
};
