// What a thumb drag of the red bar costs the program, set beside the bare bar of a Qt window of
// the same controls (bench_standin), on the X server at DISPLAY: both run at once, and XTest
// drags each one's thumb one pixel an event, 240 pixels right and back again, at 1,000 and 2,000
// events a second, in turn, for a few rounds. For each it prints the CPU of the process over the
// drag (utime and stime from /proc/PID/stat, all its threads, per second of the drag: 100 % is one
// core), the frames drawn into its window a second and the CPU a frame; and at 10,000 events a
// second, more than either keeps up with, the frames a second it reaches: its saturation rate.
// Where Qt cannot keep up it merges the waiting motion events, so a frame can stand for several
// events. Prints figures; it is not a test and sets no limit.
//   bench_drag [--rounds N] [--seconds S] PROGRAM STANDIN      (5 rounds of 2 s drags unless told)
// With --pick it measures the pick from the screen instead, in the program alone: XTest sweeps
// the pointer across the main window's chart, one pixel a motion, at 1,000 motions a second,
// once with a pick running (started by Ctrl+Shift+P, ended by Escape) and once with none, in
// turn, and it prints the CPU of each and the frames a second drawn into the main window (the
// preview) and into the magnifier. A frame is a Damage report, so the magnifier's moves count
// too, on it and on the main window beneath it.
//   bench_drag --pick [--rounds N] [--seconds S] PROGRAM STANDIN
#include "display.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace xbench;

constexpr char title[] = "Morvane RGB - Hex Color Chart Maker";

// The red bar in both windows: 313 by 17 pixels at 48, 232. At the value 0 (a fresh start) its
// thumb begins where the left arrow ends, 17 pixels in; the drag takes it a few pixels past that.
constexpr int thumbX = 48 + 17 + 4;
constexpr int thumbY = 232 + 8;
constexpr int travel = 240;

// The CPU the process has used, all its threads, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which ends at the last ')': state is field 3, utime
    // field 14 and stime field 15.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    }
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

struct Subject {
    const char *name;
    Started started;
    Shown shown;
    int x = 0, y = 0; // the window's corner on the root
};

struct Drag {
    double cpuPercent, framesPerSecond, cpuPerFrame, events;
};

void pointerTo(Display &display, int x, int y) {
    xcb_test_fake_input(display.connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME,
                        display.root(), std::int16_t(x), std::int16_t(y), 0);
    xcb_flush(display.connection());
}

void button(Display &display, bool press) {
    xcb_test_fake_input(display.connection(), press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(display.connection());
}

Drag drag(Display &display, const Subject &subject, int rate, double seconds) {
    using namespace std::chrono;
    const int x0 = subject.x + thumbX, y = subject.y + thumbY;
    pointerTo(display, x0, y);
    display.pumpUntil(Clock::now() + milliseconds(100));
    button(display, true);
    display.pumpUntil(Clock::now() + milliseconds(100));
    // Whole trips there and back, so that the thumb ends where it began.
    const long trips = std::max(1L, std::lround(rate * seconds / (2 * travel)));
    const long events = trips * 2 * travel;
    const double cpuBefore = cpuSeconds(subject.started.pid);
    const long framesBefore = display.framesOf(subject.shown.window);
    const Clock::time_point begun = Clock::now();
    for (long k = 1; k <= events; ++k) {
        const long along = k % (2 * travel);
        pointerTo(display, x0 + int(along <= travel ? along : 2 * travel - along), y);
        display.pumpUntil(begun +
                          duration_cast<Clock::duration>(duration<double>(double(k) / rate)));
    }
    const double dragSeconds = duration<double>(Clock::now() - begun).count();
    // What the last events still cause is the drag's too.
    display.pumpUntil(Clock::now() + milliseconds(100));
    const double cpu = cpuSeconds(subject.started.pid) - cpuBefore;
    const long frames = display.framesOf(subject.shown.window) - framesBefore;
    button(display, false);
    display.pumpUntil(Clock::now() + milliseconds(100));
    // Nearly every pixel moves the thumb: a drag that drew next to nothing pressed beside it.
    if (frames < events / 10) {
        fail(std::string("a drag of the ") + subject.name + "'s thumb drew " +
             std::to_string(frames) + " frames for " + std::to_string(events) +
             " events: the thumb is not where the benchmark pressed");
    }
    return {100.0 * cpu / dragSeconds, double(frames) / dragSeconds,
            frames > 0 ? 1e6 * cpu / double(frames) : 0.0, double(events)};
}

// The pick sweep: across the chart (MainPic, 1200 by 3135 twips at 360, 240: 80 pixels wide at
// 24, 16, 209 high), from left of the window to right of it, at the height of its middle.
constexpr int sweepRate = 1000;
constexpr int sweepFromX = -100;
constexpr int sweepTravel = 400;
constexpr int sweepY = 16 + 104;

// The key that gives `keysym` on the server's keyboard, unshifted; 0 where none does.
xcb_keycode_t keycodeOf(Display &display, xcb_keysym_t keysym) {
    xcb_connection_t *c = display.connection();
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count)), nullptr);
    if (!map) {
        return 0;
    }
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k) {
        if (syms[k * map->keysyms_per_keycode] == keysym) {
            found = xcb_keycode_t(setup->min_keycode + k);
        }
    }
    std::free(map);
    return found;
}

