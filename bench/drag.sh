#!/usr/bin/env bash
# The drag benchmark: XTest drags the red bar's thumb one pixel an event, at 1,000 and 2,000
# events a second and at saturation, in the program and in the bare bar of a Qt window of the
# same controls, both on one private Xvfb, in turn, in ROUNDS rounds of SECONDS-long drags, without
# a window manager and under openbox, fluxbox and twm (or the managers in MORVANE_BENCH_MANAGERS);
# prints each one's CPU, the ratio, and the frames a second, and at the end the ratios under each
# window manager; then the CPU of the program's pick from the screen while the pointer sweeps at
# 1,000 motions a second, against the same sweep with no pick. It is not a test and sets no limit.
#   bench/drag.sh PROGRAM STANDIN [ROUNDS [SECONDS]]      (5 and 2)
# e.g. bench/drag.sh build/test/src/app/morvane-rgb build/test/bench/bench_standin
# bench_drag is looked for beside STANDIN (or in $MORVANE_BENCH_TOOLS).
set -euo pipefail
program=$(realpath "$1")
standin=$(realpath "$2")
tools=${MORVANE_BENCH_TOOLS:-$(dirname "$standin")}
here=$(cd "$(dirname "$0")" && pwd)
managers=${MORVANE_BENCH_MANAGERS:-none openbox fluxbox twm}
# shellcheck source=../scripts/x11-harness.sh
. "$here/../scripts/x11-harness.sh"
# shellcheck disable=SC2086
x11_begin --strict Xvfb xwininfo xprop ${managers//none/}
# The programs' settings folders stay in the benchmark's folder, whatever ends it.
export TMPDIR=$work

for manager in $managers; do
    if [ "$manager" = none ]; then echo "== without a window manager"; else echo "== under $manager"; fi
    # Wide enough that the centred program and the stand-in at the corner stand apart.
    x11_server 1600x1200
    x11_manager "$manager"
    "$tools/bench_drag" --rounds "${3:-5}" --seconds "${4:-2}" "$program" "$standin" |
        tee "$work/$manager.figures"
    x11_end
done

# The CPU ratios of each window manager side by side: medians of drags in turn.
echo "== the program's CPU over the stand-in's under each window manager"
printf '%-8s %18s %18s\n' manager "1,000 events/s" "2,000 events/s"
for manager in $managers; do
    read -r one two <<<"$(awk '$1 == "ratio" {print $2}' "$work/$manager.figures" | xargs)"
    printf '%-8s %18s %18s\n' "$manager" "$one" "$two"
done

# The pick sweep, without a window manager: the CPU of a pick while the pointer sweeps at 1,000
# motions a second, and of the same sweep with no pick.
echo "== a pick from the screen while the pointer sweeps"
x11_server 1600x1200
"$tools/bench_drag" --pick --rounds "${3:-5}" --seconds "${4:-2}" "$program" "$standin"
x11_end
