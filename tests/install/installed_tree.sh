#!/usr/bin/env bash
# What `cmake --install` puts on a Linux desktop, installed into a temporary folder as the
# package installs it (prefix /usr) and checked with the desktop's own validators: the entry
# names a program that is installed and starts (and says so in one line where no display can be
# opened), and an icon that the theme has at every size.
#   installed_tree.sh CMAKE BUILD-DIR
set -euo pipefail
cmake=$1
build=$2
app_id=example.morvane.MorvaneRGB
sizes=(16 22 24 32 48 64 128 256)
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
usr=$root/usr
entry=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
for f in "$entry" "$metainfo" "$usr/share/man/man1/morvane-rgb.1.gz" \
    "$usr/share/doc/morvane-rgb/copyright"; do
    [ -f "$f" ] || fail "not installed: ${f#"$root"}"
done

# Its hints count too: one says, for instance, that the entry would land in no menu section.
notes=$(desktop-file-validate "$entry" 2>&1) || { echo "$notes" >&2; fail "desktop-file-validate rejects the entry"; }
[ -z "$notes" ] || { echo "$notes" >&2; fail "desktop-file-validate has remarks on the entry"; }
# The tree form also checks the metainfo against the desktop entry it names as its launchable.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed metainfo"
grep -qx "  <id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"

key() { sed -n "s/^$1=//p" "$entry"; }

# Exec: a bare command, no arguments or field codes, found on the PATH of the installed tree.
exec_line=$(key Exec)
[[ $exec_line =~ ^[a-z0-9-]+$ ]] || fail "Exec is not a bare command: '$exec_line'"
program=$(PATH=$usr/bin command -v "$exec_line") || fail "Exec '$exec_line' is not in bin/"
[ "$program" = "$usr/bin/$exec_line" ] || fail "Exec resolves to $program"
grep -qx "    <binary>$exec_line</binary>" "$metainfo" || fail "the metainfo does not provide $exec_line"

# Icon: a theme name, with a PNG of each size that really is that size, and the scalable one.
icon=$(key Icon)
[ "$icon" = "$app_id" ] || fail "Icon is '$icon', not the application id"
for n in "${sizes[@]}"; do
    png=$usr/share/icons/hicolor/${n}x$n/apps/$icon.png
    [ -f "$png" ] || fail "no ${n}x$n icon"
    file -b "$png" | grep -q "^PNG image data, $n x $n," ||
        fail "${n}x$n icon is $(file -b "$png")"
done
svg=$usr/share/icons/hicolor/scalable/apps/$icon.svg
file -b "$svg" | grep -q "SVG" || fail "the scalable icon is $(file -b "$svg")"

# The installed program starts as the menu starts it, stays up, and closes normally on
# SIGTERM, writing its settings.
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$program" >"$work/app.log" 2>&1 &
app=$!
sleep 1.5
kill -0 "$app" 2>/dev/null || { cat "$work/app.log" >&2; fail "the installed program did not stay up"; }
kill -TERM "$app"
rc=0
wait "$app" || rc=$?
app=""
[ "$rc" -eq 0 ] || { cat "$work/app.log" >&2; fail "the installed program exited with $rc on SIGTERM"; }
[ -f "$work/config/Morvane RGB.conf" ] || fail "closing wrote no settings"
# Started from a terminal with no display, it says so rather than aborting.
"$(dirname "$0")/no_display.sh" "$program" >"$work/no_display.log" ||
    { cat "$work/no_display.log" >&2; fail "the installed program without a display"; }

echo "PASS: the installed tree validates, Exec runs $exec_line, Icon $icon has ${#sizes[@]} sizes and an SVG"
