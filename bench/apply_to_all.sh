#!/usr/bin/env bash
# Change Dates with "Apply To All Files" over 100,000 listed files, on tmpfs and on the work file
# system, beside touch -d @T through xargs -0 -n 1000 (serial, on as many processes as ours has
# threads, and on 4) and beside bare floors on as many threads as ours and on one: a utimensat
# loop, and the three calls ours makes (statx, utimensat, statx by name in a folder opened once);
# then the same with the list shown in the program's window, and Undo Change Dates beside the
# change it takes back. Every side gets the same NUL-separated list of paths, sets the same date,
# and times its own stamping (ours: from the dialog's answer to the last repaint; the rows are
# listed before, untimed). The rows are given once more on one processor. The files' folder is
# ours alone (changed by name) but for two rows, where others may write to it (each file through a
# handle), beside the bare floor and beside the floor of the calls a handle a file takes.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 100000)
count=$(bench_count "$n")
t=1700000000
how="self-timed, each in its own process, list of paths read untimed"

threads=$("$BENCH_BIN/bench_apply_to_all" threads | sed -n 's/^threads=//p')
echo "ours runs on $threads threads"

# touch -d @T through xargs -0 -n 1000 [-P N], self-timed like the others.
touch_cmd() { # LIST [PARALLEL]
  local p=${2:+-P $2}
  printf '%s' "s=\$(date +%s.%N); xargs -0 -n 1000 $p touch -d @$t -- < '$1'; e=\$(date +%s.%N); awk \"BEGIN { printf \\\"seconds=%.6f\\\\n\\\", \$e - \$s }\""
}

