#include "preview_zoom.h"

#include <algorithm>
#include <cmath>

namespace {

// A shown picture's side in device pixels stays below this, so that sizes
// and places in the view fit an int whatever the picture's shape: a picture
// of a single line may be tens of millions of pixels long.
constexpr qint64 MaxShownSide = qint64(1) << 30;

QPointF Centre(QSize size)
{
    return {size.width() / 2.0, size.height() / 2.0};
}

QPoint Rounded(QPointF point)
{
    return {int(std::lround(point.x())), int(std::lround(point.y()))};
}

// The place along one axis of a picture shown at shown in a view of view:
// centred when it is smaller, and leaving no gap when it is larger.
int KeptInView(int origin, int shown, int view)
{
    if (shown <= view)
        return (view - shown) / 2;
    return std::clamp(origin, view - shown, 0);
}

// a / b rounded towards minus infinity and towards plus infinity, b > 0.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int CeilDiv(int a, int b)
{
    return -FloorDiv(-a, b);
}

} // namespace

int ZoomBlock(int zoom, qreal ratio)
{
    return std::max(1, int(std::lround(zoom * ratio)));
}

TPreviewZoom::TPreviewZoom(QSize picture, QSize viewSize, qreal ratio)
    : m_picture(picture.expandedTo({1, 1}))
    , m_view(viewSize.expandedTo({1, 1}))
    , m_ratio(ratio > 0 ? ratio : 1)
{
    KeepInView();
}

void TPreviewZoom::SetPicture(QSize picture)
{
    m_picture = picture.expandedTo({1, 1});
    m_zoom = FitZoom;
    KeepInView();
}

void TPreviewZoom::SetView(QSize viewSize, qreal ratio)
{
    const QPointF centre = PictureAt(Centre(m_view));
    m_view = viewSize.expandedTo({1, 1});
    m_ratio = ratio > 0 ? ratio : 1;
    SetOrigin(Rounded(Centre(m_view) - QPointF(centre.x() * Scale().x(), centre.y() * Scale().y())));
}

void TPreviewZoom::SetZoom(int zoom, QPointF about)
{
    const QPointF under = PictureAt(about);
    m_zoom = std::clamp(zoom, FitZoom, MaxZoom);
    const QPointF scale = Scale();
    SetOrigin(Rounded(about - QPointF(under.x() * scale.x(), under.y() * scale.y())));
}

void TPreviewZoom::SetZoom(int zoom)
{
    SetZoom(zoom, Centre(m_view));
}

int TPreviewZoom::ZoomIn() const
{
    if (m_zoom != FitZoom)
        return std::min(m_zoom + 1, MaxZoom);
    const qreal fit = Block() > 0 ? Block() : FitScale();
    for (int zoom = MinZoom; zoom < MaxZoom; ++zoom) {
        if (ZoomBlock(zoom, m_ratio) > fit)
            return zoom;
    }
    return MaxZoom;
}

int TPreviewZoom::ZoomOut() const
{
    return std::max(m_zoom - 1, FitZoom);
}

int TPreviewZoom::ZoomAfter(TZoomKey key) const
{
    switch (key) {
    case TZoomKey::Fit:
        return FitZoom;
    case TZoomKey::One:
        return MinZoom;
    case TZoomKey::In:
        return ZoomIn();
    case TZoomKey::Out:
        return ZoomOut();
    }
    return m_zoom;
}

void TPreviewZoom::ScrollBy(QPoint delta)
{
    SetOrigin(m_origin + delta);
}

void TPreviewZoom::SetOrigin(QPoint origin)
{
    m_origin = origin;
    KeepInView();
}

QSize TPreviewZoom::ScrollRange() const
{
    return (ShownSize() - m_view).expandedTo({0, 0});
}

QPoint TPreviewZoom::ScrollPosition() const
{
    return {std::max(0, -m_origin.x()), std::max(0, -m_origin.y())};
}

void TPreviewZoom::SetScrollPosition(QPoint position)
{
    SetOrigin(-position);
}

qreal TPreviewZoom::FitScale() const
{
    return std::min(qreal(m_view.width()) / m_picture.width(), qreal(m_view.height()) / m_picture.height());
}

int TPreviewZoom::Block() const
{
    const int longest = std::max(m_picture.width(), m_picture.height());
    const int largest = int(std::max<qint64>(1, MaxShownSide / longest));
    if (m_zoom != FitZoom)
        return std::min(ZoomBlock(m_zoom, m_ratio), largest);
    // A fit that reaches 1x is shown as 1x is; a smaller one is resized.
    const int one = ZoomBlock(MinZoom, m_ratio);
    return FitScale() >= one ? std::min(one, largest) : 0;
}

QSize TPreviewZoom::ShownSize() const
{
    if (const int block = Block(); block > 0)
        return m_picture * block;
    // Never above one logical pixel per picture pixel, which a screen of a
    // fractional ratio may show smaller than a whole-block 1x.
    const qreal scale = std::min(FitScale(), m_ratio);
    const auto side = [scale](int picture, int view) {
        return std::clamp(int(std::lround(picture * scale)), 1, view);
    };
    return {side(m_picture.width(), m_view.width()), side(m_picture.height(), m_view.height())};
}

QPointF TPreviewZoom::Scale() const
{
    const QSize shown = ShownSize();
    return {qreal(shown.width()) / m_picture.width(), qreal(shown.height()) / m_picture.height()};
}

void TPreviewZoom::KeepInView()
{
    const QSize shown = ShownSize();
    m_origin = {KeptInView(m_origin.x(), shown.width(), m_view.width()),
                KeptInView(m_origin.y(), shown.height(), m_view.height())};
}

QRect TPreviewZoom::VisibleRect() const
{
    return ShownRect() & QRect(QPoint(0, 0), m_view);
}

QRect TPreviewZoom::VisiblePixels() const
{
    const int block = Block();
    if (block == 0)
        return {QPoint(0, 0), m_picture};
    const QRect visible = VisibleRect().translated(-m_origin);
    const QPoint first(FloorDiv(visible.left(), block), FloorDiv(visible.top(), block));
    const QPoint end(CeilDiv(visible.right() + 1, block), CeilDiv(visible.bottom() + 1, block));
    return QRect(first, end - QPoint(1, 1)) & QRect(QPoint(0, 0), m_picture);
}

QPointF TPreviewZoom::PictureAt(QPointF viewPoint) const
{
    const QPointF scale = Scale();
    const QPointF shown = viewPoint - m_origin;
    return {shown.x() / scale.x(), shown.y() / scale.y()};
}

QPointF TPreviewZoom::ViewAt(QPointF picturePoint) const
{
    const QPointF scale = Scale();
    return QPointF(m_origin) + QPointF(picturePoint.x() * scale.x(), picturePoint.y() * scale.y());
}

int TPreviewZoom::FitPercent() const
{
    if (Block() > 0)
        return int(std::floor(100.0 * Block() / ZoomBlock(MinZoom, m_ratio)));
    const qreal logical = std::min(FitScale(), m_ratio) / m_ratio;
    return std::clamp(int(std::floor(100 * logical + 1e-9)), 1, 100);
}

QString TPreviewZoom::Text() const
{
    if (m_zoom == FitZoom)
        return QStringLiteral("Fit (") + QString::number(FitPercent()) + QStringLiteral(" %)");
    return QString::number(m_zoom) + u'\u00D7';
}
