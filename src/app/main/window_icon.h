#pragma once

#include <QIcon>

// The viewer's window icon, from the raw pixels the program carries at a
// few sizes (see tools/make_icons.cpp). A pixmap is made only when a window
// system asks for one, so the icon costs nothing at start, and it needs none
// of Qt's image or icon plugins, which reading an image file or drawing the
// SVG would look through.
QIcon WindowIcon();
