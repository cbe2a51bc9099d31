#!/usr/bin/env bash
# The drag benchmark: XTest drags the red bar's thumb one pixel an event, at 1,000 and 2,000
# events a second and at saturation, in the program and in the bare bar of a Qt window of the
# same controls, both on one private Xvfb without a window manager, in turn, in ROUNDS rounds of
# SECONDS-long drags; prints each one's CPU, the ratio, and the frames a second; then the same of
# the program's pick from the screen while the pointer sweeps, against no pick. It is not a test
# and sets no limit.
#   bench/drag.sh PROGRAM STANDIN [ROUNDS [SECONDS]]      (5 and 2)
# e.g. bench/drag.sh build/test/src/app/morvane-rgb build/test/bench/bench_standin
# bench_drag is looked for beside STANDIN (or in $MORVANE_BENCH_TOOLS).
set -euo pipefail
program=$(realpath "$1")
standin=$(realpath "$2")
tools=${MORVANE_BENCH_TOOLS:-$(dirname "$standin")}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11/desktop.sh
. "$here/x11/desktop.sh"
bench_desktop_begin Xvfb
# Wide enough that the centred program and the stand-in at the corner stand apart.
bench_desktop_start 1600x1200 none
"$tools/bench_drag" --rounds "${3:-5}" --seconds "${4:-2}" "$program" "$standin"
# The pick sweep: the CPU of a pick while the pointer sweeps at 1,000 motions a second, and of
# the same sweep with no pick.
"$tools/bench_drag" --pick --rounds "${3:-5}" --seconds "${4:-2}" "$program" "$standin"
