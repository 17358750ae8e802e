#include "colour_swatch.h"

#include "events.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QRect Inset(const QRect &rect, int by)
{
    return rect.adjusted(by, by, -by, -by);
}

// A ring of width along the inside of outer.
void FillRing(QPainter &painter, const QRect &outer, int width, const QColor &color)
{
    const QRect inner = Inset(outer, width);
    painter.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)), color);
    painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()), color);
    painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), color);
    painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), color);
}

} // namespace

TColorSwatch::TColorSwatch(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(Side, Side);
    setFocusPolicy(Qt::StrongFocus);
}

void TColorSwatch::SetColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TColorSwatch::SetMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    update();
}

void TColorSwatch::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    if (hasFocus()) {
        painter.setPen(QPen(text, FocusWidth, Qt::DotLine));
        const qreal middle = FocusWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(middle, middle, -middle, -middle));
    }
    if (m_marked)
        FillRing(painter, Inset(rect(), MarkInset), MarkWidth, palette().color(QPalette::Active, QPalette::Highlight));
    if (m_selected)
        FillRing(painter, Inset(rect(), SelectionInset), SelectionWidth, text);
    FillRing(painter, Inset(rect(), FrameInset), FrameWidth, text);
    painter.fillRect(Inset(rect(), ColorInset), m_color.isValid() ? m_color : palette().color(QPalette::Window));
}

void TColorSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    CallEventHandler(OnSelect, event->modifiers().testFlag(Qt::ControlModifier));
}

void TColorSwatch::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    CallEventHandler(OnOpen);
}

void TColorSwatch::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    if (event->key() == Qt::Key_Space && (plain || modifiers == Qt::ControlModifier))
        CallEventHandler(OnSelect, !plain);
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain)
        CallEventHandler(OnOpen);
    else
        QWidget::keyPressEvent(event);
}
