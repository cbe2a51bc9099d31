#!/usr/bin/env bash
# The Debian package that CPack makes from this build: its name, the Depends the program needs
# (worked out from its libraries, plus the fonts, the link opener and the Wayland plugin), the
# files a desktop needs, and lintian finds no error in it, nor a section the program does not
# need; in a hardened build, no hardening tag either.
#   package.sh CPACK BUILD-DIR hardened|plain
set -euo pipefail
cpack=$1
build=$2
hardening=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/morvane-rgb_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log" >&2; fail "cpack made no morvane-rgb_*.deb"; }
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = morvane-rgb ] || fail "the package is not named morvane-rgb"
depends=$(dpkg-deb -f "$deb" Depends)
for need in fonts-liberation xdg-utils qt6-wayland libqt6widgets6 libqt6gui6 libc6; do
    [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/morvane-rgb \
    ./usr/share/applications/example.morvane.MorvaneRGB.desktop \
    ./usr/share/metainfo/example.morvane.MorvaneRGB.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/example.morvane.MorvaneRGB.svg \
    ./usr/share/man/man1/morvane-rgb.1.gz; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done

# Whatever lintian says is shown, its notes too; errors fail, and so does any hardening tag where
# the program is built with Debian's hardening (cmake/DebianBuildFlags.cmake). Its warning that it
# runs as root is about this machine, not the package.
rc=0
# lintian leaves a file of its own in the temporary folder each run: it gets the test's.
mkdir -p "$work/tmp"
TMPDIR="$work/tmp" lintian --fail-on error --display-info --tag-display-limit 0 "$deb" \
    >"$work/lintian.log" 2>&1 || rc=$?
grep -v "running with root privileges" "$work/lintian.log" || true
[ "$rc" -eq 0 ] || fail "lintian finds errors in $(basename "$deb")"
# The program goes without the sections that nothing reads at run time (.comment).
! grep -q " binary-has-unneeded-section" "$work/lintian.log" ||
    fail "the program keeps a section it does not need"
if [ "$hardening" = hardened ]; then
    ! grep -q " hardening-" "$work/lintian.log" || fail "lintian finds the hardening incomplete"
    # The fortified functions, which lintian cannot see in this program (data/lintian-overrides):
    # its sources are compiled with Debian's CPPFLAGS.
    grep -B1 '"file": ".*/src/app/main.cpp"' "$build/compile_commands.json" |
        grep -q -- -D_FORTIFY_SOURCE || fail "the program is compiled without Debian's CPPFLAGS"
fi
echo "PASS: $(basename "$deb"), Depends: $depends"
