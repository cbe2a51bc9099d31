#!/usr/bin/env bash
# The instructions of one redraw with the paint of what it changed, and with a repaint of the
# whole window, beside their one-painter floors, counted by callgrind: the same on a busy machine.
# Each figure is a run of ITERATIONS redraws less a run of none (the start-up and the first
# paints), divided by ITERATIONS. Prints figures; it is not a test and sets no limit.
#   bench/redraw_instructions.sh BENCH_REDRAW [ITERATIONS]       (100)
# e.g. bench/redraw_instructions.sh build/test/bench/bench_redraw
set -euo pipefail
bench=$(realpath "$1")
iterations=${2:-100}
command -v valgrind >/dev/null || { echo "FAIL: valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions of one run of bench_redraw with these arguments.
count() {
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" valgrind --tool=callgrind -q \
        --callgrind-out-file="$work/out" "$bench" "$@" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
    sed -n 's/^summary: *//p; s/^totals: *//p' "$work/out" | tail -n 1
}

base=$(count 0 paint)
echo "instructions a redraw, over $iterations redraws (start-up: $((base / 1000)) K)"
for path in paint repaint; do
    window=$((($(count "$iterations" "$path") - base) / iterations))
    floor=$((($(count "$iterations" "floor-$path") - base) / iterations))
    awk -v p="$path" -v w="$window" -v f="$floor" 'BEGIN {
        printf "%-8s window %8.1f K   floor %8.1f K   ratio %5.2f\n", p, w / 1000, f / 1000, w / f }'
done
