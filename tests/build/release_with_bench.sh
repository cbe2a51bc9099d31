#!/usr/bin/env bash
# The release preset configures with the benchmarks on and the tests off: nothing the benchmarks
# need may be looked for only when the tests are on.
#   release_with_bench.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1
cd "$2"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
if ! "$cmake" --preset release -B "$build" -DMORVANE_BUILD_BENCH=ON >"$build/log" 2>&1; then
    echo "FAIL: the release preset with the benchmarks on does not configure:" >&2
    grep -A 5 "CMake Error" "$build/log" >&2 || tail -n 20 "$build/log" >&2
    exit 1
fi
