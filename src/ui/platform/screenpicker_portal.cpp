// The desktop's portal picks the colour: xdg-desktop-portal's Screenshot interface on the session
// bus shows the desktop's own picker and answers once, with a Response signal on a request object
// of ours. Every step is asynchronous, so that the window keeps painting however long the
// portal takes, and every way a pick can go wrong ends it with one report:
//   1. the interface's version is read (PickColor came with version 2); a desktop without the
//      portal starts it at this first call, if it can;
//   2. the Response is subscribed to on the request's path, which the handle token we choose
//      fixes, before PickColor is called, so that no answer can come before we listen;
//   3. PickColor is called with the parent window and the token; it returns the request's path;
//   4. the Response ends the pick: a colour, a cancel or a failure.
// While the pick is open the portal's name is watched: a portal that leaves the bus will never
// answer, and waiting for it would block every later pick.
#include "ui/platform/screenpicker_portal.h"

#include "ui/platform/portalanswer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

namespace ui {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The first version of the Screenshot interface that has PickColor.
constexpr unsigned pickColorVersion = 2;

const QString noPortal = QStringLiteral(
    "This desktop offers no screen colour picker (no xdg-desktop-portal service answered).");

// Where the portal puts the request of a handle token: under the caller's unique bus name, its
// ':' dropped and every '.' made '_'.
QString requestPath(const QString &uniqueName, const QString &token) {
    QString sender = uniqueName;
    if (sender.startsWith(':')) {
        sender.remove(0, 1);
    }
    sender.replace('.', '_');
    return portalPath + "/request/" + sender + '/' + token;
}

// A token no other request of this connection has: a count, and a random number for the other
// pickers that share the program's connection to the bus.
QString newHandleToken() {
    static unsigned count = 0;
    return QString("morvane%1_%2")
        .arg(++count)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

// The colour of a Response's results: "color", a structure of three doubles.
std::optional<std::array<double, 3>> colourOf(const QVariantMap &results) {
    const QVariant value = results.value("color");
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != "(ddd)") {
        return std::nullopt;
    }
    std::array<double, 3> colour{};
    argument.beginStructure();
    argument >> colour[0] >> colour[1] >> colour[2];
    argument.endStructure();
    return colour;
}

// Why an asynchronous call to the portal failed, in a sentence: a portal that is not there (not
// running, and none to start) is told apart from one that refused.
QString callFailure(const QDBusError &error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return noPortal;
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownProperty:
    case QDBusError::UnknownMethod:
    case QDBusError::InvalidArgs:
        return QStringLiteral("This desktop offers no screen colour picker (its "
                              "xdg-desktop-portal has no Screenshot portal).");
    default:
        return QString("The desktop's screen colour picker could not start (%1).")
            .arg(error.message().isEmpty() ? error.name() : error.message());
    }
}

class PortalPicker;

// One open pick: its request, its calls and its watch on the portal. It goes when the pick ends,
// and with it every answer still on the way, so that a late one cannot end a later pick.
class PortalPick final : public QObject {
    Q_OBJECT
public:
    PortalPick(PortalPicker *picker, QDBusConnection bus, QString parentWindow);

    void begin();
    // The program goes on without an answer (it is closing): the desktop's picker goes too.
    void closeRequest();

public slots:
    // The request's Response signal (a slot named as QtDBus connects signals to).
    void response(uint code, const QVariantMap &results);

private:
    void pickColor();
    bool listenOn(const QString &path);
    void fail(const QString &why);

    PortalPicker *picker_;
    QDBusConnection bus_;
    QString parentWindow_;
    QString token_;
    QString listening_; // the request path the Response is subscribed on
    // PickColor sent: the request is open until it answers. A pick abandoned before the call
    // has returned closes it too, at the path its token names: the portal handles one caller's
    // messages in order, so the request stands there by the time the Close arrives.
    bool requested_ = false;
};

class PortalPicker final : public ScreenPicker {
    Q_OBJECT
public:
    using ScreenPicker::ScreenPicker;
    ~PortalPicker() override {
        if (pick_) {
            pick_->closeRequest();
        }
    }

