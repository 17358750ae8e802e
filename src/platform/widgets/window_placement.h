#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Where a window of the viewer opens among its other windows. Rectangles are
// the desktop's logical pixels; a window's frame rectangle is its client
// area grown by the frame the window manager draws round it.

// The free rooms of available among others: the largest rectangles within
// available that overlap none of others, none of them inside another.
std::vector<QRect> FreeRooms(const QRect &available, const std::vector<QRect> &others);

// The area of rect that others cover, each part counted once.
qint64 CoveredArea(const QRect &rect, const std::vector<QRect> &others);

// Where a window whose client area is size, with frame round it, opens: the
// top left of its frame rectangle, as QWidget::move takes it. Its frame lies
// within available as far as it can. Where a free room holds it, it covers
// neither owner (the frame rectangle of the window it opens beside) nor any
// of others, and lies as near to owner as it can: beside it, level with its
// top, on its right before its left; below or above it, level with its left
// edge, only when neither side has room. Otherwise it lies where it covers
// the least of them, and of equals the nearest to owner. The owner may be
// one of others or not.
QPoint PlaceWindow(const QRect &available, const QMargins &frame, const QRect &owner,
                   const std::vector<QRect> &others, QSize size);

// The frame the window manager draws round window: none until it is known,
// which under X11 is once the window is mapped.
QMargins WindowFrame(const QWidget &window);

// The frame rectangles of the program's other windows and dialogs that show.
std::vector<QRect> OtherWindowFrames(const QWidget &window);
