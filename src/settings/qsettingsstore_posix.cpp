// The store on Linux and other POSIX systems: QSettings' INI file, read and written by the
// program itself so that a full disk, a crowd of copies closing together, a lock file left by
// a killed copy and odd files in the file's place cannot lose the user's settings or hold up
// start-up and closing. Everything that differs between operating systems stays in this file.
#include "settings/entries.h"
#include "settings/inifile.h"
#include "settings/qsettingsstore.h"

#include <QDir>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// How long a closing waits for another copy's closing before it writes without the lock. A
// closing holds the lock for a few milliseconds; only a stopped or hung copy holds it longer.
constexpr std::chrono::milliseconds lockWait{1000};

// One line on stderr, in the user's own terms.
void say(const std::string &what) {
    qWarning("%s: %s", applicationName.data(), what.c_str());
}

std::string reason(int error) {
    return std::strerror(error);
}

std::string envText(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The folder QSettings keeps the user's file in, or nothing when there is no home to keep
// settings in (an empty folder name would put them at the file system's root).
std::string configFolder() {
    std::string folder = envText("XDG_CONFIG_HOME");
    if (folder.empty()) {
        const std::string home = envText("HOME");
        if (home.empty()) {
            return {};
        }
        folder = home + "/.config";
    }
    return folder;
}

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

struct Loaded {
    enum Kind { Missing, File, NotAFile, Unreadable } kind = Missing;
    std::string bytes;
    int error = 0;
};

// The file's bytes, without ever opening what is not a regular file: a FIFO would block the
// opening for good, and a device can act on being opened.
Loaded load(const std::string &path) {
    Loaded loaded;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        loaded.error = errno;
        struct stat link {};
        const bool dangling = ::lstat(path.c_str(), &link) == 0;
        loaded.kind = dangling                                ? Loaded::NotAFile
                      : (errno == ENOENT || errno == ENOTDIR) ? Loaded::Missing
                                                              : Loaded::Unreadable;
        return loaded;
    }
    if (!S_ISREG(st.st_mode)) {
        loaded.kind = Loaded::NotAFile;
        return loaded;
    }
    // Non-blocking, in case a FIFO took the file's place since.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        loaded.kind = Loaded::Unreadable;
        loaded.error = errno;
        return loaded;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        loaded.kind = Loaded::NotAFile;
        return loaded;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            loaded.bytes.append(buffer, std::size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            loaded.kind = Loaded::Unreadable;
            loaded.error = errno;
            return loaded;
        }
    }
    loaded.kind = Loaded::File;
    return loaded;
}

// Whether the name is one of the temporary files that a closing writes beside the file and
// renames over it: the file's name, a dot and six letters or digits.
bool isTemporaryName(const std::string &name, const std::string &fileName) {
    if (name.size() != fileName.size() + 7 || name.compare(0, fileName.size(), fileName) != 0 ||
        name[fileName.size()] != '.') {
        return false;
    }
    for (std::size_t i = fileName.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

// Removes the temporary files that closings killed before their rename left in the folder. A
// closing of this version holds a lock on its temporary file while it writes it, so a file
// that can be locked has no writer left; earlier versions write theirs only under the closing
// lock, which the caller holds.
void removeLeftovers(const std::string &folder, const std::string &fileName) {
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name, fileName)) {
            continue;
        }
        const std::string path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat opened {};
        if (fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &opened) == 0 &&
            opened.st_ino == st.st_ino && opened.st_dev == st.st_dev) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// The lock that copies closing together take turns on: "<file>.lock", locked with flock(), so
