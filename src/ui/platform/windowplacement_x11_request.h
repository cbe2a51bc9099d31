#pragma once
// The frame asked of an X11 window manager before a window is first shown: a
// _NET_REQUEST_FRAME_EXTENTS message to the root window for a stand-in window with the same
// flags and size, which a window manager that answers answers by setting _NET_FRAME_EXTENTS on
// it. X11 only.

#include "ui/platform/windowplacement.h"

#include <QElapsedTimer>
#include <QSize>

#include <xcb/xcb.h>

#include <memory>
#include <optional>

class QWidget;
class QWindow;

namespace ui::x11 {

class PropertyWait;

class FrameRequest {
public:
    // Asks the window manager for the frame of a window like `window`, and returns at once.
    FrameRequest(xcb_connection_t *c, const QWidget &window);
    ~FrameRequest();
    FrameRequest(const FrameRequest &) = delete;
    FrameRequest &operator=(const FrameRequest &) = delete;

    const QWidget *window() const { return window_; }

    // The frame's size, where the window manager has answered by now (or answers within a
    // moment), else the window's own, unknown. Asked for before the window's controls are
    // built, the answer of a window manager that answers comes while they are built.
    FrameSize answer();

private:
    xcb_connection_t *c_;
    const QWidget *window_;
    // Set where the answer is known without asking.
    std::optional<FrameSize> known_;
    std::unique_ptr<QWindow> standIn_;
    xcb_window_t id_ = XCB_WINDOW_NONE;
    QSize own_;
    xcb_atom_t extents_ = XCB_NONE;
    std::unique_ptr<PropertyWait> wait_;
    QElapsedTimer sinceAsked_;
};

} // namespace ui::x11
