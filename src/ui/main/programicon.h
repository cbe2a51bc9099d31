#pragma once
// The main window's icon: the program's green pen at 16, 32, 48, 64, 128 and 256 pixels, so that
// a task switcher on a screen of any density shows a picture drawn at its size.

#include <QIcon>
#include <QImage>

namespace ui {

// The sizes the window icon holds, in pixels a side.
inline constexpr int programIconSides[] = {16, 32, 48, 64, 128, 256};

// The icon's picture at one of programIconSides, from its bare pixels in the program's resources;
// a null image for any other side, or where the resource is missing or of another length.
QImage programIconImage(int side);

// The icon with each of its pictures.
QIcon programIcon();

} // namespace ui
