#pragma once

#include <QKeyCombination>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

// How a picture lies in a view of the Preview: its zoom, its size and its
// place, all in the view's device pixels, so that what is drawn and what is
// recoloured are worked out once, without a widget.
//
// The zooms are Fit, then 1x to 8x, where Nx is N logical pixels per picture
// pixel. At 1x and above each picture pixel is a block of whole device
// pixels: N times the device pixel ratio, rounded. Fit shows the picture
// whole and as large as the view allows, but never above 1x; below that
// the picture is resized smoothly.

constexpr int FitZoom = 0;
constexpr int MinZoom = 1;
constexpr int MaxZoom = 8;

// The side of the block of device pixels a picture pixel takes at zoom
// (MinZoom to MaxZoom) on a screen of device pixel ratio ratio: never less
// than one device pixel.
int ZoomBlock(int zoom, qreal ratio);

// What a zoom key asks for.
enum class TZoomKey { Fit, One, In, Out };

struct TZoomKeyBinding {
    QKeyCombination Keys;
    TZoomKey Step;
};

// The Preview's zoom keys: Ctrl+0 Fit, Ctrl+1 1x, Ctrl++ and Ctrl+= a step
// in, Ctrl+- a step out (from 1x to Fit).
inline constexpr std::array<TZoomKeyBinding, 5> ZoomKeys{{
    {Qt::CTRL | Qt::Key_0, TZoomKey::Fit},
    {Qt::CTRL | Qt::Key_1, TZoomKey::One},
    {Qt::CTRL | Qt::Key_Plus, TZoomKey::In},
    {Qt::CTRL | Qt::Key_Equal, TZoomKey::In},
    {Qt::CTRL | Qt::Key_Minus, TZoomKey::Out},
}};

class TPreviewZoom {
public:
    // A picture of size pixels (at least one each way) in a view of
    // viewSize device pixels on a screen of device pixel ratio ratio; Fit.
    TPreviewZoom(QSize picture, QSize viewSize, qreal ratio);

    // A new picture: Fit again.
    void SetPicture(QSize picture);
    // The view resized, or moved to a screen of another ratio: the picture
    // point at the view's centre stays there where it can.
    void SetView(QSize viewSize, qreal ratio);

    // FitZoom, or MinZoom to MaxZoom.
    int Zoom() const { return m_zoom; }
    // Goes to zoom (kept within FitZoom and MaxZoom), keeping the picture
    // point under about (in the view's device pixels) under it, within half
    // a device pixel, where the picture covering the view allows: a picture
    // narrower (or lower) than the view is centred that way, and one wider
    // (or higher) leaves no gap at its sides.
    void SetZoom(int zoom, QPointF about);
    // As above, about the view's centre, as the keys zoom.
    void SetZoom(int zoom);
    // The zoom a step in or out from here goes to: in from Fit is the first
    // of 1x to 8x larger than the fit; out from 1x is Fit.
    int ZoomIn() const;
    int ZoomOut() const;
    // The zoom a key asks for from here.
    int ZoomAfter(TZoomKey key) const;

    // Moves the picture by delta device pixels, as far as it can go.
    void ScrollBy(QPoint delta);
    // Where the picture's top left lies in the view, in device pixels:
    // negative when scrolled past its top or left.
    QPoint Origin() const { return m_origin; }
    void SetOrigin(QPoint origin);
    // For scroll bars: how far the picture can scroll each way, in device
    // pixels (0 where it fits the view), and how far it has.
    QSize ScrollRange() const;
    QPoint ScrollPosition() const;
    void SetScrollPosition(QPoint position);

    QSize Picture() const { return m_picture; }
    QSize ViewSize() const { return m_view; }
    qreal Ratio() const { return m_ratio; }

    // The side of each picture pixel's block of device pixels, or 0 while
    // the picture is resized smoothly to ShownSize.
    int Block() const;
    // The whole picture's size as shown, in device pixels.
    QSize ShownSize() const;
    // Where the shown picture lies in the view, in device pixels.
    QRect ShownRect() const { return {m_origin, ShownSize()}; }
    // The part of the view the picture covers, in the view's device pixels.
    QRect VisibleRect() const;
    // The picture pixels the view shows, whole or in part.
    QRect VisiblePixels() const;
    // The picture point under a point of the view (both in device pixels,
    // the picture's in picture pixels), and back.
    QPointF PictureAt(QPointF viewPoint) const;
    QPointF ViewAt(QPointF picturePoint) const;

    // At Fit, logical pixels per picture pixel in hundredths, rounded down:
    // 100 when the fit is 1x.
    int FitPercent() const;
    // "Fit (37 %)" or "3x" (with a multiplication sign).
    QString Text() const;

private:
    // Device pixels per picture pixel that the view's fit allows.
    qreal FitScale() const;
    // Device pixels per picture pixel each way.
    QPointF Scale() const;
    // Centres a picture smaller than the view and keeps a larger one from
    // leaving a gap.
    void KeepInView();

    QSize m_picture;
    QSize m_view;
    qreal m_ratio = 1;
    int m_zoom = FitZoom;
    QPoint m_origin;
};
