#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>

// Two pictures of one size side by side, each picture pixel drawn as
// Zoom by Zoom device pixels and never smoothed, whatever the screen's
// device pixel ratio; a gap between them. The widget takes the size they
// need, for a scroll area to hold.
class TPicturePair : public QWidget {
    Q_OBJECT

public:
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 8;
    // Between the two pictures, in logical pixels.
    static constexpr int Gap = 8;

    explicit TPicturePair(QWidget *parent = nullptr);

    // left is shown as it is, right beside it; both of one size.
    void SetPictures(const QImage &left, const QImage &right);
    // zoom is kept within MinZoom and MaxZoom.
    void SetZoom(int zoom);
    int Zoom() const { return m_zoom; }

    // Where picture side (0 left, 1 right) lies, in device pixels of the widget.
    QRect DeviceRect(int side) const;
    // Takes the size the pictures need at the widget's device pixel ratio,
    // as on a move to a screen of another ratio.
    void UpdateSize();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int DeviceGap() const;

    std::array<QImage, 2> m_pictures;
    int m_zoom = MinZoom;
};
