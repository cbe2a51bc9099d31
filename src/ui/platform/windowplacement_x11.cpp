// Linux and the other systems with X11: the window system is told apart when the program runs.
//
// On X11 the window manager draws the frames, and Qt learns a frame only once the window is
// mapped. The program asks for it before, the way the window managers' common conventions
// (EWMH) provide: a _NET_REQUEST_FRAME_EXTENTS message to the root window, which a window manager
// answers by setting _NET_FRAME_EXTENTS on the unmapped window. Not every one that lists the
// message answers it, and some know no such conventions, so the wait is short, and once the
// window is mapped the frame is read as it stands: _NET_FRAME_EXTENTS where the window manager
// sets it, else the window manager's window that holds the program's (as Qt reads it too).
//
// Frames are drawn in the screen's device pixels, and Qt's window geometry is in logical pixels,
// which at a desktop scale other than 1 cannot name every device pixel. So the program places its
// windows on X11 itself, in device pixels, on Qt's own connection.
//
// On Wayland the compositor places windows and tells the program nothing of their position.
#include "ui/platform/windowplacement.h"

#include "ui/platform/windowposition.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

namespace {

// How long a window manager that says it answers the frame request is given to do so before
// the window is shown: one that answers does so at once.
constexpr int answerWaitMs = 30;

// How long after the map the frame is waited for where the window manager says it sets
// _NET_FRAME_EXTENTS, before the window that holds the program's is taken for the frame.
constexpr int extentsWaitMs = 60;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply *reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// Qt's connection, where the program runs on X11.
xcb_connection_t *connection() {
    if (QGuiApplication::platformName() != "xcb") {
        return nullptr; // the offscreen platform answers as an X11 application too
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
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

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window) {
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether a window manager runs: it alone redirects the root window's children.
bool managerRuns(xcb_connection_t *c, xcb_window_t root) {
    const auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr));
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// Whether a running window manager lists `feature` among the conventions it supports. The check
// window must name itself, or the property was left behind by a window manager that has gone.
bool managerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t feature) {
    if (feature == XCB_ATOM_NONE) {
        return false;
    }
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto manager = property(c, root, check, XCB_ATOM_WINDOW, 1);
    if (manager.size() != 1 || property(c, manager[0], check, XCB_ATOM_WINDOW, 1) != manager) {
        return false;
    }
    for (std::uint32_t supported :
         property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096)) {
        if (supported == feature) {
            return true;
        }
    }
    return false;
}

// Where a window stands on the root, in device pixels, its border included.
std::optional<QRect> onRoot(xcb_connection_t *c, xcb_window_t window, xcb_window_t root) {
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const auto origin = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!geometry || !origin) {
        return std::nullopt;
    }
    const int border = geometry->border_width;
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// A window's frame as it stands, in device pixels, and what it was read from.
struct StandingFrame {
    QRect rect;
    bool extents = false;    // the window manager's _NET_FRAME_EXTENTS
    bool reparented = false; // the window lies in a window of the window manager's
    int border = 0;          // the border of the window manager's window, where it is the frame
};

std::optional<StandingFrame> standingFrame(xcb_connection_t *c, xcb_window_t window) {
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) {
        return std::nullopt;
    }
    const xcb_window_t root = tree->root;
    const std::optional<QRect> client = onRoot(c, window, root);
    if (!client) {
        return std::nullopt;
    }
    StandingFrame frame{.rect = *client, .reparented = tree->parent != root};
    // Left, right, top, bottom.
    const auto e = property(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (e.size() == 4) {
        frame.rect.adjust(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
        frame.extents = true;
        return frame;
    }
    // The window manager's window that holds it is the frame, with its border, as Qt counts a
    // window's position: the one whose parent is the root.
    xcb_window_t holder = tree->parent;
    while (holder != root && holder != XCB_WINDOW_NONE) {
        const auto up = owned(xcb_query_tree_reply(c, xcb_query_tree(c, holder), nullptr));
        if (!up || up->parent == root || up->parent == XCB_WINDOW_NONE) {
            break;
        }
        holder = up->parent;
    }
    if (frame.reparented) {
        const auto geometry =
            owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, holder), nullptr));
        const std::optional<QRect> outer = onRoot(c, holder, root);
        if (geometry && outer) {
            frame.rect = *outer;
            frame.border = geometry->border_width;
        }
    }
    return frame;
}

