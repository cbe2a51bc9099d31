# Sourced by the tests that drive the real program on a real X server of their own.
#   x11_test_begin [WIDTHxHEIGHT] TOOL...
# skips the test (exit 77) when a tool is missing, makes the folder `work`, starts a private
# Xvfb on a display number it chooses itself and exports DISPLAY. On exit the program (`app`), a
# window manager (`wm`), the X server and the folder go. `title` is the windows' caption.

title="Morvane RGB - Hex Color Chart Maker"

x11_test_cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${work:-}" ] && rm -rf "$work"
}

# Fails the test, with the program's output.
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && head -n 40 "$work/app.log" >&2
    exit 1
}

# Polls a condition for up to ten seconds.
waitFor() {
    for _ in $(seq 200); do
        if eval "$1"; then return 0; fi
        sleep 0.05
    done
    return 1
}

x11_test_begin() {
    local size=1024x768
    case "${1:-}" in *x*[0-9]) size=$1; shift ;; esac
    local tool
    for tool in Xvfb xdotool xwininfo "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    work=$(mktemp -d)
    trap x11_test_cleanup EXIT
    # shellcheck source=../../scripts/private-xvfb.sh
    . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"
    start_private_xvfb "$work/xvfb.log" "$size" || fail "could not start Xvfb"
    export DISPLAY=$display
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
    env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$@" "$program" \
        >"$work/app.log" 2>&1 &
    app=$!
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
