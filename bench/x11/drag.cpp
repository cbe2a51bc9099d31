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
#include "display.h"

#include <xcb/xtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

void printLine(const char *what, const std::vector<double> &figures, const char *unit) {
    const Spread s = spreadOf(figures);
    std::printf("  %-10s %7.1f %s (%.1f to %.1f)\n", what, s.median, unit, s.lowest, s.highest);
}

} // namespace

int main(int argc, char *argv[]) {
    int rounds = 5;
    double seconds = 2;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--rounds" && i + 1 < argc) {
            rounds = std::stoi(argv[++i]);
        } else if (word == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else {
            programs.push_back(word);
        }
    }
    if (programs.size() != 2 || rounds < 1 || seconds <= 0) {
        std::fprintf(stderr, "usage: bench_drag [--rounds N] [--seconds S] PROGRAM STANDIN\n");
        return 2;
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
