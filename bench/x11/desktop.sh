# Sourced by the X11 benchmarks' scripts: a private Xvfb (it picks a free display itself) and a
# window manager, one at a time, and a folder of their own, all removed on exit.
#   bench_desktop_begin TOOL...            fails where a tool is missing; makes the folder `work`
#   bench_desktop_start WIDTHxHEIGHT WM    the server (exports DISPLAY) and the window manager
#                                          (none: none)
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
    case $2 in
    none) ;;
    openbox)
        mkdir -p "$work/home"
        HOME="$work/home" openbox --sm-disable >"$work/wm.log" 2>&1 &
        wm=$!
        # Ready once it has set its own window on the root (_NET_SUPPORTING_WM_CHECK).
        local _
        for _ in $(seq 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.05
        done
        xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" ||
            { echo "FAIL: openbox did not start" >&2; exit 1; }
        ;;
    *) echo "FAIL: no window manager $2" >&2; exit 1 ;;
    esac
}

bench_desktop_stop() {
    local p
    for p in ${wm:-} ${xvfb:-}; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    wm="" xvfb=""
}
