#!/usr/bin/env bash
# Where the real program's main window stands on a real X server (Xvfb, 1280 x 1024), with a
# window manager (openbox) or without one, and what closing writes:
#   - a first run stands centred with its frame counted (to a pixel);
#   - closing writes the frame's top-left corner in whole twips (pixels x 15), digits only;
#   - the next run stands exactly there again;
#   - with a window manager: the About window's frame stands 7 and 23 pixels from the main
#     window's, also partly off the screen beside a main window near its corner (where openbox
#     pulls a dialog onto the screen as it maps it), and tells the window manager that it
#     belongs to the main window (WM_TRANSIENT_FOR); closing while minimised writes the place
#     the window had.
#   position_under_x11.sh PROGRAM wm|none
set -euo pipefail
program=$1
mode=$2
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
if [ "$mode" = wm ]; then
    x11_test_begin 1280x1024 xprop openbox wmctrl
else
    x11_test_begin 1280x1024 xprop
fi
config="$work/config/Morvane RGB.conf"

[ "$mode" = wm ] && x11_manager openbox

windowsNamed() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true; }

# Starts the program and waits until its main window is shown and stands still; sets `app` and
# `main`.
startProgram() {
    x11_spawn "$work/app.log" env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$program"
    app=$spawned
    waitFor '[ -n "$(windowsNamed)" ]' || fail "the main window did not appear"
    main=$(windowsNamed | head -n 1)
    local last="" now
    for _ in $(seq 40); do
        now=$(frameOf "$main")
        [ "$now" = "$last" ] && break
        last=$now
        sleep 0.1
    done
}

# Waits for the program to end by itself, as closing ends it.
waitForEnd() {
    waitFor '! kill -0 "$app" 2>/dev/null' || fail "the program did not end"
    wait "$app" || fail "the program ended with an error"
    app=""
}

entry() { sed -n "s/^$1=//p" "$config"; }

# 1. First run: centred with the frame.
startProgram
read -r x y w h <<<"$(frameOf "$main")"
if [ "$mode" = wm ]; then
    [ "$w" -gt 441 ] && [ "$h" -gt 385 ] || fail "no frame around the main window (${w}x$h)"
fi
# Twice the frame's corner plus its size is the screen's size, give or take the half pixel.
dx=$((2 * x + w - 1280)); dy=$((2 * y + h - 1024))
{ [ "$dx" -ge -1 ] && [ "$dx" -le 1 ] && [ "$dy" -ge -1 ] && [ "$dy" -le 1 ]; } ||
    fail "the first run's frame stands at $x,$y (${w}x$h), not centred"

# The About window's frame stands 100 and 350 twips (7 and 23 pixels) from the main window's.
if [ "$mode" = wm ]; then
    xdotool mousemove $((x + 392 + (w - 441) / 2)) $((y + h - 385 + 324)) click 1
    waitFor '[ "$(windowsNamed | wc -l)" -eq 2 ]' || fail "the About window did not open"
    about=$(windowsNamed | grep -v "^$main\$" | head -n 1)
    sleep 0.3 # the window manager settles the new window
    read -r ax ay _ _ <<<"$(frameOf "$about")"
    [ "$((ax - x))" -eq 7 ] && [ "$((ay - y))" -eq 23 ] ||
        fail "the About window's frame stands at +$((ax - x))+$((ay - y)) from the main window's"
    xprop -id "$about" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$main")\$" ||
        fail "the About window does not belong to the main window: $(xprop -id "$about" WM_TRANSIENT_FOR)"
fi

# Closing writes where the frame stands, in whole twips: the close box under a window manager,
# "E&xit" without one.
if [ "$mode" = wm ]; then
    wmctrl -i -c "$main"
else
    xdotool mousemove $((x + 392)) $((y + 348)) click 1
fi
waitForEnd
[ "$(entry left)" = "$((x * 15))" ] && [ "$(entry top)" = "$((y * 15))" ] ||
    fail "closing wrote left=$(entry left) top=$(entry top) for a frame at $x,$y"

# 2. The next run stands where the last one was.
startProgram
read -r x2 y2 _ _ <<<"$(frameOf "$main")"
[ "$x2,$y2" = "$x,$y" ] || fail "the second run stands at $x2,$y2, not $x,$y"

# 3. Closing while minimised writes the place the window had.
if [ "$mode" = wm ]; then
    xdotool windowminimize "$main"
    waitFor '! xwininfo -id "$main" | grep -q IsViewable' || fail "the window was not minimised"
    kill -TERM "$app"
else
    xdotool mousemove $((x + 392)) $((y + 348)) click 1
fi
waitForEnd
[ "$(entry left)" = "$((x * 15))" ] && [ "$(entry top)" = "$((y * 15))" ] ||
    fail "the second closing wrote left=$(entry left) top=$(entry top) for a frame at $x,$y"

# 4. Beside a main window near the screen's corner, the About window stands where it belongs,
# partly off the screen.
if [ "$mode" = wm ]; then
    printf '[startup]\nleft=%s\ntop=%s\n' $((850 * 15)) $((620 * 15)) >"$config"
    startProgram
    read -r x y w h <<<"$(frameOf "$main")"
    [ "$x,$y" = "850,620" ] || fail "the stored place stands at $x,$y, not 850,620"
    xdotool mousemove $((x + 392 + (w - 441) / 2)) $((y + h - 385 + 324)) click 1
    waitFor '[ "$(windowsNamed | wc -l)" -eq 2 ]' || fail "the About window did not open"
    about=$(windowsNamed | grep -v "^$main\$" | head -n 1)
    sleep 0.5 # the window manager settles the new window, and the program puts it back
    read -r ax ay aw ah <<<"$(frameOf "$about")"
    [ "$((ax + aw))" -gt 1280 ] && [ "$((ay + ah))" -gt 1024 ] ||
        fail "the About window's frame ${aw}x$ah at $ax,$ay lies on the screen"
    [ "$ax,$ay" = "857,643" ] || fail "the About window's frame stands at $ax,$ay, not 857,643"
    kill -TERM "$app"
    waitForEnd
fi
echo "1 passed, 0 failed"
