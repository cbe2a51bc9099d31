#!/usr/bin/env bash
# Where the real program's main window stands under one window manager (openbox, fluxbox, twm
# or none), at the desktop scales 1, 1.5 and 2 on a 1280 x 1024 screen and on screens smaller
# than the window, each case on an Xvfb of its own:
#   - a first run stands centred with the frame that the window manager drew, to a device pixel,
#     or at the screen's top-left corner where the frame is larger than the screen; it moves at
#     most once after it is mapped;
#   - closing writes whole twips, digits only, and the next run stands exactly where the first
#     one stood, without moving, and its closing writes the same texts again;
#   - a position written by hand at an odd device pixel comes back there, and holds.
# It prints, for each case, how far from the centre the frame stood (device pixels), the time
# from the start to the window mapped and from the map to the last move: figures to compare
# between window managers, not limits.
#   placement_under_wm.sh PROGRAM openbox|fluxbox|twm|none
set -euo pipefail
program=$1
manager=$2
title="Morvane RGB - Hex Color Chart Maker"

for tool in Xvfb xev xwininfo xprop xdotool stdbuf; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ "$manager" = none ] || command -v "$manager" >/dev/null ||
    { echo "SKIP: $manager is not installed"; exit 77; }

work=$(mktemp -d)
pids=()
# Ends what the script started, the X server first: the rest lose their connection and end
# (fluxbox can hang in its own handler of SIGTERM while its server lives, so a straggler is
# killed outright).
stopAll() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
        waitFor '! kill -0 "$p" 2>/dev/null' 40 || kill -KILL "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    pids=()
}
trap 'stopAll; rm -rf "$work"' EXIT

failures=()
fail() { failures+=("$case: $*"); }
die() {
    echo "FAIL: $case: $*" >&2
    [ -s "$work/app.log" ] && head -n 20 "$work/app.log" >&2
    exit 1
}

# Polls a condition for up to ten seconds (or $2 times 25 ms).
waitFor() {
    local _
    for _ in $(seq "${2:-400}"); do
        if eval "$1"; then return 0; fi
        sleep 0.025
    done
    return 1
}

now() { local t=${EPOCHREALTIME/[.,]/}; echo "$((t / 1000))"; } # milliseconds

# Starts an X server of its own (it picks a free display itself), a recorder of the root
# window's children's events, each line stamped with the time, and the window manager.
startDesktop() {
    local size=$1 fifo="$work/displayfd"
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp 7>"$fifo" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    local number
    read -r -t 10 number <"$fifo" || die "Xvfb did not start"
    export DISPLAY=":$number"
    : >"$work/events"
    # No command substitution in the loop: a process for each line would fall behind the events.
    (stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
        t=${EPOCHREALTIME/[.,]/}
        printf '%s %s\n' "$((t / 1000))" "$line"
    done >>"$work/events") 2>/dev/null &
    pids+=($!)
    waitFor '[ -s "$work/events" ] || xwininfo -root >/dev/null 2>&1' || die "no X server"
    mkdir -p "$work/home"
    case $manager in
    openbox) HOME="$work/home" openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    fluxbox) HOME="$work/home" fluxbox >"$work/wm.log" 2>&1 & ;;
    twm) HOME="$work/home" twm >"$work/wm.log" 2>&1 & ;;
    none) return 0 ;;
    esac
    pids+=($!)
    # A window manager is ready once it has made its own windows (twm has no EWMH to ask).
    waitFor '[ "$(xwininfo -root -children | grep -c "^     0x")" -gt 0 ]' ||
        die "$manager did not start"
    sleep 0.3
}

# The window manager's window that holds window $1 (a child of the root; the window itself
# without a window manager) and the frame as "LEFT TOP WIDTH HEIGHT" in device pixels, as the
# program counts it: the window grown by the _NET_FRAME_EXTENTS that the window manager put on it,
# else the window that holds it, with its border.
frameOf() {
    local w=$1 parent x y width height l r t b extents
    while parent=$(xwininfo -id "$w" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        ! xwininfo -id "$parent" | grep -q "(the root window)"; do
        w=$parent
    done
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$extents" ]; then
        IFS=, read -r l r t b <<<"$extents"
        read -r x y width height <<<"$(outsideOf "$1")"
        echo "$w $((x - l)) $((y - t)) $((width + l + r)) $((height + t + b))"
    else
        echo "$w $(outsideOf "$w")"
    fi
}
# xwininfo's upper-left corner is the border's.
outsideOf() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} /Border width:/ {b=$3} END {print x, y, w+2*b, h+2*b}'
}

