#!/usr/bin/env bash
# `cmake --install` right after scripts/run: every file the install copies out of the build tree is
# one that scripts/run's build makes (or one configuring makes), so nothing is missing.
# Checked on a fresh configure without building: ninja names what the target needs.
# Usage: install_after_run.sh SOURCE_DIR
set -euo pipefail

source=$(realpath "$1")
fail() {
  echo "FAILED: $*"
  exit 1
}
targets=$(sed -n 's/^cmake --build build --target //p' "$source/scripts/run")
[ -n "$targets" ] || fail "scripts/run builds no named target"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_BUILD_TESTS=OFF \
  -DTAVREL_BUILD_BENCH=OFF >/dev/null
# A phony target's inputs, followed through the phony targets it depends on: ninja -t inputs does
# not name the outputs of custom commands (the translations) that such a target pulls in.
phony_inputs() {
  local queue=("$@") seen=" " target inputs
  while [ ${#queue[@]} -gt 0 ]; do
    target=${queue[0]}
    queue=("${queue[@]:1}")
    case "$seen" in *" $target "*) continue ;; esac
    seen+="$target "
    query=$(ninja -t query "$target" 2>/dev/null) || continue
    grep -qx '  input: phony' <<<"$query" || continue
    inputs=$(sed -n '/^  input:/,/^  outputs:/s/^    //p' <<<"$query")
    printf '%s\n' "$inputs"
    # shellcheck disable=SC2206 # the inputs are words
    queue+=($inputs)
  done
}
# shellcheck disable=SC2086 # the targets are words
built=$( (cd "$build" && ninja -t inputs $targets && phony_inputs $targets && printf '%s\n' $targets) | sort -u)
# The files the install rules copy from the build tree, as cmake_install.cmake names them.
needed=$(grep -rhoE '"'"$build"'/[^"]+"' --include=cmake_install.cmake "$build" | tr -d '"' |
  grep -vF '${' | sort -u)
[ -n "$needed" ] || fail "no installed file comes from the build tree"
missing=0
for file in $needed; do
  relative=${file#"$build"/}
  [ -e "$file" ] && continue # made by configuring
  if ! grep -qxF -e "$relative" -e "$file" <<<"$built"; then
    echo "not built by scripts/run ($targets): $relative"
    missing=1
  fi
done
[ "$missing" = 0 ] || fail "cmake --install after scripts/run would stop"
# Manual pages go through tavrel_man_page, which fills in the version and compresses them for
# the Debian package (lintian refuses an uncompressed one).
if grep -rnE --include=CMakeLists.txt --include='*.cmake' 'install\(FILES[^)]*\.1[ )]' "$source" |
  grep -v "^$source/build"; then
  fail "a manual page is installed without tavrel_man_page"
fi
echo "everything installed is built by scripts/run"
