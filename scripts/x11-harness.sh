# shellcheck shell=bash
# The one harness for everything that starts X servers and window managers: the X11 tests, the
# Wayland and Wine tests where they need an Xvfb, the benchmarks and the headless screenshot.
# Source it, then:
#   x11_begin [--strict] TOOL...  checks the tools (a missing one skips with 77; --strict: fails),
#                                 makes the folder `work`, exports XDG_RUNTIME_DIR inside it, and
#                                 on exit ends all it started and removes the folder
#   x11_server [WIDTHxHEIGHT]     a private Xvfb (1024x768) on a display it picks itself
#                                 (-displayfd); exports DISPLAY, sets `xvfb`
#   x11_manager NAME              openbox, fluxbox, twm or none, its home, cache and log in the
#                                 folder (`$work/wm.log`); returns once it manages; sets `wm`
#   x11_spawn LOG COMMAND...      any other process, in the background, its output in LOG; sets
#                                 `spawned`. It is ended at the end, as all the rest
#   x11_watch PID NAME [LOG]      a process whose end fails the next wait (the server and the
#                                 window manager are watched from their start)
#   x11_stop PID...               ends them: SIGTERM, SIGKILL a second later
#   x11_end                       ends all it started, the servers first, and forgets them
#   waitFor CONDITION [SECONDS]   polls CONDITION every 50 ms, ten seconds unless told; dies at
#                                 once, naming it, where a watched process has ended
#   die MESSAGE                   fails: the message, the program's and window manager's logs,
#                                 exit 1 (`fail` is the same unless the script defines its own)
#   frameOf WINDOW                the frame as "LEFT TOP WIDTH HEIGHT" in device pixels;
#   frameWithHolder WINDOW        the same after the window that holds it, a child of the root
# `case`, where set, names what runs in a failure's message. Everything the harness starts is a
# child of the shell that started it, and only those are ever signalled.

title="Morvane RGB - Hex Color Chart Maker"

# What was started, in order, and for each process the shell that started it (its parent: a
# number that a finished process left to another is never signalled), its kind (`server`,
# `watched` or `other`), its name and its log; and each server's socket, as "FILE INODE".
x11_pids=()
declare -gA x11_shell=() x11_kind=() x11_name=() x11_log=() x11_socket=()

x11_begin() {
    local missing=77 tool
    if [ "${1:-}" = --strict ]; then
        missing=1
        shift
    fi
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        if [ "$missing" = 77 ]; then echo "SKIP: $tool is not installed"; else
            echo "FAIL: $tool is not installed" >&2; fi
        exit "$missing"
    done
    work=$(mktemp -d)
    # Qt and the rest keep their runtime files here, not in a /tmp/runtime-$USER of their own.
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    trap x11_finish EXIT
}

x11_finish() {
    x11_end
    [ -n "${work:-}" ] && rm -rf "$work"
    return 0
}

die() {
    echo "FAIL: ${case:+$case: }$*" >&2
    [ -s "${work:-}/app.log" ] && head -n 40 "$work/app.log" >&2
    [ -s "${work:-}/wm.log" ] && { echo "the window manager said:" >&2; head -n 20 "$work/wm.log" >&2; }
    exit 1
}
fail() { die "$@"; }

x11_note() {
    x11_pids+=("$1")
    x11_shell[$1]=$BASHPID x11_kind[$1]=$2 x11_name[$1]=$3 x11_log[$1]=${4:-}
}

x11_spawn() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    spawned=$!
    x11_note "$spawned" other "${1##*/}" "$log"
}

x11_watch() {
    if [ -z "${x11_kind[$1]:-}" ]; then
        x11_pids+=("$1")
        x11_shell[$1]=-
    fi
    [ "${x11_kind[$1]:-}" = server ] || x11_kind[$1]=watched
    x11_name[$1]=$2
    [ -z "${3:-}" ] || x11_log[$1]=$3
}