// that what the file holds never matters and the system drops the lock when its holder dies.
// Earlier versions' QLockFile locks the same file the same way while it writes. The holder
// removes the file when it is done; a waiter that then finds another file at the name starts
// over on that one.
class ClosingLock {
public:
    explicit ClosingLock(const std::string &path) : m_path(path) {
        const auto deadline = std::chrono::steady_clock::now() + lockWait;
        bool first = true;
        while (!m_fd) {
            if (!tryTake(first) || std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            first = false;
            if (!m_fd) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        if (!m_fd && !m_given) {
            say("another copy of the program held the settings lock " + m_path +
                " for over a second; writing without it");
        }
    }
    ~ClosingLock() {
        if (m_fd) {
            ::unlink(m_path.c_str());
        }
    }
    ClosingLock(const ClosingLock &) = delete;
    ClosingLock &operator=(const ClosingLock &) = delete;

    bool held() const { return bool(m_fd); }

private:
    // One try; false when waiting longer cannot help.
    bool tryTake(bool first) {
        struct stat st {};
        const bool existed = ::lstat(m_path.c_str(), &st) == 0;
        if (existed && !S_ISREG(st.st_mode)) {
            return giveUp("the settings lock " + m_path +
                          " is not a regular file; writing without it");
        }
        Fd fd(::open(m_path.c_str(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600));
        if (!fd) {
            // A folder that takes no new file: the write that follows fails and says so.
            return existed ? giveUp("cannot open the settings lock " + m_path + " (" +
                                    reason(errno) + "); writing without it")
                           : giveUp({});
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            return true; // held by another closing: wait
        }
        struct stat opened {};
        struct stat now {};
        if (::fstat(fd.get(), &opened) != 0 || ::lstat(m_path.c_str(), &now) != 0 ||
            opened.st_ino != now.st_ino || opened.st_dev != now.st_dev) {
            return true; // its holder removed it as we took it: start over
        }
        if (first && existed) {
            say("took over the settings lock " + m_path + " left by a closing that did not finish");
        }
        m_fd.reset(fd.release());
        return true;
    }
    bool giveUp(const std::string &what) {
        if (!what.empty()) {
            say(what);
        }
        m_given = true;
        return false;
    }

    std::string m_path;
    Fd m_fd;
    bool m_given = false;
};

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts the bytes in place of the file at path in one rename: the old file stays as it was, byte
// for byte, unless the whole new file was written. Returns 0 or the error that stopped it.
int replaceFile(const std::string &path, const std::string &bytes, mode_t mode) {
    std::string temporary = path + ".XXXXXX";
    Fd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd) {
        return errno;
    }
    // Marks the file as being written, for the leftover removal of other closings.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    int error = 0;
    if (::fchmod(fd.get(), mode) != 0) {
        error = errno;
    }
    for (std::size_t done = 0; !error && done < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n >= 0) {
            done += std::size_t(n);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (!error && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

} // namespace

class QSettingsStore::Impl {
public:
    Impl() : folder(configFolder()) {
        if (folder.empty()) {
            return;
        }
        path = folder + '/' + std::string(applicationName) + ".conf";
        const Loaded loaded = load(path);
        switch (loaded.kind) {
        case Loaded::Missing:
            break;
        case Loaded::NotAFile:
        case Loaded::Unreadable:
            setStatus(QSettings::AccessError);
            break;
        case Loaded::File: {
            ini::SectionRead read = ini::readSection(loaded.bytes, section);
            texts = std::move(read.texts);
            if (read.damaged) {
                setStatus(QSettings::FormatError);
            }
            break;
        }
        }
    }

    void setStatus(QSettings::Status s) {
        if (status == QSettings::NoError) {
            status = s;
        }
    }

    // The file to replace and its bytes; says why when it is not one that can be replaced.
    Loaded checked(std::string &target, mode_t &mode, const std::string &failed) const {
        target = path;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // A link to the user's real file (kept elsewhere, say with their other dotfiles):
            // replace the file it leads to and keep the link.
            if (char *real = ::realpath(path.c_str(), nullptr)) {
                target = real;
                std::free(real);
            }
        }
        Loaded loaded = load(target);
        switch (loaded.kind) {
        case Loaded::Missing:
            break;
        case Loaded::NotAFile:
            say(failed + ": " + path + " is not a regular file");
            break;
        case Loaded::Unreadable:
            say(failed + ": cannot read " + path + " (" + reason(loaded.error) + ")");
            break;
        case Loaded::File:
            if (::stat(target.c_str(), &st) == 0) {
                mode = st.st_mode & 07777;
            }
            if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
                say(failed + ": " + path + " is read-only");
                loaded.kind = Loaded::Unreadable;
            }
            break;
        }
        return loaded;
    }

    void sync() {
        if (pending.empty()) {
            return;
        }
        ini::Entries written;
        written.swap(pending);
        const std::string failed = "the settings could not be saved";
        if (folder.empty()) {
            setStatus(QSettings::AccessError);
            say(failed + ": neither XDG_CONFIG_HOME nor HOME is set, so there is no folder to "
                         "keep them in");
            return;
        }
        if (!QDir().mkpath(QString::fromStdString(folder))) {
            setStatus(QSettings::AccessError);
            say(failed + ": cannot make the folder " + folder);
            return;
        }
        // What stops the write is told before the lock is taken, so that such a closing
        // leaves the folder exactly as it was.
        std::string target = path;
        mode_t mode = newFileMode();
        Loaded loaded = checked(target, mode, failed);
        if (loaded.kind != Loaded::Missing && loaded.kind != Loaded::File) {
            setStatus(QSettings::AccessError);
            return;
        }
        const ClosingLock lock(path + ".lock");
        if (lock.held()) {
            removeLeftovers(folder, std::string(applicationName) + ".conf");
        }
        // The file as it is now, read again under the lock: another copy may have closed
        // since start-up, and its entries of other sections are kept.
        loaded = checked(target, mode, failed);
        if (loaded.kind != Loaded::Missing && loaded.kind != Loaded::File) {
            setStatus(QSettings::AccessError);
            return;
        }
        const std::string bytes = ini::withSection(loaded.bytes, section, written);
        if (const int error = replaceFile(target, bytes, mode)) {
            setStatus(QSettings::AccessError);
            say(failed + " to " + path + " (" + reason(error) +
                "); the old file is kept as it was");
            return;
        }
        for (auto &[key, text] : written) {
            texts.insert_or_assign(key, ini::readBackForm(text));
        }
    }

    std::string folder;
    std::string path;
    ini::Entries texts;
    ini::Entries pending;
    QSettings::Status status = QSettings::NoError;
};

QSettingsStore::QSettingsStore() : m_impl(std::make_unique<Impl>()) {}

QSettingsStore::~QSettingsStore() {
    m_impl->sync();
}

std::string QSettingsStore::read(std::string_view key, std::string_view defaultText) {
    if (const auto found = m_impl->pending.find(key); found != m_impl->pending.end()) {
        return ini::readBackForm(found->second);
    }
    const auto found = m_impl->texts.find(key);
    return found == m_impl->texts.end() ? std::string(defaultText) : found->second;
}

void QSettingsStore::write(std::string_view key, std::string_view text) {
    m_impl->pending.insert_or_assign(std::string(key), std::string(text));
}

void QSettingsStore::sync() {
    m_impl->sync();
}

QSettings::Status QSettingsStore::status() const {
    return m_impl->status;
}

} // namespace settings