void key(Display &display, xcb_keycode_t code, bool press) {
    xcb_test_fake_input(display.connection(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code,
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(display.connection());
}

// Whether another client holds the pointer: a pick that runs does.
bool pointerHeld(Display &display) {
    xcb_connection_t *c = display.connection();
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, display.root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool held = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    std::free(reply);
    return held;
}

struct Sweep {
    double cpuPercent, previewFrames, magnifierFrames;
};

// The topmost window shown outside the window manager's control, other than the main window:
// the magnifier.
xcb_window_t newestOtherWindow(Display &display, xcb_window_t main) {
    xcb_connection_t *c = display.connection();
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, display.root()), nullptr);
    xcb_window_t found = 0;
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // Stacked bottom to top: the magnifier stays on top.
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !found; --i) {
            xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(
                c, xcb_get_window_attributes(c, children[i]), nullptr);
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && a->override_redirect &&
                children[i] != main) {
                found = children[i];
            }
            std::free(a);
        }
    }
    std::free(tree);
    return found;
}

Sweep sweep(Display &display, const Subject &program, bool pick, double length) {
    using namespace std::chrono;
    const int x0 = program.x + sweepFromX, y = program.y + sweepY;
    pointerTo(display, program.x + 200, program.y + 100);
    display.pumpUntil(Clock::now() + milliseconds(100));
    xcb_window_t magnifier = 0;
    if (pick) {
        const xcb_keycode_t control = keycodeOf(display, 0xffe3),
                            shift = keycodeOf(display, 0xffe1), p = keycodeOf(display, 'p');
        if (!control || !shift || !p) {
            fail("the X server's keyboard has no Control_L, Shift_L or p");
        }
        key(display, control, true);
        key(display, shift, true);
        key(display, p, true);
        key(display, p, false);
        key(display, shift, false);
        key(display, control, false);
        const Clock::time_point until = Clock::now() + seconds(5);
        while (!pointerHeld(display) && Clock::now() < until) {
            display.pumpUntil(Clock::now() + milliseconds(20));
        }
        if (!pointerHeld(display)) {
            fail("Ctrl+Shift+P started no pick: nothing holds the pointer");
        }
    }
    pointerTo(display, x0, y);
    display.pumpUntil(Clock::now() + milliseconds(100));
    if (pick) {
        // Mapped by now: the grab comes just after the map is asked for.
        magnifier = newestOtherWindow(display, program.shown.window);
    }
    const long motions =
        std::max(1L, std::lround(sweepRate * length / (2 * sweepTravel))) * 2 * sweepTravel;
    const double cpuBefore = cpuSeconds(program.started.pid);
    const long framesBefore = display.framesOf(program.shown.window);
    const long magnifierBefore = magnifier ? display.framesOf(magnifier) : 0;
    const Clock::time_point begun = Clock::now();
    for (long k = 1; k <= motions; ++k) {
        const long along = k % (2 * sweepTravel);
        pointerTo(display, x0 + int(along <= sweepTravel ? along : 2 * sweepTravel - along), y);
        display.pumpUntil(begun +
                          duration_cast<Clock::duration>(duration<double>(double(k) / sweepRate)));
    }
    const double sweepSeconds = duration<double>(Clock::now() - begun).count();
    display.pumpUntil(Clock::now() + milliseconds(100));
    const double cpu = cpuSeconds(program.started.pid) - cpuBefore;
    const long frames = display.framesOf(program.shown.window) - framesBefore;
    const long magnifierFrames = magnifier ? display.framesOf(magnifier) - magnifierBefore : 0;
    if (pick) {
        const xcb_keycode_t escape = keycodeOf(display, 0xff1b);
        key(display, escape, true);
        key(display, escape, false);
        const Clock::time_point until = Clock::now() + seconds(5);
        while (pointerHeld(display) && Clock::now() < until) {
            display.pumpUntil(Clock::now() + milliseconds(20));
        }
        if (pointerHeld(display)) {
            fail("Escape did not end the pick");
        }
    }
    display.pumpUntil(Clock::now() + milliseconds(200));
    return {100.0 * cpu / sweepSeconds, double(frames) / sweepSeconds,
            double(magnifierFrames) / sweepSeconds};
}

void printLine(const char *what, const std::vector<double> &figures, const char *unit) {
    const Spread s = spreadOf(figures);
    std::printf("  %-10s %7.1f %s (%.1f to %.1f)\n", what, s.median, unit, s.lowest, s.highest);
}

