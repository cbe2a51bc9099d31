#pragma once
// What the X11 benchmarks share: a connection to the X server that watches every new top-level
// window (its map and, through the Damage extension, each frame drawn into it), and the programs
// the benchmark starts, each with a fresh settings folder of its own.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace xbench {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to);

// The median and the range of a run of figures.
struct Spread {
    double median = 0, lowest = 0, highest = 0;
};
Spread spreadOf(std::vector<double> figures);

// A new empty folder in the temporary folder (TMPDIR), which its maker removes.
std::string newFolder();

// Prints the message and ends the benchmark with status 1.
[[noreturn]] void fail(const std::string &message);

// A program the benchmark started: its process, the time just before the fork and the folder
// that holds its settings (config/) and its output (log).
struct Started {
    pid_t pid = -1;
    Clock::time_point forked;
    std::string folder;
};

// A started program's main window once it is up: the window, the times from the fork to its
// MapNotify and to its first Damage rectangle (the first frame), and that rectangle.
struct Shown {
    xcb_window_t window = 0;
    double mapMs = 0;
    double frameMs = 0;
    xcb_rectangle_t firstFrame{};
};

class Display {
public:
    // Connects to $DISPLAY and watches the root window's children; the main windows are the
    // windows titled `title`.
    explicit Display(std::string title);
    ~Display();
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    xcb_connection_t *connection() const { return c_; }
    xcb_window_t root() const { return root_; }

    // Starts the command with XDG_CONFIG_HOME a new empty folder and QT_QPA_PLATFORM=xcb.
    Started start(const std::vector<std::string> &command);
    // Waits for the next window titled as the main window to map and then to be drawn into;
    // `atMap` runs with the window as soon as the map is seen. Fails the benchmark, with the
    // program's output, when the program ends or nothing comes within the timeout.
    Shown waitForFirstFrame(const Started &program, std::chrono::seconds timeout,
                            const std::function<void(xcb_window_t)> &atMap = {});
    // Ends the program as the system asks a program to end (SIGTERM; SIGKILL after five
    // seconds) and removes its folder.
    void end(Started &program);

    // Handles the events that come until `until`.
    void pumpUntil(Clock::time_point until);
    // The frames drawn into a watched window since it was first exposed: each Damage report of
    // a window whose damage was empty, which the display empties again at once, so a frame
    // counts once.
    long framesOf(xcb_window_t window) const;
    // Where the window's top-left corner stands on the root window.
    void cornerOf(xcb_window_t window, int &x, int &y);

private:
    struct Watched {
        xcb_damage_damage_t damage = 0;
        bool mapped = false;
        bool exposed = false;
        long frames = 0;
        Clock::time_point mappedAt, firstFrameAt;
        xcb_rectangle_t firstFrame{};
    };
    void watch(xcb_window_t window);
    void handle(const xcb_generic_event_t *event, Clock::time_point at);
    bool titled(xcb_window_t window);
    // Handles what has come, then waits up to `wait` for more.
    void pump(std::chrono::milliseconds wait);

    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
    std::string title_;
    std::uint8_t damageNotify_ = 0;
    std::map<xcb_window_t, Watched> watched_;
    // The main windows in the order they mapped, each told once.
    std::vector<xcb_window_t> mainWindows_;
    std::size_t mainWindowsTold_ = 0;
};

} // namespace xbench
