# shellcheck shell=bash
# Sourced by the tests that drive the real program on a real X server of their own, through the
# one harness (scripts/x11-harness.sh: the server, a window manager, waits that notice either
# ending, everything ended and removed on exit).
#   x11_test_begin [WIDTHxHEIGHT] TOOL...
# skips the test (exit 77) when a tool is missing, makes the folder `work`, starts a private
# Xvfb and exports DISPLAY. `title` is the windows' caption.

# shellcheck source=../../scripts/x11-harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-harness.sh"

x11_test_begin() {
    local size=1024x768
    case "${1:-}" in *x*[0-9]) size=$1; shift ;; esac
    x11_begin Xvfb xdotool xwininfo "$@"
    x11_server "$size"
}

# A settings folder `$work/config` holding the About window's worked example (ED86C7, the blue
# channel stepped by 4), with the window at the screen's top-left corner.
x11_store_worked_example() {
    mkdir -p "$work/config"
    printf '[startup]\ntop=0\nleft=0\nred=237\ngreen=134\nblue=199\noption=3\nrange=4\n' \
        >"$work/config/Morvane RGB.conf"
}

# Starts the program (`program`) on the test's display with the settings folder `$work/config`,
# the output in `$work/app.log` and any VAR=VALUE given in its environment, waits for its main
# window and sets `app`, `main` and the window's X, Y, WIDTH and HEIGHT.
x11_start_program() {
    x11_spawn "$work/app.log" env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$@" "$program"
    app=$spawned
    waitFor '[ -n "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]' ||
        fail "the main window did not appear"
    main=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    sleep 0.3
}

# Clicks "E&xit" (5280, 5040 twips: 352, 336 pixels, 81 by 25) and waits for the program to end.
x11_exit_program() {
    xdotool mousemove $((X + 392)) $((Y + 348)) click 1
    waitFor '! kill -0 "$app" 2>/dev/null' || fail "E&xit did not end the program"
    wait "$app" || fail "the program ended with an error"
    app=""
}

# The bars as the last closing stored them: "blue=B green=G red=R ".
x11_stored_bars() {
    grep -E '^(red|green|blue)=' "$work/config/Morvane RGB.conf" | sort | tr '\n' ' '
}
