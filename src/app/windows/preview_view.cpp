#include "preview_view.h"

#include "canvas.h"
#include "shown_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One notch of a common mouse wheel.
constexpr int WheelStep = 120;
// The view's opening size, in logical pixels.
constexpr QSize OpeningSize(640, 480);

} // namespace

TPreviewView::TPreviewView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_alone({1, 1}, OpeningSize, 1)
{
    setObjectName(QStringLiteral("View"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setObjectName(QStringLiteral("PictureView"));
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] { SetHeld(true); });
}

QSize TPreviewView::sizeHint() const
{
    return OpeningSize;
}

qreal TPreviewView::Ratio() const
{
    return viewport()->devicePixelRatioF();
}

QSize TPreviewView::DeviceSize() const
{
    const qreal ratio = Ratio();
    return {DevicePixel(viewport()->width(), ratio), DevicePixel(viewport()->height(), ratio)};
}

int TPreviewView::CaptionHeight() const
{
    return DevicePixel(fontMetrics().height() + 2, Ratio());
}

int TPreviewView::PartCount() const
{
    return m_captions.isEmpty() ? 1 : int(m_parts.size());
}

const TPreviewZoom &TPreviewView::PartZoom(int part) const
{
    return m_captions.isEmpty() ? m_alone : m_parts[std::size_t(part)].Zoom;
}

QPoint TPreviewView::PartPlace(int part) const
{
    return m_captions.isEmpty() ? QPoint() : m_parts[std::size_t(part)].Place;
}

void TPreviewView::SetPicture(QSize picture)
{
    m_wheelAbout.reset();
    m_picture = picture.expandedTo({1, 1});
    m_alone.SetPicture(m_picture);
    m_tileZoom = FitZoom;
    LayTiles();
    UpdateBars();
    Step();
}

void TPreviewView::SetTiles(const QStringList &captions)
{
    if (captions == m_captions)
        return;
    m_wheelAbout.reset();
    const bool wereTiles = !m_captions.isEmpty();
    const int zoom = Zoom();
    m_captions = captions;
    if (!m_captions.isEmpty() && !wereTiles)
        m_tileZoom = zoom;
    if (m_captions.isEmpty() && wereTiles && m_alone.Zoom() != zoom)
        m_alone.SetZoom(zoom);
    LayTiles();
    UpdateBars();
    Step();
}

int TPreviewView::Zoom() const
{
    return m_captions.isEmpty() ? m_alone.Zoom() : m_tileZoom;
}

void TPreviewView::SetZoom(int zoom)
{
    m_wheelAbout.reset();
    if (m_captions.isEmpty()) {
        m_alone.SetZoom(zoom);
    } else {
        m_tileZoom = std::clamp(zoom, FitZoom, MaxZoom);
        LayTiles();
    }
    UpdateBars();
    Step();
}

void TPreviewView::ZoomWith(TZoomKey key)
{
    SetZoom(PartZoom(0).ZoomAfter(key));
}

QString TPreviewView::ZoomText() const
{
    return PartZoom(0).Text();
}

void TPreviewView::LayTiles()
{
    m_parts.clear();
    for (const TTilePlace &place : TilePlaces(int(m_captions.size()), m_picture, DeviceSize(), Ratio(), CaptionHeight(),
                                              DevicePixel(TileGap, Ratio()), m_tileZoom))
        m_parts.push_back({place.Part.Zoom, place.Part.Place, place.Tile});
}

void TPreviewView::UpdateBars()
{
    m_settingBars = true;
    const QSize range = m_captions.isEmpty() ? m_alone.ScrollRange() : QSize();
    const QPoint position = m_captions.isEmpty() ? m_alone.ScrollPosition() : QPoint();
    const QSize view = DeviceSize();
    horizontalScrollBar()->setRange(0, range.width());
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setRange(0, range.height());
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    verticalScrollBar()->setValue(position.y());
    m_settingBars = false;
    viewport()->update();
}

void TPreviewView::Step()
{
    if (OnStep)
        OnStep();
}

void TPreviewView::SetImage(QImage image)
{
    m_image = std::move(image);
    viewport()->update();
}

void TPreviewView::RatioChanged()
{
    m_wheelAbout.reset();
    Relaid();
}

