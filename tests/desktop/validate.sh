#!/usr/bin/env bash
# What `cmake --install` puts on the desktop: the program, a desktop entry that
# desktop-file-validate passes without a message and that takes the file manager's files,
# AppStream metainfo that appstreamcli passes with the licence, screenshots and this release, the
# icon as SVG and as PNGs of the hicolor sizes, and both manual pages; one version everywhere.
# Usage: validate.sh BUILD_DIR VERSION. Exits 77 (skipped) when a validator is missing.
set -euo pipefail

build=$(realpath "$1")
version=$2
for tool in desktop-file-validate appstreamcli python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/test installs it)"; exit 77; }
done
fail() {
  echo "FAILED: $*"
  exit 1
}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
entry=$share/applications/com.orrindale.Tavrel.desktop
metainfo=$share/metainfo/com.orrindale.Tavrel.metainfo.xml
[ -x "$prefix/bin/tavrel" ] || fail "bin/tavrel not installed"
[ -f "$entry" ] || fail "desktop entry not installed"
[ -f "$metainfo" ] || fail "metainfo not installed"
[ -f "$share/icons/hicolor/scalable/apps/tavrel.svg" ] || fail "SVG icon not installed"

messages=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $messages"
[ -z "$messages" ] || fail "desktop-file-validate: $messages"
grep -q '^Icon=tavrel$' "$entry" || fail "the entry names another icon"
grep -q '^Exec=tavrel %F$' "$entry" || fail "the entry does not run tavrel with the chosen files"

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate rejected the metainfo"
python3 - "$metainfo" "$version" <<'PY' || fail "the metainfo lacks the licence, screenshots or this release"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.findtext('project_license') == 'GPL-3.0-or-later', root.findtext('project_license')
shots = [i.text for i in root.iter('image')]
assert shots and all(s.endswith('.png') for s in shots), shots
assert root.find('releases/release').get('version') == sys.argv[2]
PY

# One version: the programs, their manual pages, the metainfo's newest release.
[ "$("$prefix/bin/tavrel" --version)" = "tavrel $version" ] || fail "tavrel --version: $("$prefix/bin/tavrel" --version)"
for tool in tavrel-stamp tavrel-deps; do
  [ "$("$prefix/bin/$tool" --version)" = "$tool $version" ] || fail "$tool --version: $("$prefix/bin/$tool" --version)"
done
for page in tavrel tavrel-stamp tavrel-deps; do
  man=$share/man/man1/$page.1
  [ -f "$man" ] || fail "no manual page $page(1)"
  head -1 "$man" | grep -qF "\"Tavrel $version\"" || fail "$page(1) names another version: $(head -1 "$man")"
done

for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/tavrel.png
  [ -f "$png" ] || fail "no ${size}px icon"
  python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size}x${size} PNG with alpha"
import struct, sys
data = open(sys.argv[1], 'rb').read(33)
size = int(sys.argv[2])
assert data[:8] == b'\x89PNG\r\n\x1a\n' and data[12:16] == b'IHDR'
width, height, depth, colour = struct.unpack('>IIBB', data[16:26])
assert (width, height) == (size, size) and colour == 6, (width, height, colour)
PY
done
echo "desktop files valid"
