#!/usr/bin/env bash
# The colour commands and the keyboard on a real X server (Xvfb, no window manager), as a user
# meets them: a right click on a chart cell offers its colour in three forms and copies the one
# chosen to the clipboard; Ctrl+V of "#ED86C7" sets the bars to 237, 134, 199; Tab reaches the
# web link and Enter opens it; a middle click into the range box takes the selection through the
# typed-character rule; Exit then stores the pasted colour and the box's text.
#   clipboard_under_x11.sh PROGRAM
set -euo pipefail
program=$1
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
x11_test_begin xclip

# The desktop's opener, replaced by one that writes down what it was given.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"

x11_start_program PATH="$work/bin:$PATH"

# Cell 2 (240, 600 twips: 16, 40 pixels, 17 square) holds 080000 at start: its menu's first
# three items copy the three forms.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
item=0
for form in "080000" "#080000" "rgb(8, 0, 0)"; do
    item=$((item + 1))
    xdotool mousemove $((X + 24)) $((Y + 48)) click 3
    sleep 0.3
    for _ in $(seq "$item"); do xdotool key Down; done
    xdotool key Return
    waitFor '[ "$(clipboard)" = "$form" ]' || fail "item $item copied \"$(clipboard)\", not \"$form\""
done

# Ctrl+V with a colour on the clipboard, the focus on the chart.
printf '#ED86C7' | xclip -selection clipboard
xdotool mousemove $((X + 24)) $((Y + 48)) click 1
xdotool key ctrl+v
sleep 0.3

# From the swatch, Tab reaches the web link; Enter opens it.
xdotool mousemove $((X + 400)) $((Y + 250)) click 1
xdotool key Tab Return
waitFor '[ -s "$work/opened" ]' || fail "Enter on the web link opened nothing"
[ "$(cat "$work/opened")" = "https://www.morvane.example" ] || fail "opened $(cat "$work/opened")"

# A middle click puts the X11 selection into the range box through the typed-character rule:
# "83" leaves the 3 that typing it would leave (the box is at 4680, 4800 twips, 25 x 19 pixels).
printf '83' | xclip -selection primary
xdotool mousemove $((X + 324)) $((Y + 329)) click 2
sleep 0.3

# Exit stores the colour that the paste set, and the box's text.
x11_exit_program
stored=$(x11_stored_bars)
[ "$stored" = "blue=199 green=134 red=237 " ] || fail "Ctrl+V left $stored"
range=$(sed -n 's/^range=//p' "$work/config/Morvane RGB.conf")
[ "$range" = "3" ] || fail "the middle click left range=$range"
echo "1 passed, 0 failed"
