#!/usr/bin/env bash
# Export of a gathered list beside its floor (the same bytes written by a bare program), and the
# whole job (Open Folder with subfolders, sort, export) beside find -printf of the same six fields.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 1000000)
dir=$BENCH_WORK/export-$n
root=$(bench_release_tree "$dir" "$n")
count=$(bench_count "$n")

# The export alone: ours formats and writes; the floor writes the bytes ours wrote.
"$BENCH_BIN/bench_export_bench" export "$root" "$dir/reference.txt" >/dev/null
# Both sides end in fdatasync, whose time swings with the disk: nine rounds, not five.
BENCH_PAIRS=$((BENCH_PAIRS > 9 ? BENCH_PAIRS : 9)) bench_pair -s ours="$BENCH_BIN/bench_export_bench export '$root' '$dir/ours.txt'" \
  floor="$BENCH_BIN/floor_export '$dir/reference.txt' '$dir/floor.txt'"
bench_row "measure=Export of $count rows, name, folder, size, 3 dates (floor: the same bytes written the same way, fdatasync included)" "ours=$BENCH_T_ours" \
  "floor=$BENCH_T_floor" "bar=floor<=2" "how=self-timed, each in its own process, set-up untimed, median of 9 rounds"

# The same into /dev/null, written in place by both: what formatting costs, as the writes cost
# next to nothing there. No bar: a floor of nothing gives no ratio worth a goal.
BENCH_PAIRS=$((BENCH_PAIRS > 9 ? BENCH_PAIRS : 9)) bench_pair -s ours="$BENCH_BIN/bench_export_bench export '$root' /dev/null" \
  floor="$BENCH_BIN/floor_export '$dir/reference.txt' /dev/null"
bench_row "measure=Export of $count rows into /dev/null (floor: the same bytes, the same writes)" "ours=$BENCH_T_ours" \
  "floor=$BENCH_T_floor" "how=self-timed, each in its own process, set-up untimed, median of 9 rounds"

# The whole job as whole processes, TZ=UTC for both. find prints name, folder, size and three
# times to the second; its third is the change time, as this find cannot read birth times (it
# prints nothing for %B) and ours reads them.
d='%Td %Tb %TY %Tr' c='%Cd %Cb %CY %Cr' a='%Ad %Ab %AY %Ar'
fmt="%f\\t%h\\t%s\\t$d\\t$c\\t$a\\r\\n"
bench_pair ours="TZ=UTC $BENCH_BIN/bench_export_bench job '$root' '$dir/job.txt'" \
  find="TZ=UTC find '$root' -type f -printf '$fmt' > '$dir/find.txt'"
bench_row "measure=Open Folder of $count files + sort + export (find: no sort)" "ours=$BENCH_T_ours" \
  "peer.find -printf=$BENCH_T_find" "bar=peer<=1" "how=whole process"
head -3 "$dir/job.txt" "$dir/find.txt"
rm -f "$dir"/ours.txt "$dir"/floor.txt "$dir"/job.txt "$dir"/find.txt
