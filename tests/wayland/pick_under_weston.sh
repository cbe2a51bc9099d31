#!/usr/bin/env bash
# The real program picking colours from the screen inside a Wayland session (weston), through the
# real xdg-desktop-portal and the stand-in backend on a private session bus, as a user meets it:
#   xwayland  weston's headless backend with XWayland; the program left to choose, as it does
#             in a Wayland session with DISPLAY, X11 through XWayland; the keys go to its window
#   native    weston nested in a private Xvfb (its X11 backend), the program on Wayland itself
#             (QT_QPA_PLATFORM=wayland); the keys go to weston's window, which hands them to the
#             program
# In one run of the program, Ctrl+Shift+P each time: a cancel, then a colour, which sets the bars
# exactly; a cancel, no portal on the bus at all (a tooltip says so) and an error change nothing,
# and the next pick starts each time (so none hung); closing (SIGTERM) stores the colour. The desktop's
# picker is told the program's X window on XWayland and no window natively. Natively the note
# that says no portal answered stands whole on the screen. Closing keeps the place an earlier
# run stored, which weston, placing windows itself, did not take.
#   pick_under_weston.sh PROGRAM STAND-IN xwayland|native
set -euo pipefail
program=$1
standin=$2
mode=$3
portal=$(cd "$(dirname "$0")/../portal" && pwd)
frontend_program=/usr/libexec/xdg-desktop-portal

# shellcheck source=../x11/x11-test.sh
. "$(dirname "$0")/../x11/x11-test.sh"

tools=(weston dbus-daemon dbus-send xdotool)
case "$mode" in
xwayland) tools+=(Xwayland) ;;
native) tools+=(Xvfb import convert identify) ;;
*) echo "usage: $0 PROGRAM STAND-IN xwayland|native" >&2 && exit 2 ;;
esac
[ -x "$frontend_program" ] || { echo "SKIP: xdg-desktop-portal is not installed"; exit 77; }
# The harness makes the folder and the session's runtime folder in it, and ends all that is
# started here, the bus, the portal, weston and its X server among them.
x11_begin "${tools[@]}"
runtime=$XDG_RUNTIME_DIR
config="$work/config/Morvane RGB.conf"

# The session bus, the stand-in backend and the frontend, which takes its backend from the
# test's .portal file for the test's desktop.
x11_spawn "$work/bus.address" dbus-daemon --config-file="$portal/session-bus.conf" \
    --address="unix:dir=$work" --nofork --print-address
x11_watch "$spawned" "the session bus"
waitFor '[ -s "$work/bus.address" ]' || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS
onBus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}
x11_spawn "$work/backend.log" "$standin" --answers "$work/answer" --log "$work/calls.log"
x11_watch "$spawned" "the stand-in backend"
waitFor 'onBus org.freedesktop.impl.portal.desktop.morvanetest' || fail "the stand-in did not start"
startFrontend() {
    x11_spawn "$work/frontend.log" env XDG_DESKTOP_PORTAL_DIR="$portal/portals" \
        XDG_CURRENT_DESKTOP=morvanetest GSETTINGS_BACKEND=memory GIO_USE_VFS=local \
        "$frontend_program"
    frontend=$spawned
    waitFor 'onBus org.freedesktop.portal.Desktop' || fail "xdg-desktop-portal did not start"
}
startFrontend

# Weston, on its own socket in its own runtime folder.
socket=wayland-morvane
if [ "$mode" = xwayland ]; then
    x11_spawn /dev/null weston --backend=headless-backend.so --socket="$socket" \
        --xwayland --idle-time=0 --log="$work/weston.log"
    x11_watch "$spawned" weston "$work/weston.log"
    # Weston's XWayland takes a free display of its own and says which.
    waitFor 'grep -q "xserver listening on display" "$work/weston.log" 2>/dev/null' ||
        fail "weston did not start XWayland: $(tail -n 5 "$work/weston.log")"
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
else
    x11_server 1280x1024
    display=$DISPLAY
    # An output hardly wider than the window (447 pixels with weston's frame), so that a note
    # at the swatch that is not kept within the window runs off it wherever weston puts the
    # window.
    x11_spawn /dev/null weston --backend=x11-backend.so --use-pixman --width=480 --height=600 \
        --socket="$socket" --idle-time=0 --log="$work/weston.log"
    x11_watch "$spawned" weston "$work/weston.log"
fi
waitFor '[ -S "$runtime/$socket" ]' || fail "weston did not start: $(tail -n 5 "$work/weston.log")"
export DISPLAY=$display

# A place stored by an earlier run, 200 and 100 pixels from the corner. Weston places every
# window itself, where it likes, and natively tells no window its place: the stored place is
# kept as it was.
mkdir -p "$work/config"
printf '[startup]\nleft=3000\ntop=1500\n' >"$config"

# The program, with the session's variables; on XWayland it chooses X11 itself.
if [ "$mode" = xwayland ]; then
    x11_spawn "$work/app.log" env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" \
        XDG_CONFIG_HOME="$work/config" "$program"
    app=$spawned
    waitFor '[ -n "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]' ||
        fail "the main window did not appear on XWayland"
    keysTo=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
    parent=$(printf 'x11:%x' "$keysTo")
