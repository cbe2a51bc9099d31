# shellcheck shell=bash
# Sourced by the X11 benchmarks' scripts: a private Xvfb (it picks a free display itself) and a
# window manager, one at a time, and a folder of their own, all removed on exit.
#   bench_desktop_begin TOOL...            fails where a tool is missing; makes the folder `work`
#   bench_desktop_start WIDTHxHEIGHT WM    the server (exports DISPLAY) and the window manager:
#                                          openbox, fluxbox, twm or none
#   bench_desktop_stop                     ends both
bench_desktop_begin() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
    done
    work=$(mktemp -d)
    xvfb="" wm=""
    trap 'bench_desktop_stop; rm -rf "$work"' EXIT
}

bench_desktop_start() {
    # shellcheck source=../../scripts/private-xvfb.sh
    . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"
    start_private_xvfb "$work/xvfb.log" "$1" || { echo "FAIL: no Xvfb" >&2; exit 1; }
    export DISPLAY=$display
    [ "$2" = none ] && return 0
    command -v "$2" >/dev/null || { echo "FAIL: $2 is not installed" >&2; exit 1; }
    mkdir -p "$work/home"
    case $2 in
    openbox) HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" openbox --sm-disable \
        >"$work/wm.log" 2>&1 & ;;
    fluxbox | twm) HOME="$work/home" "$2" >"$work/wm.log" 2>&1 & ;;
    *) echo "FAIL: no window manager $2" >&2; exit 1 ;;
    esac
    wm=$!
    # Ready once it has made its own windows (twm has no EWMH to ask), and a moment more.
    local _
    for _ in $(seq 200); do
        [ "$(xwininfo -root -children | grep -c '^     0x')" -gt 0 ] && break
        sleep 0.05
    done
    [ "$(xwininfo -root -children | grep -c '^     0x')" -gt 0 ] ||
        { echo "FAIL: $2 did not start" >&2; exit 1; }
    sleep 0.3
}

bench_desktop_stop() {
    local p
    for p in ${wm:-} ${xvfb:-}; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    wm="" xvfb=""
}
