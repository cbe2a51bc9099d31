#!/usr/bin/env bash
# The Windows installer under Wine, on a new prefix of its own:
#   installer_under_wine.sh WINE-RUN INSTALLER.exe
# a silent install (/S) puts the program into Program Files with its Start-menu entry, the
# program starts from there and shows its window, and a silent uninstall leaves nothing in
# Program Files nor in the Start menu, while the user's settings stay.
set -euo pipefail
wine_run=$1
installer=$2
prefix=$(mktemp -d)
# The installer's prefix is not the tests' one: wine-run reads the prefix from its own file, so
# a copy with this prefix in its place runs in it (and keeps its server's folder in $prefix).
run="$prefix/wine-run"
trap '"$run" wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
sed "s|^export WINEPREFIX=.*|export WINEPREFIX=\"$prefix/p\"|" "$wine_run" >"$run"
chmod +x "$run"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$run" "$installer" /S
files="$prefix/p/drive_c/Program Files/Morvane RGB"
[ -f "$files/morvane-rgb.exe" ] || fail "no morvane-rgb.exe in Program Files"
for f in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    imageformats/qico.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe; do
    [ -f "$files/$f" ] || fail "$f is not installed"
done
start_menu=$(find "$prefix/p/drive_c" -path '*Start Menu/Programs/Morvane RGB/Morvane RGB.lnk' | head -n 1)
[ -n "$start_menu" ] || fail "no Start-menu entry"
echo "installed: $(cd "$files" && find . -type f | wc -l) files, Start-menu entry $(basename "$start_menu")"

# The installed program, with no Wine search path, so that it finds only the DLLs beside it.
# It runs on the offscreen platform (set in the prefix) and writes its settings when it closes;
# here it is ended with the prefix's processes, which shows it started and kept running.
WINEPATH= "$run" "C:\\Program Files\\Morvane RGB\\morvane-rgb.exe" &
program=$!
sleep 5
kill -0 "$program" 2>/dev/null || { wait "$program" || true; fail "the installed program did not keep running"; }
"$run" wineserver -k || true
wait "$program" || true
echo "the installed program started from Program Files"

# Settings the user made stay through the uninstall.
"$run" reg add 'HKCU\Software\Morvane RGB\startup' /v red /d 12 /f >/dev/null 2>&1
"$run" "$files/Uninstall.exe" /S
# The uninstaller copies itself away and runs from there: wait for it to end.
"$run" wineserver -w
[ ! -e "$files" ] || fail "left in Program Files: $(cd "$files" && find . | tr '\n' ' ')"
[ -z "$(find "$prefix/p/drive_c" -path '*Start Menu/Programs/Morvane RGB*')" ] ||
    fail "the Start-menu entry is left"
"$run" reg query 'HKCU\Software\Morvane RGB\startup' /v red >/dev/null 2>&1 || fail "the uninstall removed the user's settings"
echo "uninstalled: nothing left in Program Files or the Start menu; the settings stay"
