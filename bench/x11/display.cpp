#include "display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace xbench {

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> owned(Reply *reply) {
    return Owned<Reply>(reply, &std::free);
}

// The first lines of a program's output, for a failure's message.
std::string headOf(const std::string &file) {
    std::ifstream in(file);
    std::string text, line;
    for (int i = 0; i < 20 && std::getline(in, line); ++i) {
        text += "  " + line + "\n";
    }
    return text;
}

} // namespace

std::string newFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "morvane-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        fail("cannot make a folder in " + base.string());
    }
    return pattern;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

Spread spreadOf(std::vector<double> figures) {
    if (figures.empty()) {
        return {};
    }
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    const double median = n % 2 == 1 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2.0;
    return {median, figures.front(), figures.back()};
}

void fail(const std::string &message) {
    std::cerr << "FAIL: " << message << std::endl;
    std::exit(1);
}

Display::Display(std::string title) : title_(std::move(title)) {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) {
        fail("cannot connect to the X server at DISPLAY");
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (!damage || !damage->present) {
        fail("the X server has no Damage extension");
    }
    damageNotify_ = std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    free(xcb_damage_query_version_reply(
        c_, xcb_damage_query_version(c_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
}

Display::~Display() {
    xcb_disconnect(c_);
}

Started Display::start(const std::vector<std::string> &command) {
    Started program;
    program.folder = newFolder();
    const std::string config = program.folder + "/config";
    const std::string log = program.folder + "/log";
    std::filesystem::create_directory(config);
    std::vector<char *> argv;
    for (const std::string &word : command) {
        argv.push_back(const_cast<char *>(word.c_str()));
    }
    argv.push_back(nullptr);
    std::cout.flush();
    program.forked = Clock::now();
    program.pid = fork();
    if (program.pid < 0) {
        fail("cannot fork");
    }
    if (program.pid == 0) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        close(out);
        close(xcb_get_file_descriptor(c_));
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    return program;
}

Shown Display::waitForFirstFrame(const Started &program, std::chrono::seconds timeout,
                                 const std::function<void(xcb_window_t)> &atMap) {
    const Clock::time_point deadline = Clock::now() + timeout;
    xcb_window_t window = 0;
    while (Clock::now() < deadline) {
        pump(std::chrono::milliseconds(20));
        if (!window && mainWindowsTold_ < mainWindows_.size()) {
            window = mainWindows_[mainWindowsTold_++];
            if (atMap) {
                atMap(window);
            }
        }
        if (window && watched_[window].frames > 0) {
            const Watched &w = watched_[window];
            return {window, millisecondsBetween(program.forked, w.mappedAt),
                    millisecondsBetween(program.forked, w.firstFrameAt), w.firstFrame};
        }
        int status = 0;
        if (waitpid(program.pid, &status, WNOHANG) == program.pid) {
            fail("the program " +
                 std::string(window ? "ended before its first frame" : "ended without its window") +
                 "; its output:\n" + headOf(program.folder + "/log"));
        }
    }
    fail(std::string(window ? "no frame came" : "no window came") + " within " +
         std::to_string(timeout.count()) + " s; the program's output:\n" +
         headOf(program.folder + "/log"));
}

void Display::end(Started &program) {
    if (program.pid > 0) {
        kill(program.pid, SIGTERM);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(program.pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
            pump(std::chrono::milliseconds(5));
        }
        if (done == 0) {
            kill(program.pid, SIGKILL);
            waitpid(program.pid, &status, 0);
        }
        program.pid = -1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(program.folder, ignored);
    // The windows it left are gone with it.
    pump(std::chrono::milliseconds(0));
}

void Display::pumpUntil(Clock::time_point until) {
    for (Clock::time_point now = Clock::now(); now < until; now = Clock::now()) {
        pump(std::chrono::duration_cast<std::chrono::milliseconds>(until - now) +
             std::chrono::milliseconds(1));
    }
}

long Display::framesOf(xcb_window_t window) const {
    const auto it = watched_.find(window);
    return it == watched_.end() ? 0 : it->second.frames;
}

void Display::cornerOf(xcb_window_t window, int &x, int &y) {
    const auto reply = owned(xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr));
    if (!reply) {
        fail("the window is gone");
    }
    x = reply->dst_x;
    y = reply->dst_y;
}

void Display::watch(xcb_window_t window) {
    Watched &w = watched_[window];
    if (w.damage) {
        return;
    }
    // Its own map, wherever a window manager puts it, its exposures and every frame drawn into
    // it.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
    w.damage = xcb_generate_id(c_);
    xcb_damage_create(c_, w.damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(c_);
}

bool Display::titled(xcb_window_t window) {
    const auto reply = owned(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!reply) {
        return false;
    }
    const auto *name = static_cast<const char *>(xcb_get_property_value(reply.get()));
    return std::string(name, std::size_t(xcb_get_property_value_length(reply.get()))) == title_;
}

void Display::handle(const xcb_generic_event_t *event, Clock::time_point at) {
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
        if (created->parent == root_) {
            watch(created->window);
        }
    } else if (type == XCB_MAP_NOTIFY) {
        // Told twice for a child of the root: to the root and to the window itself.
        const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        const auto it = watched_.find(mapped->window);
        if (it != watched_.end() && !it->second.mapped) {
            it->second.mapped = true;
            it->second.mappedAt = at;
            if (titled(mapped->window)) {
                mainWindows_.push_back(mapped->window);
            }
        }
    } else if (type == XCB_EXPOSE) {
        const auto *exposed = reinterpret_cast<const xcb_expose_event_t *>(event);
        const auto it = watched_.find(exposed->window);
        if (it != watched_.end()) {
            it->second.exposed = true;
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        // Its damage went with it, and a later window may take its number.
        watched_.erase(destroyed->window);
    } else if (type == damageNotify_) {
        const auto *damage = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
        const auto it = watched_.find(damage->drawable);
        if (it != watched_.end()) {
            Watched &w = it->second;
            // What the server draws before the window is first exposed (a window manager's
            // frame painting the window's background) is no frame of the program's.
            if (w.exposed && w.frames++ == 0) {
                w.firstFrameAt = at;
                w.firstFrame = damage->area;
            }
            xcb_damage_subtract(c_, w.damage, XCB_NONE, XCB_NONE);
            xcb_flush(c_);
        }
    }
}

void Display::pump(std::chrono::milliseconds wait) {
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c_)) {
            handle(event, Clock::now());
            std::free(event);
        }
        if (xcb_connection_has_error(c_)) {
            fail("lost the X server");
        }
        if (wait.count() < 0) {
            return;
        }
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        if (poll(&fd, 1, int(wait.count())) <= 0) {
            return;
        }
        wait = std::chrono::milliseconds(-1); // what came, and no more waiting
    }
}

} // namespace xbench
