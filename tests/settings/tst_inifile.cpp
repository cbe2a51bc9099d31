// The settings file's own section, read and written by the program: hand-edited lines read as
// QSettings reads them, and a closing puts the section in place of the old one, leaving the rest
// of the file as it was, so that closing again changes nothing.
#include "settings/inifile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace settings;

namespace {

const QByteArray missing = "(missing)";

// The entry red of the section as the program reads it.
QByteArray readByTheProgram(const QByteArray &file) {
    const ini::Entries texts = ini::readSection(file.toStdString(), "startup").texts;
    const auto found = texts.find("red");
    return found == texts.end() ? missing : QByteArray::fromStdString(found->second);
}

// The entry red as QSettings reads it, in the texts that the program takes from QSettings where
// it is the store (a list joined by ",", a byte array's bytes, any other kind missing), and
// whether QSettings calls the file damaged.
QByteArray readByQSettings(const QTemporaryDir &dir, const QByteArray &file, bool &damaged) {
    // A fresh name each time, since QSettings keeps the files it has read in memory.
    static int count = 0;
    const QString path = dir.filePath(QString::number(++count) + ".ini");
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            return "(not written)";
        }
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.allKeys(); // every section parsed, so that the status tells every damaged line
    damaged = settings.status() == QSettings::FormatError;
    const QVariant value = settings.value("startup/red");
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toUtf8();
    case QMetaType::QStringList:
        return value.toStringList().join(',').toUtf8();
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return missing;
    }
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row is a rule of QSettings' reading that a hand-edited file can meet; the program
    // must read the entry as QSettings does, which the row states.
    void readsAsQSettingsReads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("red");
        auto row = [](const char *name, const QByteArray &file, const QByteArray &red) {
            QTest::newRow(name) << file << red;
        };
        row("blanks around the section name", "[ startup ]\nred=5\n", "5");
        row("a value holding =", "[startup]\nred=1=2\n", "1=2");
        row("a tab before =", "[startup]\nred\t=5\n", "5");
        row("a comment line, then an indented entry", "[startup]\n; note\n  red=5\n", "5");
        row("a line continued by a backslash before a Windows line break",
            "[startup]\r\nred=1\\\r\n2\r\n", "12");
        row("a backslash at the end of the file", "[startup]\nred=1\\", "1");
        row("the C escapes", "[startup]\nred=\\a\\b\\f\\v\\?\\'\n", "\a\b\f\v?'");
        row("octal escapes, to the first digit that is not octal", "[startup]\nred=\\101\\18\n",
            "A\x01"
            "8");
        row("blanks before a \\x with no digit stay", "[startup]\nred=a \\x \n", "a ");
        row("blanks before an unknown escape stay", "[startup]\nred=a \\q \n", "a ");
        row("an escaped tab at the end stays, a written one does not", "[startup]\nred=5\\t \t\n",
            "5\t");
        row("a blank written as a number at the end stays", "[startup]\nred=5\\x20 \n", "5 ");
        row("blanks after a closing quote", "[startup]\nred=\"a\"  b\n", "ab");
        row("an unclosed quote at the end of the file keeps its blanks", "[startup]\nred=\"a  ",
            "a  ");
        row("blanks before a comma", "[startup]\nred=a  ,b\n", "a,b");
        row("a quoted item, then one with blanks after it", "[startup]\nred=\"a\",b  \n", "a,b");
        row("a character cut by quotes", "[startup]\nred=\xC3\"\"\xA9\n", "\xC3\xA9");
        row("a doubled @ in a list", "[startup]\nred=@@a,b\n", "@a,b");
        row("markup without its bracket", "[startup]\nred=@ByteArray(5\n", "@ByteArray(5");
        row("a byte array's characters as bytes", "[startup]\nred=@ByteArray(\xC3\xA9)\n", "\xE9");
        row("a later value of another kind hides an earlier text",
            "[startup]\nred=5\nred=@Rect(1 2 3 4)\n", missing);
        row("markup with a count of numbers unlike its kind's is a text",
            "[startup]\nred=@Rect(1 2 3)\n", "@Rect(1 2 3)");
        row("a form feed before a section, after a comment, makes it a damaged line",
            "; note\n\f[startup]\nred=5\n", missing);
        row("a vertical tab before =", "[startup]\ngreen=1\nred\v=134\n", "134");
        row("a vertical tab before a section's entry", "[startup]\n\vred=5\n", "5");
        row("escaped names", "[%U0073tartup]\nre%64=5\n", "5");
        row("blanks before a lone backslash at the end stay", "[startup]\nred=1 \\", "1 ");
    }
    void readsAsQSettingsReads() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, red);
        bool damaged = false;
        QCOMPARE(readByQSettings(m_dir, file, damaged), red);
        QCOMPARE(readByTheProgram(file), red);
        QCOMPARE(ini::readSection(file.toStdString(), "startup").damaged, damaged);
    }

    // A closing writes red=7 into the file: the section takes the place of the first one of its
    // name, the rest stays byte for byte, and a second closing gives the same file again.
    void closingPutsTheSectionInPlace_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        auto row = [](const char *name, const QByteArray &file, const QByteArray &written) {
            QTest::newRow(name) << file << written;
        };
        row("after a file without a final line break, past a blank line", "[other]\nk=1",
            "[other]\nk=1\n\n[startup]\nred=7\n");
        row("before another section", "[startup]\nred=1\n[other]\nk=1\n",
            "[startup]\nred=7\n[other]\nk=1\n");
        row("with Windows line breaks", "[startup]\r\nred=1\r\n[other]\r\nk=1\r\n",
            "[startup]\nred=7\n[other]\r\nk=1\r\n");
        row("a section stored twice: once, where the first was",
            "[startup]\nred=1\n[other]\nk=1\n[startup]\ngreen=2\n",
            "[startup]\ngreen=2\nred=7\n[other]\nk=1\n");
        row("entries the program does not write are kept, in key order",
            "[startup]\nzeta=1\nred=1\nalpha=2\n", "[startup]\nalpha=2\nred=7\nzeta=1\n");
        row("a line that is no entry goes with the old section", "[startup]\n\"a=b\"\nred=1\n",
            "[startup]\nred=7\n");
        row("after a form feed that makes no section", "\f[startup]\nred=5\n",
            "\f[startup]\nred=5\n\n[startup]\nred=7\n");
        row("in place of a section with an escaped name", "[%73tartup]\nre%64=1\n",
            "[startup]\nred=7\n");
        // A quote left open, or a lone backslash, at the end of the file would carry its line
        // on into what follows it: the line is ended, reading as it did.
        row("after a file that ends inside a quote", "[other]\nk=\"a",
            "[other]\nk=\"a\"\n\n[startup]\nred=7\n");
        row("after a file that ends inside a quote with a lone backslash", "[other]\nk=\"a\\",
            "[other]\nk=\"a\\\n\"\n\n[startup]\nred=7\n");
        row("an old entry that ends the file inside a quote", "[startup]\nzeta=\"a\nb",
            "[startup]\nred=7\nzeta=\"a\nb\"\n");
        row("an old entry that ends the file with a lone backslash", "[startup]\nzeta=a\\",
            "[startup]\nred=7\nzeta=a\\\n\n");
        row("an old entry that ends with an escaped return", "[startup]\nzeta=a\\\r\r\n[x]\n",
            "[startup]\nred=7\nzeta=a\\\r\n\n[x]\n");
    }
    void closingPutsTheSectionInPlace() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        const ini::Entries red{{"red", "7"}};
        const std::string once = ini::withSection(file.toStdString(), "startup", red);
        QCOMPARE(QByteArray::fromStdString(once), written);
        QCOMPARE(QByteArray::fromStdString(ini::withSection(once, "startup", red)), written);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
