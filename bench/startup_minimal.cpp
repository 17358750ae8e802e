// The floor for the viewer's start-up: a Qt Widgets program that shows an
// empty window of the viewer's size and nothing else.
#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(784, 655);
    FirstPaintProbe probe(&window);
    window.show();
    return app.exec();
}
