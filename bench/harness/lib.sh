# Sourced by every bench/*.sh. scripts/bench exports, before running a bench:
#   BENCH_BIN    folder of the Release build's programs (bench_*, floor_*, pairtime, tavrel)
#   BENCH_WORK   scratch folder on the work file system; a bench keeps its own subfolder there
#   BENCH_SCALE  multiplier of every size (1 for the full run, less for a quick run)
#   BENCH_PAIRS  rounds of alternating runs; the median of these is reported (at least 5)
#   TZ           set for all (UTC unless a bench sets its own for every side alike)
: "${BENCH_BIN:?run through scripts/bench}"
: "${BENCH_WORK:?run through scripts/bench}"
: "${BENCH_SCALE:=1}"
: "${BENCH_PAIRS:=5}"

# bench_n BASE: BASE scaled by BENCH_SCALE, at least 1.
bench_n() {
  awk -v b="$1" -v s="$BENCH_SCALE" 'BEGIN { n = int(b * s + 0.5); print (n < 1 ? 1 : n) }'
}

# bench_count N: N with comma groups, for a measure's text.
bench_count() {
  printf "%s" "$1" | sed -e ':a' -e 's/\B[0-9]\{3\}\>/,&/' -e 'ta'
}

# bench_release_tree DIR N: N files made once in DIR/files (the export bench's release-like tree
# of nested folders, names and sizes), kept for later runs; prints DIR/files.
bench_release_tree() {
  local dir=$1 n=$2
  if [ ! -e "$dir/.done" ]; then
    rm -rf "$dir" && mkdir -p "$dir/files"
    echo "making $n files in $dir/files" >&2
    "$BENCH_BIN/bench_export_bench" make "$dir/files" "$n" >&2
    touch "$dir/.done"
  fi
  printf "%s" "$dir/files"
}

# bench_pair [-p PREP] NAME=COMMAND...: whole processes, alternating, BENCH_PAIRS rounds after
# one warm-up round. Sets BENCH_T_<NAME> to each side's median seconds (NAME: letters, digits, _).
bench_pair() {
  local out line name median
  out=$("$BENCH_BIN/pairtime" -n "$BENCH_PAIRS" "$@") || return 1
  while IFS=$'\t' read -r name median _; do
    printf -v "BENCH_T_$name" '%s' "$median"
  done <<<"$out"
}

# bench_row KEY=VALUE...: one row of the table. Keys:
#   measure=TEXT        what was measured, with its size ("Export of 1,000,000 rows")
#   ours=V              our figure (seconds unless unit= says otherwise)
#   peer.NAME=V         a peer's figure for the same work (any number of peers)
#   floor=V             the floor program's figure for the same work
#   bar=peer<=X | floor<=X | ours<=V   the goal; scripts/bench (harness/collect.py) prints
#                       MET or MISSED beside it in the table
#   unit=s | bytes      unit of every figure in the row (default s)
#   how=TEXT            how it was timed ("whole process", "in-process, hot")
bench_row() {
  local IFS=$'\t'
  printf 'row\t%s\n' "$*"
}
