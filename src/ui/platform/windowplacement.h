#pragma once
// What the window system tells the program about placing its windows, which differs between
// window systems: the frame that the window manager puts around a window (asked for before the
// window is first shown, so that it can be centred with its frame, and read again once the
// window manager has framed it), the pixels windows are placed in, and whether a window's
// position means anything at all (a Wayland compositor places windows itself and tells a client
// nothing).

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QScreen;
class QWidget;
class QWindow;

namespace ui {

// The size of a window's frame, window and frame together, in placement pixels. `known` is
// false where the window system could not tell the frame before the window was shown: the size
// is then the window's own.
struct FrameSize {
    QSize size;
    bool known = false;
};

class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;

    // Whether the window system lets the program place its windows and tells where they stand.
    virtual bool knowsPosition() const = 0;

    // The frame that `window` will have once shown, asked for before it is first shown. It is
    // asked of a stand-in native window with the same flags and size, never shown, so that
    // `window` itself is not yet created: a window placed before it is created is placed by its
    // frame's corner. It waits for the window manager a few tens of milliseconds at most.
    virtual FrameSize frameBeforeShow(const QWidget &window) = 0;

    // Starts asking for the frame that `window` will have, where the window manager must be
    // asked, so that it answers while the window's controls are built; frameBeforeShow then
    // takes that answer. The window's flags, title and size must be set already.
    virtual void askFrame(const QWidget &) {}

    // Once the window manager has framed `window` after its first showing, calls `framed` once,
    // from the event loop, with the frame as it then stands (placement pixels). Where the window
    // system always tells the frame before showing (Windows, the offscreen platform) or no window
    // manager frames windows, it never calls.
    virtual void whenFramed(QWidget &window, std::function<void(QRect frame)> framed) = 0;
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

// Whether the window system tells a window where it stands on the screen: every one but a
// Wayland compositor, which alone knows.
bool windowsKnowTheirPlace();

// Placement pixels are the pixels the window system places windows in: on X11 the screen's
// device pixels, so that a window stands where it was put, to the pixel, at any desktop scale;
// elsewhere Qt's logical pixels, which Qt maps to the screen itself.

// How many placement pixels make one of the window's logical pixels.
double placementRatio(const QWidget &window);

// The top-left corner of the window's frame in placement pixels: where it stands once shown,
// and before that, where it was put.
QPoint frameCorner(const QWidget &window);

// Puts the top-left corner of the window's frame there: at once where the window is shown, as it
// is first shown otherwise.
void setFrameCorner(QWidget &window, QPoint corner);

// A screen's area (its geometry or its available geometry, as Qt gives them) in placement
// pixels.
QRect placementArea(const QScreen &screen, const QRect &area);

// Qt's own ways, which the window systems that place in logical pixels use.
QPoint qtFrameCorner(const QWidget &window);
void setQtFrameCorner(QWidget &window, QPoint corner);

} // namespace ui
