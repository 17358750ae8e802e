#include "canvas.h"

#include "glyph_cells.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cassert>
#include <cstring>

QRgb WindowTextColor()
{
    return QGuiApplication::palette().color(QPalette::WindowText).rgb();
}

TCanvas::TCanvas(QImage &bitmap, std::function<void()> changed)
    : m_bitmap(bitmap)
    , m_changed(std::move(changed))
{
}

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == bsSolid)
        Fill(rect, ColorToRgb(Brush.Color));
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
    const QImage &from = source.m_bitmap;
    const int dx = dest.Left - sourceRect.Left;
    const int dy = dest.Top - sourceRect.Top;
    const int left = std::max({dest.Left, 0, dx});
    const int top = std::max({dest.Top, 0, dy});
    const int right = std::min({dest.Right, m_bitmap.width(), from.width() + dx});
    const int bottom = std::min({dest.Bottom, m_bitmap.height(), from.height() + dy});
    if (left >= right || top >= bottom)
        return;
    // Read through the source's own image, which is this one when a canvas
    // copies onto itself; memmove then handles the overlap.
    const uchar *fromBits = from.constBits();
    uchar *bits = m_bitmap.bits();
    if (&from == &m_bitmap)
        fromBits = bits;
    const qsizetype fromStride = from.bytesPerLine();
    const qsizetype stride = m_bitmap.bytesPerLine();
    const auto rowBytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
    auto copyRow = [&](int y) {
        std::memmove(bits + y * stride + left * qsizetype(sizeof(QRgb)),
                     fromBits + (y - dy) * fromStride + (left - dx) * qsizetype(sizeof(QRgb)), rowBytes);
    };
    if (dy > 0) {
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
    if (Brush.Style == bsSolid && cells.CellsHold(text)) {
        cells.DrawCells(m_bitmap, x, y, text, ColorToRgb(Brush.Color), WindowTextColor());
    } else {
        if (Brush.Style == bsSolid)
            Fill({x, y, x + cells.TextWidth(text), y + cells.Height()}, ColorToRgb(Brush.Color));
        cells.DrawGlyphs(m_bitmap, x, y, text, WindowTextColor());
    }
    if (m_changed)
        m_changed();
}

const TGlyphCells &TCanvas::FontCells()
{
    if (!m_cells || !(m_cells->Request() == Font))
        m_cells = &TGlyphCells::For(Font);
    return *m_cells;
}
