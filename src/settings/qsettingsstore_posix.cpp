// The store on Linux and other POSIX systems: QSettings' INI file, read and written by the
// program itself so that a full disk, a crowd of copies closing together, a lock file left by
// a killed copy and odd files in the file's place cannot lose the user's settings or hold up
// start-up and closing. Everything that differs between operating systems stays in this file.
#include "settings/entries.h"
#include "settings/inifile.h"
#include "settings/qsettingsstore.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// Guards against a closing held up by a hung copy (test: tst_qsettingsstore
// closingNeverWaitsLongOnALock("held by a copy that never lets go")).
// How long a closing waits for another copy's closing before it writes without the lock. A
// closing holds the lock for a few milliseconds; only a stopped or hung copy holds it longer.
constexpr std::chrono::milliseconds lockWait{1000};

// Guards against a 200 MB file costing a start of half a second, a closing of seconds and a peak of
// 600 MB (test: tst_qsettingsstore aFileFarLargerThanTheProgramWritesIsLeftAlone (every row)),
// and against a file that start-up read refused at every closing (test: tst_qsettingsstore
// aFileStartupReadIsWrittenBack; tst_form1settings_posix aFileOfOneMiBSavesAChangedColour).
// Two bounds keep a file far larger than the program writes (hundreds of megabytes would cost
// start-up and closing seconds and a peak of as many megabytes) from being taken in, and never
// lock a user out of a file that start-up read:
// - largestKept, 1 MiB: what a user may keep in the file. The program writes seven short
//   entries, a few hundred bytes, so no file of the program's comes near it; and any file up to
//   it that start-up read, closing writes back (its other contents as they were, the seven
//   entries as closing sets them).
// - largestFile, 2 MiB: the file the store takes in at start-up and at closing, and the largest
//   file a closing writes, so that a file that a closing wrote is one that the next start-up
//   reads. The room between the two bounds holds what the seven entries add to a kept file: only
//   the range text is long, and a paste of 64 KiB with every character written as an escape
//   adds 192 KiB. A longer one could only come from the file itself; a closing that would pass
//   this bound says so and keeps the old file. A file larger than this is not the program's: it
//   is a store that cannot be used, left exactly as it is.
constexpr std::size_t largestKept = 1 << 20;
constexpr std::size_t largestFile = 2 * largestKept;
constexpr const char *largestFileText = "2 MiB";

// Guards against a user's copy (`.backup`, `.241224`, `.orig01`, earlier versions' `<file>.XXXXXX`)
// or any near name removed as a leftover (test: tst_qsettingsstore
// closingRemovesOnlyItsOwnLeftovers).
// The marker in the names of the files a closing writes beside the file it replaces:
// ".<file>.part-<process id>-<six letters or digits>". No user names a copy so, and the process
// id tells whether its writer is still running.
constexpr std::string_view partMarker = ".part-";
// No process id on Linux is larger (PID_MAX_LIMIT).
constexpr pid_t pidLimit = 1 << 22;

// Guards against a failure nobody hears of (test: tst_qsettingsstore failedClosingKeepsTheOldFile
// (every row), fullDiskKeepsTheOldFile).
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

// Guards against the file away from QSettings' place; settings at the file system's root; a
// relative `XDG_CONFIG_HOME` taken from the working folder (test: every store test
// (XDG_CONFIG_HOME); tst_qsettingsstore withoutXdgConfigHomeTheFileIsInHome, noHomeKeepsNoSettings,
// theConfigFolderIsTakenAsTheRulesSay("a relative XDG_CONFIG_HOME")).
// The folder QSettings keeps the user's file in, as the bytes the environment holds (a name that
// is not UTF-8 stays as it is), or nothing when there is no home to keep settings in (an empty
// folder name would put them at the file system's root). A relative XDG_CONFIG_HOME is not a
// folder of the user's: the XDG base directory rules say to ignore it.
std::string configFolder() {
    std::string folder = envText("XDG_CONFIG_HOME");
    if (folder.empty() || folder.front() != '/') {
        const std::string home = envText("HOME");
        if (home.empty()) {
            return {};
        }
        folder = home + "/.config";
    }
    return folder;
}

