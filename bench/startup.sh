#!/usr/bin/env bash
# The start-up benchmark: the program set beside a bare Qt window of the same controls, from the
# fork to the main window's map and to its first frame, in interleaved rounds, each start with a
# fresh settings folder, on a private Xvfb without a window manager and then under openbox (or the
# managers in MORVANE_BENCH_MANAGERS, e.g. "none openbox fluxbox twm"); and under each, the
# instructions of each to its first frame under callgrind. Prints medians and ratios, and beside
# them the program's settle time (from the fork to the last move of its window, which a window
# manager that does not answer the frame request brings once); it is not a test and sets no limit.
#   bench/startup.sh PROGRAM STANDIN [ROUNDS [CALLGRIND_ROUNDS]]     (41 and 3; 0: no callgrind)
# e.g. bench/startup.sh build/test/src/app/morvane-rgb build/test/bench/bench_standin
# bench_startup is looked for beside STANDIN (or in $MORVANE_BENCH_TOOLS).
set -euo pipefail
program=$(realpath "$1")
standin=$(realpath "$2")
rounds=${3:-41}
callgrindRounds=${4:-3}
tools=${MORVANE_BENCH_TOOLS:-$(dirname "$standin")}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11/desktop.sh
. "$here/x11/desktop.sh"
bench_desktop_begin Xvfb xwininfo

if [ "$callgrindRounds" -gt 0 ] && ! command -v vgdb >/dev/null; then
    echo "valgrind is not installed: no instruction figures"
    callgrindRounds=0
fi
for manager in ${MORVANE_BENCH_MANAGERS:-none openbox}; do
    if [ "$manager" = none ]; then echo "== without a window manager"; else echo "== under $manager"; fi
    bench_desktop_start 1280x1024 "$manager"
    "$tools/bench_startup" --rounds "$rounds" "$program" "$standin"
    if [ "$callgrindRounds" -gt 0 ]; then
        "$tools/bench_startup" --instructions --rounds "$callgrindRounds" "$program" "$standin"
    fi
    bench_desktop_stop
done
