#include "window_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace {

// Where the carried sizes are: SIZE.argb holds SIZE x SIZE premultiplied
// ARGB pixels.
const QString IconFolder = QStringLiteral(":/icons");

class TCarriedIconEngine : public QIconEngine {
public:
    TCarriedIconEngine()
    {
        for (const QFileInfo &file : QDir(IconFolder).entryInfoList(QDir::Files)) {
            if (const int size = file.baseName().toInt(); size > 0)
                m_files.emplace(size, file.filePath());
        }
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::max(size.width(), size.height());
        if (m_files.empty() || side <= 0)
            return {};
        // The carried size that fits, or the largest, scaled down or up.
        auto carried = m_files.lower_bound(side);
        if (carried == m_files.end())
            carried = std::prev(m_files.end());
        const QImage image = Pixels(carried->first, carried->second);
        if (image.isNull())
            return {};
        const QImage fitted = image.width() == side
            ? image
            : image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(fitted);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto &[side, file] : m_files)
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine *clone() const override { return new TCarriedIconEngine(*this); }
    QString key() const override { return QStringLiteral("TCarriedIconEngine"); }

private:
    static QImage Pixels(int side, const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        if (bytes.size() != qsizetype(side) * side * 4)
            return {};
        return QImage(reinterpret_cast<const uchar *>(bytes.constData()), side, side, side * 4,
                      QImage::Format_ARGB32_Premultiplied)
            .copy();
    }

    std::map<int, QString> m_files;
};

} // namespace

QIcon WindowIcon()
{
    return QIcon(new TCarriedIconEngine);
}
