#!/usr/bin/env bash
# tavrel-deps as a whole process: the dependency tree of every ELF program in /usr/bin beside
# libtree (-vv -p: every library, with its path) and lddtree (pax-utils), all over the same files
# in one process each; and the ELF reader on each hostile file, in a process of its own, under
# 100 ms and 64 MB above its start.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

deps=$BENCH_BUILD/deps/tavrel-deps
cli=$BENCH_BIN/bench_elf_cli
dir=$BENCH_WORK/deps
mkdir -p "$dir/hostile"
"$cli" list /usr/bin > "$dir/usr-bin.txt"
"$cli" make "$dir/hostile"
files=$(wc -l < "$dir/usr-bin.txt")
echo "$files ELF programs in /usr/bin"
# lddtree is a Python program; the system's interpreter has its ELF library.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# Each side's output once, for the log.
xargs -d '\n' "$deps" < "$dir/usr-bin.txt" > "$dir/ours.txt" || true
xargs -d '\n' libtree -vv -p < "$dir/usr-bin.txt" > "$dir/libtree.txt" 2>&1 || true
xargs -d '\n' "$python" /usr/bin/lddtree < "$dir/usr-bin.txt" > "$dir/lddtree.txt" 2>&1 || true
echo "ours: $(grep -c ' => ' "$dir/ours.txt") rows; libtree: $(wc -l < "$dir/libtree.txt") lines;" \
  "lddtree: $(grep -c ' => ' "$dir/lddtree.txt") rows"

bench_pair ours="xargs -d '\\n' '$deps' < '$dir/usr-bin.txt' > /dev/null || true" \
  libtree="xargs -d '\\n' libtree -vv -p < '$dir/usr-bin.txt' > /dev/null 2>&1 || true" \
  lddtree="xargs -d '\\n' '$python' /usr/bin/lddtree < '$dir/usr-bin.txt' > /dev/null 2>&1 || true" \
  floor="'$BENCH_BIN/floor_deps' '$dir/usr-bin.txt' > /dev/null"
bench_row "measure=Dependency tree of the $(bench_count "$files") ELF programs in /usr/bin (tavrel-deps)" \
  "ours=$BENCH_T_ours" "peer.libtree=$BENCH_T_libtree" "peer.lddtree=$BENCH_T_lddtree" \
  "floor=$BENCH_T_floor" "bar=peer<=0.5" "how=whole process, one for all files"

# The hostile files: the reader alone, each in a process of its own.
for file in "$dir"/hostile/*.so; do
  name=$(basename "$file" .so)
  size=$(stat -c %s "$file")
  bench_pair read="'$cli' read '$file' > /dev/null"
  bench_row "measure=ELF reader, $name ($(bench_count "$size") bytes)" "ours=$BENCH_T_read" \
    "bar=ours<=0.1" "how=whole process"
  peak=$("$cli" read "$file" | sed -n 's/^peak=//p')
  bench_row "measure=ELF reader's peak memory above its start, $name" "ours=$peak" "unit=bytes" \
    "bar=ours<=67108864" "how=VmHWM less VmRSS at start"
done
