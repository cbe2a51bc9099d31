#!/usr/bin/env bash
# The Windows program's screen pick under Wine on a private X server (tst_pickwindows), on a new
# Wine prefix of its own, since the tests' prefix runs every program on the offscreen platform
# and without a display:
#   pick_under_wine.sh WINE-RUN TEST.exe [ARGUMENTS...]
set -euo pipefail
wine_run=$1
test=$2
shift 2
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -x "$work/wine-run" ] && "$work/wine-run" wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# wine-run with this prefix in its place, and the display kept.
sed -e "s|^export WINEPREFIX=.*|export WINEPREFIX=\"$work/prefix\"|" \
    -e "s|^unset DISPLAY WAYLAND_DISPLAY|unset WAYLAND_DISPLAY|" "$wine_run" >"$work/wine-run"
chmod +x "$work/wine-run"
grep -q '^unset WAYLAND_DISPLAY$' "$work/wine-run" || { echo "FAIL: wine-run changed" >&2; exit 1; }
# shellcheck source=../../scripts/private-xvfb.sh
. "$(dirname "$0")/../../scripts/private-xvfb.sh"
start_private_xvfb "$work/xvfb.log" 1024x768 || { echo "FAIL: no Xvfb" >&2; exit 1; }
export DISPLAY=$display
"$work/wine-run" "$test" "$@"
