#!/usr/bin/env bash
# A source fetch that hangs makes scripts/windows-qt fail at its time limit, saying what hung,
# and leaves nothing running: apt-get is replaced by one that never answers.
#   windows_qt_hung_fetch.sh
set -euo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
# Only where the Windows packages are in (otherwise windows-qt would install them first).
while read -r p; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        { echo "SKIP: $p is not installed"; exit 77; }
done < <(cat "$scripts/packages.txt" "$scripts/packages-windows.txt" | grep -v -E '^\s*(#|$)')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\necho "$$" >"%s/apt-get.pid"\nexec sleep 300\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/apt-get"
start=$SECONDS
rc=0
PATH="$work/bin:$PATH" MORVANE_CACHE="$work/cache" MORVANE_QT_FETCH_TIMEOUT=2 \
    "$scripts/windows-qt" >"$work/out" 2>&1 || rc=$?
took=$((SECONDS - start))
fail() { echo "FAIL: $*" >&2; cat "$work/out" >&2; exit 1; }
[ "$rc" -ne 0 ] || fail "windows-qt succeeded with a fetch that never answers"
grep -q 'did not finish within 2 s; stopped' "$work/out" || fail "no word of the time limit"
[ "$took" -lt 60 ] || fail "it took $took s to give up"
[ -f "$work/apt-get.pid" ] || fail "the hanging apt-get never ran"
! kill -0 "$(cat "$work/apt-get.pid")" 2>/dev/null || fail "the hanging apt-get is left running"
[ -z "$(find "$work/cache" -name .complete 2>/dev/null)" ] || fail "a prefix was marked complete"
echo "a hung fetch failed after $took s: $(grep 'did not finish' "$work/out")"