    void start(QWidget *window) override {
        if (pick_) {
            return;
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            emit unavailable(QStringLiteral("This desktop offers no screen colour picker (the "
                                            "program found no session bus to ask it on)."));
            return;
        }
        const QWidget *topLevel = window ? window->window() : nullptr;
        pick_ = new PortalPick(
            this, bus,
            portalParentWindow(QGuiApplication::platformName(),
                               topLevel ? static_cast<unsigned long long>(topLevel->winId()) : 0));
        pick_->begin();
    }

    bool running() const override { return pick_ != nullptr; }

    // Ends the open pick with one report; the pick itself goes once its own call has returned.
    void end(PortalPick *pick, const PortalAnswer &answer) {
        if (pick != pick_) {
            return;
        }
        pick_->deleteLater();
        pick_ = nullptr;
        switch (answer.kind) {
        case PortalAnswer::Kind::Picked:
            emit picked(answer.colour);
            break;
        case PortalAnswer::Kind::Cancelled:
            emit cancelled();
            break;
        case PortalAnswer::Kind::Failed:
            emit unavailable(answer.why);
            break;
        }
    }

private:
    QPointer<PortalPick> pick_;
};

PortalPick::PortalPick(PortalPicker *picker, QDBusConnection bus, QString parentWindow)
    : QObject(picker), picker_(picker), bus_(std::move(bus)),
      parentWindow_(std::move(parentWindow)), token_(newHandleToken()) {}

void PortalPick::closeRequest() {
    if (requested_) {
        QDBusMessage close =
            QDBusMessage::createMethodCall(portalService, listening_, requestInterface, "Close");
        // Only the portal that holds the request: never one started to be told to close it.
        close.setAutoStartService(false);
        bus_.send(close);
    }
}

void PortalPick::begin() {
    // Only the portal that took the request can answer it: if its owner of the name goes (it
    // ended, or another replaced it), the pick ends. A portal that the first call starts only
    // comes, which changes nothing.
    auto *watcher = new QDBusServiceWatcher(portalService, bus_,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &oldOwner, const QString &) {
                if (!oldOwner.isEmpty()) {
                    fail(QStringLiteral("The desktop's screen colour picker stopped before it "
                                        "gave a colour (xdg-desktop-portal left the session "
                                        "bus)."));
                }
            });

    QDBusMessage get = QDBusMessage::createMethodCall(portalService, portalPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << screenshotInterface << QStringLiteral("version");
    auto *call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isError()) {
            fail(callFailure(reply.error()));
            return;
        }
        bool ok = false;
        const unsigned version = reply.value().variant().toUInt(&ok);
        if (!ok || version < pickColorVersion) {
            fail(QString("This desktop offers no screen colour picker (its xdg-desktop-portal "
                         "has Screenshot version %1; picking a colour needs version %2).")
                     .arg(version)
                     .arg(pickColorVersion));
            return;
        }
        pickColor();
    });
}

void PortalPick::pickColor() {
    if (!listenOn(requestPath(bus_.baseService(), token_))) {
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, screenshotInterface, "PickColor");
    call << parentWindow_ << QVariantMap{{"handle_token", token_}};
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    requested_ = true;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            requested_ = false;
            fail(callFailure(reply.error()));
            return;
        }
        // A portal that put the request elsewhere than the token says answers there.
        if (reply.value().path() != listening_) {
            listenOn(reply.value().path());
        }
    });
}

bool PortalPick::listenOn(const QString &path) {
    // QtDBus connects a bus signal to a slot by its name only.
    if (!listening_.isEmpty()) {
        bus_.disconnect(QString(), listening_, requestInterface, "Response", this,
                        SLOT(response(uint, QVariantMap)));
    }
    listening_ = path;
    if (!bus_.connect(QString(), listening_, requestInterface, "Response", this,
                      SLOT(response(uint, QVariantMap)))) {
        fail(QStringLiteral("This desktop offers no screen colour picker (the program could not "
                            "listen for the portal's answer)."));
        return false;
    }
    return true;
}

void PortalPick::response(uint code, const QVariantMap &results) {
    requested_ = false;
    picker_->end(this, portalAnswer(code, colourOf(results)));
}

void PortalPick::fail(const QString &why) {
    picker_->end(this, {PortalAnswer::Kind::Failed, {}, why});
}

} // namespace

std::unique_ptr<ScreenPicker> portalScreenPicker(QObject *parent) {
    return std::make_unique<PortalPicker>(parent);
}

} // namespace ui

#include "screenpicker_portal.moc"
