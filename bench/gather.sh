#!/usr/bin/env bash
# The gather at scale: a deep gather on tmpfs and of /usr beside find -printf, fdfind on as many
# threads as ours, and a bare getdents64+statx walk (the floor) on as many threads and on one,
# each a whole process, also on one processor; Open File List of the same trees beside the same;
# a re-gather beside the first gather; Refresh beside the first gather of the same rows; the name
# sort beside a stable sort of its 16-byte keys; resident memory per row of the real window's
# list, steady and at its peak; the time from Esc to a usable window.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 1000000)
count=$(bench_count "$n")
shm=${BENCH_SHM:-/dev/shm}
root=$shm/tavrel-gather-$n
list=$BENCH_WORK/gather-$n.flt
usrlist=$BENCH_WORK/gather-usr.flt
sub=$shm/tavrel-regather-$n
trap 'rm -rf "$root" "$list" "$usrlist" "$sub"' EXIT
rm -rf "$root"
echo "making $n files in $root"
"$BENCH_BIN/bench_gather_bench" make "$root" "$n"
find "$root" -type f >"$list"
find /usr -xdev -type f >"$usrlist" 2>/dev/null || true
ours="$BENCH_BIN/bench_gather_bench"
# The threads ours runs a walk and Open File List on (the machine's rule); the floors and fdfind
# get as many. The bars are also set beside the floor on 4 threads.
threads=$("$ours" threads "$root" | sed -n 's/^walk=//p')
fd_changed="--changed-before '2100-01-01 00:00:00'" # fd stats every file only when asked about its date
echo "ours runs on $threads threads"

for tree in "$root" /usr; do
  if [ "$tree" = /usr ]; then
    what="/usr ($(bench_count "$(wc -l <"$usrlist")") files)"
    lines=$usrlist
  else
    what="$count files on tmpfs"
    lines=$list
  fi
  bench_pair ours="$ours walk '$tree' 2>/dev/null" \
    find="find '$tree' -printf '%p %s %T@\n' >/dev/null 2>&1" \
    fd="fdfind -j$threads -u -t f $fd_changed . '$tree' >/dev/null 2>&1" \
    fd4="fdfind -j4 -u -t f $fd_changed . '$tree' >/dev/null 2>&1" \
    floor="$BENCH_BIN/floor_walk -j $threads '$tree' 2>/dev/null" \
    floor4="$BENCH_BIN/floor_walk -j 4 '$tree' 2>/dev/null" \
    floor1="$BENCH_BIN/floor_walk '$tree' 2>/dev/null"
  bench_row "measure=Deep gather of $what" "ours=$BENCH_T_ours" "peer.find -printf=$BENCH_T_find" \
    "peer.fdfind -j$threads=$BENCH_T_fd" "threads=$threads" "floor=$BENCH_T_floor" "floor1=$BENCH_T_floor1" \
    "bar=peer<=1" "how=whole process"
  bench_row "measure=Deep gather of $what, beside fdfind -j4" "ours=$BENCH_T_ours" \
    "peer.fdfind -j4=$BENCH_T_fd4" "bar=peer<=1" "how=whole process"
  bench_row "measure=Deep gather of $what, beside the floor on 4 threads" "ours=$BENCH_T_ours" \
    "threads=4" "floor=$BENCH_T_floor4" "floor1=$BENCH_T_floor1" "bar=floor<=1.1" "how=whole process"
  # The same work on one processor, beside the floor and find on one processor, so that the
  # table does not flatter.
  bench_pair ours1="taskset -c 0 $ours walk '$tree' 2>/dev/null" \
    find1="taskset -c 0 find '$tree' -printf '%p %s %T@\n' >/dev/null 2>&1" \
    floor1="taskset -c 0 $BENCH_BIN/floor_walk '$tree' 2>/dev/null"
  bench_row "measure=Deep gather of $what, one processor, beside the floor" "ours=$BENCH_T_ours1" \
    "peer.find -printf=$BENCH_T_find1" "floor=$BENCH_T_floor1" "how=whole process, taskset -c 0"

  # Open File List of the same files, beside the walk (the same rows), fdfind and one statx per
  # line on as many threads.
  bench_pair ours="$ours list '$lines' 2>/dev/null" walk="$ours walk '$tree' 2>/dev/null" \
    fd="fdfind -j$threads -u -t f $fd_changed . '$tree' >/dev/null 2>&1" \
    fd4="fdfind -j4 -u -t f $fd_changed . '$tree' >/dev/null 2>&1" \
    floor="$BENCH_BIN/floor_statx_lines -j $threads '$lines' 2>/dev/null" \
    floor4="$BENCH_BIN/floor_statx_lines -j 4 '$lines' 2>/dev/null" \
    floor1="$BENCH_BIN/floor_statx_lines '$lines' 2>/dev/null"
  listwhat="Open File List of $what"
  bench_row "measure=$listwhat (the walk of the same files as the peer)" \
    "ours=$BENCH_T_ours" "peer.walk=$BENCH_T_walk" "threads=$threads" "floor=$BENCH_T_floor" \
    "floor1=$BENCH_T_floor1" "bar=peer<=1.1" "how=whole process"
  bench_row "measure=$listwhat, beside fdfind -j$threads and -j4 of the tree" "ours=$BENCH_T_ours" \
    "peer.fdfind -j$threads=$BENCH_T_fd" "peer.fdfind -j4=$BENCH_T_fd4" "bar=peer<=1" "how=whole process"
  bench_row "measure=$listwhat, beside the floor on 4 threads" "ours=$BENCH_T_ours" \
    "threads=4" "floor=$BENCH_T_floor4" "floor1=$BENCH_T_floor1" "bar=floor<=1.1" "how=whole process"
  # Ours looks lines up ahead on a few threads: the same on one processor, with no bar.
  bench_pair ours1="taskset -c 0 $ours list '$lines' 2>/dev/null" walk1="taskset -c 0 $ours walk '$tree' 2>/dev/null" \
    floor1="taskset -c 0 $BENCH_BIN/floor_statx_lines '$lines' 2>/dev/null"
  bench_row "measure=$listwhat, one processor (the walk on one processor as the peer)" \
    "ours=$BENCH_T_ours1" "peer.walk=$BENCH_T_walk1" "floor=$BENCH_T_floor1" "how=whole process, taskset -c 0"
