#include "canvas.h"

#include "glyph_cells.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

QRgb WindowTextColor()
{
    return QGuiApplication::palette().color(QPalette::WindowText).rgb();
}

int DevicePixel(int v, qreal ratio)
{
    return static_cast<int>(std::floor(v * ratio + 0.5));
}

TCanvas::TCanvas(QImage &bitmap, std::function<void()> changed)
    : m_bitmap(bitmap)
    , m_changed(std::move(changed))
{
}

TRect TCanvas::DeviceRect(const TRect &rect) const
{
    const qreal ratio = Ratio();
    return {DevicePixel(rect.Left, ratio), DevicePixel(rect.Top, ratio), DevicePixel(rect.Right, ratio),
            DevicePixel(rect.Bottom, ratio)};
}

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == bsSolid)
        Fill(DeviceRect(rect), ColorToRgb(Brush.Color));
}

void TCanvas::Fill(const TRect &rect, QRgb rgb)
{
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, m_bitmap.width());
    const int bottom = std::min(rect.Bottom, m_bitmap.height());
    if (left >= right || top >= bottom)
        return;
    uchar *bits = m_bitmap.bits();
    const qsizetype stride = m_bitmap.bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        std::fill(line + left, line + right, rgb);
    }
    if (m_changed)
        m_changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    const TRect to = DeviceRect(dest);
    const TRect from = source.DeviceRect(sourceRect);
    const QImage &fromImage = source.m_bitmap;
    if (from.Right <= 0 || from.Bottom <= 0)
        return;
    // A target pixel takes the source pixel at the same offset, or the
    // source's last column or row where the target is the larger; it is left
    // out where that pixel lies outside the source's bitmap.
    const int dx = to.Left - from.Left;
    const int dy = to.Top - from.Top;
    const int left = std::max({to.Left, 0, dx});
    const int top = std::max({to.Top, 0, dy});
    const int right = std::min({to.Right, m_bitmap.width(),
                                from.Right <= fromImage.width() ? to.Right : fromImage.width() + dx});
    const int bottom = std::min({to.Bottom, m_bitmap.height(),
                                 from.Bottom <= fromImage.height() ? to.Bottom : fromImage.height() + dy});
    if (left >= right || top >= bottom)
        return;
    // Read through the source's own image, which is this one when a canvas
    // copies onto itself; memmove then handles the overlap.
    const uchar *fromBits = fromImage.constBits();
    uchar *bits = m_bitmap.bits();
    if (&fromImage == &m_bitmap)
        fromBits = bits;
    const qsizetype fromStride = fromImage.bytesPerLine();
    const qsizetype stride = m_bitmap.bytesPerLine();
    const int copied = std::clamp(from.Right + dx - left, 0, right - left);
    auto copyRow = [&](int y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        const auto *fromLine =
            reinterpret_cast<const QRgb *>(fromBits + std::min(y - dy, from.Bottom - 1) * fromStride);
        // Read before the move, which may overwrite it on a copy onto itself.
        const QRgb repeated = copied < right - left ? fromLine[from.Right - 1] : 0;
        std::memmove(line + left, fromLine + (left - dx), static_cast<std::size_t>(copied) * sizeof(QRgb));
        std::fill(line + left + copied, line + right, repeated);
    };
    // Rows are copied away from the way the target lies from the source, so
    // that on a copy onto itself no row is read after it has been written.
    if (dy >= 0) {
        for (int y = bottom - 1; y >= top; --y)
            copyRow(y);
    } else {
        for (int y = top; y < bottom; ++y)
            copyRow(y);
    }
    if (m_changed)
        m_changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    if (m_bitmap.isNull())
        return;
    const TGlyphCells &cells = FontCells();
    const int left = DevicePixel(x, Ratio());
    const int top = DevicePixel(y, Ratio());
    if (Brush.Style == bsSolid && cells.CellsHold(text)) {
        cells.DrawCells(m_bitmap, left, top, text, ColorToRgb(Brush.Color), WindowTextColor());
    } else {
        if (Brush.Style == bsSolid) {
            const QRect box = cells.TextBox(left, top, text);
            Fill({box.left(), box.top(), box.right() + 1, box.bottom() + 1}, ColorToRgb(Brush.Color));
        }
        cells.DrawGlyphs(m_bitmap, left, top, text, WindowTextColor());
    }
    if (m_changed)
        m_changed();
}

const TGlyphCells &TCanvas::FontCells()
{
    if (!m_cells || !(m_cells->Request() == Font) || m_cells->PixelSize() != Font.PixelSizeAt(Ratio()))
        m_cells = &TGlyphCells::For(Font, Ratio());
    return *m_cells;
}
