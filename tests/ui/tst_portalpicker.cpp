// The pick through the desktop's portal, against the real xdg-desktop-portal on a private session
// bus of the test's own, with a stand-in backend (tests/portal) that answers as each case says:
// a colour, a cancel, an error, no answer at all; no portal on the bus, an older one without
// PickColor, and one that ends while a pick is open. First the picker alone, then the main
// window with it, as Ctrl+Shift+P reaches it. Skipped where dbus-daemon or xdg-desktop-portal is
// not installed.
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/note.h"
#include "ui/platform/screenpicker_portal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using testsupport::bars;

namespace {

const QString frontendProgram = "/usr/libexec/xdg-desktop-portal";
const QString portalName = "org.freedesktop.portal.Desktop";
const QString backendName = "org.freedesktop.impl.portal.desktop.morvanetest";

// The test's own session bus, in a folder of its own, and what runs on it: the frontend and the
// stand-in backend (or the stand-in as an older frontend), each stopped and started as a case
// needs. The program's connection to the session bus is made once, so the bus stays for the whole
// test.
class PortalSession {
public:
    ~PortalSession() {
        stop(frontend_);
        stop(backend_);
        stop(bus_);
    }

    // Starts the bus and makes it the program's session bus; an empty text, or what went wrong.
    QString startBus() {
        if (!dir_.isValid()) {
            return "no temporary folder";
        }
        bus_.start("dbus-daemon",
                   {"--config-file=" MORVANE_PORTAL_DIR "/session-bus.conf", "--nofork",
                    "--print-address=1", "--address=unix:dir=" + dir_.path()});
        if (!bus_.waitForReadyRead(10000)) {
            return "dbus-daemon did not start: " + bus_.readAllStandardError();
        }
        const QByteArray address = bus_.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // The program's session bus must be this one, not one made before the address was set:
        // a name it takes is seen on the test's bus.
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString probe =
            QString("org.morvane.test.probe%1").arg(QCoreApplication::applicationPid());
        QDBusConnection direct =
            QDBusConnection::connectToBus(QString::fromLatin1(address), "probe");
        const bool ours =
            bus.registerService(probe) && direct.interface()->isServiceRegistered(probe).value();
        bus.unregisterService(probe);
        QDBusConnection::disconnectFromBus("probe");
        if (!ours) {
            return "the program's session bus is not the test's";
        }
        return {};
    }

    // The stand-in backend, then the frontend that hands picks to it; each up once its name is
    // on the bus.
    bool startPortal() {
        return (backend_.state() == QProcess::Running ||
                start(backend_, MORVANE_TEST_PORTAL, standInArguments(), backendName)) &&
               start(frontend_, frontendProgram, {}, portalName);
    }

    // The stand-in alone, as an older frontend whose Screenshot interface has `version`.
    bool startOldFrontend(int version) {
        return start(frontend_, MORVANE_TEST_PORTAL,
                     standInArguments() << "--frontend-version" << QString::number(version),
                     portalName);
    }

    void stopFrontend() { stop(frontend_); }
    // The real frontend is up, with its backend.
    bool portalRunning() const {
        return frontend_.state() == QProcess::Running && frontend_.program() == frontendProgram &&
               backend_.state() == QProcess::Running;
    }

