#!/usr/bin/env bash
# The platform calls of a gather and of Change Dates, file by file, beside one bare system call
# per file (the floor), over one folder of small files.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 100000)
dir=$BENCH_WORK/platform-$n
if [ ! -e "$dir.done" ]; then
  rm -rf "$dir"
  "$BENCH_BIN/bench_platform_times" make "$dir" "$n"
  touch "$dir.done"
fi
count=$(bench_count "$n")
how="self-timed, each in its own process, listing untimed"

bench_pair -s ours="$BENCH_BIN/bench_platform_times find '$dir'" floor="$BENCH_BIN/floor_platform_times find '$dir'"
bench_row "measure=Find data of $count files by path (floor: statx)" "ours=$BENCH_T_ours" \
  "floor=$BENCH_T_floor" "bar=floor<=1.3" "how=$how"

bench_pair -s ours="$BENCH_BIN/bench_platform_times walk '$dir'" floor="$BENCH_BIN/floor_platform_times walk '$dir'"
bench_row "measure=Folder listing of $count files (floor: readdir + statx)" "ours=$BENCH_T_ours" \
  "floor=$BENCH_T_floor" "bar=floor<=1.3" "how=self-timed, each in its own process"

bench_pair -s ours="$BENCH_BIN/bench_platform_times set '$dir'" floor="$BENCH_BIN/floor_platform_times set '$dir'"
bench_row "measure=Setting two times of $count files (floor: utimensat)" "ours=$BENCH_T_ours" \
  "floor=$BENCH_T_floor" "bar=floor<=1.8" "how=$how, through Change Dates' stamper: look, set, read back by name"
