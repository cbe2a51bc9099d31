#!/usr/bin/env bash
# The X11 harness itself (scripts/x11-harness.sh), each case a script of its own that sources it:
#   - a window manager that dies while a test waits fails the wait at once, naming it, where the
#     wait would have gone on for a minute; so does an X server killed outright;
#   - what the harness started is ended on exit, a process deaf to SIGTERM by SIGKILL a second
#     later, a stopped server too; and nothing is left: no process, no folder, no display
#     socket, not even that of a server killed outright.
# Needs no build.
#   harness_check.sh
set -euo pipefail
harness=$(cd "$(dirname "$0")/../../scripts" && pwd)/x11-harness.sh
for tool in Xvfb xprop xwininfo openbox perl; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
failures=()

now() { local t=${EPOCHREALTIME/[.,]/}; echo "$((t / 1000))"; } # milliseconds

# Runs the case $1 (a script run after the harness is sourced and begun, which writes down
# what it started with `started PID...`, the server's first) and sets `status`, `said` (its
# errors), `ms` (from the moment it wrote to `$here/at` to its end, or its whole run), `folder`,
# `socket` (the inode of the server's socket) and `pids`.
runCase() {
    rm -f "$here/at" "$here/started"
    local begun ended
    begun=$(now)
    status=0
    bash -c '
        set -euo pipefail
        notes=$2
        . "$1"
        x11_begin
        started() {
            echo "$work $(stat -c %i "/tmp/.X11-unix/X${DISPLAY#:}") $*" >"$notes/started"
        }
        at() { now=${EPOCHREALTIME/[.,]/}; echo $((now / 1000)) >"$notes/at"; }
        eval "$3"' harness "$harness" "$here" "$1" >"$here/out" 2>"$here/said" || status=$?
    ended=$(now)
    said=$(cat "$here/said")
    ms=$((ended - $(cat "$here/at" 2>/dev/null || echo "$begun")))
    read -r folder socket pids <"$here/started" || fail "the case said nothing of what it started"
}
fail() { failures+=("$*"); }

# Nothing the case started is left: its processes, its folder, its server's socket (one that
# another server took since is a new file).
nothingLeft() {
    local pid left
    for pid in $pids; do
        if [ -e "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat")" != Z ]; then
            fail "$1: process $pid ($(cat "/proc/$pid/comm")) is left"
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
    [ ! -e "$folder" ] || fail "$1: its folder $folder is left"
    left=$(find /tmp/.X11-unix -inum "$socket" 2>/dev/null)
    # Another test's server may already have taken the display, and the file system may give
    # its socket the same inode: a socket that a live process is bound to (the kernel lists it
    # in /proc/net/unix) is that server's, which may not answer yet on a loaded machine.
    if [ -n "$left" ] && grep -q " $left\$" /proc/net/unix; then
        left=""
    fi
    [ -z "$left" ] || fail "$1: the server's socket $left is left"
}

# A window manager or server that dies during a wait: the wait, a minute long, fails at once
# and names the process; each case: its name, what dies and how, the name the failure gives.
while IFS='|' read -r name kill named; do
    runCase "x11_server; x11_manager openbox; started \$xvfb \$wm
        (sleep 0.5; at; $kill) &
        waitFor false 60"
    [ "$status" -eq 1 ] || fail "$name: the wait ended with status $status"
    [ "$ms" -lt 10000 ] || fail "$name: the wait went on for $ms ms after the end"
    grep -q "$named (process [0-9]*) ended" <<<"$said" || fail "$name: the failure said: $said"
    grep -q "while waiting for: false" <<<"$said" || fail "$name: the failure names no wait: $said"
    nothingLeft "$name"
done <<'CASES'
openbox killed outright|kill -KILL $wm|openbox
openbox ending by itself|kill -TERM $wm|openbox
the X server killed outright|kill -KILL $xvfb|the X server
CASES

# On exit, a process deaf to SIGTERM goes a second later, and a stopped server goes too.
runCase "x11_server; x11_spawn \$work/deaf.log perl -e '\$SIG{TERM} = \"IGNORE\"; sleep 600'
    started \$xvfb \$spawned
    kill -STOP \$xvfb
    sleep 0.5
    at"
[ "$status" -eq 0 ] || fail "ending: the case ended with status $status: $said"
[ "$ms" -ge 900 ] && [ "$ms" -lt 10000 ] || fail "ending took $ms ms, not a second and a little"
grep -q "perl did not end on SIGTERM within a second: killed" <<<"$said" ||
    fail "ending: nothing said of the deaf process: $said"
nothingLeft "ending"

if [ ${#failures[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "4 passed, 0 failed"
