#!/usr/bin/env bash
# The stored place under a window manager that places windows itself and ignores the program's
# request (corner_wm, a stand-in that stands every window at 0,0): the window stands where the
# window manager put it, the user never moves it, and closing writes back the texts that
# start-up read, so that the next session elsewhere finds the user's place:
#   - a stored place comes back as it was written, to the character;
#   - with nothing stored, nothing is written for the place (the other entries are);
#   - a top alone stays alone.
#   place_kept_under_x11.sh PROGRAM       (MORVANE_CORNER_WM: the stand-in's path)
set -euo pipefail
program=$1
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
x11_test_begin 1280x1024 xwininfo xdotool
config="$work/config/Morvane RGB.conf"

# Ended with the rest of what the harness started; a stand-in that dies fails the waits.
x11_spawn "$work/wm.log" "$MORVANE_CORNER_WM"
wm=$spawned
x11_watch "$wm" "the stand-in window manager" "$work/wm.log"
waitFor 'grep -q ready "$work/wm.log"' || fail "the stand-in window manager did not start"

windowsNamed() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true; }
cornerOf() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        END {print x "," y}'
}

# One run with `stored` in the file before it ("" for nothing): the window stands at 0,0 once
# the program has had its time to move it, and closing writes the texts expected.
keptCase() {
    local what=$1 stored=$2 expected=$3
    rm -rf "$work/config" && mkdir -p "$work/config"
    [ -n "$stored" ] && printf '[startup]\n%s\n' "$stored" >"$config"
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
    app=$!
    waitFor '[ -n "$(windowsNamed)" ]' || fail "$what: the main window did not appear"
    main=$(windowsNamed | head -n 1)
    # The program's one correcting move comes once the window is framed, a moment after the
    # map: the stand-in refuses it, and the window stays where it was put.
    sleep 0.5
    [ "$(cornerOf "$main")" = "0,0" ] || fail "$what: the window stands at $(cornerOf "$main")"
    kill -TERM "$app"
    waitFor '! kill -0 "$app" 2>/dev/null' || fail "$what: the program did not end"
    wait "$app" || fail "$what: the program ended with an error"
    app=""
    local written
    written=$(grep -E '^(left|top)=' "$config" | paste -sd' ' - || true)
    [ "$written" = "$expected" ] || fail "$what: closing wrote '$written', not '$expected'"
    grep -q '^red=' "$config" || fail "$what: closing wrote no colour"
}

keptCase "a stored place" $'left=3000\ntop=1500' "left=3000 top=1500"
keptCase "a place written by hand" $'left=4500.25\ntop=1500.0' "left=4500.25 top=1500.0"
keptCase "nothing stored" "" ""
keptCase "a top alone" "top=1500" "top=1500"
echo "1 passed, 0 failed"