// A view resized by its bars alone, as they come or go after the wheel
// zoomed, keeps the picture point the wheel zoomed about under the pointer;
// the bars take the right and the bottom, so that point stays where it is in
// the view. Resized otherwise, the view keeps the point at its centre.
void TPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (size() != m_areaSize) {
        m_areaSize = size();
        m_wheelAbout.reset();
    }
    Relaid();
}

void TPreviewView::Relaid()
{
    const std::optional<QPointF> under =
        m_wheelAbout ? std::optional<QPointF>(m_alone.PictureAt(*m_wheelAbout)) : std::nullopt;
    m_alone.SetView(DeviceSize(), Ratio());
    if (under) {
        const QPointF apart = *m_wheelAbout - m_alone.ViewAt(*under);
        m_alone.SetOrigin(m_alone.Origin() + QPoint(int(std::lround(apart.x())), int(std::lround(apart.y()))));
    }
    LayTiles();
    UpdateBars();
    Step();
}

void TPreviewView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    if (m_settingBars || !m_captions.isEmpty())
        return;
    m_wheelAbout.reset();
    m_alone.SetScrollPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    viewport()->update();
    Step();
}

// Ctrl with the wheel zooms a step per notch, about the pointer, or about
// each tile's centre; the wheel alone scrolls.
void TPreviewView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return QAbstractScrollArea::wheelEvent(event);
    event->accept();
    m_wheelAngle += event->angleDelta().y();
    const int steps = m_wheelAngle / WheelStep;
    m_wheelAngle -= steps * WheelStep;
    if (steps == 0)
        return;
    int zoom = Zoom();
    for (int k = 0; k < std::abs(steps); ++k)
        zoom = steps > 0 ? (k == 0 ? PartZoom(0).ZoomIn() : std::min(zoom + 1, MaxZoom)) : std::max(zoom - 1, FitZoom);
    if (!m_captions.isEmpty())
        return SetZoom(zoom);
    const QPointF about = event->position() * Ratio();
    m_alone.SetZoom(zoom, about);
    m_wheelAbout = about;
    UpdateBars();
    Step();
}

std::optional<int> TPreviewView::TileAt(QPoint logical) const
{
    const QPoint device(DevicePixel(logical.x(), Ratio()), DevicePixel(logical.y(), Ratio()));
    for (int k = 0; k < int(m_parts.size()); ++k) {
        if (m_parts[std::size_t(k)].Tile.contains(device))
            return k;
    }
    return std::nullopt;
}

void TPreviewView::SetHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    Step();
}

// A press on the picture alone shows the original at once. On a tile a
// press let go within the double-click interval is a click on it; held
// longer, it shows the original and clicks nothing.
void TPreviewView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    event->accept();
    if (m_captions.isEmpty())
        return SetHeld(true);
    m_pressedTile = TileAt(event->position().toPoint());
    m_holdTimer.start(QApplication::doubleClickInterval());
}

void TPreviewView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    event->accept();
    const std::optional<int> pressed = std::exchange(m_pressedTile, std::nullopt);
    if (m_holdTimer.isActive()) {
        m_holdTimer.stop();
        if (pressed && pressed == TileAt(event->position().toPoint()) && OnTileClicked)
            OnTileClicked(*pressed);
        return;
    }
    SetHeld(false);
}

// Drawn in device pixels, so that each picture pixel covers whole ones.
void TPreviewView::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(viewport());
    const qreal ratio = Ratio();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The image's parts stacked one below the other, each drawn at its
    // part's place; an image made for other parts shows until the newest.
    const int stacked = m_image.text(QString::fromLatin1(ShownPartsKey)).toInt();
    const int height = stacked > 0 ? m_image.height() / stacked : 0;
    const int parts = std::min(stacked, PartCount());
    for (int k = 0; k < parts; ++k)
        painter.drawImage(PartPlace(k) + m_image.offset(), m_image, QRect(0, k * height, m_image.width(), height));
    painter.restore();
    const int caption = CaptionHeight();
    for (int k = 0; k < int(m_parts.size()) && k < int(m_captions.size()); ++k) {
        const QRect tile = m_parts[std::size_t(k)].Tile;
        const QRectF area(tile.left() / ratio, tile.top() / ratio, tile.width() / ratio, caption / ratio);
        const QString text = fontMetrics().elidedText(m_captions[k], Qt::ElideRight, int(area.width()));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
