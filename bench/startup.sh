#!/usr/bin/env bash
# The start-up benchmark: the program set beside a bare Qt window of the same controls, from the
# fork to the main window's map and to its first frame, in interleaved rounds, each start with a
# fresh settings folder, on a private Xvfb without a window manager and then under openbox; then
# the instructions of each to its first frame under callgrind. Prints medians and ratios; it is
# not a test and sets no limit.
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
bench_desktop_begin Xvfb openbox

echo "== without a window manager"
bench_desktop_start 1280x1024 none
"$tools/bench_startup" --rounds "$rounds" "$program" "$standin"
bench_desktop_stop
echo "== under openbox"
bench_desktop_start 1280x1024 openbox
"$tools/bench_startup" --rounds "$rounds" "$program" "$standin"
bench_desktop_stop
if [ "$callgrindRounds" -gt 0 ]; then
    command -v valgrind >/dev/null && command -v vgdb >/dev/null ||
        { echo "valgrind is not installed: no instruction figures"; exit 0; }
    echo "== instructions, without a window manager"
    bench_desktop_start 1280x1024 none
    "$tools/bench_startup" --instructions --rounds "$callgrindRounds" "$program" "$standin"
    bench_desktop_stop
fi
