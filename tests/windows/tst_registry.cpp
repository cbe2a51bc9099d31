// The settings in the registry, as Windows tools see them: start-up creates nothing, and after a
// closing `reg query` shows the seven entries under HKEY_CURRENT_USER\Software\Morvane RGB\startup
// and nothing else under the program's key.
#include "support/form1fixture.h"

#include <QProcess>
#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace {

const QString programKey = "HKEY_CURRENT_USER\\Software\\Morvane RGB";

// What `reg query KEY /s` prints, without blank lines: each key that holds values, then its
// values; any key or value besides the section's seven shows.
QStringList regQuery() {
    QProcess reg;
    reg.start("reg", {"query", programKey, "/s"});
    if (!reg.waitForFinished(20000) || reg.exitCode() != 0)
        return {};
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(reg.readAllStandardOutput()).split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed().simplified());
    }
    return lines;
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        testsupport::prepareTestApplication();
        QSettings("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat).remove("Morvane RGB");
        QVERIFY(regQuery().isEmpty());
    }

    void closingWritesTheSevenEntriesAndNothingElse() {
        FORM1_FIXTURE(f, testsupport::Store::AsLeft);
        // Start-up has read the store, and left no key behind.
        QVERIFY(regQuery().isEmpty());
        f.child<QScrollBar>("hsbGreen")->setValue(200);
        f.form->close();
        const QString left = QString::number(f.form->pos().x() * 15);
        const QString top = QString::number(f.form->pos().y() * 15);
        const QStringList expected = {
            programKey + "\\startup", "blue REG_SZ 0",  "green REG_SZ 200", "left REG_SZ " + left,
            "option REG_SZ 1",        "range REG_SZ 8", "red REG_SZ 0",     "top REG_SZ " + top,
        };
        QStringList shown = regQuery();
        if (!shown.isEmpty())
            std::sort(shown.begin() + 1, shown.end());
        QVERIFY2(shown == expected, qPrintable(shown.join(" | ")));
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
