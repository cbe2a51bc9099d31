#include "ui/platform/windowplacement_x11_watch.h"

#include "ui/platform/windowplacement_xcb.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace ui::x11 {

namespace {

// How long after the map the frame is waited for where the window manager says it sets
// _NET_FRAME_EXTENTS, before the window that holds the program's is taken for the frame.
constexpr int extentsWaitMs = 60;

class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget &window, xcb_connection_t *c, std::function<void(QRect)> framed)
        : QObject(&window), window_(window), c_(c), framed_(std::move(framed)),
          atoms_(managerAtoms(c)) {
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
            if (mapped_ && notify->window == id && notify->atom == atoms_.extents) {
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
        waitForExtents_ = managerSupports(c_, root, atoms_, atoms_.extents);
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
    ManagerAtoms atoms_;
    QTimer late_;
    bool mapped_ = false;
    bool waitForExtents_ = false;
    bool done_ = false;
};

} // namespace

void watchFirstFrame(QWidget &window, xcb_connection_t *c, std::function<void(QRect)> framed) {
    new FrameWatch(window, c, std::move(framed));
}

} // namespace ui::x11
