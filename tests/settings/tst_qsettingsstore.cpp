// The QSettings store against a real file: $XDG_CONFIG_HOME/Morvane RGB.conf in a temporary
// folder. What start-up reads from damaged and hand-edited files, that reading leaves the file
// alone, that texts come back as written, and that closing replaces the file whole.
#include "settings/entries.h"
#include "settings/qsettingsstore.h"
#include "state/entries.h"
#include "support/storedtexts.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

using namespace settings;
using state::FormState;
using state::nothingStored;
using state::readStored;
using state::StoredTexts;
using state::writeClosing;
using testsupport::stored;

namespace {

const QString confName = QStringLiteral("Morvane RGB.conf");

StoredTexts readWithFreshStore() {
    QSettingsStore store;
    return readStored(store);
}

FormState someClosing(std::string range = "5") {
    return {.top = 2475,
            .left = 667.5,
            .red = 237,
            .green = 134,
            .blue = 199,
            .channelChoice = 2.5,
            .stepBox = {.text = std::move(range), .chartStep = 5}};
}

StoredTexts someClosingTexts(std::string range = "5") {
    return {{"top", "2475"},
            {"left", "667.5"},
            {"red", "237"},
            {"green", "134"},
            {"blue", "199"},
            {"option", "2.5"},
            {"range", std::move(range)}};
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

int modeOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The mode QSettings gives a new file: read and write for all that the umask leaves.
int newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return int(0666 & ~mask);
}

QStringList openDescriptors() {
    return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// The processor time this thread has used, in milliseconds.
qint64 threadMilliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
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

// The character 5 as QSettings stores a QVariant of a kind with no text form of its own:
// "@Variant(...)", which QVariant would turn into the text "5".
QByteArray variantOfFive() {
    const QString path = QDir::tempPath() + "/variant-of-five-" + QString::number(::getpid());
    {
        QSettings writer(path, QSettings::IniFormat);
        writer.setValue("v", QVariant::fromValue(QChar(u'5')));
    }
    QFile file(path);
    QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QFile::remove(path);
    const qsizetype at = written.indexOf("v=");
    return at < 0 ? QByteArray() : written.mid(at + 2).trimmed();
}

// Expects exactly one line on stderr in what follows in this test, matching `pattern`.
void expectOneLine(const char *pattern) {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1String(pattern)));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

// The names in a folder, in plain sorted order.
QStringList entriesOf(const QString &folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// A whole set of closing values that differ from copy to copy in every entry.
FormState copysClosing(int i) {
    return {.top = double(15 * i),
            .left = double(30 * i),
            .red = i,
            .green = 255 - i,
            .blue = 2 * i,
            .channelChoice = double(1 + i % 3),
            .stepBox = {.text = "copy " + std::to_string(i), .chartStep = 8}};
}
StoredTexts copysTexts(int i) {
    const std::string n = std::to_string(i);
    return {{"top", std::to_string(15 * i)},
            {"left", std::to_string(30 * i)},
            {"red", n},
            {"green", std::to_string(255 - i)},
            {"blue", std::to_string(2 * i)},
            {"option", std::to_string(1 + i % 3)},
            {"range", "copy " + n}};
}

// The id of a process that has ended, free for no other process in the moment the test needs it.
pid_t deadPid() {
    const pid_t dead = ::fork();
    if (dead == 0) {
        ::_exit(0);
    }
    ::waitpid(dead, nullptr, 0);
    return dead;
}

// The name a closing of process `pid` gives the new file it writes beside the file `of`.
QString newFileName(pid_t pid, const QString &random = QStringLiteral("Ab3xY9"),
                    const QString &of = confName) {
    return '.' + of + ".part-" + QString::number(pid) + '-' + random;
}

// Removes a folder and all it holds, its path taken as bytes (a name need not be UTF-8).
bool removeTree(const QByteArray &path) {
    return ::nftw(
               path.constData(),
               [](const char *at, const struct stat *, int, FTW *) { return ::remove(at); }, 16,
               FTW_DEPTH | FTW_PHYS) == 0;
}

// The names in a folder as the bytes they are, sorted.
QByteArrayList namesIn(const QByteArray &folder) {
    QByteArrayList names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name = entry->d_name;
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a child process did: how it ended and what it said on stderr.
struct ChildRun {
    int status = -1;
    QByteArray said;
};

// Runs `body` in a child process as the user nobody, who owns nothing of root's, in the groups
// given besides nobody's own; its exit code is body's answer.
template <typename Body> ChildRun runAsNobody(Body body, const std::vector<gid_t> &groups = {}) {
    int said[2];
    if (::pipe(said) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[0]);
        ::dup2(said[1], STDERR_FILENO);
        qInstallMessageHandler(nullptr); // Qt's own: to stderr, not the test's log
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(65534) != 0 ||
            ::setuid(65534) != 0) {
            ::_exit(100);
        }
        ::_exit(body());
    }
    ::close(said[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) {
        run.said.append(buffer, n);
    }
    ::close(said[0]);
    ::waitpid(child, &run.status, 0);
    return run;
}

// A small file system of its own, mounted while the test runs as root: a full disk for real.
class SmallDisk {
public:
    explicit SmallDisk(const QString &at) : m_at(at) {
        QDir().mkpath(at);
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs",
                                                0, "size=64k,nr_inodes=64") == 0;
    }
    ~SmallDisk() {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_at).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }

    // Fills the disk with a filler file, then frees `bytes` of it again.
    bool fillLeaving(qint64 bytes) const {
        QFile filler(m_at + "/filler");
        if (!filler.open(QIODevice::WriteOnly)) {
            return false;
        }
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
        filler.close();
        return filler.resize(std::max<qint64>(0, filler.size() - bytes));
    }

private:
    QString m_at;
    bool m_mounted = false;
};

} // namespace

Q_DECLARE_METATYPE(Layout)

// Skips a case that needs root (CI runs the store tests as root), and keeps its name for the
// list that the end of the run prints.
#define SKIP_UNLESS_ROOT(why)                                                                      \
    do {                                                                                           \
        if (::geteuid() != 0) {                                                                    \
            m_skipped << QString::fromLatin1(QTest::currentTestFunction()) +                       \
                             (QTest::currentDataTag()                                              \
                                  ? '(' + QString::fromUtf8(QTest::currentDataTag()) + ')'         \
                                  : QString());                                                    \
            QSKIP("needs root " why);                                                              \
        }                                                                                          \
    } while (false)

class TestQSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_configHome;
    QStringList m_skipped; // the cases that needed root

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

    void cleanupTestCase() {
        if (!m_skipped.isEmpty()) {
            qInfo().noquote() << "skipped, as they need root:" << m_skipped.join(", ");
        }
    }

    void cleanup() {
        QFile::setPermissions(m_configHome, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(m_configHome).removeRecursively());
        QVERIFY(QDir().mkpath(m_configHome));
    }

    void startupReadingLeavesTheStoreAlone_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<StoredTexts>("texts");
        // What the store reports: FormatError for a damaged file, of which what can be parsed
        // still reads, and AccessError for a file it cannot read.
        QTest::addColumn<QSettings::Status>("status");
        const QByteArray redFive = "[startup]\nred=5\n";

        QTest::newRow("no config folder")
            << Layout::NoConfigFolder << QByteArray() << nothingStored() << QSettings::NoError;
        QTest::newRow("no file") << Layout::NoFile << QByteArray() << nothingStored()
                                 << QSettings::NoError;
        QTest::newRow("empty file")
            << Layout::File << QByteArray() << nothingStored() << QSettings::NoError;
        QTest::newRow("garbage bytes")
            << Layout::File << garbage() << nothingStored() << QSettings::FormatError;
        QTest::newRow("a folder where the file should be")
            << Layout::FolderInPlaceOfFile << QByteArray() << nothingStored()
            << QSettings::AccessError;
        QTest::newRow("unreadable file")
            << Layout::UnreadableFile << redFive << nothingStored() << QSettings::AccessError;
        QTest::newRow("file in a read-only folder") << Layout::FileInReadOnlyFolder << redFive
                                                    << stored({{"red", "5"}}) << QSettings::NoError;
        QTest::newRow("other sections only")
            << Layout::File << QByteArray("[General]\nred=5\n[other]\nred=6\n") << nothingStored()
            << QSettings::NoError;
        QTest::newRow("garbage around the section")
            << Layout::File << bytes("\xff\xfe\0junk\n[startup]\nred=5\n\x80\x81=\n[[x\n")
            << stored({{"red", "5"}}) << QSettings::FormatError;
        QTest::newRow("Windows line endings and a byte order mark")
            << Layout::File << QByteArray("\xEF\xBB\xBF[startup]\r\nred=5\r\nrange=7\r\n")
            << stored({{"red", "5"}, {"range", "7"}}) << QSettings::NoError;
        QTest::newRow("a stored ?, and ? with more")
            << Layout::File << QByteArray("[startup]\nred=?\nrange=?x\n")
            << stored({{"range", "?x"}}) << QSettings::NoError;
        // An unquoted comma makes QSettings read a list; the items come back joined by ",",
        // which drops the blanks QSettings trims around each item.
        QTest::newRow("hand-edited values") << Layout::File
                                            << QByteArray("; written by hand\n[startup]\n"
                                                          "top =  1335  \n"
                                                          "left=\"  667.5  \"\n"
                                                          "red=12abc\n"
                                                          "green=2, 5\n"
                                                          "blue=1,2,3\n"
                                                          "option=2.5 ; fraction\n"
                                                          "range=\xC3\xA9\xE2\x82\xAC\n")
                                            << stored({{"top", "1335"},
                                                       {"left", "  667.5  "},
                                                       {"red", "12abc"},
                                                       {"green", "2,5"},
                                                       {"blue", "1,2,3"},
                                                       {"option", "2.5"},
                                                       {"range", "é€"}})
                                            << QSettings::NoError;
        QTest::newRow("lists with empty items")
            << Layout::File << QByteArray("[startup]\nred=,\nrange=1,\n")
            << stored({{"red", ","}, {"range", "1,"}}) << QSettings::NoError;
        QTest::newRow("empty values are present")
            << Layout::File << QByteArray("[startup]\noption=\nrange=\"\"\n")
            << stored({{"option", ""}, {"range", ""}}) << QSettings::NoError;
        // Markup QSettings reads as other kinds: a byte array is a text, a rectangle is not.
        QTest::newRow("QSettings markup")
            << Layout::File
            << QByteArray("[startup]\ntop=@Rect(1 2 3 4)\nleft=@ByteArray(7)\nred=@Invalid()\n"
                          "range=@@5\n")
            << stored({{"left", "7"}, {"range", "@5"}}) << QSettings::NoError;
        // Stored forms of other kinds are never decoded, however they are spelt: a QVariant
        // holding the number 5 reads as missing, not as "5".
        const QByteArray five = variantOfFive();
        QTest::newRow("values of other kinds")
            << Layout::File
            << "[startup]\ntop=" + five + "\nleft=\"" + five + "\"\nred=1," + five +
                   "\ngreen=\\x40Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n"
                   "blue=@DateTime(\\0\\0\\0\\x10\\0)\noption=@Size(1 2)\nrange=@Point(1 2)\n"
            << nothingStored() << QSettings::NoError;
    }
    void startupReadingLeavesTheStoreAlone() {
        QFETCH(Layout, layout);
        QFETCH(QByteArray, file);
        QFETCH(StoredTexts, texts);
        QFETCH(QSettings::Status, status);
        QVERIFY(arrange(layout, file));
        const QStringList before = snapshot(m_root.path());

        StoredTexts read;
        QSettings::Status reported = QSettings::NoError;
        {
            PermissionsObeyed obeyed;
            if (!permissionsHold(layout, obeyed, m_configHome, confPath())) {
                QSKIP("file permissions do not stop this process, so the case cannot be made");
            }
            QSettingsStore store;
            read = readStored(store);
            reported = store.status();
        }

        QCOMPARE(read, texts);
        QCOMPARE(reported, status);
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
        QCOMPARE(modeOf(confPath()), newFileMode());
    }

    void rangeTextComesBackAsWritten_data() {
        QTest::addColumn<QString>("range");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks around") << "  5  ";
        QTest::newRow("a blank after") << "5 ";
        QTest::newRow("tab") << "\t5";
        QTest::newRow("comma") << "1,5";
        QTest::newRow("comma and blank") << "a, b";
        QTest::newRow("semicolon") << "5;6";
        QTest::newRow("equals") << "a=b";
        QTest::newRow("double quotes") << "\"5\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("backslashes") << "C:\\x\\";
        QTest::newRow("line breaks") << "1\n2\r\n3\r";
        QTest::newRow("control characters") << "\a\b\f\v\x01\x1f";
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
        // Each row in a folder of its own: QSettings keeps what it read of a file and reads it
        // again only where its size or time changed, and on a file system with coarse times
        // (tmpfs) two rows' files of one size written within one tick look alike to it.
        const QString folder = m_root.path() + "/row-" +
                               QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(QDir().mkpath(folder));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        const auto restore =
            qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome)); });
        {
            QSettingsStore store;
            writeClosing(store, someClosing(text));
        }
        QCOMPARE(readWithFreshStore(), someClosingTexts(text));
        // Stored, not taken for missing: QSettings itself finds the entry ("?" included).
        QCOMPARE(QSettings(folder + '/' + confName, QSettings::IniFormat)
                     .value("startup/range", "missing")
                     .toString(),
                 range);

        // Byte for byte what QSettings writes, so that earlier versions read it the same.
        const QString byQSettings = folder + "/by-qsettings.conf";
        {
            QSettings other(byQSettings, QSettings::IniFormat);
            const StoredTexts texts = someClosingTexts(text);
            other.beginGroup("startup");
            state::forEachStoredEntry([&](const auto &entry) {
                other.setValue(QString::fromUtf8(entry.key.data(), qsizetype(entry.key.size())),
                               QString::fromStdString(texts.at(std::string(entry.key))));
            });
        }
        QCOMPARE(contentsOf(folder + '/' + confName), contentsOf(byQSettings));
    }

    // A closing puts a new file in place of the old one rather than rewriting it, with the old
    // one's permissions; entries of other sections that the user added survive, their comments
    // do not.
    void closingReplacesTheFileWhole() {
        QVERIFY(putFile("[startup]\nred=1\n; a comment\n[other]\nkeep=1\n"));
        QVERIFY(QFile::setPermissions(confPath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const quint64 oldInode = inodeOf(confPath());
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QVERIFY(inodeOf(confPath()) != oldInode);
        QCOMPARE(modeOf(confPath()), 0640);
        QCOMPARE(
            QDir(m_configHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{confName});
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        QSettings other(QSettings::NativeFormat, QSettings::UserScope, "Morvane RGB");
        QCOMPARE(other.value("other/keep").toString(), QString("1"));
    }

    // A damaged file does not stop closing from writing: the next start reads what it wrote. The
    // store still reports the damage it read, the first error it met.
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
        QCOMPARE(status, QSettings::FormatError);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
    }

    // Where the file cannot be replaced, closing leaves what is there untouched (QSettings does
    // not fall back to rewriting the file in place), reports AccessError, and the program goes on.
    void failedClosingKeepsTheOldFile_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("said"); // the one line on stderr
        QTest::newRow("a folder where the file should be")
            << Layout::FolderInPlaceOfFile << "could not be saved: .* is not a regular file";
        QTest::newRow("file in a read-only folder")
            << Layout::FileInReadOnlyFolder << "could not be saved to .* \\(Permission denied\\)";
        QTest::newRow("read-only file")
            << Layout::ReadOnlyFile << "could not be saved: .* is read-only";
        // Its other sections cannot be kept: it is not replaced by one without them.
        QTest::newRow("unreadable file")
            << Layout::UnreadableFile
            << "could not be saved: cannot read .* \\(Permission denied\\)";
    }
    void failedClosingKeepsTheOldFile() {
        QFETCH(Layout, layout);
        QFETCH(QString, said);
        QVERIFY(arrange(layout, "[startup]\nred=1\n"));
        const QStringList before = snapshot(m_root.path());
        QSettings::Status status = QSettings::NoError;
        {
            PermissionsObeyed obeyed;
            if (!permissionsHold(layout, obeyed, m_configHome, confPath())) {
                QSKIP("file permissions do not stop this process, so the case cannot be made");
            }
            expectOneLine(qPrintable(said));
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            status = store.status();
        }
        QCOMPARE(status, QSettings::AccessError);
        QCOMPARE(snapshot(m_root.path()), before);
    }

    // A disk too full for the new file: the old file stays byte for byte (or there is still no
    // file), no half-written file is left, one line on stderr says why, and closing goes on.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("said"); // what the line says stays
        const QString kept = "; the old file is kept as it was$";
        const QString none = "; there is still no settings file$";
        QTest::newRow("old file, nothing free") << true << qint64(0) << kept;
        QTest::newRow("old file, one page free: the write stops part-way")
            << true << qint64(4096) << kept;
        QTest::newRow("no file yet, nothing free") << false << qint64(0) << none;
        QTest::newRow("no file yet, one page free") << false << qint64(4096) << none;
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(bool, oldFile);
        QFETCH(qint64, free);
        QFETCH(QString, said);
        // Over the user's config folder itself, which the store takes from the environment.
        const QString folder = m_configHome;
        const SmallDisk disk(folder);
        if (!disk.mounted()) {
            SKIP_UNLESS_ROOT("to mount a small file system for a real full disk");
            QSKIP("cannot mount a small file system for a real full disk");
        }
        const QString conf = folder + '/' + confName;
        QByteArray old = "[General]\nkeep=1\n\n[startup]\n";
        for (const char *key : {"blue", "green", "left", "option", "range", "red", "top"}) {
            old += QByteArray(key) + '=' + QByteArray(900, '7') + '\n';
        }
        if (oldFile) {
            QFile file(conf);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        const QByteArray before = contentsOf(conf);
        QVERIFY(disk.fillLeaving(free));

        QSettings::Status status = QSettings::NoError;
        expectOneLine(qPrintable("could not be saved .*No space left on device\\)" + said));
        {
            QSettingsStore store;
            writeClosing(store, someClosing(std::string(20000, '5')));
            store.sync();
            status = store.status();
        }

        qInfo() << "file bytes before" << (oldFile ? before.size() : -1) << "after"
                << (QFile::exists(conf) ? contentsOf(conf).size() : -1);
        QCOMPARE(status, QSettings::AccessError);
        QCOMPARE(contentsOf(conf), before);
        QStringList expected{"filler"};
        if (oldFile) {
            expected << confName;
        }
        expected.sort();
        QCOMPARE(entriesOf(folder), expected);
    }

    // Whatever lies in the lock's place, closing writes within about a second, without spinning
    // while it waits, and says so.
    void closingNeverWaitsLongOnALock_data() {
        // What the lock file holds; "dir": a folder; "held": a copy holds it; "closed": the file
        // cannot be opened (left by another user, say).
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("taken");
        const pid_t dead = deadPid();
        const QString tookOver = "took over the settings lock";
        QTest::newRow("empty") << QByteArray("") << tookOver << true;
        QTest::newRow("garbage") << QByteArray("\xff\x00zz\n\n\n", 7) << tookOver << true;
        QTest::newRow("another host")
            << QByteArray("1\nMorvane RGB\nsome-other-host\n") << tookOver << true;
        QTest::newRow("a dead process") << QByteArray::number(dead) + "\nMorvane RGB\n" +
                                               QSysInfo::machineHostName().toUtf8() + "\n"
                                        << tookOver << true;
        QTest::newRow("a folder") << QByteArray("dir") << "is not a regular file" << false;
        QTest::newRow("held by a copy that never lets go")
            << QByteArray("held") << "for over a second" << false;
        QTest::newRow("a file that cannot be opened")
            << QByteArray("closed") << "cannot open the settings lock .*Permission denied" << false;
    }
    void closingNeverWaitsLongOnALock() {
        QFETCH(QByteArray, lock);
        QFETCH(QString, said);
        QFETCH(bool, taken);
        QVERIFY(putFile("[startup]\nred=1\n"));
        const QString lockPath = confPath() + ".lock";
        // An earlier version's closing that hangs while it holds its lock.
        QLockFile holder(lockPath);
        if (lock == "dir") {
            QVERIFY(QDir().mkpath(lockPath + "/inside"));
        } else if (lock == "held") {
            QVERIFY(holder.tryLock(0));
        } else {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lock) == lock.size());
        }
        if (lock == "closed") {
            QVERIFY(QFile::setPermissions(lockPath, QFile::ReadOwner));
        }

        PermissionsObeyed obeyed;
        if (lock == "closed" && !obeyed.refusesToWrite(lockPath)) {
            QSKIP("file permissions do not stop this process, so the case cannot be made");
        }
        expectOneLine(qPrintable(said));
        QElapsedTimer closing;
        qint64 busy = 0;
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            closing.start();
            busy = threadMilliseconds();
            store.sync();
            busy = threadMilliseconds() - busy;
        }
        const qint64 ms = closing.elapsed();
        qInfo() << "closed in" << ms << "ms," << busy << "ms of processor time";
        // The wait for a held lock is a second; a loaded machine or the sanitizers add to it, but
        // a closing that waits for ever, or spins, fails.
        QVERIFY2(ms < 4000, QByteArray::number(ms));
        QVERIFY2(busy < 250, QByteArray::number(busy));
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        QCOMPARE(QFileInfo::exists(lockPath), !taken);
    }

    // A closing that waited for another copy's reads the file again once it has the lock, so an
    // entry that the other copy wrote meanwhile (a newer version's, or another section) is kept.
    void closingKeepsWhatAnotherCopyWroteWhileItWaited() {
        QVERIFY(putFile("[startup]\nred=1\n"));
        const QString lockPath = confPath() + ".lock";
        QLockFile holder(lockPath);
        QVERIFY(holder.tryLock(0));
        const int watch = ::inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(lockPath).constData(), IN_OPEN) >= 0);
        std::thread closing([] {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
        });
        // Opening the lock, the closing has looked at the file and waits.
        pollfd opened{watch, POLLIN, 0};
        const bool waits = ::poll(&opened, 1, 5000) == 1;
        const bool written = putFile("[startup]\nred=1\nzoom=2\n[other]\nkeep=1\n");
        holder.unlock();
        closing.join();
        ::close(watch);
        QVERIFY(waits && written);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        const QByteArray file = contentsOf(confPath());
        QVERIFY2(file.contains("\nzoom=2\n") && file.endsWith("\n[other]\nkeep=1\n"),
                 file.constData());
    }

    // Twenty copies closing at once all end within a few seconds, each writing its whole set of
    // entries in its turn: watched in the folder, no two new files are ever written at once; the
    // file holds one whole set, no copy says a word (a lock taken over from a closing that did
    // not finish would be news: none was killed), and nothing else is left in the folder.
    void copiesClosingTogether() {
        // Each closing holds the lock a few milliseconds, ten times that under the sanitizers:
        // there, fewer copies, so that the last does not wait past the second a closing waits.
#if defined(__SANITIZE_ADDRESS__)
        constexpr int copies = 8;
#else
        constexpr int copies = 20;
#endif
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(m_configHome).constData(),
                                    IN_CREATE | IN_MOVED_FROM | IN_DELETE) >= 0);
        const QString said = m_root.path() + "/copies-said";
        const int saidFd = ::open(QFile::encodeName(said).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
        QVERIFY(saidFd >= 0);
        int start[2];
        QVERIFY(::pipe(start) == 0);
        std::vector<pid_t> children;
        for (int i = 0; i < copies; ++i) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(start[1]);
                ::dup2(saidFd, STDERR_FILENO);
                qInstallMessageHandler(nullptr); // Qt's own: to stderr, not the test's log
                char c;
                if (::read(start[0], &c, 1) != 0) {
                    ::_exit(2);
                }
                QSettingsStore store;
                writeClosing(store, copysClosing(i));
                store.sync();
                ::_exit(store.status() == QSettings::NoError ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(saidFd);
        ::close(start[0]);
        QElapsedTimer all;
        all.start();
        ::close(start[1]); // all copies close at once
        int failed = 0;
        for (const pid_t child : children) {
            int how = 0;
            ::waitpid(child, &how, 0);
            failed += WIFEXITED(how) && WEXITSTATUS(how) == 0 ? 0 : 1;
        }
        const qint64 ms = all.elapsed();
        qInfo() << copies << "copies closed in" << ms << "ms in all";

        // The new files being written at each moment, from the folder's events in order.
        const QByteArray newFile = QFile::encodeName('.' + confName + ".part-");
        int writing = 0;
        int mostAtOnce = 0;
        int written = 0;
        bool overflowed = false;
        alignas(inotify_event) char events[65536];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                overflowed |= (event->mask & IN_Q_OVERFLOW) != 0;
                if (event->len == 0 || !QByteArray(event->name).startsWith(newFile)) {
                    continue;
                }
                if (event->mask & IN_CREATE) {
                    mostAtOnce = std::max(mostAtOnce, ++writing);
                    ++written;
                } else {
                    --writing;
                }
            }
        }
        ::close(watch);
        QVERIFY(!overflowed);
        QCOMPARE(written, copies);
        QCOMPARE(mostAtOnce, 1);
        QCOMPARE(contentsOf(said), QByteArray());
        QFile::remove(said);
        QVERIFY2(ms < 5000, QByteArray::number(ms));
        QCOMPARE(failed, 0);
        const StoredTexts read = readWithFreshStore();
        bool whole = false;
        for (int i = 0; i < copies; ++i) {
            whole |= read == copysTexts(i);
        }
        QVERIFY2(whole, QTest::toString(read));
        QCOMPARE(entriesOf(m_configHome), QStringList{confName});
    }

    // A closing's lock file is held from the moment it appears at its name, so that a lock file
    // nobody holds was left by a closing that did not finish, and taking it over is news. A
    // closing stopped at each of its system calls never shows the lock unheld; run as root in a
    // user's folder, never shows it root's (a root's closing killed then would leave the user a
    // lock they cannot open).
    void theLockIsHeldFromTheMomentItAppears() {
        QVERIFY(putFile("[startup]\nred=1\n"));
        const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
        QVERIFY(::chown(QFile::encodeName(m_configHome).constData(), user, user) == 0);
        const QByteArray lockPath = QFile::encodeName(confPath() + ".lock");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            ::_exit(store.status() == QSettings::NoError ? 0 : 1);
        }
        int how = 0;
        QCOMPARE(::waitpid(child, &how, 0), child);
        if (!WIFSTOPPED(how) || ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                                         PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            QSKIP("cannot trace a child process here");
        }
        int seen = 0;
        int unheld = 0;
        int notTheUsers = 0;
        for (;;) {
            QCOMPARE(::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr), 0L);
            QCOMPARE(::waitpid(child, &how, 0), child);
            if (WIFEXITED(how) || WIFSIGNALED(how)) {
                break;
            }
            const int lock = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
            if (lock >= 0) {
                ++seen;
                if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
                    ++unheld;
                }
                struct stat st {};
                if (::fstat(lock, &st) != 0 || st.st_uid != user) {
                    ++notTheUsers;
                }
                ::close(lock);
            }
        }
        qInfo() << "the lock was there at" << seen << "system calls, unheld at" << unheld;
        QVERIFY(WIFEXITED(how) && WEXITSTATUS(how) == 0);
        QVERIFY(seen > 0);
        QCOMPARE(unheld, 0);
        QCOMPARE(notTheUsers, 0);
    }

    // A path that is not a regular file is never opened by start-up (a FIFO would block it for
    // good) and never written by closing; a link to a regular file is followed both ways.
    void notAFileIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("socket") << "socket";
        QTest::newRow("link to a FIFO") << "link to fifo";
        QTest::newRow("link to a device") << "link to device";
        QTest::newRow("link to nothing") << "dangling link";
    }
    void notAFileIsLeftAlone() {
        QFETCH(QString, kind);
        const QByteArray conf = QFile::encodeName(confPath());
        const QByteArray fifo = QFile::encodeName(m_root.path() + "/fifo");
        int sock = -1;
        if (kind == "fifo") {
            QVERIFY(::mkfifo(conf.constData(), 0600) == 0);
        } else if (kind == "socket") {
            sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(std::size_t(conf.size()) < sizeof address.sun_path);
            std::copy(conf.begin(), conf.end(), address.sun_path);
            QVERIFY(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        } else if (kind == "link to fifo") {
            QFile::remove(QFile::decodeName(fifo));
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
            QVERIFY(::symlink(fifo.constData(), conf.constData()) == 0);
        } else if (kind == "link to device") {
            // A device of the test's own, so that a store that wrote through the link could
            // replace only that.
            const QByteArray device = QFile::encodeName(m_root.path() + "/null");
            QFile::remove(QFile::decodeName(device));
            if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                SKIP_UNLESS_ROOT("to make a device node");
                QSKIP("cannot make a device node");
            }
            QVERIFY(::symlink(device.constData(), conf.constData()) == 0);
        } else {
            QVERIFY(::symlink((m_root.path() + "/nowhere").toUtf8().constData(),
                              conf.constData()) == 0);
        }
        const QStringList before = snapshot(m_root.path());

        // Should start-up block on a FIFO after all, this opens its other end at the bound, so
        // the test fails on the time rather than hanging.
        std::atomic<bool> done = false;
        std::thread unblock([&] {
            QDeadlineTimer bound(5000);
            while (!done && !bound.hasExpired()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!done) {
                ::close(::open(fifo.constData(), O_WRONLY | O_NONBLOCK));
                ::close(::open(conf.constData(), O_WRONLY | O_NONBLOCK));
            }
        });
        QElapsedTimer startup;
        startup.start();
        const StoredTexts read = readWithFreshStore();
        done = true;
        unblock.join();
        QVERIFY2(startup.elapsed() < 1000, QByteArray::number(startup.elapsed()));
        QCOMPARE(read, nothingStored());

        expectOneLine("could not be saved: .* is not a regular file");
        QSettings::Status status = QSettings::NoError;
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            status = store.status();
        }
        if (sock >= 0) {
            ::close(sock);
        }
        QCOMPARE(status, QSettings::AccessError);
        QCOMPARE(snapshot(m_root.path()), before);
    }

    void linkToTheRealFileIsFollowed() {
        const QString real = m_root.path() + "/dotfiles/real.conf";
        QVERIFY(QDir().mkpath(m_root.path() + "/dotfiles"));
        {
            QFile file(real);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[startup]\nred=5\n") > 0);
        }
        QVERIFY(QFile::link(real, confPath()));
        QCOMPARE(readWithFreshStore().at("red"), std::string("5"));
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QCOMPARE(QFileInfo(confPath()).symLinkTarget(), real);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
    }

    // A settings file with a second name (a hard link): the closing puts its new file in place
    // by a rename, as always, so that a killed closing leaves a whole file; the link is broken,
    // and one line says so. The other name keeps the old bytes, and once the file has one name
    // the next closing says nothing.
    void aSecondNameIsToldOfOnce() {
        const QByteArray old = "[startup]\nred=1\n";
        QVERIFY(putFile(old));
        const QString second = m_root.path() + "/second.conf";
        QFile::remove(second);
        QVERIFY(::link(QFile::encodeName(confPath()).constData(),
                       QFile::encodeName(second).constData()) == 0);
        expectOneLine(
            "Morvane RGB.conf had another name \\(a hard link\\), which keeps the settings "
            "it held: the settings are saved under this name alone$");
        for (const std::string range : {"5", "6"}) {
            QSettingsStore store;
            writeClosing(store, someClosing(range));
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QCOMPARE(readWithFreshStore(), someClosingTexts("6"));
        QCOMPARE(contentsOf(second), old);
        QVERIFY(QFile::remove(second));
    }

    // Closing removes the new files that its killed closings left beside the file, and nothing
    // else: only a marked name whose writer is gone is its own. The user's copies of every near
    // name, the earlier versions' "<file>.XXXXXX" (a user's copy could be named so), a file a
    // closing is writing right now and what is not a regular file all stay byte for byte.
    void closingRemovesOnlyItsOwnLeftovers() {
        const pid_t dead = deadPid();
        const QString deadId = QString::number(dead);
        const QString marked = '.' + confName + ".part-";
        const QStringList leftovers{newFileName(dead), newFileName(dead, "000000"),
                                    newFileName(dead, "zZ09aA", confName + ".lock")};
        const QStringList kept{confName + ".backup",
                               confName + ".241224",
                               confName + ".orig01",
                               confName + ".bak",
                               confName + ".backup1",
                               confName + ".Ab3xY9",
                               confName + ".part-" + deadId + "-Ab3xY9",
                               newFileName(::getpid()),
                               newFileName(1),
                               marked + "-Ab3xY9",
                               marked + "Ab3xY9",
                               marked + deadId,
                               marked + deadId + '-',
                               marked + deadId + "-Ab3xY",
                               marked + deadId + "-Ab3xY9a",
                               marked + deadId + "-Ab3xY9.bak",
                               marked + deadId + "-Ab3-Y9",
                               marked + '0' + deadId + "-Ab3xY9",
                               marked + '+' + deadId + "-Ab3xY9",
                               marked + "99999999-Ab3xY9",
                               marked + "4194305-Ab3xY9",
                               '.' + confName + ".part" + deadId + "-Ab3xY9",
                               '.' + confName + "part-" + deadId + "-Ab3xY9",
                               ".Morvane GRB.conf.part-" + deadId + "-Ab3xY9",
                               ".other.conf.part-" + deadId + "-Ab3xY9",
                               newFileName(dead, "Wr1t3s")};
        for (const QString &name : leftovers + kept) {
            QFile file(m_configHome + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(name.toUtf8()) > 0);
        }
        // What is not a regular file is never opened, let alone removed.
        const QByteArray fifo = QFile::encodeName(m_configHome + '/' + newFileName(dead, "F1f0Ab"));
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
        QVERIFY(QFile::link(m_configHome + '/' + kept.first(),
                            m_configHome + '/' + newFileName(dead, "L1nkAb")));
        // A hard link under a leftover's name is a second name of a file elsewhere.
        const QByteArray elsewhere = QFile::encodeName(m_root.path() + "/elsewhere");
        QVERIFY(QFile(QFile::decodeName(elsewhere)).open(QIODevice::WriteOnly));
        QVERIFY(::link(elsewhere.constData(),
                       QFile::encodeName(m_configHome + '/' + newFileName(dead, "H4rdLk"))) == 0);
        // A closing still writing its new file holds a lock on it.
        const int writing =
            ::open(QFile::encodeName(m_configHome + '/' + newFileName(dead, "Wr1t3s")).constData(),
                   O_RDONLY | O_CLOEXEC);
        QVERIFY(writing >= 0 && ::flock(writing, LOCK_EX) == 0);
        QVERIFY(putFile("[startup]\nred=1\n"));
        // Every file but the settings file and those named, as they are.
        auto filesBut = [&](const QStringList &names) {
            QStringList lines;
            for (const QString &line : snapshot(m_configHome)) {
                const QString name = line.section(" mode ", 0, 0);
                if (name != confName && !names.contains(name)) {
                    lines << line;
                }
            }
            return lines;
        };
        const QStringList before = filesBut(leftovers);
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        ::close(writing);
        QCOMPARE(filesBut({}), before);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        struct stat st {};
        QVERIFY(::stat(elsewhere.constData(), &st) == 0);
        QCOMPARE(st.st_nlink, nlink_t(2));
        QVERIFY(::unlink(elsewhere.constData()) == 0);
    }

    // A leftover of another user (who shares the folder, or whose folder root runs the program
    // in) is theirs to remove.
    void closingKeepsAnotherUsersLeftover() {
        SKIP_UNLESS_ROOT("to make a file of another user");
        const QString leftover = m_configHome + '/' + newFileName(deadPid());
        QVERIFY(QFile(leftover).open(QIODevice::WriteOnly));
        QVERIFY(::chown(QFile::encodeName(leftover).constData(), 65534, 65534) == 0);
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QVERIFY(QFileInfo::exists(leftover));
    }

    // Run as root with the user's XDG_CONFIG_HOME (sudo -E, say), closing leaves the user's
    // settings the user's: the new file gets the old one's owner, group and mode, and what root
    // makes (the folders, private to the user, and the file) gets the owner of the folder it is
    // made in. The user's next run reads it, and says nothing.
    void runAsRootTheFileStaysTheUsers_data() {
        QTest::addColumn<QString>("made"); // what is missing: "", "file" or "folders"
        QTest::newRow("the user's file") << "";
        QTest::newRow("no file yet") << "file";
        QTest::newRow("no config folder yet") << "folders";
    }
    void runAsRootTheFileStaysTheUsers() {
        QFETCH(QString, made);
        SKIP_UNLESS_ROOT("to run as root");
        // The user's home, which root and the user can both reach.
        const QString home = m_root.path() + "/home";
        const QString folder = made == "folders" ? home + "/.config/deeper" : m_configHome;
        QVERIFY(QDir().mkpath(home));
        QVERIFY(::chmod(QFile::encodeName(m_root.path()).constData(), 0711) == 0);
        const QByteArray userFolder = QFile::encodeName(made == "folders" ? home : m_configHome);
        QVERIFY(::chown(userFolder.constData(), 65534, 65534) == 0);
        const QString conf = folder + '/' + confName;
        if (made.isEmpty()) {
            QVERIFY(putFile("[startup]\nred=1\n"));
            QVERIFY(::chown(QFile::encodeName(conf).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(conf).constData(), 0600) == 0);
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
            ::chmod(QFile::encodeName(m_root.path()).constData(), 0700);
            QDir(home).removeRecursively();
        });
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(conf).constData(), &st) == 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
        QCOMPARE(int(st.st_mode & 07777), made.isEmpty() ? 0600 : newFileMode());
        if (made == "folders") {
            for (const QString &madeFolder : {home + "/.config", folder}) {
                QVERIFY(::stat(QFile::encodeName(madeFolder).constData(), &st) == 0);
                QCOMPARE(st.st_uid, uid_t(65534));
                QCOMPARE(st.st_gid, gid_t(65534));
                QCOMPARE(int(st.st_mode & 07777), 0700);
            }
        }
        QCOMPARE(entriesOf(folder), QStringList{confName});
        const ChildRun user =
            runAsNobody([] { return readWithFreshStore() == someClosingTexts() ? 0 : 1; });
        QCOMPARE(user.said, QByteArray());
        QVERIFY(WIFEXITED(user.status) && WEXITSTATUS(user.status) == 0);
    }

    // A file that the user shares through a group (mode 0640, given to a group they belong to)
    // keeps its group after the user's closing. Where the user no longer belongs to it, the new
    // file has the user's group, and one line says so.
    void theFilesGroupIsGivenBack_data() {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("said"); // empty: nothing
        QTest::newRow("a group the user belongs to") << true << "";
        QTest::newRow("a group the user left")
            << false << "cannot give .* back its group .*Operation not permitted.*your own group";
    }
    void theFilesGroupIsGivenBack() {
        QFETCH(bool, member);
        QFETCH(QString, said);
        SKIP_UNLESS_ROOT("to make a file of a user and a group");
        constexpr gid_t shared = 4242;
        QVERIFY(::chmod(QFile::encodeName(m_root.path()).constData(), 0711) == 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(m_root.path()).constData(), 0700); });
        QVERIFY(::chown(QFile::encodeName(m_configHome).constData(), 65534, 65534) == 0);
        QVERIFY(putFile("[startup]\nred=1\n"));
        const QByteArray conf = QFile::encodeName(confPath());
        QVERIFY(::chown(conf.constData(), 65534, shared) == 0);
        QVERIFY(::chmod(conf.constData(), 0640) == 0);

        const ChildRun user = runAsNobody(
            [] {
                QSettingsStore store;
                writeClosing(store, someClosing());
                store.sync();
                return store.status() == QSettings::NoError ? 0 : 1;
            },
            member ? std::vector<gid_t>{shared} : std::vector<gid_t>{});
        QVERIFY(WIFEXITED(user.status) && WEXITSTATUS(user.status) == 0);
        if (said.isEmpty()) {
            QCOMPARE(user.said, QByteArray());
        } else {
            QCOMPARE(user.said.count('\n'), 1);
            QVERIFY2(QString::fromUtf8(user.said).contains(QRegularExpression(said)), user.said);
        }
        struct stat st {};
        QVERIFY(::stat(conf.constData(), &st) == 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, member ? shared : gid_t(65534));
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
    }

    // A lock of root's (mode 0600) in the user's own folder, which the user cannot open: where
    // no process holds it, a closing that did not finish left it, and the user's closing removes
    // it and locks as usual, saying so in one line; where a process holds it, the closing waits
    // for it as for any held lock. Either way the settings are saved.
    void aLockOfRootsInTheUsersFolder_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("said");
        QTest::newRow("held by no process")
            << false
            << "removed the settings lock .*\\.lock of user root, left by a closing that did not "
               "finish$";
        QTest::newRow("held by root's closing")
            << true << "held the settings lock .* for over a second; writing without it$";
    }
    void aLockOfRootsInTheUsersFolder() {
        QFETCH(bool, held);
        QFETCH(QString, said);
        SKIP_UNLESS_ROOT("to leave a lock of root's");
        QVERIFY(::chmod(QFile::encodeName(m_root.path()).constData(), 0711) == 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(m_root.path()).constData(), 0700); });
        QVERIFY(::chown(QFile::encodeName(m_configHome).constData(), 65534, 65534) == 0);
        QVERIFY(putFile("[startup]\nred=1\n"));
        QVERIFY(::chown(QFile::encodeName(confPath()).constData(), 65534, 65534) == 0);
        const QByteArray lockPath = QFile::encodeName(confPath() + ".lock");
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(lock >= 0);
        const auto unlock = qScopeGuard([&] { ::close(lock); });
        if (held) {
            QVERIFY(::flock(lock, LOCK_EX | LOCK_NB) == 0);
        }

        const ChildRun user = runAsNobody([] {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            return store.status() == QSettings::NoError ? 0 : 1;
        });
        QVERIFY(WIFEXITED(user.status) && WEXITSTATUS(user.status) == 0);
        QCOMPARE(user.said.count('\n'), 1);
        QVERIFY2(QString::fromUtf8(user.said).contains(QRegularExpression(said)), user.said);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        // The held lock stays its holder's; the one nobody held is gone, and the user's own
        // closing removed the lock it made.
        QCOMPARE(QFileInfo::exists(QFile::decodeName(lockPath)), held);
        if (!held) {
            QCOMPARE(entriesOf(m_configHome), QStringList{confName});
        }
    }

    // Older versions run as root left the user a file of root's in the user's own folder. The
    // user's run replaces it, saying so in one line: what it could read it keeps, what it could
    // not is lost whether the file stays or goes. The user's own file that the user made
    // unreadable stays.
    void aUsersRunReplacesAnotherUsersFileInItsFolder_data() {
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("kept"); // the other section kept
        QTest::newRow("root's file the user cannot read")
            << uid_t(0) << 0600 << "cannot read .* a file of another user in your folder; replacing"
            << true << false;
        QTest::newRow("root's file the user can only read")
            << uid_t(0) << 0644 << "belongs to another user; replacing it" << true << true;
        QTest::newRow("the user's own unreadable file")
            << uid_t(65534) << 0 << "could not be saved: cannot read .*Permission denied" << false
            << false;
    }
    void aUsersRunReplacesAnotherUsersFileInItsFolder() {
        QFETCH(uid_t, owner);
        QFETCH(int, mode);
        QFETCH(QString, said);
        QFETCH(bool, replaced);
        QFETCH(bool, kept);
        SKIP_UNLESS_ROOT("to make the files of two users");
        QVERIFY(::chmod(QFile::encodeName(m_root.path()).constData(), 0711) == 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(m_root.path()).constData(), 0700); });
        QVERIFY(::chown(QFile::encodeName(m_configHome).constData(), 65534, 65534) == 0);
        QVERIFY(putFile("[startup]\nred=1\n[other]\nkeep=1\n"));
        const QByteArray conf = QFile::encodeName(confPath());
        QVERIFY(::chown(conf.constData(), owner, owner) == 0);
        QVERIFY(::chmod(conf.constData(), mode_t(mode)) == 0);
        const QStringList before = snapshot(m_configHome);

        const ChildRun user = runAsNobody([] {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            return 0;
        });
        QVERIFY(WIFEXITED(user.status) && WEXITSTATUS(user.status) == 0);
        QCOMPARE(user.said.count('\n'), 1);
        QVERIFY2(QString::fromUtf8(user.said).contains(QRegularExpression(said)), user.said);
        if (!replaced) {
            QCOMPARE(snapshot(m_configHome), before);
            return;
        }
        struct stat st {};
        QVERIFY(::stat(conf.constData(), &st) == 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(readWithFreshStore(), someClosingTexts());
        QCOMPARE(contentsOf(confPath()).contains("\n[other]\nkeep=1\n"), kept);
        QCOMPARE(entriesOf(m_configHome), QStringList{confName});
    }

    // A file far larger than any the program writes (over 2 MiB) is a store that cannot be used:
    // start-up takes the defaults and closing leaves it byte for byte, each saying so in one
    // line. Nor does a closing make a file that large, which the next start-up would not read.
    void aFileFarLargerThanTheProgramWritesIsLeftAlone_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<StoredTexts>("texts");   // what start-up reads
        QTest::addColumn<QString>("startupSaid"); // empty: nothing
        QTest::addColumn<QString>("closingSaid");
        QTest::newRow("one byte over 2 MiB")
            << qint64((2 << 20) + 1) << nothingStored()
            << "is larger than 2 MiB, .*; starting with the defaults"
            << "could not be saved: .* is larger than 2 MiB, .*; it is left as it is";
        QTest::newRow("2 MiB, which the closing's entries would make larger")
            << qint64(2 << 20) << stored({{"red", "5"}}) << ""
            << "could not be saved: they would make .* larger than 2 MiB; the old file is kept "
               "as it was$";
    }
    void aFileFarLargerThanTheProgramWritesIsLeftAlone() {
        QFETCH(qint64, size);
        QFETCH(StoredTexts, texts);
        QFETCH(QString, startupSaid);
        QFETCH(QString, closingSaid);
        QByteArray file = "[startup]\nred=5\n[other]\npad=";
        file += QByteArray(size - file.size() - 1, 'x') + '\n';
        QVERIFY(putFile(file));
        const QStringList before = snapshot(m_configHome);
        for (const QString &said : {startupSaid, closingSaid}) {
            if (!said.isEmpty()) {
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(said));
            }
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QSettings::Status status = QSettings::NoError;
        {
            QSettingsStore store;
            QCOMPARE(readStored(store), texts);
            writeClosing(store, someClosing());
            store.sync();
            status = store.status();
        }
        QCOMPARE(status, QSettings::AccessError);
        QCOMPARE(snapshot(m_configHome), before);
    }

    // A file that the user keeps up to 1 MiB, which start-up reads, closing writes back, its
    // other contents as they were, however long the range text is that closing sets (a paste
    // of 64 KiB of control characters, each written as an escape, at the longest), and the next
    // start-up reads what it wrote. Silently: nothing is wrong.
    void aFileStartupReadIsWrittenBack_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("range");
        QTest::newRow("1 MiB less one byte") << qint64((1 << 20) - 1) << "5";
        QTest::newRow("1 MiB") << qint64(1 << 20) << "5";
        QTest::newRow("1 MiB, and the longest paste as the range")
            << qint64(1 << 20) << QString(64 * 1024, QChar(1));
    }
    void aFileStartupReadIsWrittenBack() {
        QFETCH(qint64, size);
        QFETCH(QString, range);
        const QByteArray head = "[startup]\nred=5\n";
        QByteArray other = "[other]\npad=";
        other += QByteArray(size - head.size() - other.size() - 1, 'x') + '\n';
        QVERIFY(putFile(head + other));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const std::string text = range.toStdString();
        {
            QSettingsStore store;
            QCOMPARE(readStored(store), stored({{"red", "5"}}));
            writeClosing(store, someClosing(text));
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        QSettings::Status status = QSettings::NoError;
        {
            QSettingsStore store;
            QCOMPARE(readStored(store), someClosingTexts(text));
            status = store.status();
        }
        QCOMPARE(status, QSettings::NoError);
        const QByteArray written = contentsOf(confPath());
        qInfo() << "a file of" << size << "bytes written back as" << written.size();
        QVERIFY(written.endsWith('\n' + other));
    }

    // The folder is taken as the XDG base directory rules say: a relative XDG_CONFIG_HOME does
    // not count (~/.config is used), and a name that is not UTF-8 is used as the bytes it is.
    // The folders closing makes are private to the user (0700), and nothing is made elsewhere.
    void theConfigFolderIsTakenAsTheRulesSay_data() {
        QTest::addColumn<QByteArray>("xdg");      // under the test's folder when it starts with "/"
        QTest::addColumn<QByteArray>("folder");   // where the file must be, under the test's folder
        QTest::addColumn<QByteArrayList>("made"); // the folders closing must make
        QTest::newRow("a relative XDG_CONFIG_HOME")
            << QByteArray("relative/config") << QByteArray("a-home/.config")
            << QByteArrayList{"a-home", "a-home/.config"};
        QTest::newRow("an XDG_CONFIG_HOME that is not UTF-8")
            << QByteArray("/cfg-\xff\xfe/inner") << QByteArray("cfg-\xff\xfe/inner")
            << QByteArrayList{"cfg-\xff\xfe", "cfg-\xff\xfe/inner"};
    }
    void theConfigFolderIsTakenAsTheRulesSay() {
        QFETCH(QByteArray, xdg);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArrayList, made);
        const QByteArray root = QFile::encodeName(m_root.path());
        const QByteArray home = qgetenv("HOME");
        const QByteArrayList before = namesIn(root);
        char here[4096];
        QVERIFY(::getcwd(here, sizeof here) && ::chdir(root.constData()) == 0);
        qputenv("XDG_CONFIG_HOME", xdg.startsWith('/') ? root + xdg : xdg);
        qputenv("HOME", root + "/a-home");
        StoredTexts read;
        {
            const auto restore = qScopeGuard([&] {
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
                qputenv("HOME", home);
                QVERIFY(::chdir(here) == 0);
            });
            {
                QSettingsStore store;
                writeClosing(store, someClosing());
                store.sync();
                QCOMPARE(store.status(), QSettings::NoError);
            }
            read = readWithFreshStore();
        }
        QByteArrayList names; // what closing made in the test's folder
        for (const QByteArray &name : namesIn(root)) {
            if (!before.contains(name)) {
                names << name;
            }
        }
        QByteArrayList modes;
        for (const QByteArray &madeFolder : made) {
            struct stat st {};
            modes << (::stat(root + '/' + madeFolder, &st) == 0
                          ? QByteArray::number(st.st_mode & 0777, 8)
                          : QByteArray("none"));
        }
        const QByteArrayList inFolder = namesIn(root + '/' + folder);
        for (const QByteArray &name : names) {
            removeTree(root + '/' + name);
        }
        QCOMPARE(names, QByteArrayList{made.first()});
        QCOMPARE(modes, QByteArrayList(made.size(), "700"));
        QCOMPARE(inFolder, QByteArrayList{QFile::encodeName(confName)});
        QCOMPARE(read, someClosingTexts());
    }

    // Without XDG_CONFIG_HOME the file is where QSettings keeps it: $HOME/.config.
    void withoutXdgConfigHomeTheFileIsInHome() {
        const QByteArray home = qgetenv("HOME");
        const QString otherHome = m_root.path() + "/home";
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(otherHome));
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
        }
        const StoredTexts read = readWithFreshStore();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
        const bool inHome = QFileInfo::exists(otherHome + "/.config/" + confName);
        QVERIFY(QDir(otherHome).removeRecursively());
        QCOMPARE(read, someClosingTexts());
        QVERIFY(inHome);
    }

    // Start-up and closing, with a lock taken over and a leftover removed, close every file
    // they open.
    void storeLeavesNoDescriptorOpen() {
        readWithFreshStore();
        const QStringList before = openDescriptors();
        QVERIFY(putFile("[startup]\nred=1\n"));
        QVERIFY(QFile(confPath() + ".lock").open(QIODevice::WriteOnly));
        QVERIFY(QFile(m_configHome + '/' + newFileName(deadPid())).open(QIODevice::WriteOnly));
        expectOneLine("took over the settings lock");
        readWithFreshStore();
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
        }
        QCOMPARE(entriesOf(m_configHome), QStringList{confName});
        QCOMPARE(openDescriptors(), before);
    }

    // With neither XDG_CONFIG_HOME nor HOME there is no home to keep settings in: start-up
    // takes the defaults, closing writes nothing anywhere and says so.
    void noHomeKeepsNoSettings() {
        const QByteArray home = qgetenv("HOME");
        const QString atRoot = "/.config/" + confName;
        if (QFileInfo::exists(atRoot)) {
            QSKIP("a settings file already lies at the file system's root");
        }
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("HOME");
        const StoredTexts read = readWithFreshStore();
        expectOneLine("could not be saved: neither XDG_CONFIG_HOME nor HOME is set");
        QSettings::Status status = QSettings::NoError;
        {
            QSettingsStore store;
            writeClosing(store, someClosing());
            store.sync();
            status = store.status();
        }
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
        const bool createdAtRoot = QFileInfo::exists(atRoot);
        QFile::remove(atRoot);
        QCOMPARE(read, nothingStored());
        QCOMPARE(status, QSettings::AccessError);
        QVERIFY(!createdAtRoot);
        QCOMPARE(entriesOf(m_configHome), QStringList());
    }

    // A closing killed at any moment leaves the old file or the new one, byte for byte, never a
    // third. A child process closes again and again, alternating two sets of entries. In half
    // the rounds it is killed at a moment of the round's choosing; in the others the system
    // stops it in the middle of writing: a limit on the size of the files it may write
    // (RLIMIT_FSIZE) kills it with SIGXFSZ at the byte the round chooses, whatever file it
    // writes to, so a closing that wrote the file in place would leave it torn.
    void killedWhileClosingLeavesOldOrNewFile() {
        const std::string first(300000, '1');
        const std::string second(200000, '2');
        {
            QSettingsStore store;
            writeClosing(store, someClosing(second));
        }
        const QByteArray secondFile = contentsOf(confPath());
        {
            QSettingsStore store;
            writeClosing(store, someClosing(first));
        }
        const QByteArray firstFile = contentsOf(confPath());
        QVERIFY(firstFile.size() > 300000 && secondFile.size() > 200000);

        constexpr int rounds = 40;
        int stoppedWhileWriting = 0;
        for (int round = 0; round < rounds; ++round) {
            const bool stopped = round % 2 == 1;
            // The byte at which the write is stopped: anywhere in the smaller of the two files.
            const rlim_t limit = rlim_t(1 + (round * 48271) % (secondFile.size() - 1));
            int closings[2];
            QVERIFY(::pipe(closings) == 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(closings[0]);
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                ::signal(SIGXFSZ, SIG_DFL);
                for (int i = 0;; ++i) {
                    if (stopped && i == 1 + round % 3) {
                        const rlimit fileSize{limit, limit};
                        ::setrlimit(RLIMIT_FSIZE, &fileSize);
                    }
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
            if (!stopped) {
                // Somewhere in the next closing, or between closings.
                std::this_thread::sleep_for(std::chrono::microseconds(round * 97 % 1500));
                ::kill(child, SIGKILL);
            }
            int how = 0;
            ::waitpid(child, &how, 0);
            ::close(closings[0]);
            QVERIFY(WIFSIGNALED(how));
            QCOMPARE(WTERMSIG(how), stopped ? SIGXFSZ : SIGKILL);
            stoppedWhileWriting += stopped ? 1 : 0;
            const QByteArray file = contentsOf(confPath());
            QVERIFY2(file == firstFile || file == secondFile,
                     qPrintable(QStringLiteral("round %1: a file of %2 bytes, neither the old "
                                               "nor the new one")
                                    .arg(round)
                                    .arg(file.size())));
        }
        qInfo() << stoppedWhileWriting << "of" << rounds << "closings stopped while writing";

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
