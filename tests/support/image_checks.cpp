#include "image_checks.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

QRgb PatternAt(int x, int y)
{
    return qRgb(64 + (x * 37) % 128, 64 + (y * 11) % 128, 64 + ((x + y) * 5) % 128);
}

QImage PatternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, PatternAt(x, y));
    }
    return image;
}

QImage PatternBitmap(int width, int height, qreal ratio)
{
    QImage image = PatternImage(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)));
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage AtRatio1(QImage image)
{
    image.setDevicePixelRatio(1);
    return image;
}

QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    return {};
}

void DrawTextDirectly(QImage &image, const QFont &font, QPoint origin, const QString &text,
                      std::optional<QRgb> paper, QRgb ink, std::optional<QMargins> reach)
{
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    const QRect cell(origin, QSize(metrics.horizontalAdvance(text), metrics.height()));
    const QRect box = reach ? cell.marginsAdded(*reach) : cell;
    if (paper)
        painter.fillRect(box, QColor::fromRgb(*paper));
    if (reach)
        painter.setClipRect(box);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(origin + QPoint(0, metrics.ascent()), text);
}

int DeviceEdge(int v, qreal ratio)
{
    return static_cast<int>(std::floor(v * ratio + 0.5));
}

QRect DeviceRect(const QRect &logical, qreal ratio)
{
    return QRect(QPoint(DeviceEdge(logical.left(), ratio), DeviceEdge(logical.top(), ratio)),
                 QPoint(DeviceEdge(logical.left() + logical.width(), ratio) - 1,
                        DeviceEdge(logical.top() + logical.height(), ratio) - 1));
}
