#!/usr/bin/env bash
# Where the real program's main window stands under one window manager (openbox, fluxbox, twm
# or none), at the desktop scales 1, 1.5 and 2 on a 1280 x 1024 screen (and 3 on a larger one)
# and on screens smaller than the window, each case on an Xvfb of its own:
#   - a first run stands centred with the frame that the window manager drew, to a device pixel,
#     or at the screen's top-left corner where the frame is larger than the screen; it moves at
#     most once after it is mapped (when framed), and not at all where the window manager answers
#     the frame request before the map (openbox) or none runs;
#   - closing writes whole twips, digits only, and the next run stands exactly where the first
#     one stood, without moving, and its closing writes the same texts again;
#   - a position written by hand at an odd device pixel comes back there, and holds.
# It prints, for each case, how far from the centre the frame stood (device pixels), the time
# from the start to the window mapped and from the map to the last move: figures to compare
# between window managers, not limits.
#   placement_under_wm.sh PROGRAM openbox|fluxbox|twm|none
set -euo pipefail
program=$1
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
desktop_begin "$2"

failures=()
fail() { failures+=("$case: $*"); }

entries() { sed -n 's/^\(left\|top\)=//p' "$work/config/Morvane RGB.conf" | paste -sd, -; }

printf '%-8s %-18s %6s %12s %8s %10s %s\n' manager case scale offset map_ms settle_ms moves
row() { printf '%-8s %-18s %6s %12s %8s %10s %s\n' "$manager" "$@"; }

# One case: a screen, a scale and what is stored before the first run ("" for nothing).
placementCase() {
    local size=$1 scale=$2 stored=$3
    case="$size at $scale${stored:+, stored $stored}"
    startDesktop "$size"
    rm -rf "$work/config" && mkdir -p "$work/config"
    if [ -n "$stored" ]; then
        printf '[startup]\nleft=%s\ntop=%s\n' "${stored%,*}" "${stored#*,}" \
            >"$work/config/Morvane RGB.conf"
    fi
    local sw=${size%x*} sh=${size#*x}

    runProgram "$scale"
    if [ -z "$stored" ] && [ "$moves" -gt 0 ] && { [ "$manager" = openbox ] || [ "$manager" = none ]; }; then
        # On a loaded machine openbox may answer the frame request only once the window has
        # shown, which then moves once, as under a window manager that never answers. A frame
        # read wrongly moves it on every run: a second first run, from nothing stored, must not.
        echo "the first run moved $moves times ($(cat "$work/run")); once more from nothing stored"
        closeProgram
        rm -rf "$work/config" && mkdir -p "$work/config"
        runProgram "$scale"
    fi
    local x=$fx y=$fy
    if [ -z "$stored" ]; then
        # Twice the frame's corner plus its size is the screen's size, give or take two device
        # pixels; a frame larger than the screen stands at its corner.
        local dx=$((2 * fx + fw - sw)) dy=$((2 * fy + fh - sh))
        [ "$fw" -gt "$sw" ] && dx=$((2 * fx))
        [ "$fh" -gt "$sh" ] && dy=$((2 * fy))
        row "${size}" "$scale" "$(awk -v a="$dx" -v b="$dy" 'BEGIN {printf "%+.1f,%+.1f", a/2, b/2}')" \
            "$mapMs" "$settleMs" "$moves"
        { [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; } ||
            fail "the first run's frame stands at $fx,$fy (${fw}x$fh), not centred"
        local mostMoves=1
        case $manager in openbox | none) mostMoves=0 ;; esac
        [ "$moves" -le "$mostMoves" ] ||
            fail "the first run's frame moved $moves times after the map ($(cat "$work/run"))"
    else
        local ex ey
        read -r ex ey <<<"$(awk -v s="$scale" -v l="${stored%,*}" -v t="${stored#*,}" \
            'BEGIN {printf "%d %d", l * s / 15 + 0.5, t * s / 15 + 0.5}')"
        row "${size}, stored" "$scale" "$((fx - ex)),$((fy - ey))" "$mapMs" "$settleMs" "$moves"
        [ "$fx,$fy" = "$ex,$ey" ] || fail "the stored place stands at $fx,$fy, not $ex,$ey"
        [ "$moves" -eq 0 ] || fail "the stored place moved after the map ($(cat "$work/run"))"
    fi
    closeProgram
    local written
    written=$(entries)
    [[ "$written" =~ ^-?[0-9]+,-?[0-9]+$ ]] || fail "closing wrote $written"

    # The next run stands where the first one stood, without a move, and writes the same.
    runProgram "$scale"
    [ "$fx,$fy" = "$x,$y" ] || fail "the next run stands at $fx,$fy, not $x,$y"
    [ "$moves" -eq 0 ] || fail "the next run moved after the map ($(cat "$work/run"))"
    closeProgram
    [ "$(entries)" = "$written" ] || fail "the next closing wrote $(entries), not $written"
    stopAll
}

for scale in 1 1.5 2; do
    placementCase 1280x1024 "$scale" ""
done
# 3 times 441 pixels is wider than 1280.
placementCase 2560x1600 3 ""
# 793 device pixels at 1.25, 1.5 and 2 lie 12, 10 and 7.5 twips apart: an odd pixel written by
# hand (7.5 twips rounded up).
placementCase 1280x1024 1.25 9516,6252
placementCase 1280x1024 1.5 7930,5210
placementCase 1280x1024 2 5948,3908
placementCase 400x300 1 ""
placementCase 640x480 2 ""

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "1 passed, 0 failed"