std::string folderOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Guards against descriptors left open (test: tst_qsettingsstore storeLeavesNoDescriptorOpen).
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd &&other) noexcept : m_fd(other.release()) {}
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

// Who owns a file or folder.
struct Owner {
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<Owner> ownerOf(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return Owner{st.st_uid, st.st_gid};
}

bool runsAsRoot() {
    return ::geteuid() == 0;
}

// Guards against root's closing (`sudo -E`) leaving the user a file, folder or lock of root's
// (test: tst_qsettingsstore runAsRootTheFileStaysTheUsers("no file yet"), ("no config folder yet"),
// theLockIsHeldFromTheMomentItAppears (as root)).
// Run as root, a file or folder the program makes in a user's folder is given to the owner of
// that folder, so that root's run (sudo -E, say) leaves nothing the user cannot open later.
// Returns 0 or the error that stopped it.
int giveToFolderOwner(int fd, const std::string &folder) {
    if (!runsAsRoot()) {
        return 0;
    }
    const std::optional<Owner> owner = ownerOf(folder);
    if (!owner) {
        return errno;
    }
    return ::fchown(fd, owner->uid, owner->gid) == 0 ? 0 : errno;
}

// Guards against a stray folder for a name that is not UTF-8, and no file saved; folders made 0755;
// root giving away what a link put in the folder's place leads to (opened with `O_NOFOLLOW`) (test:
// tst_qsettingsstore theConfigFolderIsTakenAsTheRulesSay (every row),
// runAsRootTheFileStaysTheUsers("no config folder yet"); the link: none (a race)).
// Makes the folder and those above it that are missing, each private to its user (0700), as
// XDG's base directory rules ask. Returns 0 or the error that stopped it.
int makeFolder(const std::string &folder) {
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/') {
            continue;
        }
        const std::string prefix = folder.substr(0, end);
        if (prefix.back() == '/') {
            continue; // a doubled slash
        }
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return ENOTDIR;
            }
            continue;
        }
        if (::mkdir(prefix.c_str(), 0700) != 0) {
            if (errno == EEXIST) {
                continue; // made by another copy meanwhile
            }
            return errno;
        }
        // Opened without following a link, so that root gives away only the folder it made.
        Fd made(::open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!made) {
            return errno;
        }
        if (const int error = giveToFolderOwner(made.get(), folderOf(prefix))) {
            return error;
        }
    }
    return 0;
}

struct Loaded {
    enum Kind { Missing, File, NotAFile, Unreadable, TooLarge } kind = Missing;
    std::string bytes;
    int error = 0;
    // The file's mode, owner and number of names, where it could be looked at.
    bool looked = false;
    mode_t mode = 0;
    Owner owner;
    nlink_t links = 0;
};

