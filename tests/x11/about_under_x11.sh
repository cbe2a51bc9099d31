#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager), driven by clicks as a user
# would: "&About" opens the About window beside the main window, both with the window icon at
# every size; switching to another application leaves it open; a click on the main window closes
# it; "E&xit" then ends the program, which writes its seven entries.
#   about_under_x11.sh PROGRAM
set -euo pipefail
program=$1
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
x11_test_begin xprop

windows() { xdotool search --name "^$title\$" 2>/dev/null | wc -l; }

x11_spawn "$work/app.log" env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$program"
app=$spawned
waitFor '[ "$(windows)" -ge 1 ]' || fail "the main window did not appear"
main=$(xdotool search --name "^$title\$" | head -n 1)
waitFor 'xwininfo -id "$main" | grep -q "IsViewable"' || fail "the main window is not shown"
eval "$(xdotool getwindowgeometry --shell "$main")"
mainX=$X
mainY=$Y

# "&About" is at 5280, 4680 twips (352, 312 pixels), 81 x 25 pixels.
xdotool mousemove $((mainX + 392)) $((mainY + 324)) click 1
waitFor '[ "$(windows)" -eq 2 ]' || fail "the About window did not open"
about=$(xdotool search --name "^$title\$" | grep -v "^$main\$" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$about")"
# 100 twips right of and 350 twips below the main window: 7 and 23 pixels, give or take the
# half pixel of a centred window.
dx=$((X - mainX)); dy=$((Y - mainY))
{ [ "$dx" -ge 6 ] && [ "$dx" -le 7 ] && [ "$dy" -ge 23 ] && [ "$dy" -le 24 ]; } ||
    fail "the About window is at +$dx+$dy from the main window"

# Both windows carry the window icon at every size: the 16-colour 16 and 32 pixel pictures and
# the larger ones beside them. xprop reads only the first 64 KB of a property unless told more.
iconSizes() {
    xprop -len 1000000 -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
        sed 's/Icon (\([0-9]*\) x \([0-9]*\))/\1x\2/' | sort -n | xargs
}
for window in "$main" "$about"; do
    sizes=$(iconSizes "$window")
    [ "$sizes" = "16x16 32x32 48x48 64x64 128x128 256x256" ] ||
        fail "window $window has the icon sizes '$sizes'"
done

# Another application takes the focus (here the root window: no window of the program has it
# then): the About window stays. Nothing to wait for but time.
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 0.5
[ "$(windows)" -eq 2 ] || fail "the About window closed when another application took over"

# A click on the part of the main window that the About window leaves uncovered (the chart's
# top edge) closes the About window.
xdotool mousemove $((mainX + 50)) $((mainY + 10)) click 1
waitFor '[ "$(windows)" -eq 1 ]' || fail "a click on the main window did not close the About window"

# "E&xit" ends the program.
xdotool mousemove $((mainX + 392)) $((mainY + 348)) click 1
waitFor '! kill -0 "$app" 2>/dev/null' || fail "E&xit did not end the program"
wait "$app" || fail "the program ended with an error"
app=""
[ "$(grep -c '=' "$work/config/Morvane RGB.conf")" -eq 7 ] || fail "the seven entries were not written"
echo "1 passed, 0 failed"
