// The main window where its settings are a file: a damaged file, a folder in the file's place;
// and the real program on a POSIX system, ended by a signal, which closes its window the normal
// way and so writes its entries, also when several copies end at the same moment.
#include "storedentries.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <csignal>

#include <signal.h>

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
    // one of them. Each copy runs on a screen of its own size, so its centred place is its mark.
    void copiesClosingTogetherLeaveOneWholeSet() {
        store({{"green", "9"}});
        QTemporaryDir screens;
        constexpr int copies = 6;
        std::array<QProcess, copies> programs;
        QSet<QPair<QString, QString>> places; // (left, top) each copy writes
        for (int i = 0; i < copies; ++i) {
            const int width = 700 + 20 * i, height = 600 + 10 * i;
            const QString config = screens.filePath(QString("screen%1.json").arg(i));
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1,)"
                               R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                               R"( "dpr": 1}]})")
                           .arg(width)
                           .arg(height)
                           .toUtf8());
            file.close();
            // Centred with the platform's frame of 2 pixels all round, on the next pixel.
            places.insert({QString::number(std::lround((width - 445) / 2.0) * 15),
                           QString::number(std::lround((height - 389) / 2.0) * 15)});
            startProgram(programs[i], "offscreen:configfile=" + config);
        }
        for (QProcess &program : programs) {
            QVERIFY(program.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(catches(program, SIGTERM), 20000);
        }
        for (QProcess &program : programs) {
            ::kill(pid_t(program.processId()), SIGTERM);
        }
        for (QProcess &program : programs) {
            QVERIFY(program.waitForFinished(60000));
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
