#pragma once
// The frame that an X11 window manager draws around a window, worked out from what the X server
// and the window manager say of it, as plain values in device pixels: the window's own place,
// the four numbers of _NET_FRAME_EXTENTS, and the window manager's window that holds it. The
// xcb calls that gather these live in windowplacement_xcb.cpp; the arithmetic lives here, where
// a test can hold it to a table without an X server.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <span>

namespace ui {

// A window as the X server tells it: where the top-left corner inside its border stands on the
// root window, its size inside the border, and the border's width.
struct WindowGeometry {
    QPoint origin;
    QSize size;
    int border = 0;
};

// The window's outside on the root, its border included (as xwininfo and Qt count a window's
// place).
QRect outsideOf(const WindowGeometry &window);

// The items of a _NET_FRAME_EXTENTS property, which the window managers' conventions order
// left, right, top, bottom, as margins. None where the property does not hold exactly four
// items, or holds a width that no frame on an X screen can have (beyond the 16-bit coordinates
// the X server works in): such a property tells nothing, and the frame is read another way.
std::optional<QMargins> frameExtents(std::span<const std::uint32_t> items);

// The size of the frame around a window of size `own`, from the answer to a frame request: none
// where the answer tells nothing.
std::optional<QSize> framedSize(QSize own, std::span<const std::uint32_t> extents);

// A window's frame as it stands, and what it was read from.
struct StandingFrame {
    QRect rect;
    bool extents = false;    // the window manager's _NET_FRAME_EXTENTS
    bool reparented = false; // the window lies in a window of the window manager's
    int border = 0;          // the border of the window manager's window, where it is the frame
    friend bool operator==(const StandingFrame &, const StandingFrame &) = default;
};

// The frame of `window` as it stands: grown by its _NET_FRAME_EXTENTS where the window manager
// set them; else, where it is `reparented`, the window manager's window that holds it (the one
// whose parent is the root) with that window's border, as Qt counts a window's position; else
// (no window manager, or a holder that could not be read) the window's own outside.
StandingFrame frameAsItStands(const WindowGeometry &window, std::span<const std::uint32_t> extents,
                              bool reparented, const std::optional<WindowGeometry> &holder);

// Where a framed window is moved to for its frame to stand at `corner`. A window manager that
// sets no _NET_FRAME_EXTENTS (twm and its kind) places the inside of its frame window's border
// where a framed window is moved to, though it places the border itself there when it first
// frames the window.
QPoint framedMoveTarget(const StandingFrame &frame, QPoint corner);

} // namespace ui
