#!/usr/bin/env bash
# The start-up benchmark: the program set beside a bare Qt window of the same controls, from the
# fork to the main window's map and to its first frame, in interleaved rounds, each start with a
# fresh settings folder, on a private Xvfb without a window manager and under openbox, fluxbox
# and twm (or the managers in MORVANE_BENCH_MANAGERS, e.g. "none openbox"); and under each, the
# instructions of each to its first frame under callgrind. Prints medians and ratios, beside
# them the program's settle time (from the fork to the last move of its window, which a window
# manager that does not answer the frame request brings once), and at the end the ratios under
# each window manager; it is not a test and sets no limit.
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
managers=${MORVANE_BENCH_MANAGERS:-none openbox fluxbox twm}
# shellcheck source=../scripts/x11-harness.sh
. "$here/../scripts/x11-harness.sh"
# shellcheck disable=SC2086
x11_begin --strict Xvfb xwininfo xprop ${managers//none/}
# The benchmark's own files (the starts' settings folders, callgrind's counts, valgrind's pipes)
# stay in its folder, which goes at the end, whatever ends it.
export TMPDIR=$work

if [ "$callgrindRounds" -gt 0 ] && ! command -v vgdb >/dev/null; then
    echo "valgrind is not installed: no instruction figures"
    callgrindRounds=0
fi
for manager in $managers; do
    if [ "$manager" = none ]; then echo "== without a window manager"; else echo "== under $manager"; fi
    x11_server 1280x1024
    x11_manager "$manager"
    "$tools/bench_startup" --rounds "$rounds" "$program" "$standin" | tee "$work/$manager.figures"
    if [ "$callgrindRounds" -gt 0 ]; then
        "$tools/bench_startup" --instructions --rounds "$callgrindRounds" "$program" "$standin" |
            tee -a "$work/$manager.figures"
    fi
    x11_end
done

# The ratios of each window manager side by side: the medians of interleaved pairs of starts.
echo "== the program's ratio to the stand-in under each window manager"
printf '%-8s %10s %12s %22s\n' manager map "first frame" "instructions (frame)"
for manager in $managers; do
    # "ratio ... first frame R x": R is the word before the last x.
    ratios=$(grep '^ratio ' "$work/$manager.figures" | awk '{print $(NF - 1)}' | xargs)
    read -r frame instructions <<<"$ratios"
    map=$(awk '/^ratio / {print $3; exit}' "$work/$manager.figures")
    printf '%-8s %10s %12s %22s\n' "$manager" "$map" "$frame" "${instructions:--}"
done
