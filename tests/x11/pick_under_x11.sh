#!/usr/bin/env bash
# Picking a colour from the screen with the real program on a real X server: without a window
# manager, under openbox, or with the program at a scale of 2 (QT_SCALE_FACTOR=2). A window of
# known pixels (pick_target, a one-pixel checkerboard of #ED86C7 where a device pixel's x + y is
# odd and #123456 where it is even, above one of white and black) stands beside the main window; the pointer is put on it by
# xdotool and the pick is started with Ctrl+Shift+P, the focus on the red bar:
#   - the swatch previews the colour under the pointer while the pick runs;
#   - a click adopts that very device pixel's colour: the bars stored at closing are 237, 134,
#     199 (at a scale of 2 the pointer stands on an odd device pixel, which no logical pixel
#     reaches, and whose neighbours are the other colour);
#   - Right moves the pointer by one device pixel onto the other colour, Shift+Right by ten, and
#     Enter adopts where it stands;
#   - Escape leaves the swatch exactly as the bars have it, and the keys go back to the bar;
#   - over the program's own swatch the pick reads what the swatch showed when it started, not
#     the preview it paints;
#   - the focused bar keeps its focus mark while the pick runs, pixel for pixel;
#   - Shift+click adopts the pixel and copies its six digits;
#   - over the white and black checkerboard, + and - size the sampled square (1 × 1 white, then
#     3 × 3, 9 × 9, 5 × 5: its mean in linear light), and Shift+Enter adopts and copies the mean;
#   - under openbox, another window taking the focus cancels the pick, and Alt+F4 ends the pick,
#     restoring the colour, and closes the window.
#   pick_under_x11.sh PROGRAM [none|wm|scale2]     (MORVANE_PICK_TARGET: the pick_target program)
set -euo pipefail
program=$1
mode=${2:-none}
target=${MORVANE_PICK_TARGET:?the pick_target program}
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
scale=1
case "$mode" in
none) x11_test_begin import compare xclip ;;
wm) x11_test_begin import compare xclip openbox xprop ;;
scale2)
    x11_test_begin 1600x1200 import compare xclip
    scale=2
    ;;
*) fail "unknown mode $mode" ;;
esac
config="$work/config/Morvane RGB.conf"
mkdir -p "$work/config"

[ "$mode" = wm ] && x11_manager openbox

# The checkerboard, in device pixels, right of the main window; its corner's x and y are even.
boardX=$((700 + 300 * (scale - 1))) boardY=100
x11_spawn "$work/target.log" env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb "$target" \
    "$boardX" "$boardY" 200 200
waitFor '[ -n "$(xdotool search --onlyvisible --name "^pick target\$" 2>/dev/null)" ]' ||
    fail "the checkerboard did not appear"
# A device pixel of each colour on it: A (#ED86C7) at an odd x and an even y, B (#123456) one
# to its right; W, a white one, at an odd x and an even y of the bottom half.
ax=$((boardX + 51)) ay=$((boardY + 50))
wx=$((boardX + 51)) wy=$((boardY + 150))

# The colour of the device pixel at $1,$2 on the screen, as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# Starts the program with the bars at $1 $2 $3 and its window at the screen's corner, and
# waits for the main window; sets `app`, and `X`, `Y`: the client area's corner in device pixels.
startProgram() {
    printf '[startup]\ntop=0\nleft=0\nred=%s\ngreen=%s\nblue=%s\noption=3\nrange=4\n' \
        "$1" "$2" "$3" >"$config"
    x11_start_program QT_SCALE_FACTOR="$scale"
    # The client area's own corner, which a window manager's frame does not move.
    eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "X="$4}
        /Absolute upper-left Y/ {print "Y="$4}')"
    # The swatch (5640, 3480 twips: 376, 232 pixels, 57 by 41) at its middle.
    swatchX=$((X + 404 * scale)) swatchY=$((Y + 252 * scale))
    want=$(printf "#%02X%02X%02X" "$1" "$2" "$3")
    waitFor '[ "$(swatch)" = "$want" ]' || fail "the swatch shows $(swatch), not the bars' $want"
}
swatch() { pixel "$swatchX" "$swatchY"; }
# The red bar's pixels (720, 3480 twips: 48, 232 pixels, 313 by 17) into the file $1.
redBar() {
    import -window root -crop "$((313 * scale))x$((17 * scale))+$((X + 48 * scale))+$((Y + 232 * scale))" "$1"
}
# What the program put on the clipboard.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# Clicks at a point of the client area given in logical pixels.
clickAt() {
    xdotool mousemove $((X + $1 * scale)) $((Y + $2 * scale)) click 1
}

