#!/usr/bin/env bash
# The Windows program's screen pick under Wine on a private X server (tst_pickwindows), on a new
# Wine prefix of its own, since the tests' prefix runs every program on the offscreen platform
# and without a display:
#   pick_under_wine.sh WINE-RUN TEST.exe [ARGUMENTS...]
set -euo pipefail
wine_run=$1
test=$2
shift 2
# shellcheck source=../../scripts/x11-harness.sh
. "$(dirname "$0")/../../scripts/x11-harness.sh"
x11_begin Xvfb
# The prefix's server goes before the X server and the folder.
trap '[ -x "$work/wine-run" ] && "$work/wine-run" wineserver -k >/dev/null 2>&1; x11_finish' EXIT
# Mesa's shader cache and whatever else keeps a cache or data of its own, in the test's folder
# and not the user's home.
export XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
# wine-run with this prefix in its place, and the display kept.
sed -e "s|^export WINEPREFIX=.*|export WINEPREFIX=\"$work/prefix\"|" \
    -e "s|^unset DISPLAY WAYLAND_DISPLAY|unset WAYLAND_DISPLAY|" "$wine_run" >"$work/wine-run"
chmod +x "$work/wine-run"
grep -q '^unset WAYLAND_DISPLAY$' "$work/wine-run" || { echo "FAIL: wine-run changed" >&2; exit 1; }
x11_server 1024x768
"$work/wine-run" "$test" "$@"
