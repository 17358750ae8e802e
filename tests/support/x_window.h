#pragma once

// Reading the properties of X windows through Xlib, for the tests that run
// the built viewer on an X server.

#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

// The values of a property of window whose items are 32-bit (CARDINAL,
// WINDOW, ATOM): Xlib hands each over as a long. Empty when it is not set.
inline std::vector<unsigned long> XProperty32(Display *display, Window window, const char *name)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success && data) {
        if (format == 32) {
            const auto *items = reinterpret_cast<const unsigned long *>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

// The window's title as the window manager shows it.
inline QString XWindowTitle(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success && data) {
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(count));
        XFree(data);
    }
    return title;
}
