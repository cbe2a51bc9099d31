#!/usr/bin/env bash
# The program started where no display can be opened: it says so in one line and exits with
# status 1, whatever the way the display is missing (nothing named, an X display that does not
# answer, a Wayland session without its display), never with Qt's abort.
#   no_display.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
failed=0

# An X display number that nothing here serves.
free_display=99
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$((free_display + 1))
done

# expect_one_line WHAT ENV-ASSIGNMENTS...: runs the program under a clean display environment
# with the assignments, and holds its exit status and output to the one line.
expect_one_line() {
    local what=$1
    shift
    local rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" "$@" \
        timeout 20 "$program" >"$work/out" 2>&1 || rc=$?
    local lines
    lines=$(wc -l <"$work/out")
    if [ "$rc" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "^morvane-rgb: no display could be opened" "$work/out"; then
        echo "FAIL ($what): exit status $rc, $lines lines:" >&2
        cat "$work/out" >&2
        failed=1
        return
    fi
    echo "ok ($what): $(cat "$work/out")"
}

expect_one_line "no display named"
expect_one_line "an X display that does not answer" DISPLAY=":$free_display"
expect_one_line "a Wayland session with no display" XDG_SESSION_TYPE=wayland
expect_one_line "a Wayland display that does not answer" QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=wayland-none
expect_one_line "neither of two named displays answers" DISPLAY=":$free_display" \
    WAYLAND_DISPLAY=wayland-none
[ ! -e "$work/config" ] || { echo "FAIL: a start without a display wrote settings" >&2; failed=1; }
exit "$failed"
