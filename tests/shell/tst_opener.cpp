// The desktop routine for real: a stand-in opener first on PATH records each call it gets,
// and OpenLink runs with the platform's own resolver.

#include "shell/bindings.h"
#include "shell/links.h"
#include "shell/openlink.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using shell::Binding;

Q_DECLARE_METATYPE(Binding)

namespace {

std::u16string_view view(const QString &text) {
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

} // namespace

class TestDesktopOpener : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QByteArray originalPath;

    QString dir(const char *name) const { return root.filePath(QString::fromLatin1(name)); }

    void usePath(const QString &path) { qputenv("PATH", QFile::encodeName(path)); }
    void useStandIn() { usePath(dir("bin") + u':' + QString::fromLocal8Bit(originalPath)); }

    // One entry per run of the stand-in: its argument count, then each argument.
    QList<QStringList> recordedCalls() const {
        QList<QStringList> result;
        const QDir calls(dir("calls"));
        for (const QString &name : calls.entryList({QStringLiteral("*.call")}, QDir::Files)) {
            QFile file(calls.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            result.append(lines);
        }
        return result;
    }

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        QDir top(root.path());
        QVERIFY(top.mkpath(QStringLiteral("bin")));
        QVERIFY(top.mkpath(QStringLiteral("empty")));
        QVERIFY(top.mkpath(QStringLiteral("calls")));

        // The stand-in writes its record under a temporary name and renames it, so the test
        // never reads a half-written one.
        QFile standIn(dir("bin") + u'/' + QStringLiteral(MORVANE_OPENER));
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        standIn.write(
            "#!/bin/sh\n"
            "out='" +
            QFile::encodeName(dir("calls")) +
            "'/$$\n"
            "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out.call\"\n");
        standIn.close();
        QVERIFY(standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        originalPath = qgetenv("PATH");
        shell::setResolverForTesting(nullptr);
        shell::resetBindingsForTesting();
    }

    void init() {
        QDir calls(dir("calls"));
        for (const QString &name : calls.entryList(QDir::Files))
            QVERIFY(calls.remove(name));
        useStandIn();
    }

    void cleanupTestCase() { qputenv("PATH", originalPath); }

    void opensTheItemAsOneArgument_data() {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("item");

        QTest::newRow("web address")
            << Binding::MainWindow << QString::fromUtf16(shell::webAddress);
        QTest::newRow("mail item") << Binding::AboutWindow << QString::fromUtf16(shell::mailItem);
        // A shell would split, unquote or run parts of this.
        QTest::newRow("blanks, quotes and shell marks")
            << Binding::MainWindow
            << QStringLiteral("https://www.morvane.example/a b?q=\"x y\"&r='z' $(echo hi);"
                              "`id` | >out $HOME \\ *");
        QTest::newRow("non-ASCII")
            << Binding::AboutWindow << QStringLiteral("mailto:caf\u00e9@morvane.example");
    }

    void opensTheItemAsOneArgument() {
        QFETCH(Binding, binding);
        QFETCH(QString, item);

        shell::OpenLink(binding, 1, view(item));

        QTRY_COMPARE_WITH_TIMEOUT(recordedCalls().size(), 1, 10000);
        QCOMPARE(recordedCalls().front(), (QStringList{QStringLiteral("1"), item}));
    }

    void routineTellsWhetherTheOpenerStarted() {
        QVERIFY(shell::callThroughBinding(Binding::MainWindow, 1, nullptr, "started", nullptr,
                                          "C:\\", 1) > 32);
        QTRY_COMPARE_WITH_TIMEOUT(recordedCalls().size(), 1, 10000);

        usePath(dir("empty"));
        QVERIFY(shell::callThroughBinding(Binding::MainWindow, 1, nullptr, "missing", nullptr,
                                          "C:\\", 1) <= 32);
    }

    // The stand-in still exists but is not on PATH: the click must not reach it, and once the
    // opener is back on PATH the next click through the same binding does.
    void missingOpenerDoesNothingAndALaterClickWorks() {
        usePath(dir("empty"));
        shell::OpenLink(Binding::AboutWindow, 1, u"first");
        shell::OpenLink(Binding::MainWindow, 1, u"first");

        useStandIn();
        shell::OpenLink(Binding::AboutWindow, 1, u"second");

        const QStringList second{QStringLiteral("1"), QStringLiteral("second")};
        QTRY_VERIFY_WITH_TIMEOUT(recordedCalls().contains(second), 10000);
        QCOMPARE(recordedCalls().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDesktopOpener)
#include "tst_opener.moc"
