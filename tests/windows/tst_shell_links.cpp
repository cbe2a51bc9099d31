// The real ShellExecuteA under Wine: OpenLink binds it by name at the first call and hands each
// link to the program registered for its scheme, here a stand-in that records what it gets.
#include "shell/bindings.h"
#include "shell/links.h"
#include "shell/openlink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using shell::Binding;

Q_DECLARE_METATYPE(Binding)

class TestShellLinks : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString logFile() const { return dir.filePath("links.txt"); }

    QStringList received() const {
        QFile log(logFile());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The one case below that tells the ANSI code page from UTF-8 needs them to differ.
        QVERIFY(GetACP() != CP_UTF8);
        const QString standIn =
            QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/record_link.exe");
        const QString command =
            QString("\"%1\" \"%2\" \"%3\"").arg(standIn, QDir::toNativeSeparators(logFile()), "%1");
        for (const char *scheme : {"https", "mailto"}) {
            QSettings classes(QString("HKEY_CLASSES_ROOT\\%1").arg(scheme),
                              QSettings::NativeFormat);
            classes.setValue("Default", QString("URL:%1").arg(scheme));
            classes.setValue("URL Protocol", QString());
            classes.setValue("shell/open/command/Default", command);
            classes.sync();
            QCOMPARE(classes.status(), QSettings::NoError);
        }
    }

    // Each window's link, and a web item beyond ASCII, reach the registered program exactly.
    void linkReachesItsProgram_data() {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("item");
        QTest::newRow("main window: web")
            << Binding::MainWindow << QString::fromUtf16(shell::webAddress);
        QTest::newRow("About window: mail")
            << Binding::AboutWindow << QString::fromUtf16(shell::mailItem);
        QTest::newRow("ANSI code page")
            << Binding::MainWindow << QString("https://www.morvane.example/caf\u00e9");
    }
    void linkReachesItsProgram() {
        QFETCH(Binding, binding);
        QFETCH(QString, item);
        QFile::remove(logFile());
        shell::OpenLink(
            binding, 0,
            {reinterpret_cast<const char16_t *>(item.utf16()), std::size_t(item.size())});
        QTRY_COMPARE_WITH_TIMEOUT(received(), QStringList{item}, 20000);
    }
};

QTEST_GUILESS_MAIN(TestShellLinks)
#include "tst_shell_links.moc"
