// The QSettings store against a real file: $XDG_CONFIG_HOME/Morvane RGB.conf in a temporary
// folder. What start-up reads from damaged and hand-edited files, that reading leaves the file
// alone, that texts come back as written, and that closing replaces the file whole.
#include "settings/entries.h"
#include "settings/qsettingsstore.h"
#include "settings/startup.h"
#include "settings/startupstrings.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace settings;

namespace {

const QString confName = QStringLiteral("Morvane RGB.conf");

StartupTexts readWithFreshStore() {
    QSettingsStore store;
    return readStartupTexts(store);
}

ClosingValues someClosing(std::string range = "5") {
    return {2475, 667.5, 237, 134, 199, 2.5, std::move(range)};
}

StartupTexts someClosingTexts(std::string range = "5") {
    return {"2475", "667.5", "237", "134", "199", "2.5", std::move(range)};
}

// Everything under a folder as one line per entry: kind, size, inode, change times, mode and a
// hash of the bytes. Two equal snapshots mean nothing was created, removed, replaced (the inode),
// rewritten (the times) or changed.
QStringList snapshot(const QString &root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            entries << path + " vanished";
            continue;
        }
        QFile file(path);
        const QByteArray hash =
            S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                : QByteArray("-");
        entries << QStringLiteral("%1 mode %2 size %3 inode %4 mtime %5.%6 ctime %7.%8 %9")
                       .arg(QDir(root).relativeFilePath(path))
                       .arg(st.st_mode, 0, 8)
                       .arg(st.st_size)
                       .arg(st.st_ino)
                       .arg(st.st_mtim.tv_sec)
                       .arg(st.st_mtim.tv_nsec)
                       .arg(st.st_ctim.tv_sec)
                       .arg(st.st_ctim.tv_nsec)
                       .arg(QString::fromLatin1(hash));
    }
    entries.sort();
    return entries;
}

quint64 inodeOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// While it lives, this thread obeys file permissions even when the tests run as root: it gives
// up the capabilities that override them, keeping them in its permitted set to take them back.
class PermissionsObeyed {
public:
    PermissionsObeyed() {
        if (::geteuid() != 0) {
            return;
        }
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, m_saved) != 0) {
            m_failed = true;
            return;
        }
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &header, dropped) == 0;
        m_failed = !m_dropped;
    }
    ~PermissionsObeyed() {
        if (m_dropped) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            ::syscall(SYS_capset, &header, m_saved);
        }
    }
    PermissionsObeyed(const PermissionsObeyed &) = delete;
    PermissionsObeyed &operator=(const PermissionsObeyed &) = delete;

    // Whether the arranged permissions stop this thread, as they must for a test to mean
    // anything.
    bool refusesToRead(const QString &file) const {
        return !m_failed && !opens(file, QIODevice::ReadOnly);
    }
    bool refusesToWrite(const QString &file) const {
        return !m_failed && !opens(file, QIODevice::WriteOnly | QIODevice::Append);
    }
    bool refusesToCreateIn(const QString &folder) const {
        const QString probe = folder + "/probe";
        const bool created = opens(probe, QIODevice::WriteOnly);
        QFile::remove(probe);
        return !m_failed && !created;
    }

private:
    static bool opens(const QString &path, QIODevice::OpenMode mode) {
        QFile file(path);
        return file.open(mode);
    }

    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
    bool m_failed = false;
};

// How the user's config folder looks before start-up reads it.
enum class Layout {
    NoConfigFolder,
    NoFile,
    File,
    FolderInPlaceOfFile,
    UnreadableFile,
    FileInReadOnlyFolder,
    ReadOnlyFile,
};

// A literal's bytes, NULs inside included.
template <std::size_t N> QByteArray bytes(const char (&literal)[N]) {
    return QByteArray(literal, N - 1);
}

