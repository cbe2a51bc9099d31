// Linux and the other systems with X11: reading a paste without waiting for it.
//
// On X11 a paste asks the program that owns the clipboard (or the selection) for its text and
// waits for the answer, which may never come: Qt's own read waits for several seconds in a loop
// of its own, in which the window freezes and a request to end the program (SIGTERM at the end
// of the session) is not handled. So the program reads the text itself, on a connection of its
// own to the X server, as events that the event loop hands on as they come: the owner's answer,
// the text in one piece or in parts (an INCR transfer, for a long text), and a second's silence
// of the owner, after which the read gives up with an empty text.
//
// A clipboard that this program owns, and the desktops that are not X11 (Wayland, the offscreen
// platform of the tests), are read through Qt, which answers them at once.
#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

namespace {

// How long the owner may stay silent: before its first answer, and between the parts of a long
// text.
constexpr int silenceMs = 1000;

// A text read whole that is longer than this is given up on, as one that does not come. A read
// with a bound of its own stops at that; a read in parts holds one part at a time, whatever the
// text's length.
constexpr std::size_t longestText = 64u * 1024 * 1024;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> owned(Reply *reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

class X11TextRead;

// The program's own connection for reading pastes, made at the first read on X11 and kept
// until the program ends; the reads under way, by the window that each receives its text on.
class PasteConnection : public QObject {
public:
    // The connection, or none where the program does not run on X11 or it cannot be made.
    static PasteConnection *get();
    ~PasteConnection() override;

    xcb_connection_t *xcb() const { return xcb_; }
    xcb_window_t root() const { return root_; }
    xcb_atom_t clipboard = XCB_NONE, primary = XCB_NONE, incr = XCB_NONE, property = XCB_NONE;
    // The forms of text asked for, in this order: UTF-8 (two names), then Latin-1.
    std::vector<xcb_atom_t> targets;
    xcb_atom_t latin1 = XCB_NONE;

    void add(xcb_window_t window, X11TextRead *read) { reads_[window] = read; }
    void remove(xcb_window_t window) { reads_.erase(window); }
    // Hands on the events that have come; the notifier calls it, and so does a read that has
    // waited for a reply, in which the connection may have taken in events.
    void dispatch();

private:
    PasteConnection(xcb_connection_t *xcb, xcb_window_t root);
    bool internAtoms();

    xcb_connection_t *xcb_;
    xcb_window_t root_;
    QSocketNotifier *notifier_ = nullptr;
    std::map<xcb_window_t, X11TextRead *> reads_;
};

// One read: a window of its own, which the owner's answer names and whose property receives the
// text.
class X11TextRead : public PendingClipboardRead {
public:
    X11TextRead(PasteConnection &connection, xcb_atom_t selection, ClipboardRequest request,
                ClipboardAnswer answer)
        : connection_(&connection), selection_(selection), request_(std::move(request)),
          answer_(std::move(answer)) {
        xcb_connection_t *xcb = connection.xcb();
        window_ = xcb_generate_id(xcb);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(xcb, XCB_COPY_FROM_PARENT, window_, connection.root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        connection.add(window_, this);
        silence_.setSingleShot(true);
        silence_.setInterval(silenceMs);
        QObject::connect(&silence_, &QTimer::timeout, [this] { finish({}); });
        ask();
    }

    ~X11TextRead() override {
        if (connection_) {
            connection_->remove(window_);
            xcb_destroy_window(connection_->xcb(), window_);
            xcb_flush(connection_->xcb());
        }
    }

    // The connection has gone (the program is ending, or the X server went away).
    void lost() {
        connection_ = nullptr;
        finish({});
    }

    void handle(const xcb_generic_event_t &event) {
        if (finished_) {
            return;
        }
        switch (event.response_type & 0x7F) {
        case XCB_SELECTION_NOTIFY:
            answered(reinterpret_cast<const xcb_selection_notify_event_t &>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            partCame(reinterpret_cast<const xcb_property_notify_event_t &>(event));
            break;
        default:
            break;
        }
    }

private:
    void ask() {
        const xcb_atom_t target = connection_->targets[target_];
        xcb_convert_selection(connection_->xcb(), window_, selection_, target,
                              connection_->property, XCB_CURRENT_TIME);
        xcb_flush(connection_->xcb());
        silence_.start();
    }

    void answered(const xcb_selection_notify_event_t &notify) {
        if (incremental_ || notify.selection != selection_) {
            return;
        }
        if (notify.property == XCB_NONE) {
            // The owner has no text in this form (or there is no owner): the next form, or none.
            if (++target_ < connection_->targets.size()) {
                ask();
            } else {
                finish({});
            }
            return;
        }
        // Reading the property deletes it, which tells the owner of a long text to send its
        // first part.
        std::string part;
        xcb_atom_t type = XCB_NONE;
        if (!takeProperty(part, type)) {
            return;
        }
        if (type == connection_->incr) {
            // The owner tells the length first (at least as long as the text).
            std::uint32_t length = 0;
            if (part.size() >= sizeof length) {
                std::memcpy(&length, part.data(), sizeof length);
            }
            if (overBound(length)) {
                return;
            }
            incremental_ = true;
            silence_.start();
            return;
        }
        if (overBound(part.size())) {
            return;
        }
        takePart(part);
        finishWithText();
    }

    void partCame(const xcb_property_notify_event_t &notify) {
        if (!incremental_ || notify.atom != connection_->property ||
            notify.state != XCB_PROPERTY_NEW_VALUE) {
            return;
        }
        std::string part;
        xcb_atom_t type = XCB_NONE;
        if (!takeProperty(part, type)) {
            return;
        }
        if (part.empty()) {
            finishWithText(); // an empty part ends the text
            return;
        }
        received_ += part.size();
        if (overBound(received_)) {
            return;
        }
        if (!request_.part && received_ > longestText) {
            finish({});
            return;
        }
        takePart(part);
        silence_.start();
    }

    // Ends the read where a text of `length` bytes is longer than the request's bound.
    bool overBound(std::size_t length) {
        if (request_.bound == 0 || length <= request_.bound) {
            return false;
        }
        finished_ = true;
        silence_.stop();
        const auto tooLong = std::move(request_.tooLong);
        tooLong(length);
        return true;
    }

    // A part of the text: kept, or handed on decoded where the request takes the text in parts.
    void takePart(const std::string &part) {
        if (!request_.part) {
            text_ += part;
            return;
        }
        // A character may be split between two parts: the decoder keeps its first bytes.
        const QString decoded = isLatin1()
                                    ? QString::fromLatin1(part.data(), qsizetype(part.size()))
                                    : decoder_.decode(QByteArrayView(part));
        if (!decoded.isEmpty()) {
            request_.part(decoded);
        }
    }

    bool isLatin1() const { return connection_->targets[target_] == connection_->latin1; }

    // Reads and deletes the window's property; false where the read has ended meanwhile.
    bool takeProperty(std::string &value, xcb_atom_t &type) {
        xcb_connection_t *xcb = connection_->xcb();
        // A bounded read takes no more than one byte past its bound: that tells a longer text.
        const std::size_t most = request_.bound > 0 ? request_.bound + 1 : longestText;
        auto reply = owned(xcb_get_property_reply(
            xcb,
            xcb_get_property(xcb, 1, window_, connection_->property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             std::uint32_t(most / 4 + 1)),
            nullptr));
        // Waiting for the reply may have taken in further events, which the socket no longer
        // announces.
        QTimer::singleShot(0, connection_, [connection = QPointer(connection_)] {
            if (connection) {
                connection->dispatch();
            }
        });
        if (reply && reply->bytes_after > 0 && request_.bound > 0) {
            overBound(std::size_t(xcb_get_property_value_length(reply.get())) + reply->bytes_after);
            return false;
        }
        if (!reply || reply->bytes_after > 0) {
            finish({});
            return false;
        }
        type = reply->type;
        const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply.get()));
        value.assign(bytes, std::size_t(xcb_get_property_value_length(reply.get())));
        return true;
    }

    void finishWithText() {
        if (request_.part) {
            finish({}); // every part has been handed on
            return;
        }
        finish(isLatin1() ? QString::fromLatin1(text_.data(), qsizetype(text_.size()))
                          : QString::fromUtf8(text_.data(), qsizetype(text_.size())));
    }

    // Hands the text on, once; the reader may end this read in its answer.
    void finish(const QString &text) {
        if (finished_) {
            return;
        }
        finished_ = true;
        silence_.stop();
        const ClipboardAnswer answer = std::move(answer_);
        answer(text);
    }

    PasteConnection *connection_;
    xcb_atom_t selection_;
    ClipboardRequest request_;
    ClipboardAnswer answer_;
    xcb_window_t window_ = XCB_NONE;
    std::size_t target_ = 0;
    bool incremental_ = false;
    bool finished_ = false;
    std::string text_;
    std::size_t received_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QTimer silence_;
};

PasteConnection *PasteConnection::get() {
    static QPointer<PasteConnection> made;
    static bool tried = false;
    if (made || tried) {
        return made;
    }
    if (QGuiApplication::platformName() != "xcb") {
        return nullptr; // asked again on the next read: the platform is known by then
    }
    tried = true;
    // The X server that Qt's connection uses: the one DISPLAY names.
    int screenNumber = 0;
    xcb_connection_t *xcb = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(xcb)) {
        xcb_disconnect(xcb);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(xcb);
        return nullptr;
    }
    auto *connection = new PasteConnection(xcb, screens.data->root);
    if (!connection->internAtoms()) {
        delete connection;
        return nullptr;
    }
    made = connection;
    return made;
}

PasteConnection::PasteConnection(xcb_connection_t *xcb, xcb_window_t root)
    : QObject(QCoreApplication::instance()), xcb_(xcb), root_(root) {
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(xcb), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PasteConnection::dispatch);
}

