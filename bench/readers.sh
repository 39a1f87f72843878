#!/usr/bin/env bash
# The PE readers as whole processes. Every PE file installed on this machine (under /usr and /opt)
# read by ours beside python3-pefile (PE(fast_load=True) plus parse_data_directories for the
# import module names and resources, printing the same fields) and beside objdump -p, all over the
# same list; the many-sections files (65,535 section headers, shared resource directories, a
# million imports of one name, 64 MB) and the hostile shapes (a long resource name with 65,535
# languages, shared directories before 256 MiB of padding, 300,000 distinct import names), each
# read by each reader in its own process.
set -euo pipefail
source "$(dirname "$0")/harness/lib.sh"

cli=$BENCH_BIN/bench_readers_cli
dir=$BENCH_WORK/readers
python=/usr/bin/python3
[ -x "$python" ] || python=python3
mkdir -p "$dir"
if [ ! -e "$dir/.done" ] || [ ! -d "$dir/hostile" ]; then
  echo "listing the PE files under /usr and /opt"
  "$cli" list /usr /opt > "$dir/pe-files.txt"
  mkdir -p "$dir/many" "$dir/hostile"
  "$cli" make "$dir/many"
  "$cli" make-hostile "$dir/hostile"
  touch "$dir/.done"
fi
files=$(wc -l < "$dir/pe-files.txt")
bytes=$(xargs -d '\n' cat < "$dir/pe-files.txt" | wc -c)
echo "$files PE files, $bytes bytes"
script=$(cd "$(dirname "$0")" && pwd)/readers_pefile.py

# Each side's output, once, for the log: the same files and the same kinds of fields.
"$cli" read "$dir/pe-files.txt" > "$dir/ours.txt"
"$python" "$script" "$dir/pe-files.txt" > "$dir/pefile.txt"
echo "ours: $(grep -c '^/' "$dir/ours.txt") files, $(grep -c $'^\timport' "$dir/ours.txt") imports;" \
  "pefile: $(grep -c '^/' "$dir/pefile.txt") files, $(grep -c $'^\timport' "$dir/pefile.txt") imports"

bench_pair ours="'$cli' read '$dir/pe-files.txt' > /dev/null" \
  pefile="'$python' '$script' '$dir/pe-files.txt' > /dev/null" \
  objdump="xargs -d '\\n' objdump -p < '$dir/pe-files.txt' > /dev/null 2>&1 || true" \
  floor="'$BENCH_BIN/floor_readers' '$dir/pe-files.txt' > /dev/null"
measure="Import module names, version text and strings, resource walk of the $(bench_count "$files") PE files on this machine"
bench_row "measure=$measure (vs pefile)" "ours=$BENCH_T_ours" "peer.pefile=$BENCH_T_pefile" \
  "floor=$BENCH_T_floor" "bar=peer<=0.1" "how=whole process"
bench_row "measure=$measure (vs objdump -p)" "ours=$BENCH_T_ours" "peer.objdump -p=$BENCH_T_objdump" \
  "floor=$BENCH_T_floor" "bar=peer<=0.2" "how=whole process"

# The many-sections files: each reader alone, as a whole process, under 100 ms.
for file in "$dir"/many/*.exe; do
  name=$(basename "$file" .exe)
  size=$(stat -c %s "$file")
  bench_pair imports="'$cli' imports '$file' > /dev/null" version="'$cli' version '$file' > /dev/null" \
    icon="'$cli' icon '$file' > /dev/null"
  for reader in imports version icon; do
    t=BENCH_T_$reader
    bench_row "measure=${reader} reader, $name ($(bench_count "$size") bytes, 65,535 sections)" \
      "ours=${!t}" "bar=ours<=0.1" "how=whole process"
  done
done

# The hostile shapes: each reader alone, as a whole process, under 100 ms and 64 MB above its start.
for file in "$dir"/hostile/*.exe; do
  name=$(basename "$file" .exe)
  bench_pair imports="'$cli' imports '$file' > /dev/null" version="'$cli' version '$file' > /dev/null" \
    icon="'$cli' icon '$file' > /dev/null"
  for reader in imports version icon; do
    t=BENCH_T_$reader
    bench_row "measure=${reader} reader, $name" "ours=${!t}" "bar=ours<=0.1" "how=whole process"
    peak=$("$cli" "$reader" "$file" | sed -n 's/^peak=//p')
    bench_row "measure=${reader} reader's peak memory above its start, $name" "ours=$peak" "unit=bytes" \
      "bar=ours<=67108864" "how=VmHWM less VmRSS at start"
  done
done

# Rows of one large icon: identical icons share one image-list entry.
"$BENCH_BIN/bench_icon_rows" "$dir/icon-rows"
