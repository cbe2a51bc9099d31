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
trap 'touch "$work/end"; wait; rm -rf "$work"' EXIT

# Each starter holds its server, through the harness in a shell of its own, until told to end,
# so that all eight are up at once; the harness ends it then. One whose server never came up
# has ended with the harness's failure.
starter() {
    # shellcheck source=../../scripts/x11-harness.sh
    . "$here/../../scripts/x11-harness.sh"
    local results=$1 i=$2
    x11_begin
    x11_server 2>"$results/$i.errors"
    if xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
        echo "$DISPLAY" >"$results/$i.result"
    else
        echo "no answer on $DISPLAY" >"$results/$i.result"
    fi
    while [ ! -e "$results/end" ]; do sleep 0.05; done
}
for i in $(seq 8); do
    { (starter "$work" "$i") || echo "failed: $(cat "$work/$i.errors")" >"$work/$i.result"; } &
done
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
