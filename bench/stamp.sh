#!/usr/bin/env bash
# tavrel-stamp over a release tree beside find -exec touch, the way release scripts stamp today,
# and beside its floor (the listing and one utimensat per file). Every side gives every file the
# same modified and accessed date.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 100000)
dir=$BENCH_WORK/stamp-$n
root=$(bench_release_tree "$dir" "$n")
count=$(bench_count "$n")
stamp=$BENCH_BUILD/stamp/tavrel-stamp
t=1700000000

bench_pair ours="'$stamp' --recursive --date @$t '$root' >/dev/null" \
  touch="find '$root' -type f -exec touch -d @$t {} +" \
  floor="$BENCH_BIN/floor_stamp '$root' $t"
bench_row "measure=Stamp of $count files (modified and accessed)" "ours=$BENCH_T_ours" \
  "peer.find -exec touch=$BENCH_T_touch" "floor=$BENCH_T_floor" "bar=peer<=1" "how=whole process"

# The same on one processor: ours shares the files out to a few threads where it has them.
bench_pair ours1="taskset -c 0 '$stamp' --recursive --date @$t '$root' >/dev/null" \
  touch1="taskset -c 0 find '$root' -type f -exec touch -d @$t {} +" \
  floor1="taskset -c 0 $BENCH_BIN/floor_stamp '$root' $t"
bench_row "measure=Stamp of $count files, one processor" "ours=$BENCH_T_ours1" \
  "peer.find -exec touch=$BENCH_T_touch1" "floor=$BENCH_T_floor1" "bar=peer<=1" "how=whole process, taskset -c 0"

# Every file has the date (the last run was ours).
"$stamp" --recursive --date @$t "$root" >/dev/null
if find "$root" -type f ! -newermt @$((t - 1)) -print -quit | grep -q . ||
   find "$root" -type f -newermt @$t -print -quit | grep -q .; then
  echo "a file does not have the date" >&2
  exit 1
fi
