// On X11 the program picks the colour itself (screenimagepicker.h): the pointer is read from
// the X server in device pixels on the root window and moved there, and the magnifier, a shown
// window that the window manager leaves alone, holds the pointer and the keyboard. X grants a
// grab only to a viewable window, which is why the magnifier carries it.
//
// Taking the keyboard makes X move the focus, as far as its events tell, from the focused window
// to the magnifier (FocusOut and FocusIn, mode NotifyGrab), and back when it is given back
// (NotifyUngrab), although the user's focus never moved. Qt would activate the magnifier, and the
// focused control would lose its focus mark while the pick runs: the pick's own focus events are
// dropped. A real move of the focus while the pick holds the keyboard comes in another mode
// (NotifyWhileGrabbed) and still counts: it ends the pick.
#include "ui/platform/screenpicker_x11.h"

#include "ui/platform/screenimagepicker.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ui {

namespace {

class X11Desktop final : public PickDesktop, public QAbstractNativeEventFilter {
public:
    X11Desktop(xcb_connection_t *connection, xcb_window_t root) : c_(connection), root_(root) {
        qGuiApp->installNativeEventFilter(this);
    }
    ~X11Desktop() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_FOCUS_OUT && kind != XCB_FOCUS_IN) {
            return false;
        }
        // FocusIn and FocusOut share their layout.
        const std::uint8_t mode = reinterpret_cast<const xcb_focus_in_event_t *>(event)->mode;
        if (mode == XCB_NOTIFY_MODE_GRAB && holding_) {
            focusHidden_ = true;
            return true;
        }
        if (mode == XCB_NOTIFY_MODE_UNGRAB && focusHidden_) {
            // The FocusIn back to the focused window is the last of them.
            focusHidden_ = kind != XCB_FOCUS_IN;
            return true;
        }
        // A real move of the focus: what was hidden does not come back.
        if (mode != XCB_NOTIFY_MODE_GRAB && mode != XCB_NOTIFY_MODE_UNGRAB) {
            focusHidden_ = false;
        }
        return false;
    }

    ScreenImage takeImage() override { return takeScreenImage(); }

    std::optional<QPoint> pointer() const override {
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr), &std::free);
        if (!reply || !reply->same_screen) {
            return std::nullopt;
        }
        return QPoint(reply->root_x, reply->root_y);
    }

    void warpPointer(QPoint device) override {
        xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, std::int16_t(device.x()),
                         std::int16_t(device.y()));
        xcb_flush(c_);
    }

    std::optional<QString> capture(QWidget *receiver, const ScreenImage &, QWidget *) override {
        // Qt took the grabs already where X granted them; asking again tells whether it did
        // (another program's grab refuses ours). The grab's FocusOut comes later, through the
        // event loop.
        QWindow *window = receiver->windowHandle();
        if (!window || !window->setMouseGrabEnabled(true) ||
            !window->setKeyboardGrabEnabled(true)) {
            return QString("Another program holds the pointer or the keyboard, so no colour can "
                           "be picked now.");
        }
        holding_ = true;
        return std::nullopt;
    }

    // The grabs go with the magnifier's own release; their FocusIn comes after it.
    void release() override { holding_ = false; }

private:
    xcb_connection_t *c_;
    xcb_window_t root_;
    // Between capture() and release().
    bool holding_ = false;
    // Focus events of the pick's grab were dropped, and those of its release are still to come.
    bool focusHidden_ = false;
};

} // namespace

std::unique_ptr<ScreenPicker> x11ScreenPicker(QObject *parent) {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || !x11 || !x11->connection()) {
        // The offscreen platform answers as an X11 application too, without a connection.
        return unavailableScreenPicker(parent, "This desktop offers no screen colour picker.");
    }
    xcb_connection_t *c = x11->connection();
    // The root of the X screen that the display names, as Qt's own connection chose it.
    int screenNumber = 0;
    char *host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber)) {
        std::free(host);
    }
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && roots.rem > 1; ++i) {
        xcb_screen_next(&roots);
    }
    return std::make_unique<ImageScreenPicker>(std::make_unique<X11Desktop>(c, roots.data->root),
                                               parent);
}

} // namespace ui
