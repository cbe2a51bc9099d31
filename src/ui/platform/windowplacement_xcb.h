#pragma once
// The xcb calls that placing a window on X11 makes on Qt's connection: the window managers'
// conventions (EWMH) that it asks about, a window's properties, geometry and frame, and moving
// it. X11 only: CMake builds it where the program runs on X11.

#include "ui/platform/windowframe.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

class QPoint;

namespace ui::x11 {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply *reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// Qt's connection, where the program runs on X11; none elsewhere.
xcb_connection_t *connection();

// The names of the window managers' conventions that placing asks about, looked up together:
// one round trip to the X server rather than one for each.
struct ManagerAtoms {
    xcb_atom_t check = XCB_ATOM_NONE;     // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t supported = XCB_ATOM_NONE; // _NET_SUPPORTED
    xcb_atom_t request = XCB_ATOM_NONE;   // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t extents = XCB_ATOM_NONE;   // _NET_FRAME_EXTENTS
};
ManagerAtoms managerAtoms(xcb_connection_t *c);

// The 32-bit items of a window's property, or none where it is not set as `type`: asked for
// with `cookie`, or at once.
std::vector<std::uint32_t> property(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
                                    xcb_atom_t type);
xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type, std::uint32_t maxItems);
std::vector<std::uint32_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type, std::uint32_t maxItems);

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window);

// The root window of the display's one X screen; none where it has several (the window's own
// root is then read from a window made on it).
xcb_window_t onlyRoot(xcb_connection_t *c);

// Whether a window manager runs: it alone redirects the root window's children.
bool managerRuns(xcb_connection_t *c, xcb_window_t root);

// Whether a running window manager lists `feature` among the conventions it supports. The check
// window must name itself, or the property was left behind by a window manager that has gone.
bool managerSupports(xcb_connection_t *c, xcb_window_t root, const ManagerAtoms &atoms,
                     xcb_atom_t feature);

// Where a window stands on the root, in device pixels, its border included.
std::optional<QRect> onRoot(xcb_connection_t *c, xcb_window_t window, xcb_window_t root);

// A window's frame as it stands, in device pixels, and what it was read from.
std::optional<StandingFrame> standingFrame(xcb_connection_t *c, xcb_window_t window);

// Asks for the window to stand at `corner`. Qt asks the window manager to place the frame's
// corner where the window is put (north-west gravity) for a window that is placed before it is
// created, as the program's windows are; an unmapped window that no window manager has framed
// yet stands there itself.
void moveWindow(xcb_connection_t *c, xcb_window_t window, QPoint corner);

// Moves a framed window's frame to `corner`.
void moveFramedWindow(xcb_connection_t *c, xcb_window_t window, QPoint corner);

// Whether the window stands on the screen now. A minimised window is unmapped by the window
// manager, which may still be moving its frame away (openbox slides it towards the corner of
// the screen): the frame's place then is not the window's.
bool viewable(xcb_connection_t *c, xcb_window_t window);

} // namespace ui::x11