int pickBenchmark(const std::string &command, int rounds, double seconds) {
    Display display(title);
    Subject program{"program", {}, {}};
    program.started = display.start({command});
    program.shown = display.waitForFirstFrame(program.started, std::chrono::seconds(30));
    display.pumpUntil(Clock::now() + std::chrono::milliseconds(500));
    display.cornerOf(program.shown.window, program.x, program.y);
    // [0]: no pick, [1]: a pick.
    std::vector<double> cpu[2], preview[2], magnifier[2];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int pick = (turn == 0) == (round % 2 == 0) ? 1 : 0;
            const Sweep s = sweep(display, program, pick == 1, seconds);
            cpu[pick].push_back(s.cpuPercent);
            preview[pick].push_back(s.previewFrames);
            magnifier[pick].push_back(s.magnifierFrames);
        }
    }
    display.end(program.started);
    std::printf("the pointer sweeping the chart at %d motions a second, %d rounds, with a pick "
                "and without in turn\n",
                sweepRate, rounds);
    printLine("pick", cpu[1], "% of a core");
    printLine("no pick", cpu[0], "% of a core");
    printLine("pick", preview[1], "frames a second in the main window");
    printLine("pick", magnifier[1], "frames a second in the magnifier");
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    int rounds = 5;
    double seconds = 2;
    std::vector<std::string> programs;
    bool pickSweep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--pick") {
            pickSweep = true;
        } else if (word == "--rounds" && i + 1 < argc) {
            rounds = std::stoi(argv[++i]);
        } else if (word == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else {
            programs.push_back(word);
        }
    }
    if (programs.size() != 2 || rounds < 1 || seconds <= 0) {
        std::fprintf(stderr,
                     "usage: bench_drag [--pick] [--rounds N] [--seconds S] PROGRAM STANDIN\n");
        return 2;
    }
    if (pickSweep) {
        return pickBenchmark(programs[0], rounds, seconds);
    }

    Display display(title);
    Subject subjects[2] = {{"program", {}, {}}, {"stand-in", {}, {}}};
    // The program centres itself; the stand-in stands at the screen's corner, clear of it.
    const std::vector<std::string> commands[2] = {{programs[0]}, {programs[1], "0", "0"}};
    for (int i = 0; i < 2; ++i) {
        subjects[i].started = display.start(commands[i]);
        subjects[i].shown =
            display.waitForFirstFrame(subjects[i].started, std::chrono::seconds(30));
    }
    // Both settle where they stand (the program may move once framed).
    display.pumpUntil(Clock::now() + std::chrono::milliseconds(500));
    for (Subject &subject : subjects) {
        display.cornerOf(subject.shown.window, subject.x, subject.y);
    }

    const int rates[] = {1000, 2000, 10000};
    // [rate][subject]: the CPU and the frames a second of each round.
    std::vector<double> cpu[3][2], fps[3][2], perFrame[3][2];
    double events[3] = {};
    for (int round = 0; round < rounds; ++round) {
        for (int r = 0; r < 3; ++r) {
            for (int turn = 0; turn < 2; ++turn) {
                const int s = (turn == 0) == (round % 2 == 0) ? 0 : 1;
                const Drag d = drag(display, subjects[s], rates[r], seconds);
                cpu[r][s].push_back(d.cpuPercent);
                fps[r][s].push_back(d.framesPerSecond);
                perFrame[r][s].push_back(d.cpuPerFrame);
                events[r] = d.events;
            }
        }
    }
    for (Subject &subject : subjects) {
        display.end(subject.started);
    }

    std::printf("thumb drags of the red bar, one pixel an event, %d rounds, the program and the "
                "stand-in's bare bar in turn\n",
                rounds);
    for (int r = 0; r < 2; ++r) {
        std::printf("at %d events a second (%.0f events a drag):\n", rates[r], events[r]);
        printLine("program", cpu[r][0], "% of a core");
        printLine("stand-in", cpu[r][1], "% of a core");
        std::printf("  %-10s %7.2f x  the stand-in's CPU (medians)\n", "ratio",
                    spreadOf(cpu[r][0]).median / spreadOf(cpu[r][1]).median);
        printLine("program", fps[r][0], "frames a second");
        printLine("stand-in", fps[r][1], "frames a second");
        printLine("program", perFrame[r][0], "us of CPU a frame");
        printLine("stand-in", perFrame[r][1], "us of CPU a frame");
    }
    std::printf("saturation, at %d events a second:\n", rates[2]);
    printLine("program", fps[2][0], "frames a second");
    printLine("stand-in", fps[2][1], "frames a second");
    printLine("program", cpu[2][0], "% of a core");
    printLine("stand-in", cpu[2][1], "% of a core");
    return 0;
}