# Starts the program at scale $1, waits until its window is mapped and has stood still for a
# while; sets `app`, `frameId`, `fx fy fw fh`, `mapMs` (start to map) and `moves` (the places the
# frame took after it was mapped, the first included) and `settleMs` (map to the last of them).
runProgram() {
    local scale=$1 start main
    local from
    from=$(wc -l <"$work/events")
    start=$(now)
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$program" \
        >"$work/app.log" 2>&1 &
    app=$!
    waitFor '[ -n "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]' ||
        die "the main window did not appear"
    main=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
    # Stands still: the same frame for a third of a second.
    local last="" now_ stillFor=0
    for _ in $(seq 100); do
        now_=$(frameOf "$(printf '0x%x' "$main")")
        if [ "$now_" = "$last" ]; then
            stillFor=$((stillFor + 1))
            [ "$stillFor" -ge 6 ] && break
        else
            stillFor=0
        fi
        last=$now_
        sleep 0.05
    done
    read -r frameId fx fy fw fh <<<"$now_"
    # The map and the moves of the frame, from the recorded events.
    tail -n +"$((from + 1))" "$work/events" | awk -v id="$frameId" -v start="$start" '
        /^[0-9]+ [A-Za-z]+ event,/ {kind = $2; next}
        kind != "" && ($0 ~ ("window " id "[, ]") || $0 ~ ("window " id "$")) {
            if (kind == "MapNotify" && !mapped) { mapped = $1; print "map", $1 - start }
            if ((kind == "CreateNotify" || kind == "ConfigureNotify") &&
                match($0, /\(-?[0-9]+,-?[0-9]+\)/)) {
                pos = substr($0, RSTART, RLENGTH)
                if (mapped && pos != lastpos) print "move", $1 - mapped, pos
                lastpos = pos
            }
        }
        {kind = ""}' >"$work/run"
    mapMs=$(awk '$1 == "map" {print $2}' "$work/run")
    moves=$(awk '$1 == "move"' "$work/run" | wc -l)
    settleMs=$(awk '$1 == "move" {t = $2} END {print t + 0}' "$work/run")
}

# Ends the program the way the system asks it to (it closes its window and writes) and waits.
closeProgram() {
    kill -TERM "$app"
    waitFor '! kill -0 "$app" 2>/dev/null' || die "the program did not end"
    wait "$app" || die "the program ended with an error"
}

entries() { sed -n 's/^\(left\|top\)=//p' "$work/config/Morvane RGB.conf" | paste -sd, -; }

printf '%-8s %-18s %6s %12s %8s %10s %s\n' manager case scale offset map_ms settle_ms moves
row() { printf '%-8s %-18s %6s %12s %8s %10s %s\n' "$manager" "$@"; }

# One case: a screen, a scale and what is stored before the first run ("" for nothing).
placementCase() {
    local size=$1 scale=$2 stored=$3
    case="$size at $scale${stored:+, stored $stored}"
    startDesktop "$size"
    rm -rf "$work/config" && mkdir -p "$work/config"
    if [ -n "$stored" ]; then
        printf '[startup]\nleft=%s\ntop=%s\n' "${stored%,*}" "${stored#*,}" \
            >"$work/config/Morvane RGB.conf"
    fi
    local sw=${size%x*} sh=${size#*x}

    runProgram "$scale"
    local x=$fx y=$fy
    if [ -z "$stored" ]; then
        # Twice the frame's corner plus its size is the screen's size, give or take two device
        # pixels; a frame larger than the screen stands at its corner.
        local dx=$((2 * fx + fw - sw)) dy=$((2 * fy + fh - sh))
        [ "$fw" -gt "$sw" ] && dx=$((2 * fx))
        [ "$fh" -gt "$sh" ] && dy=$((2 * fy))
        row "${size}" "$scale" "$(awk -v a="$dx" -v b="$dy" 'BEGIN {printf "%+.1f,%+.1f", a/2, b/2}')" \
            "$mapMs" "$settleMs" "$moves"
        { [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; } ||
            fail "the first run's frame stands at $fx,$fy (${fw}x$fh), not centred"
        [ "$moves" -le 1 ] || fail "the first run's frame moved $moves times after the map"
    else
        local ex ey
        read -r ex ey <<<"$(awk -v s="$scale" -v l="${stored%,*}" -v t="${stored#*,}" \
            'BEGIN {printf "%d %d", l * s / 15 + 0.5, t * s / 15 + 0.5}')"
        row "${size}, stored" "$scale" "$((fx - ex)),$((fy - ey))" "$mapMs" "$settleMs" "$moves"
        [ "$fx,$fy" = "$ex,$ey" ] || fail "the stored place stands at $fx,$fy, not $ex,$ey"
        [ "$moves" -eq 0 ] || fail "the stored place moved after the map ($(cat "$work/run"))"
    fi
    closeProgram
    local written
    written=$(entries)
    [[ "$written" =~ ^-?[0-9]+,-?[0-9]+$ ]] || fail "closing wrote $written"

    # The next run stands where the first one stood, without a move, and writes the same.
    runProgram "$scale"
    [ "$fx,$fy" = "$x,$y" ] || fail "the next run stands at $fx,$fy, not $x,$y"
    [ "$moves" -eq 0 ] || fail "the next run moved after the map ($(cat "$work/run"))"
    closeProgram
    [ "$(entries)" = "$written" ] || fail "the next closing wrote $(entries), not $written"
    stopAll
}

for scale in 1 1.5 2; do
    placementCase 1280x1024 "$scale" ""
done
# 793 device pixels at 1.5 and 2 lie 10 and 7.5 twips apart: an odd pixel written by hand.
placementCase 1280x1024 1.5 7930,5210
placementCase 1280x1024 2 5948,3908
placementCase 400x300 1 ""
placementCase 640x480 2 ""

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "1 passed, 0 failed"
