# Sourced by the scripts that run the real program under a window manager on an X server of
# its own, one desktop at a time, and time its start:
#   desktop_begin MANAGER     skips (exit 77) where a tool or the window manager is missing, makes
#                             the folder `work` and removes it, with all it started, on exit
#   startDesktop WIDTHxHEIGHT an Xvfb that picks a free display itself, a recorder of the root
#                             window's children's events, and the window manager (none: none)
#   runProgram SCALE          the program, with its settings in $work/config, until its window
#                             stands still: sets `app`, the frame (`fx fy fw fh`, device pixels),
#                             `mapMs`, `moves` and `settleMs`
#   closeProgram              ends it the way the system asks a program to, which writes
#   stopAll                   ends the desktop
# `program` is the program's path; `case` names what runs, for `die`.

title="Morvane RGB - Hex Color Chart Maker"

desktop_begin() {
    manager=$1
    local tool
    for tool in Xvfb xev xwininfo xprop xdotool stdbuf; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    [ "$manager" = none ] || command -v "$manager" >/dev/null ||
        { echo "SKIP: $manager is not installed"; exit 77; }
    work=$(mktemp -d)
    pids=()
    trap 'stopAll; rm -rf "$work"' EXIT
}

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

# Each line of the recorded events starts with the time it came, in milliseconds.
startDesktop() {
    local attempt
    # A server that does not come up, or a recorder that does not hear it, is started anew.
    for attempt in 1 2 3; do
        startServer "$1" && break
        echo "note: the X server or its recorder did not come up (attempt $attempt):" \
            "$(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')" >&2
        stopAll
        [ "$attempt" = 3 ] && die "no X server with its events recorded"
    done
    startManager
}

startServer() {
    local size=$1 fifo="$work/displayfd" number
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp 7>"$fifo" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 10 number <"$fifo" || return 1
    export DISPLAY=":$number"
    : >"$work/events"
    # No command substitution in the loop: a process for each line would fall behind the events.
    (stdbuf -oL xev -root -event substructure -event property | while IFS= read -r line; do
        t=${EPOCHREALTIME/[.,]/}
        printf '%s %s\n' "$((t / 1000))" "$line"
    done >>"$work/events") 2>/dev/null &
    pids+=($!)
    # The recorder listens once it hears a property of the root change.
    waitFor 'xprop -root -f MORVANE_RECORDER 32c -set MORVANE_RECORDER 1 &&
        grep -q "PropertyNotify" "$work/events"' 200
}

startManager() {
    mkdir -p "$work/home"
    case $manager in
    openbox) HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" openbox --sm-disable \
        >"$work/wm.log" 2>&1 & ;;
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
