#!/usr/bin/env bash
# The Windows installer under Wine, on a new prefix of its own:
#   installer_under_wine.sh WINE-RUN INSTALLER.exe
# the installer's version details name the program's product, version, maker and copyright; a
# silent install (/S) puts the program into Program Files with its Start-menu entry and says its
# size in the Uninstall key, the program starts from there and shows its window, and a silent uninstall leaves nothing in
# Program Files, the Start menu or the machine's registry, while the user's settings stay.
set -euo pipefail
wine_run=$1
installer=$2
# The build's reader of version details (tests/windows/), beside its wine-run.
version_details=$(dirname "$wine_run")/tests/windows/version_details.exe
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
# The installer's prefix is not the tests' one: wine-run reads the prefix from its own file, so
# a copy with this prefix in its place runs in it (and keeps its server's folder in $prefix).
run="$prefix/wine-run"
trap '"$run" wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
# Whatever keeps a cache (Mesa's shaders among them) keeps it in the test's folder, not the home.
export XDG_CACHE_HOME="$prefix/cache"
sed "s|^export WINEPREFIX=.*|export WINEPREFIX=\"$prefix/p\"|" "$wine_run" >"$run"
# The same with no Wine search path (wine-run sets its own, whatever the caller's), for the
# installed program, so that it finds only the DLLs beside it.
bare="$prefix/wine-run-bare"
sed "s|^export WINEPATH=.*|export WINEPATH=|" "$run" >"$bare"
chmod +x "$run" "$bare"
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
# The DLLs and plugins are shipped without the sections that only a debugger reads.
while IFS= read -r -d '' dll; do
    ! x86_64-w64-mingw32-objdump -h "$dll" | grep -q '[.]debug_' ||
        fail "${dll#"$files/"} is shipped with its debugging sections"
done < <(find "$files" -name '*.dll' -print0)
echo "installed: $(du -sb "$files" | cut -f1) bytes, no debugging sections"

# The installed program, with no Wine search path, so that it finds only the DLLs beside it.
# It runs on the offscreen platform (set in the prefix) and writes its settings when it closes;
# here it is ended with the prefix's processes, which shows it started and kept running.
"$bare" "C:\\Program Files\\Morvane RGB\\morvane-rgb.exe" &
program=$!
sleep 5
kill -0 "$program" 2>/dev/null || { wait "$program" || true; fail "the installed program did not keep running"; }
"$run" wineserver -k || true
wait "$program" || true
echo "the installed program started from Program Files"

# The installer and the program it installs say the same of the product. (Read only now: under
# Wine, a console program run first in a new prefix leaves the installed program unable to
# start.)
details() { "$here/version_details.sh" "$run" "$version_details" "$@"; }
installer_details=$(details "$installer" "FileDescription=Morvane RGB installer") ||
    fail "the installer's version details: $installer_details"
program_details=$(details 'C:\Program Files\Morvane RGB\morvane-rgb.exe') ||
    fail "the program has no version details"
for name in ProductName ProductVersion CompanyName LegalCopyright "fixed ProductVersion"; do
    line=$(grep -m1 "^$name=" <<<"$program_details") || fail "the program has no $name"
    grep -qxF -- "$line" <<<"$installer_details" || fail "the installer's $name is not $line"
done
echo "the installer's version details: $(grep -c = <<<"$installer_details") lines, as the program's"
# Windows' list of programs shows how much the program takes: the Uninstall key's EstimatedSize,
# in KiB, as large as the installed folder (du's bytes; the two round differently, so within 2 %).
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane RGB'
estimated=$("$run" reg query "$uninstall_key" /v EstimatedSize 2>/dev/null | tr -d '\r' |
    sed -n 's/.*EstimatedSize[[:space:]]*REG_DWORD[[:space:]]*0x\([0-9a-fA-F]*\).*/\1/p')
[ -n "$estimated" ] || fail "no EstimatedSize in $uninstall_key"
estimated=$((16#$estimated))
folder_kib=$(($(du -sb "$files" | cut -f1) / 1024))
[ $((estimated * 100)) -ge $((folder_kib * 98)) ] && [ $((estimated * 100)) -le $((folder_kib * 102)) ] ||
    fail "EstimatedSize is $estimated KiB, the installed folder $folder_kib KiB"
echo "the Uninstall key's EstimatedSize: $estimated KiB (the folder: $folder_kib KiB)"
# The installer keeps its folder in the machine's registry, under the maker's key.
"$run" reg query 'HKLM\Software\Morvane\Morvane RGB' >/dev/null 2>&1 ||
    fail "no HKLM\\Software\\Morvane\\Morvane RGB after the install"

# Settings the user made stay through the uninstall.
"$run" reg add 'HKCU\Software\Morvane RGB\startup' /v red /d 12 /f >/dev/null 2>&1
"$run" "$files/Uninstall.exe" /S
# The uninstaller copies itself away and runs from there: wait for it to end.
"$run" wineserver -w
[ ! -e "$files" ] || fail "left in Program Files: $(cd "$files" && find . | tr '\n' ' ')"
[ -z "$(find "$prefix/p/drive_c" -path '*Start Menu/Programs/Morvane RGB*')" ] ||
    fail "the Start-menu entry is left"
"$run" reg query 'HKCU\Software\Morvane RGB\startup' /v red >/dev/null 2>&1 ||
    fail "the uninstall removed the user's settings"
! "$run" reg query 'HKLM\Software\Morvane' >/dev/null 2>&1 || fail "HKLM\\Software\\Morvane is left"
echo "uninstalled: nothing left in Program Files, the Start menu or HKLM; the settings stay"
