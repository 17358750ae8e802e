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

// Where the logical coordinate v lies on a bitmap of device pixel ratio
// ratio: at the nearest device pixel edge, floor(v * ratio + 0.5). Every
// rectangle edge and text origin goes through this one rule, so rectangles
// that share an edge in logical pixels share it in device pixels too: they
// neither overlap nor leave a gap, at any ratio.
int DevicePixel(int v, qreal ratio);

// Drawing on a 32-bit bitmap that another object owns (an image control's).
// Coordinates are logical pixels; the bitmap's device pixel ratio says how
// many device pixels they are, and at ratio 1 the two are the same.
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
    // the same logical size. At a fractional ratio the two can come out a
    // device pixel apart in width or height; where dest is the larger, the
    // source's last column or row is repeated, so a flat colour stays flat.
    // Pixels outside either bitmap are left out.
    void CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect);

    // Draws text, one character per byte, zero bytes included, with the top
    // left of its cell at (x, y). While the brush is solid the text's box (at
    // ratio 1 its cell: the text's advance width by the font's cell height;
    // at other ratios grown by the glyphs' reach, see TGlyphCells) is filled
    // with the brush colour first. The glyphs are rendered at the bitmap's
    // ratio.
    void TextOut(int x, int y, std::string_view text);

    // The glyphs that answer the current font at the bitmap's ratio; their
    // sizes are device pixels.
    const TGlyphCells &FontCells();

private:
    qreal Ratio() const { return m_bitmap.devicePixelRatio(); }
    // rect in device pixels.
    TRect DeviceRect(const TRect &rect) const;
    // Fills a rectangle of device pixels.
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
