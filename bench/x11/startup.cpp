// How long the program takes to show its main window, set beside a bare Qt window of the same
// controls (bench_standin), on the X server at DISPLAY: from the fork to the window's MapNotify,
// and to its first Damage rectangle, which is the first frame Qt draws into it. The two start in
// turn, in interleaved rounds (the order swapped each round, so that neither always follows the
// other), each with a fresh settings folder, and the medians, the ranges and their ratio are
// printed; beside them, the program's settle time: from the fork to the last move of its window
// (a centred window that the window manager framed only once shown is moved once, then), watched
// until it has stood still for a quarter of a second. Prints figures; it is not a test and sets
// no limit.
//   bench_startup [--rounds N] PROGRAM STANDIN          (41 rounds unless told)
// With --instructions it runs each under callgrind instead, N rounds (1 unless told), and prints
// the instructions each executed to the map, from the map to the first frame, and in all:
//   bench_startup --instructions [--rounds N] PROGRAM STANDIN
#include "display.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace xbench;

constexpr char title[] = "Morvane RGB - Hex Color Chart Maker";

struct Corner {
    int x = 0, y = 0;
};

struct Times {
    std::vector<double> map, frame, settled;
    int moved = 0;
};

// The time from the fork to the window's last move, where it stood at `mapped` when it was
// mapped: watched until it has stood still for a quarter of a second (at most three seconds).
// A move before the first frame counts as at the first frame.
double settledMs(Display &display, const Started &started, const Shown &shown, Corner mapped,
                 bool &moved) {
    Corner last;
    display.cornerOf(shown.window, last.x, last.y);
    moved = last.x != mapped.x || last.y != mapped.y;
    double settled = moved ? shown.frameMs : shown.mapMs;
    Clock::time_point still = Clock::now();
    const Clock::time_point giveUp = started.forked + std::chrono::seconds(3);
    for (Clock::time_point now = still;
         now - still < std::chrono::milliseconds(250) && now < giveUp; now = Clock::now()) {
        display.pumpUntil(now + std::chrono::milliseconds(1));
        Corner at;
        display.cornerOf(shown.window, at.x, at.y);
        if (at.x != last.x || at.y != last.y) {
            last = at;
            moved = true;
            still = Clock::now();
            settled = millisecondsBetween(started.forked, still);
        }
    }
    return settled;
}

// One start to the first frame, the program ended again; with `times`, also its settle time.
Shown startOnce(Display &display, const std::string &program, Times *times = nullptr) {
    Started started = display.start({program});
    Corner mapped;
    const Shown shown =
        display.waitForFirstFrame(started, std::chrono::seconds(30), [&](xcb_window_t window) {
            if (times) {
                display.cornerOf(window, mapped.x, mapped.y);
            }
        });
    if (times) {
        bool moved = false;
        times->settled.push_back(settledMs(display, started, shown, mapped, moved));
        times->moved += moved ? 1 : 0;
    }
    display.end(started);
    return shown;
}

void printTimes(const char *what, const Times &times) {
    const Spread map = spreadOf(times.map), frame = spreadOf(times.frame);
    std::printf("%-10s map %7.1f ms (%.1f to %.1f)   first frame %7.1f ms (%.1f to %.1f)\n", what,
                map.median, map.lowest, map.highest, frame.median, frame.lowest, frame.highest);
}

int timeStarts(const std::string &program, const std::string &standIn, int rounds) {
    Display display(title);
    Times programTimes, standInTimes;
    xcb_rectangle_t first{};
    // One start of each first, unmeasured: the files they read come into the page cache.
    startOnce(display, program);
    startOnce(display, standIn);
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool programsTurn = (turn == 0) == (round % 2 == 0);
            Times &times = programsTurn ? programTimes : standInTimes;
            const Shown shown = startOnce(display, programsTurn ? program : standIn,
                                          programsTurn ? &times : nullptr);
            times.map.push_back(shown.mapMs);
            times.frame.push_back(shown.frameMs);
            if (programsTurn) {
                first = shown.firstFrame;
            }
        }
    }
    std::printf("%d interleaved starts each, from the fork (the program's first frame: %dx%d at "
                "%d,%d)\n",
                rounds, first.width, first.height, first.x, first.y);
    printTimes("program", programTimes);
    const Spread settled = spreadOf(programTimes.settled);
    std::printf("%-10s settled %7.1f ms (%.1f to %.1f), its window moved after the map in %d of "
                "%d starts\n",
                "", settled.median, settled.lowest, settled.highest, programTimes.moved, rounds);
    printTimes("stand-in", standInTimes);
    std::printf("%-10s map %7.3f x                  first frame %7.3f x\n", "ratio",
                spreadOf(programTimes.map).median / spreadOf(standInTimes.map).median,
                spreadOf(programTimes.frame).median / spreadOf(standInTimes.frame).median);
    return 0;
}

