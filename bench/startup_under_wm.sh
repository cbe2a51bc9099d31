#!/usr/bin/env bash
# How long the real program takes from its start to its main window mapped, and from the map to
# the window's last move, under each window manager (openbox, fluxbox, twm, none) at the
# desktop scales 1 and 2: the median of RUNS first runs (nothing stored) each, with the fastest
# and slowest beside it, and where the frame stood, from the centre, in device pixels. Prints
# figures to set beside one another; it is not a test and sets no limit.
#   startup_under_wm.sh PROGRAM [RUNS]      (default 5)
set -euo pipefail
program=$1
runs=${2:-5}
# shellcheck source=../tests/x11/desktop.sh
. "$(dirname "$0")/../tests/x11/desktop.sh"

# "median (fastest-slowest)" of the numbers on standard input.
spread() { sort -n | awk '{v[NR] = $1} END {printf "%d (%d-%d)", v[int((NR + 1) / 2)], v[1], v[NR]}'; }

printf '%-8s %5s %18s %18s %12s\n' manager scale "map ms" "settle ms" offset
for wm in openbox fluxbox twm none; do
    if [ "$wm" != none ] && ! command -v "$wm" >/dev/null; then
        printf '%-8s (not installed)\n' "$wm"
        continue
    fi
    for scale in 1 2; do
        (
            desktop_begin "$wm"
            case="$wm at $scale"
            startDesktop 1280x1024
            maps=() settles=()
            for _ in $(seq "$runs"); do
                rm -rf "$work/config"
                runProgram "$scale"
                maps+=("$mapMs")
                settles+=("$settleMs")
                closeProgram
            done
            printf '%-8s %5s %18s %18s %12s\n' "$wm" "$scale" \
                "$(printf '%s\n' "${maps[@]}" | spread)" "$(printf '%s\n' "${settles[@]}" | spread)" \
                "$(awk -v x="$fx" -v y="$fy" -v w="$fw" -v h="$fh" \
                    'BEGIN {printf "%+.1f,%+.1f", x + w / 2 - 640, y + h / 2 - 512}')"
        )
    done
done
