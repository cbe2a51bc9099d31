#!/usr/bin/env bash
# The same sources build the same packages, byte for byte: the packages CPack makes from BUILD-DIR
# are made again from a second clone of its sources, at another path, checked out and built later
# under another umask and in another time zone, configured as BUILD-DIR is; every package must match its twin (cmp), and
# diffoscope shows where they differ. The clone carries the work tree's uncommitted changes, so
# that it holds what BUILD-DIR was built from. PACKAGES, when given, are BUILD-DIR's packages made
# already, which spares packing them again (the installer takes 40 s on two cores).
#   reproducible.sh BUILD-DIR [PACKAGES...]
#   (the .deb of a Linux build; the .exe and .zip of a Windows one)
set -euo pipefail
build=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
for tool in git cpack; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source=$(cached CMAKE_HOME_DIRECTORY)
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIP: $source is not a git clone"; exit 77; }
start=$SECONDS

echo "Packages of $build:"
mkdir "$work/first"
if [ $# -gt 0 ]; then
    cp "$@" "$work/first/" >"$work/first.log" 2>&1 || { cat "$work/first.log" >&2; fail "no $*"; }
else
    cpack --config "$build/CPackConfig.cmake" -B "$work/first" >"$work/first.log" 2>&1 ||
        { cat "$work/first.log" >&2; fail "cpack failed in $build"; }
fi

# The second clone: a longer path, a umask that keeps everything private, new file times, and
# another time zone, 14 hours ahead of UTC as Kiritimati's (a POSIX rule, which needs no zone
# files): a .zip records its entries' times of day in the packer's zone unless it packs in UTC.
umask 077
export TZ='<+14>-14'
clone=$work/second/a/folder/further/down/morvane-rgb
git clone -q --shared --no-checkout "$source" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$source" rev-parse HEAD)"
relative_build=$(realpath -m --relative-to="$source" "$build")
[[ $relative_build != ../* ]] || relative_build=build/reproducible
while IFS= read -r -d '' path; do
    if [ -e "$source/$path" ]; then
        mkdir -p "$clone/$(dirname "$path")"
        cp "$source/$path" "$clone/$path"
    else
        rm -f "$clone/$path"
    fi
done < <(git -C "$source" ls-files -z --modified --others --exclude-standard -- ":!$relative_build")

# Configured as BUILD-DIR is, with the paths into its sources moved into the clone; the tests and
# benchmarks are not packaged, so the clone builds without them.
settings=()
for name in CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS CMAKE_TOOLCHAIN_FILE \
    MORVANE_WARNINGS_AS_ERRORS MORVANE_DEBIAN_HARDENING MORVANE_QT_WINDOWS; do
    if grep -q "^$name:" "$build/CMakeCache.txt"; then
        value=$(cached "$name")
        settings+=("-D$name=${value/#"$source"/$clone}")
    fi
done
second=$clone/$relative_build
cmake -S "$clone" -B "$second" -G "$(cached CMAKE_GENERATOR)" "${settings[@]}" \
    -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >"$work/second.log" 2>&1 &&
    cmake --build "$second" >>"$work/second.log" 2>&1 &&
    cpack --config "$second/CPackConfig.cmake" -B "$work/second/packages" >>"$work/second.log" 2>&1 ||
    { cat "$work/second.log" >&2; fail "the second clone did not build its packages"; }

shopt -s nullglob
packages=("$work"/first/*.deb "$work"/first/*.exe "$work"/first/*.zip)
[ ${#packages[@]} -gt 0 ] || { cat "$work/first.log" >&2; fail "cpack made no package in $build"; }
differ=0
for package in "${packages[@]}"; do
    name=$(basename "$package")
    twin=$work/second/packages/$name
    if [ ! -f "$twin" ]; then
        echo "FAIL: the second clone made no $name" >&2
        differ=1
    elif cmp "$package" "$twin"; then
        echo "same: $name ($(stat -c %s "$package") bytes)"
    else
        differ=1
        if command -v diffoscope >/dev/null; then
            diffoscope --text - "$package" "$twin" | head -n 300 || true
        fi
    fi
done
[ "$differ" -eq 0 ] || fail "the second clone's packages differ (diffoscope above)"
echo "PASS: ${#packages[@]} package(s) the same from a second clone, in $((SECONDS - start)) s"
