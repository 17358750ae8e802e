// Draws the viewer's icon, an SVG file, as PNG files of the sizes given:
// make_icons ICON.svg FOLDER SIZE... writes FOLDER/SIZE.png for each SIZE.
// The program carries these in place of the SVG, which Qt could only draw
// by loading its SVG plugin at start.
#include <QDir>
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
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        const QString file = folder.filePath(QString::number(size) + QStringLiteral(".png"));
        if (image.size() != QSize(size, size) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot draw %s at %d pixels\n", argv[1], size);
            return 1;
        }
    }
    return 0;
}
