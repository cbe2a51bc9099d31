#include "ui/platform/windowplacement_x11_request.h"

#include "ui/platform/windowplacement_xcb.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <poll.h>

#include <algorithm>

namespace ui::x11 {

namespace {

// A window manager that answers the frame request does so within a few milliseconds (openbox
// at once), while the window's controls are built; one that lists the request and never answers
// (fluxbox) must not hold the window back. So the answer is waited for until this long after the
// request, and once the window is ready to be shown, for one more look a moment later at most.
// Where it has not come by then, the window is shown centred by its own size, and moved once
// when framed.
constexpr qint64 answerWindowMs = 10;
constexpr qint64 lastLookMs = 1;

} // namespace

// Waits for a window's property to change, on a connection of its own to the display: Qt's
// connection hands its events to Qt's event loop, which does not run while the window is made.
// Where that connection cannot watch the window (another display, no connection), it watches
// nothing, and the caller looks again after a short sleep.
class PropertyWait {
public:
    explicit PropertyWait(xcb_window_t window) : c_(xcb_connect(nullptr, nullptr)) {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        if (xcb_connection_has_error(c_) ||
            owned(xcb_request_check(
                c_, xcb_change_window_attributes_checked(c_, window, XCB_CW_EVENT_MASK, &mask)))) {
            xcb_disconnect(c_);
            c_ = nullptr;
        }
    }
    ~PropertyWait() {
        if (c_) {
            xcb_disconnect(c_);
        }
    }
    PropertyWait(const PropertyWait &) = delete;
    PropertyWait &operator=(const PropertyWait &) = delete;

    bool watching() const { return c_ != nullptr; }

    // Returns once `name` has changed, or at the deadline.
    void waitFor(xcb_atom_t name, const QDeadlineTimer &deadline) {
        while (c_ && !xcb_connection_has_error(c_)) {
            while (const auto event = owned(xcb_poll_for_event(c_))) {
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                    reinterpret_cast<const xcb_property_notify_event_t *>(event.get())->atom ==
                        name) {
                    return;
                }
            }
            const qint64 left = deadline.remainingTime();
            if (left == 0) {
                return;
            }
            pollfd ready{.fd = xcb_get_file_descriptor(c_), .events = POLLIN, .revents = 0};
            poll(&ready, 1, int(left));
        }
        QThread::msleep(1); // the connection failed: the caller looks again shortly
    }

private:
    xcb_connection_t *c_;
};

FrameRequest::FrameRequest(xcb_connection_t *c, const QWidget &window) : c_(c), window_(&window) {
    sinceAsked_.start();
    // Without a window manager there is no frame, and no stand-in window to make: the window
    // will be its own size in device pixels, as Qt rounds it.
    if (const xcb_window_t root = onlyRoot(c_); root != XCB_WINDOW_NONE && !managerRuns(c_, root)) {
        known_ = {.size = window.size() * window.devicePixelRatioF(), .known = true};
        return;
    }
    standIn_ = frameStandIn(window);
    id_ = xcb_window_t(standIn_->winId());
    const xcb_window_t root = rootOf(c_, id_);
    const std::optional<QRect> own = onRoot(c_, id_, root);
    if (!own) {
        known_ = {.size = window.size()};
        return;
    }
    own_ = own->size();
    if (!managerRuns(c_, root)) {
        known_ = {.size = own_, .known = true}; // no window manager
        return;
    }
    const ManagerAtoms atoms = managerAtoms(c_);
    if (!managerSupports(c_, root, atoms, atoms.request)) {
        known_ = {.size = own_};
        return;
    }
    extents_ = atoms.extents;
    // Watched before it is asked for, so that the answer cannot come first.
    wait_ = std::make_unique<PropertyWait>(id_);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id_;
    message.type = atoms.request;
    xcb_send_event(c_, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c_);
}

FrameRequest::~FrameRequest() = default;

FrameSize FrameRequest::answer() {
    if (known_) {
        return *known_;
    }
    const QDeadlineTimer deadline(std::max(answerWindowMs - sinceAsked_.elapsed(), lastLookMs));
    for (;;) {
        const auto extents = property(c_, id_, extents_, XCB_ATOM_CARDINAL, 4);
        if (const std::optional<QSize> framed = framedSize(own_, extents)) {
            return {.size = *framed, .known = true};
        }
        if (deadline.hasExpired()) {
            return {.size = own_};
        }
        if (wait_->watching()) {
            wait_->waitFor(extents_, deadline);
        } else {
            QThread::msleep(1);
        }
    }
}

} // namespace ui::x11
