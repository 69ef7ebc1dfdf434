#!/usr/bin/env bash
# Runs every benchmark binary built into BUILD and prints its figures.
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" || status=1
done
exit $status
