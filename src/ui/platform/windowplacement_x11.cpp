// Linux and the other systems with X11: the window system is told apart when the program runs.
// On X11 the window manager draws the frames, and Qt learns a frame only once the window is
// mapped; the program asks for it before, the way the window managers' common conventions
// (EWMH) provide: a _NET_REQUEST_FRAME_EXTENTS message to the root window, which a window manager
// answers by setting _NET_FRAME_EXTENTS on the unmapped window. On Wayland the compositor
// places windows and tells the program nothing of their position.
#include "ui/platform/windowplacement.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ui {

namespace {

// How long a window manager that says it answers the request is given to do so.
constexpr int answerWaitMs = 500;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply *reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    const auto reply = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit items of a window's property, or none where it is not set as `type`.
std::vector<std::uint32_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type, std::uint32_t maxItems) {
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, name, type, 0, maxItems), nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether a running window manager says that it answers the frame request. The check window
// must name itself, or the property was left behind by a window manager that has gone.
bool managerAnswers(xcb_connection_t *c, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto manager = property(c, root, check, XCB_ATOM_WINDOW, 1);
    if (manager.size() != 1 || property(c, manager[0], check, XCB_ATOM_WINDOW, 1) != manager) {
        return false;
    }
    for (std::uint32_t supported :
         property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096)) {
        if (supported == request) {
            return true;
        }
    }
    return false;
}

class X11Placement final : public WindowPlacement {
public:
    explicit X11Placement(xcb_connection_t *connection) : c_(connection) {}

    bool knowsPosition() const override { return true; }

    QMargins frameBeforeShow(const QWidget &window) override {
        const std::unique_ptr<QWindow> standIn = frameStandIn(window);
        const auto id = xcb_window_t(standIn->winId());
        const auto tree = owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, id), nullptr));
        const xcb_atom_t request = atom(c_, "_NET_REQUEST_FRAME_EXTENTS");
        if (!tree || request == XCB_ATOM_NONE || !managerAnswers(c_, tree->root, request)) {
            return {}; // no window manager, so no frame
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = request;
        xcb_send_event(c_, false, tree->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(c_);

        const xcb_atom_t extents = atom(c_, "_NET_FRAME_EXTENTS");
        const QDeadlineTimer deadline(answerWaitMs);
        do {
            // Left, right, top, bottom.
            const auto e = property(c_, id, extents, XCB_ATOM_CARDINAL, 4);
            if (e.size() == 4) {
                return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
            }
            QThread::msleep(2);
        } while (!deadline.hasExpired());
        return {};
    }

private:
    xcb_connection_t *c_;
};

} // namespace

std::unique_ptr<WindowPlacement> platformPlacement() {
    // The offscreen platform answers as an X11 application too, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == "xcb" && x11 && x11->connection()) {
        return std::make_unique<X11Placement>(x11->connection());
    }
    if (QGuiApplication::platformName().startsWith("wayland")) {
        return unknownPlacement();
    }
    return qtPlacement();
}

} // namespace ui