done

# Re-gather: 200,000 rows already listed, gathered again into the shown window's list.
m=$(bench_n 200000)
rm -rf "$sub" && "$ours" make "$sub" "$m"
bench_pair -s first="$ours first '$sub'" again="$ours again '$sub'"
bench_row "measure=Re-gather of $(bench_count "$m") listed rows (first gather as the peer)" \
  "ours=$BENCH_T_again" "peer.first gather=$BENCH_T_first" "bar=peer<=1.2" \
  "how=self-timed, each in its own process, set-up untimed"
rm -rf "$sub"

# Refresh: every listed row read again, beside the first gather of the same rows.
bench_pair -s first="$ours first '$root'" refresh="$ours refresh '$root'"
bench_row "measure=Refresh of $count listed rows (first gather of the same rows as the peer)" \
  "ours=$BENCH_T_refresh" "peer.first gather=$BENCH_T_first" "bar=peer<=1.2" \
  "how=self-timed, each in its own process, shown view, repaint included, set-up untimed"

"$ours" sort "$root"

out=$("$ours" rows "$list")
bytes=$(sed -n 's/^bytes=//p' <<<"$out")
peak=$(sed -n 's/^peak=//p' <<<"$out")
how="Open File List in the real window, resident before and after"
bench_row "measure=Resident memory per row, $count rows of about 70-byte paths" "ours=$bytes" \
  "unit=bytes" "bar=ours<=170" "how=$how"
bench_row "measure=Peak resident memory per row, the same" "ours=$peak" \
  "unit=bytes" "bar=ours<=200" "how=$how, peak (VmHWM) reset before"
# Where the bytes go: the same rows with no view over them (the view keeps an item per row).
bytes=$("$ours" rows-list "$list" | sed -n 's/^bytes=//p')
bench_row "measure=Resident memory per row, the same rows with no view" "ours=$bytes" \
  "unit=bytes" "how=the rows alone, resident before and after Open File List"

# Esc to a usable window: pressed once the gather has listed half the tree, and pressed as its
# closing sort begins.
bench_pair -s stop="$ours stop '$root' $n 2>/dev/null"
bench_row "measure=Esc during a deep gather of $count files, to a usable window" "ours=$BENCH_T_stop" \
  "bar=ours<=0.1" "how=self-timed, real window, from the key to the list repainted"
bench_pair -s stopsort="$ours stop-sort '$root' 2>/dev/null"
bench_row "measure=Esc as the closing sort of $count gathered rows begins, to a usable window" \
  "ours=$BENCH_T_stopsort" "bar=ours<=0.1" "how=self-timed, real window, from the key to the list repainted"
