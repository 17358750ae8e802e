#pragma once

#include "color.h"
#include "font.h"

#include <QImage>

#include <functional>
#include <string_view>

class TGlyphCells;

// A rectangle of pixels; Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

enum TBrushStyle { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Drawing on a 32-bit bitmap that another object owns (an image control's).
// Everything is clipped to the bitmap, and every change is reported through
// the callback given at construction so that the owner can repaint.
class TCanvas {
public:
    TCanvas(QImage &bitmap, std::function<void()> changed);

    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TBrush Brush;
    // Text is drawn in the window-text colour of the application's palette.
    TFont Font;

    const QImage &Bitmap() const { return m_bitmap; }

    // Fills rect with the brush colour while the brush is solid.
    void FillRect(const TRect &rect);

    // Copies sourceRect of source pixel for pixel to dest, which must be of
    // the same size. Pixels outside either bitmap are left out.
    void CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect);

    // Draws text, one character per byte, zero bytes included, with the top
    // left of its cell at (x, y). While the brush is solid the cell (the
    // text's advance width by the font's cell height) is filled with the
    // brush colour first.
    void TextOut(int x, int y, std::string_view text);

    // The glyphs that answer the current font.
    const TGlyphCells &FontCells();

private:
    void Fill(const TRect &rect, QRgb rgb);

    QImage &m_bitmap;
    std::function<void()> m_changed;
    const TGlyphCells *m_cells = nullptr;
};

// The colour text is drawn in: the window-text colour of the application's palette.
QRgb WindowTextColor();

// A display colour as Qt's opaque 0xFFRRGGBB.
constexpr QRgb ColorToRgb(TColor color)
{
    return 0xFF000000u | (static_cast<QRgb>(ColorRed(color)) << 16) | (static_cast<QRgb>(ColorGreen(color)) << 8)
         | static_cast<QRgb>(ColorBlue(color));
}