// The file's bytes, without ever opening what is not a regular file (a FIFO would block the
// opening for good, and a device can act on being opened) or reading one larger than the
// program ever writes.
Loaded load(const std::string &path) {
    Loaded loaded;
    struct stat st {};
    // Guards against a link to nothing replaced by a file (test: tst_qsettingsstore
    // notAFileIsLeftAlone("link to nothing"); other errors of stat (EIO): none), and a file that
    // another copy's closing renamed into place between the two looks taken for one (test:
    // tst_qsettingsstore copiesClosingTogether).
    for (int look = 0; ::stat(path.c_str(), &st) != 0; ++look) {
        loaded.error = errno;
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0) {
            loaded.kind = loaded.error == ENOENT || loaded.error == ENOTDIR ? Loaded::Missing
                                                                            : Loaded::Unreadable;
            return loaded;
        }
        // A name that is not a link: a file put in place (another copy's first closing) since
        // the first look, which is looked at again, once, rather than taken for a dangling link.
        if (S_ISLNK(link.st_mode) || look > 0) {
            loaded.kind = Loaded::NotAFile;
            return loaded;
        }
    }
    loaded.error = 0;
    loaded.looked = true;
    loaded.mode = st.st_mode & 07777;
    loaded.owner = {st.st_uid, st.st_gid};
    loaded.links = st.st_nlink;
    // Guards against a socket, FIFO or device opened (a FIFO blocks, a device can act on being
    // opened) (test: tst_qsettingsstore notAFileIsLeftAlone("socket")).
    if (!S_ISREG(st.st_mode)) {
        loaded.kind = Loaded::NotAFile;
        return loaded;
    }
    // Guards against a file of hundreds of megabytes read whole (test: tst_qsettingsstore
    // aFileFarLargerThanTheProgramWritesIsLeftAlone("one byte over 2 MiB")).
    if (std::size_t(st.st_size) > largestFile) {
        loaded.kind = Loaded::TooLarge;
        return loaded;
    }
    // Guards against a FIFO put in the file's place after the first look (no test: a race).
    // Non-blocking, in case a FIFO took the file's place since.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // Guards against an unreadable file replaced by one without its other sections (test:
    // tst_qsettingsstore failedClosingKeepsTheOldFile("unreadable file"),
    // aUsersRunReplacesAnotherUsersFileInItsFolder("the user's own unreadable file")).
    if (!fd) {
        loaded.kind = Loaded::Unreadable;
        loaded.error = errno;
        return loaded;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        loaded.kind = Loaded::NotAFile;
        return loaded;
    }
    loaded.links = st.st_nlink;
    // Guards against a large file cut at 64 KiB; a file that grew past the bound since it was
    // looked at read whole (test: tst_qsettingsstore killedWhileClosingLeavesOldOrNewFile; the
    // growth, a read error or EINTR: none).
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            loaded.bytes.append(buffer, std::size_t(n));
            if (loaded.bytes.size() > largestFile) { // it grew since it was looked at
                loaded.kind = Loaded::TooLarge;
                loaded.bytes.clear();
                return loaded;
            }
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

// The process id in the name of a file that a closing of this program wrote beside the file
// named fileName: ".<fileName>.part-<pid>-" and the six letters or digits mkostemp chose. Any
// other name, however close, is someone else's.
std::optional<pid_t> writerOf(std::string_view name, std::string_view fileName) {
    const std::size_t head = 1 + fileName.size() + partMarker.size();
    if (name.size() < head || name[0] != '.' || name.substr(1, fileName.size()) != fileName ||
        name.substr(1 + fileName.size(), partMarker.size()) != partMarker) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(head);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 7 || rest[0] == '0' ||
        rest.size() != dash + 7) {
        return std::nullopt;
    }
    pid_t pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (c - '0');
    }
    if (pid > pidLimit) {
        return std::nullopt;
    }
    for (const char c : rest.substr(dash + 1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return std::nullopt;
        }
    }
    return pid;
}

// Guards against the new file of a closing that still runs removed (test: tst_qsettingsstore
// closingRemovesOnlyItsOwnLeftovers (the test's own process, process 1)).
bool isRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Guards against killed closings' new files piling up; a FIFO opened, a link followed, another
// user's file or one being written removed (test: tst_qsettingsstore
// closingRemovesOnlyItsOwnLeftovers, closingKeepsAnotherUsersLeftover,
// killedWhileClosingLeavesOldOrNewFile; O_NOFOLLOW and the second look: none (a race)).
// Removes the files that closings killed before their rename left beside fileName in the
// folder. Only what this program provably made goes: its marked name, a writer that is gone, a
// regular file of this user with no other name (a closing's new file has one until its rename;
// a second name is a hard link to a file elsewhere, which removing this name would change), that
// no closing holds locked (a closing holds a lock on its new file while it writes it). Earlier
// versions' "<file>.XXXXXX" could be a user's own copy and stays.
void removeLeftovers(const std::string &folder, const std::string &fileName) {
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<pid_t> writer = writerOf(name, fileName);
        if (!writer || isRunning(*writer)) {
            continue;
        }
        const std::string path = folder + '/' + name;
        struct stat st {};
        // Guards against a leftover's name that is a hard link to a file elsewhere removed, which
        // drops that file's link count (test: tst_qsettingsstore
        // closingRemovesOnlyItsOwnLeftovers).
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_nlink != 1) {
            continue;
        }
        Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat opened {};
        if (fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &opened) == 0 &&
            opened.st_ino == st.st_ino && opened.st_dev == st.st_dev && opened.st_nlink == 1) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// Guards against a new file removed by another closing while it is written, where the process id