# The red bar's right arrow (720 + 4695 twips: its right end at 361 pixels): red goes up by one
# and the bar has the focus.
focusRedBar() {
    clickAt 354 240
}

# Starts a pick with the pointer at $1,$2 and waits for the swatch to preview the colour $3.
startPick() {
    xdotool mousemove "$1" "$2"
    xdotool key ctrl+shift+p
    want=$3
    waitFor '[ "$(swatch)" = "$want" ]' || fail "the swatch previews $(swatch), not $want"
}

# Ends the program with "E&xit" (5280, 5040 twips: 352, 336 pixels, 81 by 25) and reads the
# bars that closing stored.
exitProgram() {
    clickAt 392 348
    waitFor '! kill -0 "$app" 2>/dev/null' || fail "the program did not end"
    wait "$app" || fail "the program ended with an error"
    app=""
    stored=$(printf '%s ' "$(sed -n 's/^red=//p' "$config")" "$(sed -n 's/^green=//p' "$config")" \
        "$(sed -n 's/^blue=//p' "$config")")
}

waitFor '[ "$(pixel "$ax" "$ay")" = "#ED86C7" ] && [ "$(pixel $((ax + 1)) "$ay")" = "#123456" ]' ||
    fail "the checkerboard shows $(pixel "$ax" "$ay") and $(pixel $((ax + 1)) "$ay")"

# 1. The preview follows the pointer while the bars stay; a click adopts the pixel exactly.
startProgram 10 20 30
focusRedBar
startPick "$ax" "$ay" "#ED86C7"
xdotool mousemove $((ax + 1)) "$ay"
waitFor '[ "$(swatch)" = "#123456" ]' || fail "the preview did not follow the pointer: $(swatch)"
xdotool mousemove "$ax" "$ay"
waitFor '[ "$(swatch)" = "#ED86C7" ]' || fail "the preview did not come back: $(swatch)"
xdotool click 1
exitProgram
[ "$stored" = "237 134 199 " ] || fail "a click on #ED86C7 stored $stored"

# 2. Right moves by one device pixel, Shift+Right by ten; Enter adopts the pixel reached.
startProgram 10 20 30
focusRedBar
startPick "$ax" "$ay" "#ED86C7"
xdotool key Right
waitFor '[ "$(swatch)" = "#123456" ]' || fail "Right did not move onto #123456: $(swatch)"
[ "$(xdotool getmouselocation --shell | sed -n 's/^X=//p')" = $((ax + 1)) ] ||
    fail "Right moved the pointer to $(xdotool getmouselocation)"
xdotool key shift+Right
waitFor '[ "$(xdotool getmouselocation --shell | sed -n "s/^X=//p")" = $((ax + 11)) ]' ||
    fail "Shift+Right moved the pointer to $(xdotool getmouselocation)"
xdotool key Return
exitProgram
[ "$stored" = "18 52 86 " ] || fail "Enter on #123456 stored $stored"