else
    # Under the leak checker a full unwind, which alone reaches the suppressed libEGL_mesa
    # (tests/lsan.supp) past the driver it unloads at exit.
    leaks=()
    [ -n "${LSAN_OPTIONS:-}" ] && leaks=("LSAN_OPTIONS=$LSAN_OPTIONS:fast_unwind_on_malloc=0")
    x11_spawn "$work/app.log" env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
        XDG_CONFIG_HOME="$work/config" "${leaks[@]}" "$program"
    app=$spawned
    waitFor '[ -n "$(xdotool search --class "^Weston Compositor$" 2>/dev/null)" ]' ||
        fail "weston's window did not appear"
    keysTo=$(xdotool search --class "^Weston Compositor$" | head -n 1)
    xdotool windowfocus "$keysTo"
    parent=""
fi

calls() {
    if [ -f "$work/calls.log" ]; then grep -c "^PickColor" "$work/calls.log" || true; else echo 0; fi
}
# On XWayland the keys are sent to the program's window; natively they are typed into weston's,
# which has the X keyboard.
pressPick() {
    if [ "$mode" = xwayland ]; then
        xdotool key --window "$keysTo" ctrl+shift+p 2>/dev/null
    else
        xdotool key ctrl+shift+p
    fi
}

# One pick the stand-in answers with $1: Ctrl+Shift+P until the desktop's picker is asked
# (natively the first keys may come before the window has weston's keyboard), and then until
# the program may start the next pick, which it does only when this one has ended.
pick() {
    local before
    printf '%s\n' "$1" >"$work/answer"
    before=$(calls)
    for _ in $(seq 20); do
        pressPick
        if waitForCalls "$((before + 1))"; then return 0; fi
    done
    fail "Ctrl+Shift+P asked the desktop's picker nothing ($1)"
}
waitForCalls() {
    for _ in $(seq 20); do
        [ "$(calls)" -ge "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# Natively: whether weston's output (a window of the Xvfb) shows the tooltips' ground
# rgb(255, 255, 220) wholly inside its edges; the box of that ground and the output's size go to
# note.box and output.size.
noteOnOutput() {
    local box size left top width height
    import -display "$display" -window "$keysTo" "$work/output.png" 2>/dev/null || return 1
    box=$(convert "$work/output.png" -alpha off -fill black +opaque "rgb(255,255,220)" \
        -format "%@" info: 2>/dev/null) || return 1
    size=$(identify -format "%w %h" "$work/output.png") || return 1
    echo "$box" >"$work/note.box"
    echo "$size" >"$work/output.size"
    IFS='x+' read -r width height left top <<<"$box"
    read -r outputWidth outputHeight <<<"$size"
    [ "$width" -gt 0 ] && [ "$height" -gt 0 ] && [ "$left" -ge 1 ] && [ "$top" -ge 1 ] &&
        [ $((left + width)) -le $((outputWidth - 1)) ] &&
        [ $((top + height)) -le $((outputHeight - 1)) ]
}

pick cancel
pick "colour 0.92941176470588238 0.52549019607843139 0.7803921568627451"
pick cancel
# With no portal on the bus the pick says so and is over: the next one, with the portal back,
# reaches it.
x11_stop "$frontend"
waitFor '! onBus org.freedesktop.portal.Desktop' || fail "xdg-desktop-portal did not end"
pressPick
if [ "$mode" = xwayland ]; then
    # The reason stands in a tooltip at the swatch: a second window of the program.
    waitFor '[ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -ge 2 ]' ||
        fail "no tooltip came up where no portal answered"
else
    # Natively it stands in a note, whole on weston's screen: its ground (the tooltips' colour)
    # seen in weston's output, with a row and a column of its frame inside every edge.
    waitFor 'noteOnOutput' || fail "the note where no portal answered is not whole on the screen: \
its ground stands at $(cat "$work/note.box" 2>/dev/null) on an output of \
$(cat "$work/output.size" 2>/dev/null)"
fi
startFrontend
pick cancel
pick error
pick cancel

grep -q -v -F -x "PickColor parent_window=$parent options=" "$work/calls.log" &&
    fail "the desktop's picker was not told parent window \"$parent\": $(sort -u "$work/calls.log")"

# Closing stores the picked colour, which nothing after it changed.
kill -TERM "$app"
waitFor '! kill -0 "$app" 2>/dev/null' || fail "the program did not end"
wait "$app" || fail "the program ended with an error"
app=""
entry() { sed -n "s/^$1=//p" "$config"; }
[ "$(entry red),$(entry green),$(entry blue)" = "237,134,199" ] ||
    fail "closing stored $(entry red),$(entry green),$(entry blue), not 237,134,199"
[ "$(entry left),$(entry top)" = "3000,1500" ] ||
    fail "closing stored the place left=$(entry left) top=$(entry top), not 3000,1500"
echo "1 passed, 0 failed"
