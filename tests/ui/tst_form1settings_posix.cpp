// The main window where its settings are a file: a damaged file, a folder in the file's place;
// and the real program on a POSIX system, ended by a signal, which closes its window the normal
// way and so writes its entries, also when several copies end at the same moment.
#include "storedentries.h"
#include "ui/controls/channelbar.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::settingsFile;
using testsupport::Store;
using testsupport::store;
using testsupport::storedEntries;

namespace {

// Starts the real program on the offscreen platform with the tests' store; `platform` may carry
// options such as a screen configuration.
void startProgram(QProcess &program, const QString &platform = "offscreen") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("XDG_CONFIG_HOME", testsupport::configHome());
    program.setProcessEnvironment(env);
    program.start(MORVANE_PROGRAM, {});
}

// Whether the program catches `signal` yet (Linux: the caught-signal mask in /proc): it does
// once its main window is up.
bool catches(const QProcess &program, int signal) {
    QFile status(QString("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            return bool((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1);
        }
    }
    return false;
}

// An X server of the test's own with one screen of each size, on a display number that the
// server chooses itself (-displayfd), so that any number of runs at once each have their own.
// It does not start itself anew as its last client leaves (-noreset), which would end a
// connection that came in meanwhile.
class PrivateXvfb {
public:
    explicit PrivateXvfb(const std::vector<QSize> &screens) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<QByteArray> args{"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp"};
        for (std::size_t i = 0; i < screens.size(); ++i) {
            args.insert(args.end(), {"-screen", QByteArray::number(qulonglong(i)),
                                     QByteArray::number(screens[i].width()) + 'x' +
                                         QByteArray::number(screens[i].height()) + "x24"});
        }
        std::vector<char *> argv;
        for (QByteArray &arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(ready[1], 3);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes its number and a line break once it takes connections.
        QByteArray number;
        pollfd waiting{ready[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && ::poll(&waiting, 1, 30000) == 1 && ::read(ready[0], &c, 1) == 1 &&
               c != '\n') {
            number += c;
        }
        ::close(ready[0]);
        if (!number.isEmpty()) {
            m_display = ':' + QString::fromLatin1(number);
        }
    }
    ~PrivateXvfb() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    PrivateXvfb(const PrivateXvfb &) = delete;
    PrivateXvfb &operator=(const PrivateXvfb &) = delete;

    // Empty where the server did not come up.
    QString display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};

// Starts the real program on screen `screen` of the X server, with the tests' store.
void startOnX(QProcess &program, const QString &display, int screen) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display + '.' + QString::number(screen));
    env.insert("XDG_CONFIG_HOME", testsupport::configHome());
    program.setProcessEnvironment(env);
    program.start(MORVANE_PROGRAM, {});
}

// Whether the program's main window on that screen is mapped: then start-up is over, its
// handler of the signals that end it is installed, and its closing writes.
bool mainWindowMapped(const QString &display, int screen) {
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    search.setProcessEnvironment(env);
    search.start("xdotool", {"search", "--screen", QString::number(screen), "--onlyvisible",
                             "--classname", "morvane-rgb"});
    return search.waitForFinished(10000) && search.exitStatus() == QProcess::NormalExit &&
           search.exitCode() == 0;
}

