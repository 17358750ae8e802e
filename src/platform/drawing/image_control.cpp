#include "image_control.h"

#include "canvas.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
}

TImage::~TImage() = default;

TCanvas &TImage::Canvas()
{
    if (!m_canvas) {
        m_bitmap = WhiteBitmap();
        m_canvas = std::make_unique<TCanvas>(m_bitmap, [this] { BitmapChanged(); });
        BitmapChanged();
    }
    return *m_canvas;
}

void TImage::RenewBitmap()
{
    if (!m_canvas)
        return;
    // The canvas draws on m_bitmap itself, so it goes on drawing on the new one.
    m_bitmap = WhiteBitmap();
    BitmapChanged();
}

QImage TImage::WhiteBitmap() const
{
    const qreal ratio = devicePixelRatioF();
    // A whole device pixel more where the size times the ratio has a
    // fraction, but not for the rounding error of an exact product.
    const auto devicePixels = [ratio](int size) { return static_cast<int>(std::ceil(size * ratio - 1e-9)); };
    QImage bitmap(devicePixels(width()), devicePixels(height()), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::white);
    return bitmap;
}

// update() only schedules a repaint, which happens once control is back in
// the event loop, so a picture drawn in many steps is never shown half done.
// Asking once until that repaint comes keeps those steps cheap.
void TImage::BitmapChanged()
{
    if (!m_repaintAsked) {
        m_repaintAsked = true;
        update();
    }
}

void TImage::paintEvent(QPaintEvent *)
{
    m_repaintAsked = false;
    if (m_bitmap.isNull())
        return;
    // At the ratio the bitmap was made for, each of its pixels is one device
    // pixel. A bitmap made for another ratio (until it is drawn anew) is
    // shown at the same logical size, scaled without smoothing, so its
    // pixels stay sharp.
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_bitmap);
}

bool ShowToolTip(QWidget &widget, QEvent *event, const std::function<TToolTip(QPoint at)> &onToolTip)
{
    if (event->type() != QEvent::ToolTip || !onToolTip)
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    const TToolTip tip = onToolTip(help->pos());
    if (tip.Text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The text may come from a file, so it is escaped rather than left to
    // be taken for rich text.
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip.Text, Qt::WhiteSpacePre), &widget,
                       tip.Area);
    return true;
}

bool TImage::event(QEvent *event)
{
    return ShowToolTip(*this, event, OnToolTip) || QWidget::event(event);
}

void TImage::wheelEvent(QWheelEvent *event)
{
    if (OnMouseWheel)
        OnMouseWheel(*event);
    else
        QWidget::wheelEvent(event);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnClick)
        m_leftPressed = true;
    else
        QWidget::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_leftPressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_leftPressed = false;
    const QPoint at = event->position().toPoint();
    if (OnClick && rect().contains(at))
        OnClick(at);
}

void TImage::contextMenuEvent(QContextMenuEvent *event)
{
    if (OnContextMenu && event->reason() == QContextMenuEvent::Mouse)
        OnContextMenu(event->pos(), event->globalPos());
    else
        event->ignore();
}

// The second press of a double click comes as this event alone, so a double
// click is a click followed by a double click.
void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(event->position().toPoint());
    else
        QWidget::mouseDoubleClickEvent(event);
}
