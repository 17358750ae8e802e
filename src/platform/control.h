#pragma once

#include <QRect>
#include <QWidget>

// Controls are placed in their parent's client area, which for a framed
// parent starts inside the frame.
inline void SetBounds(QWidget &control, int left, int top, int width, int height)
{
    QPoint origin;
    if (const QWidget *parent = control.parentWidget(); parent && !control.isWindow())
        origin = parent->contentsRect().topLeft();
    control.setGeometry(QRect(origin + QPoint(left, top), QSize(width, height)));
}

// The control's left, top, width and height in its parent's client area.
inline QRect BoundsRect(const QWidget &control)
{
    QPoint origin;
    if (const QWidget *parent = control.parentWidget(); parent && !control.isWindow())
        origin = parent->contentsRect().topLeft();
    return control.geometry().translated(-origin);
}
