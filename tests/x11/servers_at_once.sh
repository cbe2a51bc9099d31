#!/usr/bin/env bash
# Private X servers started at the same moment, as two test runs or screenshots on one machine
# start them: each of eight gets a display of its own that answers, and none is taken from
# another. Needs no build.
#   servers_at_once.sh
set -euo pipefail
here=$(dirname "$0")
for tool in Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'kill $(cat "$work"/*.pid 2>/dev/null) 2>/dev/null || true; rm -rf "$work"' EXIT

# Each starter holds its server until told to end, so that all eight are up at once.
starter() {
    # shellcheck source=../../scripts/private-xvfb.sh
    . "$here/../../scripts/private-xvfb.sh"
    if ! start_private_xvfb "$work/xvfb$1.log"; then
        echo failed >"$work/$1.result"
        return
    fi
    echo "$xvfb" >"$work/$1.pid"
    if xdpyinfo -display "$display" >/dev/null 2>&1; then
        echo "$display" >"$work/$1.result"
    else
        echo "no answer on $display" >"$work/$1.result"
    fi
    while [ ! -e "$work/end" ]; do sleep 0.05; done
}
for i in $(seq 8); do starter "$i" & done
for _ in $(seq 200); do
    [ "$(find "$work" -name '*.result' | wc -l)" -eq 8 ] && break
    sleep 0.05
done
touch "$work/end"
wait
results=$(cat "$work"/*.result)
if echo "$results" | grep -qv '^:[0-9]*$'; then
    echo "FAIL: not every server came up and answered:" >&2
    echo "$results" >&2
    exit 1
fi
if [ "$(echo "$results" | sort -u | wc -l)" -ne 8 ]; then
    echo "FAIL: two servers share a display: $(echo "$results" | tr '\n' ' ')" >&2
    exit 1
fi
echo "8 servers at once, each on a display of its own: $(echo "$results" | tr '\n' ' ')"
