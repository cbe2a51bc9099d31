#!/usr/bin/env bash
# How ./run chooses where to start the program (scripts/desktop-display.sh), without building
# it: on an X server that answers; on Wayland when the X display named beside it is stale; and
# with a one-line reason, for the headless screenshot, when there is no display, when DISPLAY
# names one that nothing serves, and when the server there does not answer.
#   display_check.sh
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=x11-test.sh
. "$here/x11-test.sh"
x11_test_begin xdpyinfo timeout
live=$DISPLAY
# shellcheck source=../../scripts/desktop-display.sh
. "$here/../../scripts/desktop-display.sh"

# A display number that no X server uses, :9999 unless that one is taken.
stale=""
for n in 9999 $(seq 9998 -1 9900); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        stale=":$n"
        break
    fi
done
[ -n "$stale" ] || fail "no free display number to stand for a stale display"

# Runs the check with the given DISPLAY and WAYLAND_DISPLAY ("" for unset) in a subshell, and
# sets `status`, `said` and `left` (the DISPLAY it leaves for the program).
check() {
    local out
    out=$(
        if [ -n "$1" ]; then export DISPLAY=$1; else unset DISPLAY; fi
        if [ -n "$2" ]; then export WAYLAND_DISPLAY=$2; else unset WAYLAND_DISPLAY; fi
        code=0
        desktop_display_usable >"$work/said" || code=$?
        echo "$code ${DISPLAY:-}"
    )
    status=${out%% *}
    left=${out#* }
    said=$(cat "$work/said")
}

screenshot="starting Morvane RGB on a virtual X display to take a screenshot."

check "$live" ""
[ "$status" -eq 0 ] && [ -z "$said" ] && [ "$left" = "$live" ] ||
    fail "a live display: status $status, said '$said'"

check "" ""
[ "$status" -ne 0 ] && [ "$said" = "There is no display: $screenshot" ] ||
    fail "no display: status $status, said '$said'"

check "" "wayland-0"
[ "$status" -eq 0 ] && [ -z "$said" ] || fail "Wayland alone: status $status, said '$said'"

check "$stale" ""
[ "$status" -ne 0 ] && [ "$said" = "The display $stale cannot be opened: $screenshot" ] ||
    fail "a stale display: status $status, said '$said'"

check "$stale" "wayland-0"
[ "$status" -eq 0 ] && [ -z "$left" ] &&
    [ "$said" = "The display $stale cannot be opened: starting Morvane RGB on Wayland." ] ||
    fail "a stale display beside Wayland: status $status, left '$left', said '$said'"

# A server that takes the connection and never answers: the check gives up in its time. (The
# harness wakes a stopped server as it ends it.)
display_timeout=0.5
kill -STOP "$xvfb"
start=$(date +%s%N)
check "$live" ""
elapsed=$((($(date +%s%N) - start) / 1000000))
kill -CONT "$xvfb"
[ "$status" -ne 0 ] && [ "$said" = "The display $live cannot be opened: $screenshot" ] ||
    fail "a server that does not answer: status $status, said '$said'"
[ "$elapsed" -lt 3000 ] || fail "the check waited $elapsed ms for a server that does not answer"
echo "6 passed, 0 failed"
