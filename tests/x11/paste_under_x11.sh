#!/usr/bin/env bash
# Pastes from an owner that never answers, on a real X server (Xvfb, no window manager), with the
# test client selection_owner (MORVANE_SELECTION_OWNER) holding the clipboard and the selection:
#   - Ctrl+V on a chart cell gives up within 3 s (it waits a second) with the no-colour answer (the note at the
#     swatch), the bars unchanged;
#   - a middle click into the range box, its menu, and Ctrl+V in the read-out's editor leave the
#     window answering at once (Ctrl+C copies meanwhile), and the box as it was;
#   - a SIGTERM while a paste waits ends the program within a second, and its closing still
#     writes the settings (the step typed just before);
#   - an owner that sends a long text in parts (50 MiB, INCR): Ctrl+V refuses it at once by its
#     length, a middle click into the range box takes it through the step rule as it comes, the
#     window answers meanwhile and the peak memory stays within 20 MiB of the idle figure; xclip,
#     which answers at once, is clipboard_under_x11.sh's.
# It prints how long each took; a figure over its bound (well above the second a paste waits, far
# below the freeze of a paste that waits on the owner) fails the test once all have been taken.
#   paste_under_x11.sh PROGRAM
set -euo pipefail
program=$1
owner_program=${MORVANE_SELECTION_OWNER:?the test client selection_owner}
# shellcheck source=x11-test.sh
. "$(dirname "$0")/x11-test.sh"
x11_test_begin xclip
owner=""

now() { date +%s.%N; }
# Seconds from $1 to now.
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
failures=()
# Prints a figure and notes a failure where it is over its bound: figure TEXT SECONDS BOUND.
# A program built with AddressSanitizer runs several times slower and keeps freed memory aside:
# there the figures are printed and not held to their bounds.
sanitized=""
ldd "$program" 2>/dev/null | grep -q libasan && sanitized=1
figure() {
    echo "$1: $2 s (bound $3 s)"
    [ -n "$sanitized" ] && return 0
    awk -v t="$2" -v bound="$3" 'BEGIN { exit !(t <= bound) }' || failures+=("$1 took $2 s")
}
# The owner: a new one takes the clipboard and the selection from whoever held them.
startOwner() {
    [ -n "$owner" ] && x11_stop "$owner"
    x11_spawn "$work/owner.log" "$owner_program" "$@"
    owner=$spawned
    waitFor 'grep -q "^ready" "$work/owner.log"' || fail "selection_owner did not start"
}

