// A stand-in for a desktop's portal backend on a test's private session bus: it implements
// org.freedesktop.impl.portal.Screenshot, which xdg-desktop-portal hands the program's pick to,
// and answers each PickColor as the test's answer file says at that moment:
//   colour R G B   response 0 with that colour (three numbers, 0 to 1 on a real desktop)
//   cancel         response 1, the user cancelled
//   error          response 2, the backend failed
//   nocolour       response 0 without a colour
//   fail           a D-Bus error instead of a response
//   wait           no answer at all, as a picker left open
// Each call is logged, one line each, to the log file: "PickColor parent_window=... options=...",
// "Close" when the frontend closes an open request.
//
// With --frontend-version N it stands in for an older frontend instead: it owns
// org.freedesktop.portal.Desktop and offers org.freedesktop.portal.Screenshot at that version,
// logging every PickColor and never answering one.
//
//   morvane-test-portal --answers FILE --log FILE [--frontend-version N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QString logPath;

void log(const QString &line) {
    QFile file(logPath);
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream(&file) << line << '\n';
    }
}

QString describe(const QVariantMap &options) {
    QStringList pairs;
    for (auto it = options.begin(); it != options.end(); ++it) {
        pairs << it.key() + '=' + it.value().toString();
    }
    return pairs.join(',');
}

// The request object the frontend may close while an answer is awaited.
class Request final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.Request")
public:
    using QObject::QObject;
public slots:
    void Close() { log("Close"); }
};

class ScreenshotBackend final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.Screenshot")
    Q_PROPERTY(uint version READ version CONSTANT)
public:
    ScreenshotBackend(QObject *parent, QString answers)
        : QDBusAbstractAdaptor(parent), answers_(std::move(answers)) {}
    uint version() const { return 2; }

public slots:
    uint PickColor(const QDBusObjectPath &handle, const QString &appId, const QString &parentWindow,
                   const QVariantMap &options, const QDBusMessage &message, QVariantMap &results) {
        Q_UNUSED(appId);
        log("PickColor parent_window=" + parentWindow + " options=" + describe(options));
        QDBusConnection::sessionBus().registerObject(handle.path(), new Request(this),
                                                     QDBusConnection::ExportAllSlots);
        const QStringList answer = answer_();
        const QString kind = answer.value(0);
        if (kind == "colour" && answer.size() == 4) {
            QDBusArgument colour;
            colour.beginStructure();
            colour << answer[1].toDouble() << answer[2].toDouble() << answer[3].toDouble();
            colour.endStructure();
            results.insert("color", QVariant::fromValue(colour));
            return 0;
        }
        if (kind == "cancel") {
            return 1;
        }
        if (kind == "nocolour") {
            return 0;
        }
        if (kind == "fail" || kind == "wait") {
            message.setDelayedReply(true);
            if (kind == "fail") {
                QDBusConnection::sessionBus().send(
                    message.createErrorReply(QDBusError::Failed, "The stand-in was told to fail."));
            }
            return 0;
        }
        return 2;
    }

    uint Screenshot(const QDBusObjectPath &, const QString &, const QString &, const QVariantMap &,
                    QVariantMap &) {
        return 2;
    }

private:
    QStringList answer_() const {
        QFile file(answers_);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).simplified().split(' ');
    }

    QString answers_;
};

// The frontend exports its Screenshot portal only beside an Access backend, which asks the user
// for leave where a portal needs it. A pick never asks; any dialog asked for is refused.
class AccessBackend final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.impl.portal.Access")
public:
    explicit AccessBackend(QObject *parent) : QDBusAbstractAdaptor(parent) {}
public slots:
    uint AccessDialog(const QDBusObjectPath &, const QString &, const QString &, const QString &,
                      const QString &, const QString &, const QVariantMap &, QVariantMap &) {
        log("AccessDialog");
        return 2;
    }
};

// An older frontend: its Screenshot interface has no PickColor at its version, and any call
// that comes all the same is logged and left unanswered.
class OldFrontend final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version CONSTANT)
public:
    OldFrontend(QObject *parent, uint version) : QDBusAbstractAdaptor(parent), version_(version) {}
    uint version() const { return version_; }

public slots:
    QDBusObjectPath PickColor(const QString &parentWindow, const QVariantMap &options,
                              const QDBusMessage &message) {
        log("PickColor parent_window=" + parentWindow + " options=" + describe(options));
        message.setDelayedReply(true);
        return {};
    }

private:
    uint version_;
};

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"answers", "The file that says how to answer.", "file"});
    parser.addOption({"log", "The file each call is logged to.", "file"});
    parser.addOption({"frontend-version", "Stand in for a frontend of this version.", "n"});
    parser.process(app);
    logPath = parser.value("log");

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "morvane-test-portal: no session bus\n");
        return EXIT_FAILURE;
    }
    QObject portal;
    QString name;
    if (parser.isSet("frontend-version")) {
        new OldFrontend(&portal, parser.value("frontend-version").toUInt());
        name = "org.freedesktop.portal.Desktop";
    } else {
        new ScreenshotBackend(&portal, parser.value("answers"));
        new AccessBackend(&portal);
        name = "org.freedesktop.impl.portal.desktop.morvanetest";
    }
    if (!bus.registerObject("/org/freedesktop/portal/desktop", &portal,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(name)) {
        std::fprintf(stderr, "morvane-test-portal: cannot serve %s: %s\n", qPrintable(name),
                     qPrintable(bus.lastError().message()));
        return EXIT_FAILURE;
    }
    return QCoreApplication::exec();
}

#include "morvane-test-portal.moc"
