# shellcheck shell=bash
# Sourced by the scripts that run the real program under a window manager on an X server of
# its own, one desktop at a time, and time its start, through the one harness
# (scripts/x11-harness.sh):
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

# shellcheck source=../../scripts/x11-harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-harness.sh"

desktop_begin() {
    manager=$1
    local tools=(Xvfb xev xwininfo xprop xdotool stdbuf)
    [ "$manager" = none ] || tools+=("$manager")
    x11_begin "${tools[@]}"
}

stopAll() { x11_end; }

now() { local t=${EPOCHREALTIME/[.,]/}; echo "$((t / 1000))"; } # milliseconds

# Each line of the recorded events starts with the time it came, in milliseconds.
startDesktop() {
    local attempt
    # A recorder that does not hear its server is started anew, with the server.
    for attempt in 1 2 3; do
        x11_server "$1"
        startRecorder && break
        echo "note: the recorder of the X server's events did not come up (attempt $attempt)" >&2
        stopAll
        [ "$attempt" = 3 ] && die "no X server with its events recorded"
    done
    x11_manager "$manager"
}

# No command substitution in the loop: a process for each line would fall behind the events.
recordEvents() {
    stdbuf -oL xev -root -event substructure -event property | while IFS= read -r line; do
        t=${EPOCHREALTIME/[.,]/}
        printf '%s %s\n' "$((t / 1000))" "$line"
    done >>"$work/events"
}
startRecorder() {
    : >"$work/events"
    x11_spawn /dev/null recordEvents
    # The recorder listens once it hears a property of the root change.
    waitFor 'xprop -root -f MORVANE_RECORDER 32c -set MORVANE_RECORDER 1 &&
        grep -q "PropertyNotify" "$work/events"' 5
}

# Starts the program at scale $1, waits until its window is mapped and has stood still for a
# while; sets `app`, `frameId`, `fx fy fw fh`, `mapMs` (start to map) and `moves` (the places the
# frame took after it was mapped, the first included) and `settleMs` (map to the last of them).
runProgram() {
    local scale=$1 start main
    local from
    from=$(wc -l <"$work/events")
    start=$(now)
    x11_spawn "$work/app.log" env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
        QT_SCALE_FACTOR="$scale" "$program"
    app=$spawned
    waitFor '[ -n "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]' ||
        die "the main window did not appear"
    main=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
    # Stands still: the same frame for a third of a second.
    local last="" now_ stillFor=0
    for _ in $(seq 100); do
        now_=$(frameWithHolder "$(printf '0x%x' "$main")")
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