# The note that says a text names no colour: a window of the program's own, named as the
# program is, viewable while it stands.
noteShown() {
    local id
    for id in $(xwininfo -root -children |
        sed -n 's/^ *\(0x[0-9a-f]*\) "Morvane RGB": .*/\1/p'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && return 0
    done
    return 1
}
# Bounded: xclip itself waits for ever on an owner that never answers.
clipboard() { timeout 1 xclip -o -selection clipboard 2>/dev/null || true; }

cell2() { xdotool mousemove $((X + 24)) $((Y + 48)) click 1; }
swatch() { xdotool mousemove $((X + 400)) $((Y + 250)) click 1; }
rangeBox() { echo $((X + 324)) $((Y + 329)); }

x11_store_worked_example
x11_start_program
startOwner silent

# Ctrl+V: the no-colour answer once the owner has been silent for a second.
cell2
sleep 0.2
start=$(now)
xdotool key ctrl+v
waitFor noteShown 20 || fail "Ctrl+V never answered"
figure "Ctrl+V from a silent owner answered" "$(since "$start")" 3

# A middle click into the range box: the window answers meanwhile. Ctrl+C from the swatch
# copies the colour being mixed (and takes the clipboard from the silent owner).
start=$(now)
# shellcheck disable=SC2046
xdotool mousemove $(rangeBox) click 2
swatch
xdotool key ctrl+c
waitFor '[ "$(clipboard)" = "ED86C7" ]' 20 || fail "Ctrl+C after the middle click copied nothing"
figure "the window answered during a middle click's paste" "$(since "$start")" 3
sleep 1.2

# The range box's menu asks whether the clipboard holds a text before it greys Paste: it opens
# at once, and the window answers while the question waits.
startOwner silent
start=$(now)
# shellcheck disable=SC2046
xdotool mousemove $(rangeBox) click 3
sleep 0.2
xdotool key Escape
swatch
xdotool key ctrl+c
waitFor '[ "$(clipboard)" = "ED86C7" ]' 20 || fail "Ctrl+C after the range box's menu copied nothing"
figure "the window answered after the range box's menu" "$(since "$start")" 3

# The read-out's editor, opened by a double-click with the six digits selected: Ctrl+V there
# waits for nothing either, and Ctrl+C meanwhile copies the digits.
startOwner silent
xdotool mousemove $((X + 404)) $((Y + 288)) click --repeat 2 1
sleep 0.3
start=$(now)
xdotool key ctrl+v ctrl+c
waitFor '[ "$(clipboard)" = "ED86C7" ]' 20 || fail "Ctrl+C in the colour editor copied nothing"
figure "the window answered during a paste into the colour editor" "$(since "$start")" 3
xdotool key Escape

# A SIGTERM while Ctrl+V waits: the program ends at once, not after a read that blocks (Qt's own
# waits five seconds on a silent owner), and writes the step typed before (the stored one is 4).
# The bound leaves room for a loaded machine, where xdotool alone takes a second.
startOwner silent
# shellcheck disable=SC2046
xdotool mousemove $(rangeBox) click 1
xdotool key 6
cell2
xdotool key ctrl+v
sleep 0.3
start=$(now)
kill -TERM "$app"
waitFor '! kill -0 "$app" 2>/dev/null' 20 || fail "SIGTERM did not end the program"
figure "SIGTERM during a paste ended the program" "$(since "$start")" 3
wait "$app" || fail "the program ended with an error after SIGTERM"
app=""
range=$(sed -n 's/^range=//p' "$work/config/Morvane RGB.conf")
[ "$range" = "6" ] || failures+=("the closing after SIGTERM stored range=$range, not 6")
stored=$(x11_stored_bars)
[ "$stored" = "blue=199 green=134 red=237 " ] || failures+=("the silent owner's Ctrl+V left $stored")

# A long text in parts: 50 MiB of blanks, then #102033. Ctrl+V reads no further than a colour
# could reach and refuses it at once by its length, the bars unchanged; a middle click takes it
# through the step rule piece by piece as it comes, whose last character, 3, stays; the range
# box's menu reads no more of it than its first byte. The window answers a key meanwhile, and the
# program's peak memory stays near its idle figure (printed).
{
    head -c $((50 * 1024 * 1024)) /dev/zero | tr '\0' ' '
    printf '#102033'
} >"$work/long.txt"
kilobytes() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$app/status"; }
x11_start_program
startOwner incr "$work/long.txt"
cell2
sleep 0.3
idle=$(kilobytes VmHWM)
echo "the program's memory when idle: $(kilobytes VmRSS) kB, its peak so far $idle kB"
start=$(now)
xdotool key ctrl+v
waitFor noteShown 20 || fail "Ctrl+V of the long text never answered"
figure "Ctrl+V of a 50 MiB text refused" "$(since "$start")" 3
# The range box's menu asks only whether the clipboard holds a text.
# shellcheck disable=SC2046
xdotool mousemove $(rangeBox) click 3
sleep 0.3
xdotool key Escape
# The answer to Ctrl+C, from the key: the clipboard is the program's, and holds the colour. The
# owner would answer a read of its own clipboard with its long text: only its targets are asked
# first. The same with no paste under way, for comparison: most of either is the tools' own.
copied() {
    timeout 1 xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q UTF8_STRING &&
        [ "$(clipboard)" = "ED86C7" ]
}
swatch
start=$(now)
xdotool key ctrl+c
waitFor copied 20 || fail "Ctrl+C copied nothing"
echo "the window answered Ctrl+C with no paste under way: $(since "$start") s"
startOwner incr "$work/long.txt"
started=$(now)
# shellcheck disable=SC2046
xdotool mousemove $(rangeBox) click 2
swatch
start=$(now)
xdotool key ctrl+c
waitFor copied 20 || fail "Ctrl+C during the long middle click copied nothing"
figure "the window answered Ctrl+C during a 50 MiB middle click" "$(since "$start")" 3
start=$started
# Ctrl+C took the clipboard, not the selection: the owner still sends its parts.
waitFor 'grep -q "^sent" "$work/owner.log"' 150 || fail "the long selection was not taken"
figure "a 50 MiB selection was taken through the step rule" "$(since "$start")" 150
grep -q "^sent $(stat -c %s "$work/long.txt") in " "$work/owner.log" ||
    fail "the transfer: $(grep "^sent" "$work/owner.log")"
peak=$(kilobytes VmHWM)
echo "the program's peak memory after both: $peak kB, $((peak - idle)) kB over idle (bound 20480 kB)"
# AddressSanitizer keeps freed memory aside (its quarantine, 256 MB), so there the figure is
# printed and not held to the bound.
if [ -n "$sanitized" ]; then
    echo "(built with AddressSanitizer: the bound is not held)"
else
    [ $((peak - idle)) -le 20480 ] || failures+=("the long pastes took $((peak - idle)) kB over idle")
fi
sleep 0.3
x11_exit_program
stored=$(x11_stored_bars)
[ "$stored" = "blue=199 green=134 red=237 " ] || failures+=("the long text's Ctrl+V left $stored")
range=$(sed -n 's/^range=//p' "$work/config/Morvane RGB.conf")
[ "$range" = "3" ] || failures+=("the long text's middle click left range=$range")

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "1 passed, 0 failed"