// Asks for the window to stand at `corner`. Qt asks the window manager to place the frame's
// corner where the window is put (north-west gravity) for a window that is placed before it is
// created, as the program's windows are; an unmapped window that no window manager has framed
// yet stands there itself.
void moveWindow(xcb_connection_t *c, xcb_window_t window, QPoint corner) {
    const std::uint32_t values[] = {std::uint32_t(std::int32_t(corner.x())),
                                    std::uint32_t(std::int32_t(corner.y()))};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

// Moves a framed window's frame to `corner`. A window manager that sets no _NET_FRAME_EXTENTS
// (twm and its kind) places the inside of its frame window's border where a framed window is
// moved to, though it places the border itself there when it first frames the window.
void moveFramedWindow(xcb_connection_t *c, xcb_window_t window, QPoint corner) {
    const std::optional<StandingFrame> frame = standingFrame(c, window);
    const int border = frame && !frame->extents ? frame->border : 0;
    moveWindow(c, window, corner + QPoint(border, border));
}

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

// Watches the first map of a window, and hands on its frame once the window manager has framed
// it: at once where the window manager sets no _NET_FRAME_EXTENTS, else as soon as it has set
// them (and at the latest a moment later, with the window that holds it taken for the frame).
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget &window, xcb_connection_t *c, std::function<void(QRect)> framed)
        : QObject(&window), window_(window), c_(c), framed_(std::move(framed)),
          extentsAtom_(atom(c, "_NET_FRAME_EXTENTS")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        late_.setSingleShot(true);
        late_.setInterval(extentsWaitMs);
        connect(&late_, &QTimer::timeout, this, [this] { look(true); });
    }
    ~FrameWatch() override { stopWatching(); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        const auto id = xcb_window_t(window_.internalWinId());
        if (done_ || id == 0 || type != "xcb_generic_event_t") {
            return false;
        }
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == id) {
                mapped();
            }
            break;
        case XCB_REPARENT_NOTIFY:
            if (mapped_ &&
                reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window == id) {
                look(false);
            }
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (mapped_ && notify->window == id && notify->atom == extentsAtom_) {
                look(false);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void mapped() {
        if (mapped_) {
            return;
        }
        mapped_ = true;
        const xcb_window_t root = rootOf(c_, xcb_window_t(window_.internalWinId()));
        if (!managerRuns(c_, root)) {
            finish(std::nullopt); // no window manager, no frame
            return;
        }
        waitForExtents_ = managerSupports(c_, root, extentsAtom_);
        late_.start();
        look(false);
    }

    void look(bool late) {
        if (done_) {
            return;
        }
        const std::optional<StandingFrame> frame =
            standingFrame(c_, xcb_window_t(window_.internalWinId()));
        if (!frame) {
            finish(std::nullopt);
        } else if (frame->extents || late || (frame->reparented && !waitForExtents_)) {
            finish(frame->rect);
        }
    }

    void finish(std::optional<QRect> frame) {
        done_ = true;
        late_.stop();
        stopWatching();
        if (frame) {
            // From the event loop, not from inside Qt's handling of a window system event.
            QTimer::singleShot(0, &window_, [framed = framed_, rect = *frame] { framed(rect); });
        }
        deleteLater();
    }

    void stopWatching() {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->removeNativeEventFilter(this);
        }
    }

    QWidget &window_;
    xcb_connection_t *c_;
    std::function<void(QRect)> framed_;
    xcb_atom_t extentsAtom_;
    QTimer late_;
    bool mapped_ = false;
    bool waitForExtents_ = false;
    bool done_ = false;
};

class X11Placement final : public WindowPlacement {
public:
    explicit X11Placement(xcb_connection_t *connection) : c_(connection) {}

    bool knowsPosition() const override { return true; }

    FrameSize frameBeforeShow(const QWidget &window) override {
        const std::unique_ptr<QWindow> standIn = frameStandIn(window);
        const auto id = xcb_window_t(standIn->winId());
        const xcb_window_t root = rootOf(c_, id);
        const std::optional<QRect> own = onRoot(c_, id, root);
        if (!own) {
            return {.size = window.size()};
        }
        if (!managerRuns(c_, root)) {
            return {.size = own->size(), .known = true}; // no window manager, so no frame
        }
        const xcb_atom_t request = atom(c_, "_NET_REQUEST_FRAME_EXTENTS");
        if (!managerSupports(c_, root, request)) {
            return {.size = own->size()};
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = request;
        xcb_send_event(c_, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(c_);

        const xcb_atom_t extents = atom(c_, "_NET_FRAME_EXTENTS");
        const QDeadlineTimer deadline(answerWaitMs);
        do {
            // Left, right, top, bottom.
            const auto e = property(c_, id, extents, XCB_ATOM_CARDINAL, 4);
            if (e.size() == 4) {
                return {.size = own->size().grownBy(
                            QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]))),
                        .known = true};
            }
            QThread::msleep(1);
        } while (!deadline.hasExpired());
        return {.size = own->size()};
    }

    void whenFramed(QWidget &window, std::function<void(QRect)> framed) override {
        new FrameWatch(window, c_, std::move(framed));
    }

private:
    xcb_connection_t *c_;
};

bool shownOnX11(const QWidget &window) {
    return window.testAttribute(Qt::WA_WState_Created) && window.isVisible();
}

// Whether the window stands on the screen now. A minimised window is unmapped by the window
// manager, which may still be moving its frame away (openbox slides it towards the corner of
// the screen): the frame's place then is not the window's.
bool viewable(xcb_connection_t *c, xcb_window_t window) {
    const auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

std::unique_ptr<WindowPlacement> platformPlacement() {
    if (xcb_connection_t *c = connection()) {
        return std::make_unique<X11Placement>(c);
    }
    if (QGuiApplication::platformName().startsWith("wayland")) {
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