QByteArray garbage() {
    // Fixed, so a failure can be repeated: every byte value, NULs and invalid UTF-8 included,
    // in an order that forms no "[startup]" line.
    QByteArray bytes;
    quint32 x = 2463534242u;
    for (int i = 0; i < 4096; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes += char(x & 0xFF);
    }
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class TestQSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_configHome;

    QString confPath() const { return m_configHome + '/' + confName; }

    bool putFile(const QByteArray &bytes) const {
        QFile file(confPath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }

    // Lays out the config folder; the permissions take effect only under PermissionsObeyed.
    bool arrange(Layout layout, const QByteArray &bytes) const {
        switch (layout) {
        case Layout::NoConfigFolder:
            return QDir(m_configHome).removeRecursively();
        case Layout::NoFile:
            return true;
        case Layout::File:
            return putFile(bytes);
        case Layout::FolderInPlaceOfFile:
            return QDir().mkpath(confPath() + "/inside");
        case Layout::UnreadableFile:
            return putFile(bytes) && QFile::setPermissions(confPath(), {});
        case Layout::FileInReadOnlyFolder:
            return putFile(bytes) &&
                   QFile::setPermissions(m_configHome, QFile::ReadOwner | QFile::ExeOwner);
        case Layout::ReadOnlyFile:
            return putFile(bytes) && QFile::setPermissions(confPath(), QFile::ReadOwner);
        }
        return false;
    }

    // Makes sure the arranged permissions really stop this process, root included; skips the
    // row where they cannot.
    static bool permissionsHold(Layout layout, const PermissionsObeyed &obeyed,
                                const QString &folder, const QString &file) {
        switch (layout) {
        case Layout::UnreadableFile:
            return obeyed.refusesToRead(file);
        case Layout::FileInReadOnlyFolder:
            return obeyed.refusesToCreateIn(folder);
        case Layout::ReadOnlyFile:
            return obeyed.refusesToWrite(file);
        default:
            return true;
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // Before the first QSettings: it takes the user's config folder once per process.
        m_configHome = m_root.path() + "/config";
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
        QVERIFY(QDir().mkpath(m_configHome));
    }

    void cleanup() {
        QFile::setPermissions(m_configHome, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(m_configHome).removeRecursively());
        QVERIFY(QDir().mkpath(m_configHome));
    }

    void startupReadingLeavesTheStoreAlone_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<StartupTexts>("texts");
        const QByteArray redFive = "[startup]\nred=5\n";
        auto only = [](auto field, std::string text) {
            StartupTexts t = nothingStored();
            t.*field = std::move(text);
            return t;
        };

        QTest::newRow("no config folder")
            << Layout::NoConfigFolder << QByteArray() << nothingStored();
        QTest::newRow("no file") << Layout::NoFile << QByteArray() << nothingStored();
        QTest::newRow("empty file") << Layout::File << QByteArray() << nothingStored();
        QTest::newRow("garbage bytes") << Layout::File << garbage() << nothingStored();
        QTest::newRow("a folder where the file should be")
            << Layout::FolderInPlaceOfFile << QByteArray() << nothingStored();
        QTest::newRow("unreadable file") << Layout::UnreadableFile << redFive << nothingStored();
        QTest::newRow("file in a read-only folder")
            << Layout::FileInReadOnlyFolder << redFive << only(&StartupTexts::red, "5");
        QTest::newRow("other sections only")
            << Layout::File << QByteArray("[General]\nred=5\n[other]\nred=6\n") << nothingStored();
        QTest::newRow("garbage around the section")
            << Layout::File << bytes("\xff\xfe\0junk\n[startup]\nred=5\n\x80\x81=\n[[x\n")
            << only(&StartupTexts::red, "5");
        QTest::newRow("Windows line endings and a byte order mark")
            << Layout::File << QByteArray("\xEF\xBB\xBF[startup]\r\nred=5\r\nrange=7\r\n")
            << StartupTexts{"?", "?", "5", "?", "?", "?", "7"};
        QTest::newRow("a stored ?, and ? with more")
            << Layout::File << QByteArray("[startup]\nred=?\nrange=?x\n")
            << only(&StartupTexts::range, "?x");
        // An unquoted comma makes QSettings read a list; the items come back joined by ",",
        // which drops the blanks QSettings trims around each item.
        QTest::newRow("hand-edited values")
            << Layout::File
            << QByteArray("; written by hand\n[startup]\n"
                          "top =  1335  \n"
                          "left=\"  667.5  \"\n"
                          "red=12abc\n"
                          "green=2, 5\n"
                          "blue=1,2,3\n"
                          "option=2.5 ; fraction\n"
                          "range=\xC3\xA9\xE2\x82\xAC\n")
            << StartupTexts{"1335", "  667.5  ", "12abc", "2,5", "1,2,3", "2.5", "é€"};
        QTest::newRow("lists with empty items")
            << Layout::File << QByteArray("[startup]\nred=,\nrange=1,\n")
            << StartupTexts{"?", "?", ",", "?", "?", "?", "1,"};
        QTest::newRow("empty values are present")
            << Layout::File << QByteArray("[startup]\noption=\nrange=\"\"\n")
            << StartupTexts{"?", "?", "?", "?", "?", "", ""};
        // Markup QSettings reads as other kinds: a byte array is a text, a rectangle is not.
        QTest::newRow("QSettings markup")
            << Layout::File
            << QByteArray("[startup]\ntop=@Rect(1 2 3 4)\nleft=@ByteArray(7)\nred=@Invalid()\n"
                          "range=@@5\n")
            << StartupTexts{"?", "7", "?", "?", "?", "?", "@5"};
    }
    void startupReadingLeavesTheStoreAlone() {
        QFETCH(Layout, layout);
        QFETCH(QByteArray, file);
        QFETCH(StartupTexts, texts);
        QVERIFY(arrange(layout, file));
        const QStringList before = snapshot(m_root.path());

        StartupTexts read;
        QSettings::Status status = QSettings::NoError;
        {
            PermissionsObeyed obeyed;
            if (!permissionsHold(layout, obeyed, m_configHome, confPath())) {
                QSKIP("file permissions do not stop this process, so the case cannot be made");
            }
            QSettingsStore store;
            read = readStartupTexts(store);
            status = store.status();
        }
        qInfo() << "status" << status;

        QCOMPARE(read, texts);
        QCOMPARE(snapshot(m_root.path()), before);
    }

    void closingCreatesTheUsersFile() {
        QVERIFY(QDir(m_configHome).removeRecursively());
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        // The file and nothing else: no lock file or temporary file is left behind.
        QCOMPARE(
            QDir(m_configHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{confName});
        QFile file(confPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.startsWith("[startup]\n"), written.constData());
        QVERIFY2(written.contains("\nleft=667.5\n"), written.constData());
        QCOMPARE(readWithFreshStore(), someClosingTexts());
    }

    void rangeTextComesBackAsWritten_data() {
        QTest::addColumn<QString>("range");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks around") << "  5  ";
        QTest::newRow("tab") << "\t5";
        QTest::newRow("comma") << "1,5";
        QTest::newRow("comma and blank") << "a, b";
        QTest::newRow("semicolon") << "5;6";
        QTest::newRow("equals") << "a=b";
        QTest::newRow("double quotes") << "\"5\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("backslashes") << "C:\\x\\";
        QTest::newRow("line breaks") << "1\n2\r\n3\r";
        QTest::newRow("non-ASCII") << "é€ 😀 日本";
        QTest::newRow("leading ?x") << "?x";
        QTest::newRow("a lone ?") << "?";
        QTest::newRow("at sign") << "@5";
        QTest::newRow("looks like markup") << "@ByteArray(5)";
        QTest::newRow("looks like a section") << "[startup]";
        QTest::newRow("looks like a comment") << "; 5";
        QTest::newRow("NUL inside") << QString("a") + QChar(0) + "b";
        QTest::newRow("long") << QString(20000, QChar('8'));
    }
    void rangeTextComesBackAsWritten() {
        QFETCH(QString, range);
        const std::string text = range.toStdString();
        {
            QSettingsStore store;
            writeClosing(store, someClosing(text));
        }
        QCOMPARE(readWithFreshStore(), someClosingTexts(text));
    }

    // A closing puts a new file in place of the old one rather than rewriting it; entries of
    // other sections that the user added survive, their comments do not.
    void closingReplacesTheFileWhole() {
        QVERIFY(putFile("[startup]\nred=1\n; a comment\n[other]\nkeep=1\n"));
        const quint64 oldInode = inodeOf(confPath());
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QVERIFY(inodeOf(confPath()) != oldInode);
        QCOMPARE(
            QDir(m_configHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{confName});
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        QSettings other(QSettings::NativeFormat, QSettings::UserScope, "Morvane RGB");
        QCOMPARE(other.value("other/keep").toString(), QString("1"));
    }

    // A damaged file does not stop closing from writing: the next start reads what it wrote.
    void closingMendsADamagedFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("garbage bytes") << garbage();
        QTest::newRow("garbage around the section")
            << bytes("\xff\xfe\0junk\n[startup]\nred=5\n\x80\x81=\n[[x\n");
    }
    void closingMendsADamagedFile() {
        QFETCH(QByteArray, file);
        QVERIFY(putFile(file));
        QSettings::Status status = QSettings::NoError;
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            status = store.status();
        }
        qInfo() << "status" << status;
        QVERIFY(status != QSettings::AccessError);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
    }

    // Where the file cannot be replaced, closing leaves what is there untouched (QSettings does
    // not fall back to rewriting the file in place), reports AccessError, and the program goes on.
    void failedClosingKeepsTheOldFile_data() {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("a folder where the file should be") << Layout::FolderInPlaceOfFile;
        QTest::newRow("file in a read-only folder") << Layout::FileInReadOnlyFolder;
        QTest::newRow("read-only file") << Layout::ReadOnlyFile;
    }
    void failedClosingKeepsTheOldFile() {
        QFETCH(Layout, layout);
        QVERIFY(arrange(layout, "[startup]\nred=1\n"));
        const QStringList before = snapshot(m_root.path());
        QSettings::Status status = QSettings::NoError;
        {
            PermissionsObeyed obeyed;
            if (!permissionsHold(layout, obeyed, m_configHome, confPath())) {
                QSKIP("file permissions do not stop this process, so the case cannot be made");
            }
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            status = store.status();
        }
        QCOMPARE(status, QSettings::AccessError);
        QCOMPARE(snapshot(m_root.path()), before);
    }

    // A closing killed at any moment leaves the old file or the new one, whole. A child process
    // closes again and again, alternating two sets of entries; it is killed between closings in
    // some rounds, and in the others while it is writing its new file. Each time the file must
    // read back as one of the two sets.
    void killedWhileClosingLeavesOldOrNewFile() {
        const std::string first(300000, '1');
        const std::string second(200000, '2');
        {
            QSettingsStore store;
            writeClosing(store, someClosing(first));
        }
        // Whether the process holds its new file open: a closing writes it beside the old one
        // as "Morvane RGB.conf.XXXXXX" and renames it over the old one when it is whole.
        const QString temporaryPrefix = m_configHome + '/' + confName + '.';
        auto writingNewFile = [&](pid_t pid) {
            const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
            for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System)) {
                char target[4096];
                const ssize_t length = ::readlink(QFile::encodeName(fds + '/' + fd).constData(),
                                                  target, sizeof target);
                const QString name =
                    QFile::decodeName(QByteArray(target, std::max<ssize_t>(length, 0)));
                if (name.startsWith(temporaryPrefix) && !name.endsWith(".lock")) {
                    return true;
                }
            }
            return false;
        };

        constexpr int rounds = 30;
        int killedWhileWriting = 0;
        for (int round = 0; round < rounds; ++round) {
            int closings[2];
            QVERIFY(::pipe(closings) == 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(closings[0]);
                for (int i = 0;; ++i) {
                    {
                        QSettingsStore store;
                        writeClosing(store, someClosing(i % 2 == 0 ? second : first));
                    }
                    if (::write(closings[1], "c", 1) != 1) {
                        ::_exit(1);
                    }
                }
            }
            ::close(closings[1]);
            char c = 0;
            for (int done = 0; done < 1 + round % 3; ++done) {
                QCOMPARE(::read(closings[0], &c, 1), ssize_t(1));
            }
            bool whileWriting = false;
            if (round % 2 == 1) {
                // Wait for the next closing to start its new file, and kill it while it writes.
                QDeadlineTimer deadline(5000);
                while (!whileWriting && !deadline.hasExpired()) {
                    whileWriting = writingNewFile(child);
                }
            }
            ::kill(child, SIGKILL);
            int how = 0;
            ::waitpid(child, &how, 0);
            ::close(closings[0]);
            QVERIFY(WIFSIGNALED(how));
            killedWhileWriting += whileWriting ? 1 : 0;
            const StartupTexts read = readWithFreshStore();
            QVERIFY2(read == someClosingTexts(first) || read == someClosingTexts(second),
                     QByteArray::number(read.range.size()).constData());
        }
        qInfo() << killedWhileWriting << "of" << rounds
                << "kills landed while a new file was written";
        QVERIFY2(killedWhileWriting > 0, "no kill landed while a new file was being written");

        // Whatever the kills left behind (a lock file, half-written new files), the next closing
        // writes at once and removes the new files that no closing will finish.
        {
            QSettingsStore store;
            writeClosing(store, someClosing("3"));
            QElapsedTimer closing;
            closing.start();
            store.sync();
            QVERIFY2(closing.elapsed() < 1000, QByteArray::number(closing.elapsed()));
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QCOMPARE(readWithFreshStore(), someClosingTexts("3"));
        QCOMPARE(
            QDir(m_configHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{confName});
    }
};

QTEST_GUILESS_MAIN(TestQSettingsStore)
#include "tst_qsettingsstore.moc"