// The instructions of a callgrind dump file (its "summary:" or "totals:" line).
double instructionsIn(const std::string &file) {
    std::ifstream in(file);
    std::string line;
    double total = -1;
    while (std::getline(in, line)) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
            total = std::stod(line.substr(line.find(':') + 1));
        }
    }
    if (total < 0) {
        fail("no instruction count in " + file);
    }
    return total;
}

// Asks callgrind in process `pid`, whose pipes to vgdb are `pipes`, to write what it counted so
// far and to count afresh.
void dumpCounts(pid_t pid, const std::string &pipes) {
    const std::string target = "--pid=" + std::to_string(pid);
    const std::string prefix = "--vgdb-prefix=" + pipes;
    const pid_t vgdb = fork();
    if (vgdb == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) {
            _exit(127);
        }
        execlp("vgdb", "vgdb", prefix.c_str(), target.c_str(), "dump",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (vgdb < 0 || waitpid(vgdb, &status, 0) != vgdb || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        fail("vgdb could not ask callgrind for its counts");
    }
}

struct Instructions {
    std::vector<double> map, paint, total;
};

// Callgrind's counts and valgrind's pipes to vgdb go into a folder of this start's own, which
// goes with everything in it: valgrind, killed once it has counted, removes neither.
void countOnce(Display &display, const std::string &program, Instructions &counts) {
    const std::string folder = newFolder(), pipes = folder + "/vgdb-pipe";
    Started started = display.start({"valgrind", "--tool=callgrind", "-q", "--vgdb-prefix=" + pipes,
                                     "--callgrind-out-file=" + folder + "/counts.%p", program});
    const std::string out = folder + "/counts." + std::to_string(started.pid);
    display.waitForFirstFrame(started, std::chrono::seconds(120),
                              [&](xcb_window_t) { dumpCounts(started.pid, pipes); });
    dumpCounts(started.pid, pipes);
    kill(started.pid, SIGKILL);
    waitpid(started.pid, nullptr, 0);
    started.pid = -1;
    display.end(started);
    const double map = instructionsIn(out + ".1"), paint = instructionsIn(out + ".2");
    counts.map.push_back(map / 1e6);
    counts.paint.push_back(paint / 1e6);
    counts.total.push_back((map + paint) / 1e6);
    std::filesystem::remove_all(folder);
}

void printCounts(const char *what, const Instructions &counts) {
    std::printf("%-10s to the map %7.1f M   map to first frame %6.1f M   first frame %7.1f M\n",
                what, spreadOf(counts.map).median, spreadOf(counts.paint).median,
                spreadOf(counts.total).median);
}

int countInstructions(const std::string &program, const std::string &standIn, int rounds) {
    Display display(title);
    Instructions programCounts, standInCounts;
    for (int round = 0; round < rounds; ++round) {
        countOnce(display, program, programCounts);
        countOnce(display, standIn, standInCounts);
    }
    std::printf("instructions under callgrind, median of %d start%s each (the map's figure "
                "includes the few the program ran while vgdb reached it)\n",
                rounds, rounds == 1 ? "" : "s");
    printCounts("program", programCounts);
    printCounts("stand-in", standInCounts);
    std::printf("%-10s to the map %7.3f x   map to first frame %6.3f x   first frame %7.3f x\n",
                "ratio", spreadOf(programCounts.map).median / spreadOf(standInCounts.map).median,
                spreadOf(programCounts.paint).median / spreadOf(standInCounts.paint).median,
                spreadOf(programCounts.total).median / spreadOf(standInCounts.total).median);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    bool instructions = false;
    int rounds = 0;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--instructions") {
            instructions = true;
        } else if (word == "--rounds" && i + 1 < argc) {
            rounds = std::stoi(argv[++i]);
        } else {
            programs.push_back(word);
        }
    }
    if (programs.size() != 2 || rounds < 0) {
        std::fprintf(stderr, "usage: bench_startup [--instructions] [--rounds N] PROGRAM "
                             "STANDIN\n");
        return 2;
    }
    if (instructions) {
        return countInstructions(programs[0], programs[1], rounds ? rounds : 1);
    }
    return timeStarts(programs[0], programs[1], rounds ? rounds : 41);
}
