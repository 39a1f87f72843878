#!/usr/bin/env bash
# The gather at scale: a deep gather on tmpfs and of /usr beside find -printf and a bare
# getdents64+statx walk (the floor), each a whole process, also on one processor; a re-gather
# beside the first gather; Open File List beside the walk and beside one statx per line, also on
# one processor; the name sort beside a stable sort of its 16-byte keys; resident memory per row
# of the window's list.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 1000000)
count=$(bench_count "$n")
shm=${BENCH_SHM:-/dev/shm}
root=$shm/tavrel-gather-$n
list=$BENCH_WORK/gather-$n.flt
trap 'rm -rf "$root" "$list"' EXIT
rm -rf "$root"
echo "making $n files in $root"
"$BENCH_BIN/bench_gather_bench" make "$root" "$n"
find "$root" -type f >"$list"
ours="$BENCH_BIN/bench_gather_bench"

for tree in "$root" /usr; do
  if [ "$tree" = /usr ]; then what="/usr ($(find /usr -xdev -type f 2>/dev/null | wc -l | xargs printf '%s' | sed -e ':a' -e 's/\B[0-9]\{3\}\>/,&/' -e 'ta') files)"; else what="$count files on tmpfs"; fi
  bench_pair ours="$ours walk '$tree' 2>/dev/null" \
    find="find '$tree' -printf '%p %s %T@\n' >/dev/null 2>&1" \
    floor="$BENCH_BIN/floor_walk '$tree' 2>/dev/null"
  bench_row "measure=Deep gather of $what" "ours=$BENCH_T_ours" "peer.find -printf=$BENCH_T_find" \
    "floor=$BENCH_T_floor" "bar=peer<=1" "how=whole process"
  bench_row "measure=Deep gather of $what, beside the floor" "ours=$BENCH_T_ours" \
    "floor=$BENCH_T_floor" "bar=floor<=1.3" "how=whole process"
  # Ours reads folders ahead on a few threads; the same work on one processor, beside the floor
  # and find on one processor, so that the table does not flatter.
  bench_pair ours1="taskset -c 0 $ours walk '$tree' 2>/dev/null" \
    find1="taskset -c 0 find '$tree' -printf '%p %s %T@\n' >/dev/null 2>&1" \
    floor1="taskset -c 0 $BENCH_BIN/floor_walk '$tree' 2>/dev/null"
  bench_row "measure=Deep gather of $what, one processor, beside the floor" "ours=$BENCH_T_ours1" \
    "peer.find -printf=$BENCH_T_find1" "floor=$BENCH_T_floor1" "how=whole process, taskset -c 0"
done

# Re-gather: 200,000 rows already listed, gathered again into the shown window's list.
sub=$shm/tavrel-regather-$n
m=$(bench_n 200000)
rm -rf "$sub" && "$ours" make "$sub" "$m"
trap 'rm -rf "$root" "$list" "$sub"' EXIT
bench_pair -s first="$ours first '$sub'" again="$ours again '$sub'"
bench_row "measure=Re-gather of $(bench_count "$m") listed rows (first gather as the peer)" \
  "ours=$BENCH_T_again" "peer.first gather=$BENCH_T_first" "bar=peer<=1.2" \
  "how=self-timed, each in its own process, set-up untimed"

bench_pair ours="$ours list '$list' 2>/dev/null" walk="$ours walk '$root' 2>/dev/null" \
  floor="$BENCH_BIN/floor_statx_lines '$list' 2>/dev/null"
bench_row "measure=Open File List of $count paths (the walk of the same files as the peer)" \
  "ours=$BENCH_T_ours" "peer.walk=$BENCH_T_walk" "floor=$BENCH_T_floor" "bar=peer<=1.1" "how=whole process"
# Ours looks lines up ahead on a few threads: the same on one processor, with no bar.
bench_pair ours1="taskset -c 0 $ours list '$list' 2>/dev/null" walk1="taskset -c 0 $ours walk '$root' 2>/dev/null" \
  floor1="taskset -c 0 $BENCH_BIN/floor_statx_lines '$list' 2>/dev/null"
bench_row "measure=Open File List of $count paths, one processor (the walk on one processor as the peer)" \
  "ours=$BENCH_T_ours1" "peer.walk=$BENCH_T_walk1" "floor=$BENCH_T_floor1" "how=whole process, taskset -c 0"

"$ours" sort "$root"

bytes=$("$ours" rows "$list" | sed -n 's/^bytes=//p')
bench_row "measure=Resident memory per row, $count rows of about 70-byte paths" "ours=$bytes" \
  "unit=bytes" "bar=ours<=200" "how=the window's list, resident before and after Open File List"
# Where the bytes go: the same rows with no view over them (the view keeps an item per row).
bytes=$("$ours" rows-list "$list" | sed -n 's/^bytes=//p')
bench_row "measure=Resident memory per row, the same rows with no view" "ours=$bytes" \
  "unit=bytes" "bar=ours<=200" "how=the rows alone, resident before and after Open File List"
