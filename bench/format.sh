#!/usr/bin/env bash
# Dates and sizes of many rows beside Qt and C writing the same texts (in-process, TZ=Europe/Berlin
# for every side, set by the program).
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"
"$BENCH_BIN/bench_format_bench"
