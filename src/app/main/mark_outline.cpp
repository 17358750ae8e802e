#include "mark_outline.h"

#include "canvas.h"

#include <QPainter>

namespace {

// The width of the mark's lines.
constexpr int LineWidth = 2;
// The top of the line under the text, from the top of the row: the middle
// of the rows text leaves white.
constexpr int UnderlineTop = 17;

} // namespace

TMarkOutline::TMarkOutline(QWidget *parent, int swatchLeft)
    : QWidget(parent)
    , m_swatchLeft(swatchLeft)
{
    setObjectName(QStringLiteral("MarkOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TMarkOutline::SetBand(const std::optional<QRect> &band)
{
    if (band == m_band)
        return;
    m_band = band;
    update();
}

QRectF TMarkOutline::Snapped(const QRect &rect) const
{
    const qreal ratio = devicePixelRatioF();
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const auto snap = [ratio](int v, int origin) { return DevicePixel(v + origin, ratio) / ratio - origin; };
    return QRectF(QPointF(snap(rect.left(), offset.x()), snap(rect.top(), offset.y())),
                  QPointF(snap(rect.left() + rect.width(), offset.x()), snap(rect.top() + rect.height(), offset.y())));
}

void TMarkOutline::paintEvent(QPaintEvent *)
{
    if (!m_band)
        return;
    const QRect &b = *m_band;
    const int top = b.top(), bottom = b.top() + b.height(), right = b.left() + b.width();
    const int w = LineWidth;
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    QPainter painter(this);
    // Under the label and the name.
    painter.fillRect(Snapped(QRect(b.left(), top + UnderlineTop, m_swatchLeft - b.left(), w)), highlight);
    // Round the swatches.
    painter.fillRect(Snapped(QRect(m_swatchLeft, top, right - m_swatchLeft, w)), highlight);
    painter.fillRect(Snapped(QRect(m_swatchLeft, bottom - w, right - m_swatchLeft, w)), highlight);
    painter.fillRect(Snapped(QRect(m_swatchLeft, top + w, w, b.height() - 2 * w)), highlight);
    painter.fillRect(Snapped(QRect(right - w, top + w, w, b.height() - 2 * w)), highlight);
}