QByteArray fileBytes() {
    QFile file(testsupport::settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestForm1SettingsPosix : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // The real program, ended by a signal, closes its window the normal way and so writes.
    void signalEndsTheProgramWithItsEntriesWritten_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalEndsTheProgramWithItsEntriesWritten() {
        QFETCH(int, signal);
        store({{"red", "77"}, {"range", "5"}});
        QProcess program;
        startProgram(program);
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catches(program, signal), 20000);
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QMap<QString, QString> entries = storedEntries();
        QCOMPARE(entries.size(), 7);
        QCOMPARE(entries.value("red"), QString("77"));
        QCOMPARE(entries.value("range"), QString("5"));
    }

    // Several copies closing at the same moment leave a whole file holding the seven entries of
    // one of them. Each copy runs on a screen of its own size of a private X server, so its
    // centred place is its mark, and is signalled only once its main window is mapped: a copy
    // signalled earlier could end without saving, and each copy must end the normal way.
    void copiesClosingTogetherLeaveOneWholeSet() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty()) {
            QSKIP("needs Xvfb and xdotool (scripts/packages.txt)");
        }
        store({{"green", "9"}});
        constexpr int copies = 6;
        std::vector<QSize> screens;
        QSet<QPair<QString, QString>> places; // (left, top) each copy writes
        for (int i = 0; i < copies; ++i) {
            // Sizes that centre the window of 441 x 385 pixels (no window manager, no frame)
            // on whole pixels.
            screens.emplace_back(701 + 20 * i, 605 + 10 * i);
            places.insert({QString::number((screens.back().width() - 441) / 2 * 15),
                           QString::number((screens.back().height() - 385) / 2 * 15)});
        }
        const PrivateXvfb server(screens);
        QVERIFY2(!server.display().isEmpty(), "the private Xvfb did not come up");
        std::array<QProcess, copies> programs;
        for (int i = 0; i < copies; ++i) {
            startOnX(programs[i], server.display(), i);
        }
        for (int i = 0; i < copies; ++i) {
            QVERIFY(programs[i].waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(mainWindowMapped(server.display(), i), 20000);
        }
        for (QProcess &program : programs) {
            ::kill(pid_t(program.processId()), SIGTERM);
        }
        for (QProcess &program : programs) {
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
        }
        const QMap<QString, QString> entries = storedEntries();
        QCOMPARE(entries.size(), 7);
        QVERIFY2(places.contains({entries.value("left"), entries.value("top")}),
                 qPrintable(entries.value("left") + ", " + entries.value("top")));
        QCOMPARE(entries.value("green"), QString("9"));
        QCOMPARE(entries.value("range"), QString("8"));
    }

    // A damaged store is read as far as it can be: what parses applies and the rest keeps its
    // default. Nothing is shown, and the file is left alone until closing rewrites it.
    void damagedStore_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<QString>("box");
        QTest::newRow("garbage") << QByteArray("\x00\xff\xfe[[[=\n\x01\x02startup]]\x80", 17)
                                 << "000000"
                                 << "8";
        QTest::newRow("section without entries") << QByteArray("[startup]\n") << "000000"
                                                 << "8";
        // The open quote runs to the end of its line: red reads 12, range reads nothing usable.
        QTest::newRow("unterminated quote")
            << QByteArray("[startup]\nred=\"12\nrange=\"") << "0C0000"
            << "8";
        // An unquoted comma is read as a list, its items joined again: red "1,2" is 1.
        QTest::newRow("unquoted comma") << QByteArray("[startup]\nrange=4,5\nred=1,2\n") << "010000"
                                        << "4,5";
    }
    void damagedStore() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readOut);
        QFETCH(QString, box);
        QFile::remove(settingsFile());
        {
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        {
            FORM1_FIXTURE(f, Store::AsLeft);
            QCOMPARE(f.text("Label40"), readOut);
            QCOMPARE(f.child<QLineEdit>("Text1")->text(), box);
            QCOMPARE(fileBytes(), bytes);
            f.form->close();
        }
        QCOMPARE(storedEntries().size(), 7);
    }

    // A settings file of 1 MiB that the user keeps (a section of another tool's, say) starts
    // with its colour, and a colour changed in the window is saved, the rest kept.
    void aFileOfOneMiBSavesAChangedColour() {
        QByteArray other = "[other]\npad=";
        const QByteArray head = "[startup]\nred=77\n";
        other += QByteArray((1 << 20) - head.size() - other.size() - 1, 'x') + '\n';
        {
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(head + other), qint64(1 << 20));
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        {
            FORM1_FIXTURE(f, Store::AsLeft);
            QCOMPARE(f.text("Label40"), QString("4D0000"));
            f.child<ui::ChannelBar>("hsbRed")->setValue(200);
            f.form->close();
        }
        QCOMPARE(storedEntries().value("red"), QString("200"));
        QVERIFY(fileBytes().endsWith('\n' + other));
    }

    // A folder where the file belongs: defaults at start-up, and closing still closes.
    void storeThatCannotBeWritten() {
        QFile::remove(settingsFile());
        QVERIFY(QDir().mkpath(settingsFile()));
        {
            FORM1_FIXTURE(f, Store::AsLeft);
            QCOMPARE(f.text("Label40"), QString("000000"));
            f.form->close();
            QVERIFY(!f.form->isVisible());
        }
        QVERIFY(QFileInfo(settingsFile()).isDir());
        QVERIFY(QDir().rmdir(settingsFile()));
    }
};

QTEST_MAIN(TestForm1SettingsPosix)
#include "tst_form1settings_posix.moc"
