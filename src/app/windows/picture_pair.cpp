/*
 * Lays two pictures out in device pixels and paints them unsmoothed. Pictures or zoom, once set,
 * resize the widget and ask for a repaint. Sizing and painting both take their rectangles from
 * DeviceRect, so the two agree.
 */
#include "picture_pair.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TPicturePair::TPicturePair(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pictures"));
}

void TPicturePair::SetPictures(const QImage &left, const QImage &right)
{
    m_pictures = {left, right};
    UpdateSize();
    update();
}

void TPicturePair::SetZoom(int zoom)
{
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    UpdateSize();
    update();
}

int TPicturePair::DeviceGap() const
{
    return int(std::lround(Gap * devicePixelRatioF()));
}

QRect TPicturePair::DeviceRect(int side) const
{
    // The left picture's size stands for both sides, so a right picture of another size would be
    // stretched to it.
    const QSize size = m_pictures[0].size() * m_zoom;
    const int left = side == 0 ? 0 : size.width() + DeviceGap();
    return QRect(QPoint(left, 0), size);
}

void TPicturePair::UpdateSize()
{
    const qreal ratio = devicePixelRatioF();
    const QRect right = DeviceRect(1);
    // QRect's right() is the last pixel inside, hence the 1 added. Rounding up keeps the last
    // column: 412 device pixels at ratio 1.5 give 275 logical ones.
    resize(int(std::ceil((right.right() + 1) / ratio)), int(std::ceil(right.height() / ratio)));
}

// Drawn in device pixels, so that each picture pixel covers whole ones; Qt
// scales only the part of each picture that the paint event exposes.
void TPicturePair::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int side = 0; side < 2; ++side) {
        if (!m_pictures[side].isNull())
            painter.drawImage(DeviceRect(side), m_pictures[side]);
    }
}
