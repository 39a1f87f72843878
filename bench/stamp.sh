#!/usr/bin/env bash
# tavrel-stamp over a release tree of files, folders and links, beside the ways release scripts
# stamp today (find -exec touch -h, and the reproducible-builds recipe through xargs, serial and on
# as many processes as ours has threads, and on 4), and beside its floors: the listing and one
# utimensat per entry, and the same calls tavrel-stamp makes (statx, utimensat, statx), on ours's
# thread count, on 4 and on one. Before every run the tree is given dates
# newer than the one set (untimed), so every side changes every entry. Then --undo beside the stamp
# of the same entries, --check beside find -newermt, and --from-git on a repository of 10,000 files
# and 2,000 commits beside the one git log pass it makes.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

n=$(bench_n 100000)
dir=$BENCH_WORK/stamp-tree-$n
stamp=$BENCH_BUILD/stamp/tavrel-stamp
floor=$BENCH_BIN/floor_stamp
t=1700000000
newer=$((t + 86400))

# The files of the release tree (in folders of 1,000), and a link beside every tenth file.
root=$(bench_release_tree "$dir" $((n * 9 / 10)))
if [ ! -e "$dir/.links" ]; then
  python3 - "$root" <<'PY'
import os, sys
root = sys.argv[1]
for folder, _, names in os.walk(root):
    for i, name in enumerate(sorted(names)):
        if i % 10 == 0:
            os.symlink(name, os.path.join(folder, name + ".link"))
PY
  touch "$dir/.links"
fi
entries=$(find "$root" | wc -l)
count=$(bench_count "$entries")
# tavrel-stamp's threads: one per usable processor, up to 16 (its rule).
threads=$(nproc)
[ "$threads" -le 16 ] || threads=16
echo "ours runs on $threads threads over $entries entries"
reset="$floor -j $threads '$root' $newer"

recipe() { # XARGS-OPTIONS: the reproducible-builds recipe
  printf "find '%s' -newermt @%s -print0 | xargs -0r %s touch --no-dereference --date=@%s" "$root" "$t" "$1" "$t"
}

bench_pair -p "$reset" ours="'$stamp' -r --date @$t '$root' >/dev/null" \
  find="find '$root' -exec touch -h -d @$t {} +" \
  xargsN="$(recipe "-P$threads -n 1000")" \
  xargs4="$(recipe "-P4 -n 1000")" \
  floor="$floor -j $threads '$root' $t" \
  floor1="$floor '$root' $t" \
  sameN="$floor -j $threads --same '$root' $t" \
  same4="$floor -j 4 --same '$root' $t"
bench_row "measure=Stamp of $count entries (files, folders, links; modified and accessed)" "ours=$BENCH_T_ours" \
  "peer.find -exec touch -h=$BENCH_T_find" "peer.xargs -P$threads touch=$BENCH_T_xargsN" \
  "peer.xargs -P4 touch=$BENCH_T_xargs4" "threads=$threads" "floor=$BENCH_T_floor" "floor1=$BENCH_T_floor1" \
  "bar=peer<=0.9" "how=whole process, dates reset before each run"
bench_row "measure=Stamp of $count entries, beside the floor doing the same calls on as many threads" \
  "ours=$BENCH_T_ours" "peer.xargs -P$threads touch=$BENCH_T_xargsN" "threads=$threads" "floor=$BENCH_T_sameN" \
  "bar=floor<=1.2" "how=whole process, dates reset before each run"
bench_row "measure=Stamp of $count entries, beside a 4-thread floor doing the same calls" "ours=$BENCH_T_ours" \
  "peer.xargs -P4 touch=$BENCH_T_xargs4" "threads=4" "floor=$BENCH_T_same4" "floor1=$BENCH_T_floor1" \
  "bar=floor<=1.2" "how=whole process, dates reset before each run"

bench_pair -p "$reset" ours="'$stamp' -r --clamp --date @$t '$root' >/dev/null" \
  recipe="$(recipe "")" \
  recipe4="$(recipe "-P4 -n 1000")" \
  floor="$floor -j $threads --same '$root' $t" \
  floor1="$floor --same '$root' $t"
bench_row "measure=Stamp of $count entries with --clamp (all newer)" "ours=$BENCH_T_ours" \
  "peer.find -newermt | xargs touch=$BENCH_T_recipe" "peer.find -newermt | xargs -P4 touch=$BENCH_T_recipe4" \
  "threads=$threads" "floor=$BENCH_T_floor" "floor1=$BENCH_T_floor1" "bar=peer<=0.9" \
  "how=whole process, dates reset before each run; floor: the same calls"

