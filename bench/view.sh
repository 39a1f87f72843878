#!/usr/bin/env bash
# The list view over many rows: paint, scroll, selection and column-click sort (in-process,
# offscreen).
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"
"$BENCH_BIN/bench_view_bench"
