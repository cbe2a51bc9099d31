#pragma once
// What the window system tells the program about placing its windows, which differs between
// window systems: the frame that the window manager will put around a window before it is first
// shown (so that a window can be centred with its frame), and whether a window's position means
// anything at all (a Wayland compositor places windows itself and tells a client nothing).

#include <QMargins>

#include <memory>

class QWidget;
class QWindow;

namespace ui {

class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;

    // Whether the window system lets the program place its windows and tells where they stand.
    virtual bool knowsPosition() const = 0;

    // The frame that `window` will have once shown, asked for before it is first shown. It is
    // asked of a stand-in native window with the same flags and size, never shown, so that
    // `window` itself is not yet created: a window placed before it is created is placed by its
    // frame's corner. No frame where the window system has none or cannot tell.
    virtual QMargins frameBeforeShow(const QWidget &window) = 0;
};

// A created, never shown native window with the flags, title and size of `window`, of which the
// window system can be asked the frame it gives such a window.
std::unique_ptr<QWindow> frameStandIn(const QWidget &window);

// The placement of the window system that the program runs on.
std::unique_ptr<WindowPlacement> platformPlacement();

// Qt's own answer: the frame that the platform window knows once it has been created (Windows
// knows it from the window's style, the offscreen platform has a fixed one).
std::unique_ptr<WindowPlacement> qtPlacement();

// A window system that places windows itself and tells nothing of where they stand.
std::unique_ptr<WindowPlacement> unknownPlacement();

} // namespace ui
