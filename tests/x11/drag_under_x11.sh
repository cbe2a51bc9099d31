#!/usr/bin/env bash
# Dragging colours on a real X server (Xvfb, no window manager), as a user drags them with the
# mouse: from the About window's worked example (ED86C7, blue by 4), chart cell 16 (ED8604)
# dragged onto the swatch sets the bars to it; then cell 2 of the chart that follows (ED8608)
# dragged onto the read-out sets them again. A drag starts only once the pointer has moved past
# the drag distance (10 pixels here), and shows a small swatch beside the pointer while it
# runs. Exit then stores the colour of the second drop.
#   drag_under_x11.sh PROGRAM
set -euo pipefail
program=$1
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
x11_test_begin

x11_store_worked_example
x11_start_program

# The drag's swatch: a window of the program's own, named as the program is and mapped only while
# a drag runs (xdotool's search does not see it). Its id, or nothing.
dragPicture() {
    local id
    for id in $(xwininfo -root -children |
        sed -n 's/^ *\(0x[0-9a-f]*\) "Morvane RGB": ("morvane-rgb".*/\1/p'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
    done
    return 0
}

# Presses the left button at one point of the window and moves the pointer right by the drag
# distance in steps of two pixels, as a hand does: no drag yet, the press is still a click. One
# pixel more starts the drag; then the pointer goes on in steps to another point, and lets go.
drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 steps=20 i
    xdotool mousemove --sync $((X + x0)) $((Y + y0)) mousedown 1
    for i in 2 4 6 8 10; do xdotool mousemove --sync $((X + x0 + i)) $((Y + y0)); done
    sleep 0.3
    [ -z "$(dragPicture)" ] || fail "a drag started within the drag distance"
    xdotool mousemove --sync $((X + x0 + 11)) $((Y + y0))
    waitFor '[ -n "$(dragPicture)" ]' || fail "no drag started past the drag distance"
    local size
    size=$(xdotool getwindowgeometry "$(dragPicture)" | sed -n 's/^ *Geometry: //p')
    [ "$size" = "24x16" ] || fail "the drag showed a picture of $size pixels"
    for i in $(seq "$steps"); do
        xdotool mousemove --sync $((X + x0 + (x1 - x0) * i / steps)) \
            $((Y + y0 + (y1 - y0) * i / steps))
    done
    xdotool mouseup 1
    waitFor '[ -z "$(dragPicture)" ]' || fail "the drag did not end at the release"
}

# Cell 16 (column 1, row 7: 128, 192 pixels, 17 square) onto the swatch (376, 232; 57 x 41).
drag 136 200 404 252
# Cell 2 (24, 48) onto the read-out (376, 280; 57 x 17).
drag 32 56 404 288

# Exit stores the colour of the last drop.
x11_exit_program
stored=$(x11_stored_bars)
[ "$stored" = "blue=8 green=134 red=237 " ] || fail "the drops left $stored"
echo "1 passed, 0 failed"