run_on() { # FOLDER LABEL
  local dir=$1 label=$2 list=$1/paths.list0
  if [ ! -e "$dir/.done" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    "$BENCH_BIN/bench_apply_to_all" make "$dir" "$n"
    touch "$dir/.done"
  fi
  chmod 755 "$dir/files" # a folder only ours (a run cut short may have left it open to others)
  local floor="$BENCH_BIN/floor_apply_to_all"
  bench_pair -s ours="$BENCH_BIN/bench_apply_to_all stamp '$list' $t" \
    touch="$(touch_cmd "$list")" \
    touchp="$(touch_cmd "$list" "$threads")" \
    touch4="$(touch_cmd "$list" 4)" \
    floor="$floor -j $threads '$list' $t" \
    floor1="$floor '$list' $t" \
    floor3="$floor -j $threads -3 '$list' $t" \
    floor34="$floor -j 4 -3 '$list' $t" \
    floor31="$floor -3 '$list' $t"
  bench_row "measure=Apply To All, $count files on $label" "ours=$BENCH_T_ours" \
    "peer.touch via xargs -n 1000=$BENCH_T_touch" "peer.the same, xargs -P$threads=$BENCH_T_touchp" \
    "threads=$threads" "floor=$BENCH_T_floor" "floor1=$BENCH_T_floor1" "bar=peer<=1" "how=$how"
  bench_row "measure=Apply To All, $count files on $label, beside xargs -P4 touch" "ours=$BENCH_T_ours" \
    "peer.touch via xargs -n 1000 -P4=$BENCH_T_touch4" "bar=peer<=0.9" "how=$how"
  bench_row "measure=Apply To All, $count files on $label, beside the floor of one utimensat a file" \
    "ours=$BENCH_T_ours" "threads=$threads" "floor=$BENCH_T_floor" "floor1=$BENCH_T_floor1" "bar=floor<=1.8" "how=$how"
  bench_row "measure=Apply To All, $count files on $label, beside the floor of its own three calls" \
    "ours=$BENCH_T_ours" "threads=$threads" "floor=$BENCH_T_floor3" "floor1=$BENCH_T_floor31" "bar=floor<=1.2" \
    "how=$how, floor: folder opened once, statx, utimensat, statx a file"
  bench_row "measure=Apply To All, $count files on $label, beside the floor of its own three calls on 4 threads" \
    "ours=$BENCH_T_ours" "threads=4" "floor=$BENCH_T_floor34" "floor1=$BENCH_T_floor31" "bar=floor<=1.2" \
    "how=$how, floor: folder opened once, statx, utimensat, statx a file"

  # Ours shares the files out to a few threads; the same work on one processor, beside the floor
  # on one processor, so that the table does not flatter.
  bench_pair -s ours1="taskset -c 0 $BENCH_BIN/bench_apply_to_all stamp '$list' $t" \
    floor1="taskset -c 0 $floor '$list' $t" floor31="taskset -c 0 $floor -3 '$list' $t"
  bench_row "measure=Apply To All, $count files on $label, one processor, beside the floor" \
    "ours=$BENCH_T_ours1" "floor=$BENCH_T_floor1" "bar=floor<=1.8" "how=$how, taskset -c 0"
  bench_row "measure=Apply To All, $count files on $label, one processor, beside the floor of its own three calls" \
    "ours=$BENCH_T_ours1" "floor=$BENCH_T_floor31" "bar=floor<=1.2" "how=$how, taskset -c 0"

  # In a folder others may write to, a name could be swapped between two calls: every file goes
  # through its own checked handle (open, look, set, read back) instead of three calls by name.
  # Beside the bare floor, the floor of exactly those calls, which no safe way can leave out.
  chmod 1777 "$dir/files"
  bench_pair -s shared="$BENCH_BIN/bench_apply_to_all stamp '$list' $t" \
    floor2="$floor -j $threads '$list' $t" floor21="$floor '$list' $t" \
    floorh="$floor -j $threads -h '$list' $t" floorh1="$floor -h '$list' $t"
  chmod 755 "$dir/files"
  bench_row "measure=Apply To All, $count files on $label, folder others may write to, beside the floor" \
    "ours=$BENCH_T_shared" "threads=$threads" "floor=$BENCH_T_floor2" "floor1=$BENCH_T_floor21" "bar=floor<=1.8" \
    "how=$how, every file through its handle, floor: one utimensat a file"
  bench_row "measure=Apply To All, $count files on $label, folder others may write to, beside the floor of a handle a file" \
    "ours=$BENCH_T_shared" "threads=$threads" "floor=$BENCH_T_floorh" "floor1=$BENCH_T_floorh1" "bar=floor<=1.8" \
    "how=$how, every file through its handle, floor: folder opened once, O_PATH handle, statx, utimensat, statx through it, close, a descriptor table a thread"

  bench_pair -s shown="$BENCH_BIN/bench_apply_to_all stamp '$list' $t window" \
    hidden="$BENCH_BIN/bench_apply_to_all stamp '$list' $t"
  bench_row "measure=Apply To All, $count files on $label, list shown in the window" "ours=$BENCH_T_shown" \
    "peer.list not shown=$BENCH_T_hidden" "bar=peer<=1.05" "how=$how, offscreen window"

  # Undo Change Dates in the window beside the Change Dates it takes back (the same files, the
  # same threads, the folders held open alike).
  bench_pair -s undo="$BENCH_BIN/bench_apply_to_all undo '$list' $t" \
    change="$BENCH_BIN/bench_apply_to_all stamp '$list' $t window"
  bench_row "measure=Undo Change Dates of $count files on $label (their Change Dates as the peer)" \
    "ours=$BENCH_T_undo" "peer.Change Dates=$BENCH_T_change" "bar=peer<=1.2" \
    "how=$how, change untimed before the undo, offscreen window"

  # Every file has the date (the last run was ours).
  if find "$dir/files" -type f ! -newermt @$((t - 1)) -print -quit | grep -q . ||
     find "$dir/files" -type f -newermt @$t -print -quit | grep -q .; then
    echo "a file on $label does not have the date" >&2
    exit 1
  fi
}

shm=/dev/shm
if [ "$(stat -f -c %T "$shm" 2>/dev/null)" = tmpfs ]; then
  run_on "$shm/tavrel-bench-apply-$n" tmpfs
  rm -rf "$shm/tavrel-bench-apply-$n"
else
  echo "no tmpfs at $shm: the tmpfs rows are left out" >&2
fi
run_on "$BENCH_WORK/apply-$n" "$(findmnt -n -o FSTYPE -T "$BENCH_WORK" 2>/dev/null || stat -f -c %T "$BENCH_WORK")"