# 3. The bar keeps its focus mark while the pick runs; Escape leaves the swatch as the bars have
# it and gives the keys back to the bar; over the program's own swatch a pick reads what the
# swatch showed when it started.
startProgram 18 52 86
focusRedBar
waitFor '[ "$(swatch)" = "#133456" ]' || fail "the red bar's arrow did not raise red"
xdotool mousemove "$ax" "$ay"
sleep 0.3
redBar "$work/bar-before.png"
startPick "$ax" "$ay" "#ED86C7"
redBar "$work/bar-during.png"
differ=$(compare -metric AE "$work/bar-before.png" "$work/bar-during.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "during the pick $differ pixels of the focused red bar changed"
xdotool key Escape
waitFor '[ "$(swatch)" = "#133456" ]' || fail "after Escape the swatch shows $(swatch)"
xdotool key Right
waitFor '[ "$(swatch)" = "#143456" ]' || fail "after the pick Right did not reach the red bar"
startPick "$ax" "$ay" "#ED86C7"
xdotool mousemove "$swatchX" "$swatchY"
waitFor '[ "$(swatch)" = "#143456" ]' || fail "over its own swatch the pick previews $(swatch)"
xdotool click 1
exitProgram
[ "$stored" = "20 52 86 " ] || fail "a click on the program's own swatch stored $stored"

# 4. Shift+click adopts the pixel and copies its six digits.
startProgram 10 20 30
startPick "$ax" "$ay" "#ED86C7"
xdotool keydown shift click 1 keyup shift
waitFor '[ "$(clipboard)" = ED86C7 ]' || fail "Shift+click copied '$(clipboard)'"
exitProgram
[ "$stored" = "237 134 199 " ] || fail "Shift+click on #ED86C7 stored $stored"

# 5. The sampled square: over a white pixel of the white and black checkerboard, + (and the
# keypad's) grows it and - shrinks it, and the preview shows its mean in linear light: 5 white of
# 9 #C5C5C5, 41 of 81 #BDBDBD, 13 of 25 #BFBFBF. Shift+Enter adopts and copies that mean.
startProgram 10 20 30
startPick "$wx" "$wy" "#FFFFFF"
xdotool key plus
waitFor '[ "$(swatch)" = "#C5C5C5" ]' || fail "a 3 x 3 square previews $(swatch)"
xdotool key KP_Add KP_Add KP_Add
waitFor '[ "$(swatch)" = "#BDBDBD" ]' || fail "a 9 x 9 square previews $(swatch)"
xdotool key minus
waitFor '[ "$(swatch)" = "#BFBFBF" ]' || fail "a 5 x 5 square previews $(swatch)"
xdotool key shift+Return
waitFor '[ "$(clipboard)" = BFBFBF ]' || fail "Shift+Enter copied '$(clipboard)'"
exitProgram
[ "$stored" = "191 191 191 " ] || fail "Shift+Enter on a 5 x 5 square stored $stored"

# 6. Under a window manager another window taking the focus cancels the pick; Alt+F4, which the
# pick holds from the window manager, ends the pick and closes the window, storing the colour as
# it was before the pick.
if [ "$mode" = wm ]; then
    startProgram 10 20 30
    startPick "$ax" "$ay" "#ED86C7"
    xdotool windowfocus "$(xdotool search --onlyvisible --name "^pick target\$" | head -n 1)"
    waitFor '[ "$(swatch)" = "#0A141E" ]' || fail "losing the focus left the swatch $(swatch)"
    xdotool mousemove $((ax + 1)) "$ay"
    xdotool key Return
    exitProgram
    [ "$stored" = "10 20 30 " ] || fail "a pick went on after the focus went: $stored"

    startProgram 10 20 30
    startPick "$ax" "$ay" "#ED86C7"
    xdotool key alt+F4
    waitFor '! kill -0 "$app" 2>/dev/null' || fail "Alt+F4 during a pick did not close the window"
    wait "$app" || fail "the program ended with an error"
    app=""
    stored=$(printf '%s ' "$(sed -n 's/^red=//p' "$config")" "$(sed -n 's/^green=//p' "$config")" \
        "$(sed -n 's/^blue=//p' "$config")")
    [ "$stored" = "10 20 30 " ] || fail "Alt+F4 during a pick stored $stored"
fi
echo "1 passed, 0 failed"
