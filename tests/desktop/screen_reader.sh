#!/usr/bin/env bash
# The screen reader tests through the real accessibility bridge: a private session bus with
# at-spi2-core's bus launcher (the registry is started on demand), an X server, and the tests
# that listen to what the bridge is told. Exits 77 (skipped) when a tool is missing.
# Usage: screen_reader.sh TESTS_APP_BINARY
set -euo pipefail

tests=$1
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found (Debian packages xvfb, dbus)"; exit 77; }
done
[ -x "$launcher" ] || { echo "skipped: $launcher not found (Debian package at-spi2-core)"; exit 77; }
# The bridge connects only where the accessibility bus is already there when the program starts,
# with accessibility and the screen reader switched on, as a desktop running Orca has it.
# The launcher puts the bus's socket in XDG_RUNTIME_DIR (else in ~/.cache, shared by every run
# of the same user): a folder of this run's own keeps runs side by side apart.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- sh -c '
  "$0" --launch-immediately --a11y=1 --screen-reader=1 &
  launcher=$!
  sleep 1
  QT_QPA_PLATFORM=xcb xvfb-run -a "$1" --gtest_filter="ScreenReader*"
  status=$?
  kill "$launcher" 2>/dev/null
  exit $status' "$launcher" "$tests"
