// The floor for the viewer's start-up: a Qt Widgets program that shows an
// empty window of the viewer's size and nothing else. Given the argument
// "text", the window also holds one push button with a caption, which is the
// least a window with any text pays for: the font system's start.
#include "first_paint.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(784, 655);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        (new QPushButton(QStringLiteral("Load"), &window))->setGeometry(328, 16, 73, 33);
    FirstPaintProbe probe(&window);
    window.show();
    return app.exec();
}