    // What the stand-in answers to the next PickColor (see tests/portal/morvane-test-portal.cpp).
    void answer(const QByteArray &answer) {
        QFile file(path("answer"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(answer + '\n');
    }

    // The calls the stand-in had, one a line, since the last clearLog().
    QStringList log() const {
        QFile file(path("log"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList logged(const QString &call) const {
        return log().filter(QRegularExpression("^" + call));
    }
    void clearLog() { QFile::remove(path("log")); }

private:
    QString path(const QString &name) const { return dir_.filePath(name); }

    QStringList standInArguments() const {
        return {"--answers", path("answer"), "--log", path("log")};
    }

    bool start(QProcess &process, const QString &program, const QStringList &arguments,
               const QString &name) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The frontend takes its backends from the test's .portal file, for the test's desktop,
        // and keeps away from the user's own sockets and settings.
        env.insert("XDG_DESKTOP_PORTAL_DIR", MORVANE_PORTAL_DIR "/portals");
        env.insert("XDG_CURRENT_DESKTOP", "morvanetest");
        env.insert("XDG_RUNTIME_DIR", dir_.path());
        env.insert("GSETTINGS_BACKEND", "memory");
        env.insert("GIO_USE_VFS", "local");
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(path(name + ".log"), QIODevice::Append);
        process.setStandardErrorFile(path(name + ".log"), QIODevice::Append);
        process.start(program, arguments);
        if (!process.waitForStarted() ||
            !QTest::qWaitFor(
                [&] {
                    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name) ||
                           process.state() != QProcess::Running;
                },
                10000) ||
            process.state() != QProcess::Running) {
            QFile output(path(name + ".log"));
            output.open(QIODevice::ReadOnly);
            qWarning("%s did not come up: %s", qPrintable(program), output.readAll().constData());
            return false;
        }
        return true;
    }

    static void stop(QProcess &process) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QTemporaryDir dir_;
    QProcess bus_;
    QProcess backend_;
    QProcess frontend_;
};

// How a pick ended, as a text: "picked 237 134 199", "cancelled" or "unavailable: why".
struct Outcomes {
    explicit Outcomes(ui::ScreenPicker *picker) {
        QObject::connect(picker, &ui::ScreenPicker::picked, [this](colour::Rgb c) {
            texts << QString("picked %1 %2 %3").arg(c.red).arg(c.green).arg(c.blue);
        });
        QObject::connect(picker, &ui::ScreenPicker::cancelled, [this] { texts << "cancelled"; });
        QObject::connect(picker, &ui::ScreenPicker::unavailable,
                         [this](const QString &why) { texts << "unavailable: " + why; });
        QObject::connect(picker, &ui::ScreenPicker::hovered,
                         [this](colour::Rgb) { texts << "hovered"; });
    }
    QStringList texts;
};

const QString noPortal =
    "unavailable: This desktop offers no screen colour picker (no xdg-desktop-portal service "
    "answered).";

} // namespace

class TestPortalPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        for (const QString &program : {QString("dbus-daemon"), frontendProgram}) {
            if (QStandardPaths::findExecutable(program).isEmpty() && !QFile::exists(program)) {
                QSKIP(qPrintable(program + " is not installed"));
            }
        }
        testsupport::prepareTestApplication();
        const QString failed = session_.startBus();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void cleanup() {
        session_.clearLog();
        ui::setScreenPickerFactory({});
    }

    // No portal on the bus, and none to start: the pick says so at once and is over, and the
    // next one asks again.
    void noPortalOnTheBus() {
        session_.stopFrontend();
        const auto picker = ui::portalScreenPicker(nullptr);
        Outcomes outcomes(picker.get());
        for (int pick = 1; pick <= 2; ++pick) {
            picker->start(nullptr);
            QTRY_COMPARE(outcomes.texts.size(), pick);
            QCOMPARE(outcomes.texts.last(), noPortal);
            QVERIFY(!picker->running());
        }
    }

    // A frontend whose Screenshot interface predates PickColor is never asked to pick.
    void anOlderPortalIsNotAsked() {
        session_.stopFrontend();
        QVERIFY(session_.startOldFrontend(1));
        const auto picker = ui::portalScreenPicker(nullptr);
        Outcomes outcomes(picker.get());
        picker->start(nullptr);
        QTRY_COMPARE(outcomes.texts.size(), 1);
        session_.stopFrontend();
        QCOMPARE(outcomes.texts.first(),
                 QString("unavailable: This desktop offers no screen colour picker (its "
                         "xdg-desktop-portal has Screenshot version 1; picking a colour needs "
                         "version 2)."));
        QVERIFY(session_.logged("PickColor").isEmpty());
        QVERIFY(!picker->running());
    }

    // Each answer of the desktop's picker, through the frontend: the colour as whole channels
    // (the nearest, halves up, past either end that end), a cancel, and every failure, a success
    // without a colour among them, as unavailable: never a colour the desktop did not give.
    void eachAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("the colour") << QByteArray("colour 0.92941176470588238 0.52549019607843139 "
                                                  "0.7803921568627451")
                                    << "picked 237 134 199";
        QTest::newRow("halves up, the ends") << QByteArray("colour 0.5 0 1") << "picked 128 0 255";
        QTest::newRow("past the ends") << QByteArray("colour -0.25 1.5 0.0019") << "picked 0 255 0";
        QTest::newRow("cancelled") << QByteArray("cancel") << "cancelled";
        QTest::newRow("an error")
            << QByteArray("error")
            << "unavailable: The desktop's screen colour picker failed and gave no colour.";
        QTest::newRow("the backend fails")
            << QByteArray("fail")
            << "unavailable: The desktop's screen colour picker failed and gave no colour.";
        QTest::newRow("a success without a colour")
            << QByteArray("nocolour")
            << "unavailable: The desktop's screen colour picker ended without a colour.";
    }
    void eachAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, outcome);
        QVERIFY(ensurePortal());
        session_.answer(answer);
        const auto picker = ui::portalScreenPicker(nullptr);
        Outcomes outcomes(picker.get());
        picker->start(nullptr);
        QVERIFY(picker->running());
        QTRY_COMPARE(outcomes.texts, QStringList{outcome});
        QVERIFY(!picker->running());
        // Not on X11, the desktop's picker is not told which window asked.
        QCOMPARE(session_.logged("PickColor"), QStringList{"PickColor parent_window= options="});
    }

    // While the desktop's picker is open the window stays live and a second start does nothing;
    // a portal that ends then ends the pick, and the next pick goes to the portal that comes in
    // its place.
    void aPortalThatEndsEndsItsPick() {
        QVERIFY(ensurePortal());
        session_.answer("wait");
        const auto picker = ui::portalScreenPicker(nullptr);
        Outcomes outcomes(picker.get());
        picker->start(nullptr);
        QTRY_COMPARE(session_.logged("PickColor").size(), 1);
        picker->start(nullptr);
        QVERIFY(picker->running());
        // Whatever the second start sent the portal is on the bus before a probe sent the same
        // way after it: once the probe has reached the backend, a second pick would have too.
        sendProbe();
        QTRY_COMPARE(session_.logged("PickColor parent_window=probe").size(), 1);
        QCOMPARE(session_.logged("PickColor").size(), 2);
        session_.stopFrontend();
        QTRY_COMPARE(outcomes.texts,
                     QStringList{"unavailable: The desktop's screen colour picker stopped before "
                                 "it gave a colour (xdg-desktop-portal left the session bus)."});
        QVERIFY(!picker->running());

        session_.answer("colour 0 0.2 1");
        QVERIFY(ensurePortal());
        picker->start(nullptr);
        QTRY_COMPARE(outcomes.texts.size(), 2);
        QCOMPARE(outcomes.texts.last(), QString("picked 0 51 255"));
        QCOMPARE(session_.logged("PickColor").size(), 3);
    }

    // A picker that goes while its pick is open (the program closes) closes the desktop's
    // picker.
    void aPickerThatGoesClosesItsRequest() {
        QVERIFY(ensurePortal());
        session_.answer("wait");
        auto picker = ui::portalScreenPicker(nullptr);
        picker->start(nullptr);
        QTRY_COMPARE(session_.logged("PickColor").size(), 1);
        picker.reset();
        QTRY_COMPARE(session_.logged("Close").size(), 1);
    }

    // The main window with the portal's pick: Ctrl+Shift+P asks the desktop, a colour sets the
    // bars exactly, a cancel leaves everything, an error beeps and says why at the swatch.
    void theWindowWithThePortal_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("beeps");
        QTest::newRow("a colour") << QByteArray("colour 0.92941176470588238 "
                                                "0.52549019607843139 0.7803921568627451")
                                  << QList<int>{237, 134, 199} << 0;
        QTest::newRow("cancelled") << QByteArray("cancel") << QList<int>{10, 20, 30} << 0;
        QTest::newRow("an error") << QByteArray("error") << QList<int>{10, 20, 30} << 1;
    }
    void theWindowWithThePortal() {
        QFETCH(QByteArray, answer);
        QFETCH(QList<int>, after);
        QFETCH(int, beeps);
        QVERIFY(ensurePortal());
        session_.answer(answer);
        std::unique_ptr<Outcomes> outcomes;
        ui::setScreenPickerFactory([&outcomes](QObject *parent) {
            auto picker = ui::portalScreenPicker(parent);
            outcomes = std::make_unique<Outcomes>(picker.get());
            return picker;
        });
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(10);
        f.child<ui::ChannelBar>("hsbGreen")->setValue(20);
        f.child<ui::ChannelBar>("hsbBlue")->setValue(30);
        QTest::keyClick(f.child("hsbGreen"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(outcomes->texts.size(), 1);
        QCOMPARE(session_.logged("PickColor").size(), 1);
        QCOMPARE(bars(f), after);
        QCOMPARE(f.text("Label40"), testsupport::hex(after[0], after[1], after[2]));
        QCOMPARE(f.beeps, beeps);
        auto *note = qobject_cast<QLabel *>(ui::noteShown());
        QCOMPARE(note != nullptr, beeps > 0);
        if (note) {
            QCOMPARE(note->text(),
                     QString("The desktop's screen colour picker failed and gave no colour."));
            note->hide();
        }
    }

private:
    // A pick of the test's own, asked as the picker asks: the version, then, once it has come,
    // PickColor, with "probe" for the parent window.
    void sendProbe() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusMessage get =
            QDBusMessage::createMethodCall(portalName, "/org/freedesktop/portal/desktop",
                                           "org.freedesktop.DBus.Properties", "Get");
        get << "org.freedesktop.portal.Screenshot"
            << "version";
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [bus](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    QDBusMessage pick = QDBusMessage::createMethodCall(
                        portalName, "/org/freedesktop/portal/desktop",
                        "org.freedesktop.portal.Screenshot", "PickColor");
                    pick << "probe" << QVariantMap();
                    QDBusConnection(bus).asyncCall(pick);
                });
    }

    // The frontend and the stand-in on the bus, whatever the last case left.
    bool ensurePortal() {
        if (session_.portalRunning()) {
            return true;
        }
        session_.stopFrontend();
        return session_.startPortal();
    }

    PortalSession session_;
};

QTEST_MAIN(TestPortalPicker)
#include "tst_portalpicker.moc"
