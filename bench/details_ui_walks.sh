#!/usr/bin/env bash
# The module walk of opening a File Details sheet, for the installed PE files that cost most.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"
"$BENCH_BIN/bench_details_ui_walks"
