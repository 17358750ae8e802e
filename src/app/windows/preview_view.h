#pragma once

#include "preview_zoom.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

// The Preview's view of a picture: the picture alone, filling the view and
// scrolled with its bars, or a grid of tiles of it that fits the view, each
// below its caption. It keeps how each lies in the view (a TPreviewZoom, in
// device pixels, all at one zoom step) and says when that changes; what it
// draws is made elsewhere, in device pixels, and drawn pixel for pixel,
// never smoothed.
class TPreviewView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Between tiles, in logical pixels.
    static constexpr int TileGap = 6;

    explicit TPreviewView(QWidget *parent = nullptr);

    // Raised when what the view shows must be made anew: a zoom, a scroll,
    // a resize, new tiles, the left button held or let go.
    std::function<void()> OnStep;
    // Raised by a click on a tile, with its index.
    std::function<void(int index)> OnTileClicked;

    // A picture of another size: Fit again.
    void SetPicture(QSize picture);
    // No captions: the picture alone; otherwise a tile for each caption.
    void SetTiles(const QStringList &captions);
    int TileCount() const { return int(m_captions.size()); }
    const QStringList &Captions() const { return m_captions; }

    // The zoom step (FitZoom, or MinZoom to MaxZoom) of the picture or of
    // every tile. Goes to zoom about the view's centre, each tile about its
    // own.
    int Zoom() const;
    void SetZoom(int zoom);
    // As a zoom key asks.
    void ZoomWith(TZoomKey key);
    // "Fit (37 %)" or "3x".
    QString ZoomText() const;

    // How the picture lies in each part of the view: the picture alone
    // (one part) or each tile's picture. In device pixels.
    int PartCount() const;
    const TPreviewZoom &PartZoom(int part) const;
    // Where that part's own view lies in the view.
    QPoint PartPlace(int part) const;
    // Tile index's place in the view, caption included.
    QRect TileRect(int index) const { return m_parts[std::size_t(index)].Tile; }
    // The view's size in device pixels.
    QSize DeviceSize() const;
    // The tile under a point of the viewport in logical pixels, if any.
    std::optional<int> TileAt(QPoint logical) const;

    // Whether the left button is held on the picture so that the original
    // shows: at once on the picture alone, past the double-click interval
    // on a tile (a shorter press is a click).
    bool Held() const { return m_held; }

    // What the view draws: an image in device pixels, at its offset.
    void SetImage(QImage image);
    const QImage &Image() const { return m_image; }

    // The screen's device pixel ratio may have changed.
    void RatioChanged();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct TPart {
        TPreviewZoom Zoom;
        QPoint Place;
        QRect Tile;
    };

    qreal Ratio() const;
    int CaptionHeight() const;
    // The tiles laid out anew for the view's size, at the zoom step.
    void LayTiles();
    void UpdateBars();
    // The view's size or ratio may have changed: each part laid out anew.
    void Relaid();
    void Step();
    void SetHeld(bool held);

    QSize m_picture{1, 1};
    TPreviewZoom m_alone;
    QStringList m_captions;
    std::vector<TPart> m_parts;
    int m_tileZoom = FitZoom;
    QImage m_image;
    bool m_settingBars = false;
    int m_wheelAngle = 0;
    // Where the wheel last zoomed about, in the view's device pixels, until
    // another step: the bars that the zoom shows or hides resize the view
    // after it, and the picture point there is to stay there.
    std::optional<QPointF> m_wheelAbout;
    // The view's own size, bars included, as last laid out.
    QSize m_areaSize;
    bool m_held = false;
    std::optional<int> m_pressedTile;
    QTimer m_holdTimer;
};
