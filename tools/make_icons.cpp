// Draws the viewer's icon, an SVG file, as raw pixels at the sizes given:
// make_icons ICON.svg FOLDER SIZE... writes FOLDER/SIZE.argb for each SIZE,
// SIZE x SIZE pixels of premultiplied ARGB, 32 bits each in the machine's
// byte order, row by row. The program carries these in place of the SVG:
// Qt could draw the SVG, or even read a PNG file into an icon, only by
// looking through its image and icon plugins at start.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fputs("usage: make_icons ICON.svg FOLDER SIZE...\n", stderr);
        return 2;
    }
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        QFile file(folder.filePath(QString::number(size) + QStringLiteral(".argb")));
        const qint64 bytes = qint64(image.sizeInBytes());
        if (image.size() != QSize(size, size) || image.bytesPerLine() != size * 4
            || !file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char *>(image.constBits()), bytes) != bytes) {
            std::fprintf(stderr, "make_icons: cannot draw %s at %d pixels\n", argv[1], size);
            return 1;
        }
    }
    return 0;
}