# Whether process $1, started by shell $2 ("-": by anyone), still runs (a zombie has ended).
x11_running() {
    local stat state parent
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    read -r state parent _ <<<"${stat##*) }"
    [ "$state" != Z ] && { [ "$2" = - ] || [ "$parent" = "$2" ]; }
}

# Dies, naming it and with the last lines of its log, where a watched process has ended.
x11_check_watched() {
    local pid status said
    for pid in "${x11_pids[@]}"; do
        [ "${x11_kind[$pid]}" = other ] && continue
        x11_running "$pid" "${x11_shell[$pid]}" && continue
        wait "$pid" 2>/dev/null && status=0 || status=$?
        said=""
        [ -s "${x11_log[$pid]}" ] && said=$'\n'"its last words: $(tail -n 5 "${x11_log[$pid]}")"
        die "$1"$'\n'"${x11_name[$pid]} (process $pid) ended, with status $status$said"
    done
}

waitFor() {
    local _
    for _ in $(seq $((${2:-10} * 20))); do
        if eval "$1"; then return 0; fi
        x11_check_watched "while waiting for: $1"
        sleep 0.05
    done
    return 1
}

# Ends the processes given: SIGTERM (with SIGCONT, for a stopped one), and SIGKILL to any still
# there a second later (fluxbox can hang in its own handler of SIGTERM), and forgets them. A
# server that was killed, here or by anyone, leaves its socket in /tmp/.X11-unix: it goes too
# (one that ended on SIGTERM removed its own).
x11_stop() {
    local pid todo=() left stale=() _
    for pid in "$@"; do
        if ! x11_running "$pid" "${x11_shell[$pid]:-$BASHPID}"; then
            stale+=("$pid")
            continue
        fi
        todo+=("$pid")
        # A process that has just ended makes either fail: no reason to stop.
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
    done
    for _ in $(seq 20); do
        left=()
        for pid in "${todo[@]}"; do
            x11_running "$pid" "${x11_shell[$pid]:-$BASHPID}" && left+=("$pid")
        done
        todo=("${left[@]}")
        [ ${#todo[@]} -eq 0 ] && break
        sleep 0.05
    done
    for pid in "${todo[@]}"; do
        echo "note: ${x11_name[$pid]:-process $pid} did not end on SIGTERM within a second: killed" >&2
        kill -KILL "$pid" 2>/dev/null || true
        stale+=("$pid")
    done
    for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
    for pid in "${stale[@]}"; do
        [ -z "${x11_socket[$pid]:-}" ] || x11_remove_socket ${x11_socket[$pid]}
    done
    for pid in "$@"; do
        unset "x11_shell[$pid]" "x11_kind[$pid]" "x11_name[$pid]" "x11_log[$pid]" "x11_socket[$pid]"
    done
    left=()
    for pid in "${x11_pids[@]}"; do [ -n "${x11_kind[$pid]:-}" ] && left+=("$pid"); done
    x11_pids=("${left[@]}")
}

# The socket file $1 of a server that was killed, if it is still the one of inode $2 and no
# live server is bound there. A server that took the display since has made a new socket, which
# the file system may give the same inode; the kernel lists every bound socket's path in
# /proc/net/unix while its process lives, whether or not the server answers yet (on a loaded
# machine a new server may take seconds).
x11_remove_socket() {
    [ -S "$1" ] && [ "$(stat -c %i "$1" 2>/dev/null)" = "$2" ] || return 0
    grep -q " $1\$" /proc/net/unix || rm -f "$1"
}

# The servers go first: their clients, window managers among them, end as their connection
# goes.
x11_end() {
    local pid servers=() rest=()
    for pid in "${x11_pids[@]}"; do
        if [ "${x11_kind[$pid]}" = server ]; then servers+=("$pid"); else rest+=("$pid"); fi
    done
    [ ${#x11_pids[@]} -eq 0 ] || x11_stop "${servers[@]}" "${rest[@]}"
}

x11_server() {
    local size=${1:-1024x768} attempt log="$work/xvfb.log"
    # A server that does not come up is started anew, twice.
    for attempt in 1 2 3; do
        x11_try_server "$size" "$log" && return 0
        echo "note: Xvfb did not come up (attempt $attempt): $(tail -n 3 "$log" | tr '\n' ' ')" >&2
    done
    die "Xvfb did not start"
}

# -displayfd: the server takes the first free number itself and writes it, with its line break
# in one write, once it takes connections; any number of runs at once each get a server of
# their own, and none waits on a socket another owns.
# -noreset: by default the server starts itself anew each time its last client leaves, and ends
# a connection that came in meanwhile. A test's clients come and go all the time (every xdotool
# and xwininfo is one), so the program, started just after one left, was now and then refused
# its display (about 1 connection in 400 while two others came and went).
x11_try_server() {
    local ready="$2.display" number _
    : >"$ready"
    Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp 3>"$ready" >"$2" 2>&1 &
    xvfb=$!
    x11_note "$xvfb" server "the X server" "$2"
    for _ in $(seq 100); do
        if [ -s "$ready" ] && read -r number <"$ready" && [ -n "$number" ]; then
            export DISPLAY=":$number"
            local socket="/tmp/.X11-unix/X$number"
            [ -S "$socket" ] && x11_socket[$xvfb]="$socket $(stat -c %i "$socket" 2>/dev/null)"
            return 0
        fi
        x11_running "$xvfb" "$BASHPID" || break
        sleep 0.1
    done
    x11_stop "$xvfb"
    xvfb=""
    return 1
}

x11_manager() {
    wm=""
    [ "$1" = none ] && return 0
    local home="$work/wm-home"
    mkdir -p "$home"
    # The server answers first: on a loaded machine openbox once found the display it was given
    # not yet open to it, and ended.
    waitFor 'xwininfo -root >/dev/null 2>&1' 30 || die "the X server does not answer"
    # Every manager alike: its settings, cache and log in the test's folder, not the user's.
    local environment=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
        XDG_DATA_HOME="$home/.local/share")
    case $1 in
    openbox) x11_spawn "$work/wm.log" env "${environment[@]}" openbox --sm-disable ;;
    fluxbox | twm) x11_spawn "$work/wm.log" env "${environment[@]}" "$1" ;;
    *) die "no window manager $1" ;;
    esac
    wm=$spawned
    x11_watch "$wm" "$1" "$work/wm.log"
    # Ready once it names itself on the root (EWMH), or, twm having no EWMH, once it has made a
    # window of its own; and a moment more to settle. It may take its time on a loaded machine,
    # and its end is noticed at once.
    if [ "$1" = twm ]; then
        waitFor '[ "$(xwininfo -root -children | grep -c "^     0x")" -gt 0 ]' 30
    else
        waitFor 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 30
    fi || die "$1 did not start"
    sleep 0.3
}

# The window manager's window that holds window $1 (a child of the root; the window itself
# without a window manager), and the frame as "LEFT TOP WIDTH HEIGHT" in device pixels, as the
# program counts it: the window grown by the _NET_FRAME_EXTENTS that the window manager put on
# it, else the window that holds it, with its border.
frameWithHolder() {
    local w=$1 parent x y width height l r t b extents
    while parent=$(xwininfo -id "$w" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        ! xwininfo -id "$parent" | grep -q "(the root window)"; do
        w=$parent
    done
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$extents" ]; then
        IFS=, read -r l r t b <<<"$extents"
        read -r x y width height <<<"$(x11_outside "$1")"
        echo "$w $((x - l)) $((y - t)) $((width + l + r)) $((height + t + b))"
    else
        echo "$w $(x11_outside "$w")"
    fi
}
frameOf() {
    local frame
    frame=$(frameWithHolder "$1")
    echo "${frame#* }"
}
# xwininfo's upper-left corner is the border's.
x11_outside() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} /Border width:/ {b=$3} END {print x, y, w+2*b, h+2*b}'
}