# The same on one processor: ours shares the entries out to threads where it has them.
bench_pair -p "$reset" ours1="taskset -c 0 '$stamp' -r --date @$t '$root' >/dev/null" \
  find1="taskset -c 0 find '$root' -exec touch -h -d @$t {} +" \
  floor1="taskset -c 0 $floor '$root' $t" \
  same1="taskset -c 0 $floor --same '$root' $t"
bench_row "measure=Stamp of $count entries, one processor" "ours=$BENCH_T_ours1" \
  "peer.find -exec touch -h=$BENCH_T_find1" "floor=$BENCH_T_floor1" "bar=peer<=1" "how=whole process, taskset -c 0"
bench_row "measure=Stamp of $count entries, one processor, beside the floor doing the same calls" \
  "ours=$BENCH_T_ours1" "floor=$BENCH_T_same1" "bar=floor<=1.2" "how=whole process, taskset -c 0"

# --undo of a stamp beside that stamp: the same entries, each given back dates of its own.
undo=$dir/stamp.undo
eval "$reset"
"$stamp" -r --date @$t --save-undo "$undo" "$root" >/dev/null
prep="if [ \"\$PAIRTIME_SIDE\" = undo ]; then $floor -j $threads '$root' $t; else $reset; fi"
bench_pair -p "$prep" undo="'$stamp' --undo '$undo' >/dev/null" stamp="'$stamp' -r --date @$t '$root' >/dev/null" \
  floor="$floor -j $threads --same '$root' $t"
bench_row "measure=Undo of a stamp of $count entries, beside that stamp" "ours=$BENCH_T_undo" \
  "peer.the stamp=$BENCH_T_stamp" "threads=$threads" "floor=$BENCH_T_floor" "bar=peer<=1.2" \
  "how=whole process, dates set before each run"

# --check of a tree that complies, beside find -newermt (each looks at every entry).
"$stamp" -r --date @$t "$root" >/dev/null
bench_pair ours="'$stamp' -r --check --clamp --modified --date @$t '$root' >/dev/null" \
  find="find '$root' -newermt @$t -print >/dev/null" \
  floor="$floor -j $threads --look '$root' $t" \
  floor1="$floor --look '$root' $t"
bench_row "measure=Check of $count entries (--check --clamp)" "ours=$BENCH_T_ours" "peer.find -newermt=$BENCH_T_find" \
  "threads=$threads" "floor=$BENCH_T_floor" "floor1=$BENCH_T_floor1" "bar=peer<=1.0" "how=whole process"

# Every entry has the date (the last stamp was ours).
if find "$root" ! -newermt @$((t - 1)) -print -quit | grep -q . || find "$root" -newermt @$t -print -quit | grep -q .; then
  echo "an entry does not have the date" >&2
  exit 1
fi

# --from-git: a repository of 10,000 files in nested folders and 2,000 commits, made once.
gfiles=$(bench_n 10000)
gcommits=$(bench_n 2000)
repo=$BENCH_WORK/stamp-git-$gfiles-$gcommits
if [ ! -e "$repo/.done" ]; then
  rm -rf "$repo" && mkdir -p "$repo"
  git -C "$repo" init -q -b main .
  python3 - "$gfiles" "$gcommits" <<'PY' | git -C "$repo" fast-import --quiet
import sys
files, commits = int(sys.argv[1]), int(sys.argv[2])
out = sys.stdout
when = 1600000000
def path(i):
    return f"src/m{i % 10}/d{(i // 10) % 10}/f{i}.c"
per = max(1, files // commits)
for c in range(commits):
    when += 60
    msg = f"commit {c}"
    out.write(f"commit refs/heads/main\nmark :{c + 1}\ncommitter T <t@example.org> {when} +0000\n"
              f"data {len(msg)}\n{msg}\n")
    if c:
        out.write(f"from :{c}\n")
    # The first commits add every file; the rest change a few each.
    first = c * per if c * per < files else (c * 7919) % files
    for i in range(first, min(files, first + per) if c * per < files else first + 3):
        body = f"{i} {c}\n"
        out.write(f"M 100644 inline {path(i % files)}\ndata {len(body)}\n{body}")
    out.write("\n")
PY
  git -C "$repo" checkout -q -f main
  touch "$repo/.done"
fi
gcount=$(git -C "$repo" ls-files | wc -l)
bench_pair ours="cd '$repo' && '$stamp' -r --from-git --modified src >/dev/null" \
  floor="git -C '$repo' log --no-merges --no-renames -z --format=%x01%ct --name-only >/dev/null && $floor -j $threads '$repo/src' $t"
bench_row "measure=--from-git over $(bench_count "$gcount") files, $(bench_count "$gcommits") commits" "ours=$BENCH_T_ours" \
  "threads=$threads" "floor=$BENCH_T_floor" "bar=floor<=1.5" \
  "how=whole process; floor: the git log pass and the stamp floor (no peer is run: see the README)"
