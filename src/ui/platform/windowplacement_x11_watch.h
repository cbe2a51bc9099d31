#pragma once
// Watching an X11 window's first map, through a native event filter on Qt's connection, until
// the window manager has framed it. X11 only.

#include <QRect>

#include <xcb/xcb.h>

#include <functional>

class QWidget;

namespace ui::x11 {

// Calls `framed` once, from the event loop, with the window's frame (device pixels) once the
// window manager has framed `window` after its first map: at once where the window manager sets
// no _NET_FRAME_EXTENTS, else as soon as it has set them (and at the latest a moment later,
// with the window that holds it taken for the frame). Never calls where no window manager runs.
// The watch is the window's child and goes once it has called, or with the window.
void watchFirstFrame(QWidget &window, xcb_connection_t *c, std::function<void(QRect)> framed);

} // namespace ui::x11