PasteConnection::~PasteConnection() {
    // The reads under way give up; each leaves the table as it ends.
    while (!reads_.empty()) {
        X11TextRead *read = reads_.begin()->second;
        reads_.erase(reads_.begin());
        read->lost();
    }
    xcb_disconnect(xcb_);
}

bool PasteConnection::internAtoms() {
    const char *names[] = {"CLIPBOARD",     "PRIMARY",     "INCR",
                           "MORVANE_PASTE", "UTF8_STRING", "text/plain;charset=utf-8",
                           "STRING"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        cookies[i] = xcb_intern_atom(xcb_, 0, std::uint16_t(std::strlen(names[i])), names[i]);
    }
    xcb_atom_t atoms[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        auto reply = owned(xcb_intern_atom_reply(xcb_, cookies[i], nullptr));
        if (!reply) {
            return false;
        }
        atoms[i] = reply->atom;
    }
    clipboard = atoms[0];
    primary = atoms[1];
    incr = atoms[2];
    property = atoms[3];
    targets = {atoms[4], atoms[5], atoms[6]};
    latin1 = atoms[6];
    return true;
}

void PasteConnection::dispatch() {
    // One event a turn of the event loop: a long text's parts come back to back, and the
    // window's own events (a key, a click) go between them. Events already taken in are not
    // announced by the socket again: the next turn asks for them.
    if (xcb_generic_event_t *event = xcb_poll_for_event(xcb_)) {
        QTimer::singleShot(0, this, &PasteConnection::dispatch);
        const auto free = owned(event);
        xcb_window_t window = XCB_NONE;
        switch (event->response_type & 0x7F) {
        case XCB_SELECTION_NOTIFY:
            window = reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor;
            break;
        case XCB_PROPERTY_NOTIFY:
            window = reinterpret_cast<const xcb_property_notify_event_t *>(event)->window;
            break;
        default:
            break; // errors, for a window already gone, and nothing else is asked for
        }
        const auto found = window == XCB_NONE ? reads_.end() : reads_.find(window);
        if (found != reads_.end()) {
            found->second->handle(*event);
        }
    }
    if (xcb_connection_has_error(xcb_)) {
        notifier_->setEnabled(false);
        while (!reads_.empty()) {
            X11TextRead *read = reads_.begin()->second;
            reads_.erase(reads_.begin());
            read->lost();
        }
    }
}

} // namespace

std::unique_ptr<PendingClipboardRead>
readClipboardText(ClipboardSource source, const ClipboardRequest &request, ClipboardAnswer answer) {
    const bool selection = source == ClipboardSource::Selection;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const bool ours = selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    PasteConnection *connection = ours ? nullptr : PasteConnection::get();
    if (!connection) {
        readWithQClipboard(source, request, answer);
        return nullptr;
    }
    return std::make_unique<X11TextRead>(*connection,
                                         selection ? connection->primary : connection->clipboard,
                                         request, std::move(answer));
}

} // namespace ui
