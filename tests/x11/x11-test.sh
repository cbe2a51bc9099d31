# Sourced by the tests that drive the real program on a real X server of their own.
#   x11_test_begin FIRST LAST [WIDTHxHEIGHT] TOOL...
# skips the test (exit 77) when a tool is missing, makes the folder `work`, starts a private
# Xvfb on a free display from FIRST to LAST and exports DISPLAY. On exit the program (`app`), a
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
    local first=$1 last=$2 size=1024x768
    shift 2
    case "${1:-}" in *x*[0-9]) size=$1; shift ;; esac
    local tool
    for tool in Xvfb xdotool xwininfo "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    work=$(mktemp -d)
    trap x11_test_cleanup EXIT
    # shellcheck source=../../scripts/private-xvfb.sh
    . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"
    start_private_xvfb "$first" "$last" "$work/xvfb.log" "$size" || fail "could not start Xvfb"
    export DISPLAY=$display
}
