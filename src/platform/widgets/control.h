#pragma once

#include <QRect>
#include <QWidget>

// Where a control's parent's client area starts: inside the frame of a
// framed parent, at the parent's origin otherwise.
inline QPoint ClientOrigin(const QWidget &control)
{
    if (const QWidget *parent = control.parentWidget(); parent && !control.isWindow())
        return parent->contentsRect().topLeft();
    return {};
}

// Places a control in its parent's client area.
inline void SetBounds(QWidget &control, int left, int top, int width, int height)
{
    control.setGeometry(QRect(ClientOrigin(control) + QPoint(left, top), QSize(width, height)));
}

// The control's left, top, width and height in its parent's client area.
inline QRect BoundsRect(const QWidget &control)
{
    return control.geometry().translated(-ClientOrigin(control));
}
