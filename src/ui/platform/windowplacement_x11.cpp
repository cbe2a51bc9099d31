// Linux and the other systems with X11: the window system is told apart when the program runs.
//
// On X11 the window manager draws the frames, and Qt learns a frame only once the window is
// mapped. The program asks for it before, the way the window managers' common conventions
// (EWMH) provide (windowplacement_x11_request.cpp). Not every one that lists the request answers
// it, and some know no such conventions, so the window is not held back for an answer: once it
// is mapped the frame is read as it stands (windowplacement_x11_watch.cpp), and a centred window
// that the answer did not place is moved once.
//
// Frames are drawn in the screen's device pixels, and Qt's window geometry is in logical pixels,
// which at a desktop scale other than 1 cannot name every device pixel. So the program places its
// windows on X11 itself, in device pixels, on Qt's own connection (windowplacement_xcb.cpp).
//
// On Wayland the compositor places windows and tells the program nothing of their position.
#include "ui/platform/windowplacement.h"

#include "ui/platform/windowplacement_x11_request.h"
#include "ui/platform/windowplacement_x11_watch.h"
#include "ui/platform/windowplacement_xcb.h"
#include "ui/platform/windowposition.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace ui {

namespace {

using namespace x11;

// Where a window that is not shown yet was put, in device pixels: it is placed there as it is
// first shown (Qt itself would place it on the logical pixel nearest to it).
class PutCorner final : public QObject {
public:
    static constexpr const char *name = "morvane-put-corner";

    explicit PutCorner(QWidget &window) : QObject(&window) {
        setObjectName(name);
        window.installEventFilter(this);
    }
    static PutCorner *of(const QWidget &window) {
        return static_cast<PutCorner *>(
            window.findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    }

    std::optional<QPoint> corner;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Qt sends the show event after creating the native window and before mapping it.
        if (event->type() == QEvent::Show && corner) {
            if (xcb_connection_t *c = connection()) {
                moveWindow(c, xcb_window_t(static_cast<QWidget *>(watched)->winId()), *corner);
            }
            corner.reset();
        }
        return false;
    }
};

class X11Placement final : public WindowPlacement {
public:
    explicit X11Placement(xcb_connection_t *connection) : c_(connection) {}

    bool knowsPosition() const override { return true; }

    void askFrame(const QWidget &window) override {
        asked_ = std::make_unique<FrameRequest>(c_, window);
    }

    FrameSize frameBeforeShow(const QWidget &window) override {
        std::unique_ptr<FrameRequest> request = std::move(asked_);
        if (!request || request->window() != &window) {
            request = std::make_unique<FrameRequest>(c_, window);
        }
        return request->answer();
    }

    void whenFramed(QWidget &window, std::function<void(QRect)> framed) override {
        watchFirstFrame(window, c_, std::move(framed));
    }

private:
    xcb_connection_t *c_;
    std::unique_ptr<FrameRequest> asked_;
};

bool shownOnX11(const QWidget &window) {
    return window.testAttribute(Qt::WA_WState_Created) && window.isVisible();
}

} // namespace

std::unique_ptr<WindowPlacement> platformPlacement() {
    if (xcb_connection_t *c = connection()) {
        return std::make_unique<X11Placement>(c);
    }
    if (!windowsKnowTheirPlace()) {
        return unknownPlacement();
    }
    return qtPlacement();
}

double placementRatio(const QWidget &window) {
    return connection() ? window.devicePixelRatioF() : 1.0;
}

QPoint frameCorner(const QWidget &window) {
    xcb_connection_t *c = connection();
    if (!c) {
        return qtFrameCorner(window);
    }
    if (const PutCorner *put = PutCorner::of(window); put && put->corner) {
        return *put->corner;
    }
    if (shownOnX11(window) && viewable(c, xcb_window_t(window.winId()))) {
        if (const auto frame = standingFrame(c, xcb_window_t(window.winId()))) {
            return frame->rect.topLeft();
        }
    }
    // Not shown, or minimised: where Qt last saw it stand, which no frame moved away from the
    // screen changes (the client is told only of moves of the window it stands in).
    const double ratio = window.devicePixelRatioF();
    return {int(std::lround(window.pos().x() * ratio)), int(std::lround(window.pos().y() * ratio))};
}

void setFrameCorner(QWidget &window, QPoint corner) {
    xcb_connection_t *c = connection();
    if (!c) {
        setQtFrameCorner(window, corner);
        return;
    }
    if (shownOnX11(window)) {
        moveFramedWindow(c, xcb_window_t(window.winId()), corner);
        return;
    }
    PutCorner *put = PutCorner::of(window);
    if (!put) {
        put = new PutCorner(window);
    }
    put->corner = corner;
    // Qt keeps a place of its own for the window: the nearest logical pixel, placed by the
    // frame's corner as every window placed before it is created.
    const double ratio = window.devicePixelRatioF();
    window.move(int(std::lround(corner.x() / ratio)), int(std::lround(corner.y() / ratio)));
}

QRect placementArea(const QScreen &screen, const QRect &area) {
    xcb_connection_t *c = connection();
    if (!c) {
        return area;
    }
    // Qt gives a screen's size in logical pixels, rounded. Where the screen is the whole of an X
    // screen, as a single one is, the root window's size in device pixels is exact.
    const double ratio = screen.devicePixelRatio();
    const QRect geometry = screen.geometry();
    QRect whole(geometry.topLeft(), QSize(int(std::lround(geometry.width() * ratio)),
                                          int(std::lround(geometry.height() * ratio))));
    if (QGuiApplication::screens().size() == 1 && geometry.topLeft().isNull()) {
        for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(c)); roots.rem;
             xcb_screen_next(&roots)) {
            const QSize root(roots.data->width_in_pixels, roots.data->height_in_pixels);
            if (std::abs(root.width() - whole.width()) <= ratio &&
                std::abs(root.height() - whole.height()) <= ratio) {
                whole.setSize(root);
                break;
            }
        }
    }
    return scaledArea(area, geometry, whole, ratio);
}

} // namespace ui