// cannot tell (another PID namespace) (no test: a race across namespaces).
// A new file beside path, under the marked name, opened and locked: the lock tells the leftover
// removal of other closings that it is being written. Empty where the folder takes no new file
// (errno says why).
Fd newFileBeside(const std::string &path, std::string &name) {
    name = folderOf(path) + "/." + nameOf(path) + std::string(partMarker) +
           std::to_string(::getpid()) + "-XXXXXX";
    Fd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd) {
        ::flock(fd.get(), LOCK_EX | LOCK_NB);
    }
    return fd;
}

// The name of the user with the id, or the id itself where the system knows no name for it.
std::string userName(uid_t uid) {
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) {
        return found->pw_name;
    }
    return "id " + std::to_string(uid);
}

// The name of the group with the id, or the id itself.
std::string groupName(gid_t gid) {
    group entry{};
    group *found = nullptr;
    char buffer[4096];
    if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found) {
        return found->gr_name;
    }
    return "id " + std::to_string(gid);
}

// Whether any process holds a lock on the file with the inode number, from the system's table of
// locks (Linux's /proc/locks, which lists each lock with its file's device and inode), or
// nothing where the table cannot be read. Matched on the inode number alone: the table names the
// device as the file system knows it, which stat() does not always report alike (btrfs), and a
// lock on another file system's file of the same number only makes a closing wait, as for a
// held lock.
// Guards against a root's lock in the user's own folder never cleared, so that every closing
// writes without a lock (test: tst_qsettingsstore aLockOfRootsInTheUsersFolder, as root).
std::optional<bool> isLockedByAnyone(ino_t inode) {
    std::FILE *table = std::fopen("/proc/locks", "re");
    if (!table) {
        return std::nullopt;
    }
    const std::string wanted = ':' + std::to_string(inode);
    bool locked = false;
    char line[512];
    while (!locked && std::fgets(line, sizeof line, table)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:131 0 EOF": the file is MAJOR:MINOR:INODE.
        std::string_view rest = line;
        while (!rest.empty()) {
            const std::size_t start = rest.find_first_not_of(" \t\n");
            if (start == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(start);
            const std::string_view word = rest.substr(0, rest.find_first_of(" \t\n"));
            rest.remove_prefix(word.size());
            if (std::count(word.begin(), word.end(), ':') == 2 && word.size() > wanted.size() &&
                word.substr(word.size() - wanted.size()) == wanted) {
                locked = true;
                break;
            }
        }
    }
    std::fclose(table);
    return locked;
}

// The lock that copies closing together take turns on: "<file>.lock", locked with flock(), so
// that what the file holds never matters and the system drops the lock when its holder dies.
// Earlier versions' QLockFile locks the same file the same way while it writes. A closing makes
// the lock file locked already (a new file, locked, then linked to the name), so a lock file at
// the name that nobody holds was left by a closing that did not finish. The holder removes the
// file when it is done; a waiter that then finds another file at the name starts over on that
// one.
class ClosingLock {
public:
    // Guards against waiting for ever, spinning while waiting, waiting silently (test:
    // tst_qsettingsstore closingNeverWaitsLongOnALock (every row)).
    explicit ClosingLock(const std::string &path) : m_path(path) {
        const auto deadline = std::chrono::steady_clock::now() + lockWait;
        while (!m_fd) {
            if (!tryTake() || std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            if (!m_fd) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        if (!m_fd && !m_given) {
            say("another copy of the program held the settings lock " + m_path +
                " for over a second; writing without it");
        }
    }
    // Guards against a lock file left behind (test: tst_qsettingsstore closingCreatesTheUsersFile).
    ~ClosingLock() {
        if (m_fd) {
            ::unlink(m_path.c_str());
        }
    }
    ClosingLock(const ClosingLock &) = delete;
    ClosingLock &operator=(const ClosingLock &) = delete;

private:
    // One try; false when waiting longer cannot help.
    bool tryTake() {
        struct stat st {};
        if (::lstat(m_path.c_str(), &st) != 0) {
            return make();
        }
        // Guards against waiting on a folder in the lock's place (test: tst_qsettingsstore
        // closingNeverWaitsLongOnALock("a folder")).
        if (!S_ISREG(st.st_mode)) {
            return giveUp("the settings lock " + m_path +
                          " is not a regular file; writing without it");
        }
        // Guards against waiting on a lock that cannot be opened; a lock its holder just removed
        // taken for one that cannot be opened (test: tst_qsettingsstore
        // closingNeverWaitsLongOnALock("a file that cannot be opened"); ENOENT, O_NOFOLLOW: none (a
        // race)).
        Fd fd(::open(m_path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!fd) {
            const int error = errno;
            if (error == ENOENT) {
                return true; // its holder removed it: start over
            }
            if (error == EACCES && isOthersInOwnFolder(st)) {
                return clearOthersLock(st);
            }
            return giveUp("cannot open the settings lock " + m_path + " (" + reason(error) +
                          "); writing without it");
        }
        // Guards against two copies writing at once (test: tst_qsettingsstore
        // copiesClosingTogether, closingNeverWaitsLongOnALock("held by a copy that never lets
        // go")).
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            return true; // held by another closing: wait
        }
        // Guards against a lock taken on a file its holder just removed (no test: a race).
        struct stat opened {};
        struct stat now {};
        if (::fstat(fd.get(), &opened) != 0 || ::lstat(m_path.c_str(), &now) != 0 ||
            opened.st_ino != now.st_ino || opened.st_dev != now.st_dev) {
            return true; // its holder removed it as we took it: start over
        }
        // Guards against a lock left by a killed copy taken over silently (test: tst_qsettingsstore
        // closingNeverWaitsLongOnALock("empty") and the rows after it).
        say("took over the settings lock " + m_path + " left by a closing that did not finish");
        m_fd.reset(fd.release());
        return true;
    }

    // A lock of another user's (root's run, say) in the user's own folder, which the user cannot
    // open but may remove.
    bool isOthersInOwnFolder(const struct stat &lock) const {
        const std::optional<Owner> folderOwner = ownerOf(folderOf(m_path));
        return !runsAsRoot() && lock.st_uid != ::geteuid() && folderOwner &&
               folderOwner->uid == ::geteuid();
    }

    // Such a lock that no process holds was left by a closing that did not finish: without
    // removing it every later closing would write without a lock, for good. It is removed and
    // the lock made as usual. One that a process holds is waited for as any held lock. A holder
    // in another PID namespace is not in the table: the two closings may then write at once,
    // each file whole by its rename.
    bool clearOthersLock(const struct stat &lock) {
        const std::optional<bool> locked = isLockedByAnyone(lock.st_ino);
        if (!locked) {
            return giveUp("cannot open the settings lock " + m_path + " (" + reason(EACCES) +
                          "); writing without it");
        }
        if (*locked) {
            return true; // held: wait
        }
        if (::unlink(m_path.c_str()) != 0 && errno != ENOENT) {
            return giveUp("cannot remove the settings lock " + m_path + " of user " +
                          userName(lock.st_uid) + " (" + reason(errno) + "); writing without it");
        }
        say("removed the settings lock " + m_path + " of user " + userName(lock.st_uid) +
            ", left by a closing that did not finish");
        return true; // start over on the name, now free
    }

    // Puts a lock file, locked already, at the name.
    // Guards against a lock file found unheld in the moment between its making and its locking, so
    // that another closing says it took over a lock left by a closing that did not finish (test:
    // tst_qsettingsstore theLockIsHeldFromTheMomentItAppears, copiesClosingTogether (no copy says a
    // word)).
    bool make() {
        std::string made;
        Fd fd = newFileBeside(m_path, made);
        if (!fd) {
            // A folder that takes no new file: the write that follows fails and says so.
            return giveUp({});
        }
        // Guards against a root's closing killed while it holds the lock leaving the user a lock
        // they cannot open (test: tst_qsettingsstore theLockIsHeldFromTheMomentItAppears (as
        // root)).
        if (const int error = giveToFolderOwner(fd.get(), folderOf(m_path))) {
            ::unlink(made.c_str());
            return giveUp("cannot make the settings lock " + m_path + " (" + reason(error) +
                          "); writing without it");
        }
        const int linked = ::link(made.c_str(), m_path.c_str()) == 0 ? 0 : errno;
        ::unlink(made.c_str());
        if (linked == 0) {
            m_fd.reset(fd.release());
            return true;
        }
        if (linked == EEXIST) {
            return true; // another closing made it first: wait for it
        }
        // Guards against no lock at all on such a file system; the lock of the closing that locked
        // it first removed (no test: the tests' file system has hard links).
        // A file system without hard links: made in place, where another closing can find it
        // in the moment before it is locked.
        fd.reset(::open(m_path.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                        0600));
        if (!fd) {
            return errno == EEXIST ? true : giveUp({});
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            return true; // another closing took it in that moment: wait for it
        }
        m_fd.reset(fd.release());
        if (const int error = giveToFolderOwner(m_fd.get(), folderOf(m_path))) {
            say("cannot give the settings lock " + m_path + " to the folder's owner (" +
                reason(error) + ")");
        }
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

// Guards against a new file 0600 where QSettings makes it 0666 less the umask (test:
// tst_qsettingsstore closingCreatesTheUsersFile).
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts the bytes in place of the file at path in one rename: the old file stays as it was, byte
// for byte, unless the whole new file was written. The new file gets the mode, and, run as root,
// the owner: root's run must not take the user's file from them. Run as the user, it gets the
// old file's group back (`group`): a user may hand their file to a group they belong to, to
// share it, and a new file would otherwise have the user's own group. Where the system does not
// allow that group (the user left it), the new file keeps the user's group and groupError says
// why. Returns 0 or the error that stopped the write.
int replaceFile(const std::string &path, const std::string &bytes, mode_t mode,
                std::optional<Owner> owner, std::optional<gid_t> group, int &groupError) {
    std::string temporary;
    Fd fd = newFileBeside(path, temporary);
    if (!fd) {
        return errno;
    }
    int error = 0;
    // Guards against root's closing making the user's file root's, so that the user's next runs
    // read nothing and save nothing (test: tst_qsettingsstore runAsRootTheFileStaysTheUsers (every
    // row)).
    if (owner && runsAsRoot() && ::fchown(fd.get(), owner->uid, owner->gid) != 0) {
        error = errno;
    }
    struct stat made {};
    if (!error && group && !runsAsRoot() && ::fstat(fd.get(), &made) == 0 &&
        made.st_gid != *group && ::fchown(fd.get(), uid_t(-1), *group) != 0) {
        groupError = errno;
    }
    if (!error && ::fchmod(fd.get(), mode) != 0) {
        error = errno;
    }
    // Guards against a short write on a full disk taken for a whole file (test: tst_qsettingsstore
    // fullDiskKeepsTheOldFile("old file, one page free: the write stops part-way")).
    for (std::size_t done = 0; !error && done < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n >= 0) {
            done += std::size_t(n);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // Guards against an empty file after a power loss (no test: a power loss).
    if (!error && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    // Guards against a half-written file in the file's place or left beside it (test:
    // tst_qsettingsstore killedWhileClosingLeavesOldOrNewFile (a closing that writes in place fails
    // it), fullDiskKeepsTheOldFile (the removal)).
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // Guards against the rename lost to a power cut after closing (no test: a power loss).
    // The rename lives in the folder: synced too, so that a power cut after closing keeps it.
    Fd folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) {
        ::fsync(folder.get());
    }
    return 0;
}

} // namespace

class QSettingsStore::Impl {
public:
    // Guards against nothing read; a file far too large read, or read silently (test:
    // tst_qsettingsstore startupReadingLeavesTheStoreAlone,
    // aFileFarLargerThanTheProgramWritesIsLeftAlone("one byte over 2 MiB")).
    Impl() : folder(configFolder()) {
        if (folder.empty()) {
            return;
        }
        path = folder + '/' + std::string(applicationName) + ".conf";
        const Loaded loaded = load(path);
        switch (loaded.kind) {
        case Loaded::Missing:
            break;
        case Loaded::TooLarge:
            say(path + " is larger than " + largestFileText +
                ", far larger than any settings file the program writes; starting with the "
                "defaults");
            setStatus(QSettings::AccessError);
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

    // What a closing does with the file it found.
    struct Checked {
        Loaded loaded;
        std::string target; // the file to replace: the path, or the file a link leads to
        mode_t mode = 0;
        std::optional<Owner> owner; // the owner to give the new file, run as root
        std::optional<gid_t> group; // the group to give it back, run as the user
        nlink_t links = 0;          // the old file's names
        bool usable = false;
        std::string said; // the one line on stderr, a failure's or a replacement's
    };

    // The file to replace and its bytes, and why when it is not one that can be replaced.
    Checked checked(const std::string &failed) const {
        Checked c;
        c.target = path;
        struct stat st {};
        // Guards against the link to the user's real file replaced by a file (test:
        // tst_qsettingsstore linkToTheRealFileIsFollowed).
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // A link to the user's real file (kept elsewhere, say with their other dotfiles):
            // replace the file it leads to and keep the link.
            if (char *real = ::realpath(path.c_str(), nullptr)) {
                c.target = real;
                std::free(real);
            }
        }
        c.loaded = load(c.target);
        c.mode = newFileMode();
        c.owner = ownerOf(folderOf(c.target));
        Loaded &loaded = c.loaded;
        switch (loaded.kind) {
        case Loaded::Missing:
            c.usable = true;
            break;
        // Guards against a folder, FIFO, unreadable, read-only or far too large file replaced, or
        // no word why (test: tst_qsettingsstore notAFileIsLeftAlone, failedClosingKeepsTheOldFile,
        // aFileFarLargerThanTheProgramWritesIsLeftAlone("one byte over 2 MiB")).
        case Loaded::NotAFile:
            c.said = failed + ": " + path + " is not a regular file";
            break;
        case Loaded::TooLarge:
            c.said = failed + ": " + path + " is larger than " + largestFileText +
                     ", far larger than any settings file the program writes; it is left as it is";
            break;
        // Guards against a file of root's that an earlier version left: settings never saved again;
        // or the user's own unreadable file replaced (test: tst_qsettingsstore
        // aUsersRunReplacesAnotherUsersFileInItsFolder (every row)).
        case Loaded::Unreadable:
            if (loaded.error == EACCES && isOthersInOwnFolder(loaded, c.target)) {
                // Left by a run as root of an earlier version: the user can never read it
                // again, and what it held is lost whether it stays or goes.
                c.said = "cannot read " + path + " (" + reason(loaded.error) +
                         "), a file of another user in your folder; replacing it, without the "
                         "entries it held";
                c.mode = loaded.mode | S_IRUSR | S_IWUSR;
                c.usable = true;
            } else {
                c.said = failed + ": cannot read " + path + " (" + reason(loaded.error) + ")";
            }
            break;
        case Loaded::File:
            // Guards against a file the user made private made readable by others; root's closing
            // making it root's (test: tst_qsettingsstore closingReplacesTheFileWhole,
            // runAsRootTheFileStaysTheUsers("the user's file")).
            c.mode = loaded.mode;
            c.owner = loaded.owner;
            c.links = loaded.links;
            if (loaded.owner.uid == ::geteuid()) {
                c.group = loaded.owner.gid; // another user's file becomes the user's, all of it
            }
            c.usable = true;
            if (::faccessat(AT_FDCWD, c.target.c_str(), W_OK, AT_EACCESS) != 0) {
                if (isOthersInOwnFolder(loaded, c.target)) {
                    c.said = path + " belongs to another user; replacing it with a file of your "
                                    "own that keeps what it held";
                    c.mode |= S_IRUSR | S_IWUSR;
                } else {
                    c.said = failed + ": " + path + " is read-only";
                    c.usable = false;
                }
            }
            break;
        }
        return c;
    }

    // A file that another user's run (root's, say) put in a folder of this user's.
    static bool isOthersInOwnFolder(const Loaded &loaded, const std::string &target) {
        const std::optional<Owner> folderOwner = ownerOf(folderOf(target));
        return !runsAsRoot() && loaded.looked && loaded.owner.uid != ::geteuid() && folderOwner &&
               folderOwner->uid == ::geteuid();
    }

    void sync() {
        // Guards against start-up's store writing the file (test: tst_qsettingsstore
        // startupReadingLeavesTheStoreAlone).
        if (pending.empty()) {
            return;
        }
        ini::Entries written;
        written.swap(pending);
        const std::string failed = "the settings could not be saved";
        // Guards against settings at the root; no folder, no file (test: tst_qsettingsstore
        // noHomeKeepsNoSettings, closingCreatesTheUsersFile).
        if (folder.empty()) {
            setStatus(QSettings::AccessError);
            say(failed +
                (envText("XDG_CONFIG_HOME").empty()
                     ? ": neither XDG_CONFIG_HOME nor HOME is set"
                     : ": XDG_CONFIG_HOME is a relative path, which does not count, and "
                       "HOME is not set") +
                ", so there is no folder to keep them in");
            return;
        }
        if (const int error = makeFolder(folder)) {
            setStatus(QSettings::AccessError);
            say(failed + ": cannot make the folder " + folder + " (" + reason(error) + ")");
            return;
        }
        // Guards against a lock file left where nothing could be written (test: tst_qsettingsstore
        // failedClosingKeepsTheOldFile, notAFileIsLeftAlone).
        // What stops the write is told before the lock is taken, so that such a closing
        // leaves the folder exactly as it was.
        Checked c = checked(failed);
        if (!c.usable) {
            setStatus(QSettings::AccessError);
            say(c.said);
            return;
        }
        const std::string lockPath = path + ".lock";
        const ClosingLock lock(lockPath);
        // Guards against what another copy wrote while this one waited lost (test:
        // tst_qsettingsstore closingKeepsWhatAnotherCopyWroteWhileItWaited).
        // The file as it is now, read again under the lock: another copy may have closed
        // since start-up, and its entries of other sections are kept.
        c = checked(failed);
        if (!c.said.empty()) {
            say(c.said);
        }
        if (!c.usable) {
            setStatus(QSettings::AccessError);
            return;
        }
        // Guards against the lock's new files of killed closings piling up (test:
        // tst_qsettingsstore closingRemovesOnlyItsOwnLeftovers (.lock.part-)).
        removeLeftovers(folderOf(c.target), nameOf(c.target));
        removeLeftovers(folder, nameOf(lockPath));
        const std::string bytes = ini::withSection(c.loaded.bytes, section, written);
        // What stays where the write does not happen, as it is.
        const std::string kept = c.loaded.kind == Loaded::Missing
                                     ? "; there is still no settings file"
                                     : "; the old file is kept as it was";
        // Guards against a closing making a file that the next start-up would not read (test:
        // tst_qsettingsstore aFileFarLargerThanTheProgramWritesIsLeftAlone("2 MiB, which the
        // closing's entries would make larger")).
        if (bytes.size() > largestFile) {
            setStatus(QSettings::AccessError);
            say(failed + ": they would make " + path + " larger than " + largestFileText + kept);
            return;
        }
        // Guards against a failed closing reported as done (test: tst_qsettingsstore
        // failedClosingKeepsTheOldFile("file in a read-only folder"), fullDiskKeepsTheOldFile).
        // Guards against a file shared through a group losing it at the user's run (test:
        // tst_qsettingsstore theFilesGroupIsGivenBack, as root).
        int groupError = 0;
        if (const int error = replaceFile(c.target, bytes, c.mode, c.owner, c.group, groupError)) {
            setStatus(QSettings::AccessError);
            say(failed + " to " + path + " (" + reason(error) + ")" + kept);
            return;
        }
        if (groupError) {
            say("cannot give " + path + " back its group " + groupName(*c.group) + " (" +
                reason(groupError) + "); it has your own group now");
        }
        // A second name (a hard link) of the old file keeps the old settings: the new file
        // takes this name alone. The rename is what keeps the file whole when a closing is
        // killed or the disk is full, which writing in place through the link would not, and
        // such a link is rare for a settings file: the user hears of it once, since the new
        // file has one name.
        // Guards against a second name split from the file in silence (test: tst_qsettingsstore
        // aSecondNameIsToldOfOnce).
        if (c.links > 1) {
            say(path + " had another name (a hard link), which keeps the settings it held: the "
                       "settings are saved under this name alone");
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

// Guards against a closing that never calls `sync()` writing nothing (test: tst_qsettingsstore
// rangeTextComesBackAsWritten).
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
