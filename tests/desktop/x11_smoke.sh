#!/usr/bin/env bash
# The program under a real X server with a window manager, driven as a user would: the
# Introduction at first start, the main window on screen with the program's icon, stored
# placements off the screen brought back with the caption on it, Ctrl+Q quitting with the
# settings and the outer frame's placement saved; `tavrel DIR` listing the folder's files with
# the Folder column shown, type-to-find moving the focus, and Set File Dates over the selection.
# The screenshots main-list.png and set-dates.png are those of the AppStream file
# (scripts/make-screenshots).
# Set File Dates is photographed under en_US and de_DE too (set-file-dates-<locale>.png).
# Usage: x11_smoke.sh TAVREL_BINARY [SCREENSHOT_DIR]. Exits 77 (skipped) when Xvfb cannot start.
set -euo pipefail

binary=$(realpath "$1")
shots=${2:-}
skip() {
  echo "SKIPPED: $*"
  exit 77
}
# A failure inside the X session exits 3, so that it is told apart from Xvfb failing to start.
fail() {
  echo "FAILED: $*"
  exit 3
}

if [ -z "${TAVREL_SMOKE_INSIDE:-}" ]; then
  for tool in xvfb-run Xvfb openbox xdotool xprop xwininfo wmctrl python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/test installs it)"
  done
  # Another X server started at the same moment can take the display that -a chose: try again.
  for attempt in 1 2 3; do
    rc=0
    TAVREL_SMOKE_INSIDE=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@" || rc=$?
    case $rc in
    0) exit 0 ;;
    3) exit 1 ;;
    77) exit 77 ;;
    esac
    echo "xvfb-run ended with $rc (attempt $attempt)"
    sleep 1
  done
  skip "Xvfb cannot start here"
fi

# Any other command that fails inside the session is a failure too, not a server that did not start.
trap 'echo "FAILED: line $LINENO"; exit 3' ERR
work=$(mktemp -d)
wm_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
mkdir -p "$XDG_CONFIG_HOME"
conf="$XDG_CONFIG_HOME/Orrindale Software/Tavrel.conf"

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
# A loaded machine (the sanitizer build beside) can take seconds to start it.
for _ in $(seq 300); do
  wmctrl -m >/dev/null 2>&1 && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
if ! wmctrl -m >/dev/null 2>&1; then
  cat "$work/openbox.log" >&2
  fail "the window manager did not start"
fi

# The settings file as QSettings writes it; bytes of the placement escaped one by one.
store() { # store SHOWINTRO SHOWCMD LEFT TOP RIGHT BOTTOM
  mkdir -p "$(dirname "$conf")"
  python3 - "$conf" "$@" <<'PY'
import struct, sys
path, show, cmd, l, t, r, b = sys.argv[1], *map(int, sys.argv[2:])
record = struct.pack('<IIIiiiiiiii', 44, 0, cmd, -1, -1, -1, -1, l, t, r, b)
escaped = ''.join('\\x%02x' % byte for byte in record)
with open(path, 'w') as f:
    f.write('[Settings]\nShowIntro=%d\nWindowPlacement="@ByteArray(%s)"\n' % (show, escaped))
PY
}
stored() { # prints "ShowIntro left top right bottom showCmd" from the settings file
  python3 - "$conf" <<'PY'
import re, struct, sys
text = open(sys.argv[1], encoding='latin-1').read()
show = re.search(r'^ShowIntro=(\d+)', text, re.M).group(1)
raw = re.search(r'^WindowPlacement="?@ByteArray\((.*)\)"?$', text, re.M).group(1)
out, i = bytearray(), 0
while i < len(raw):
    c = raw[i]
    if c != '\\':
        out.append(ord(c)); i += 1; continue
    n = raw[i + 1]
    if n == 'x':
        j = i + 2
        while j < len(raw) and raw[j] in '0123456789abcdefABCDEF':
            j += 1
        out.append(int(raw[i + 2:j], 16)); i = j
    elif n == '0':
        out.append(0); i += 2
    else:
        out.append(ord({'n': '\n', 'r': '\r', 't': '\t'}.get(n, n))); i += 2
assert len(out) == 44, len(out)
l, t, r, b = struct.unpack('<iiii', bytes(out[28:44]))
cmd = struct.unpack('<I', bytes(out[8:12]))[0]
print(show, l, t, r, b, cmd)
PY
}

start() {
  TAVREL_STATE_FILE=$work/state "$binary" "$@" >"$work/tavrel.log" 2>&1 &
  app_pid=$!
}
# The visible top-level window of the given title, waiting up to thirty seconds.
window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window \"$1\""
}
# The outer frame as "left top right bottom": the client area and the frame extents.
frame() {
  local info extents
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || extents=0,0,0,0
  IFS=, read -r el er et eb <<<"$extents"
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  echo "$((x - el)) $((y - et)) $((x + w + er)) $((y + h + eb))"
}
has_icon() { # the property may follow the window's mapping by a moment
  for _ in $(seq 30); do
    xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' && return
    sleep 0.1
  done
  fail "window $2 has no icon"
}
shot() { # shot NAME [WINDOW]: the whole screen, or one window with its frame
  [ -n "$shots" ] || return 0
  if [ -n "${2:-}" ]; then
    import -frame -window "$2" "$shots/$1.png" 2>/dev/null || true
  else
    import -window root "$shots/$1.png" 2>/dev/null || true
  fi
}
# Waits until the program's state file has a line key=value (it writes one when the list changes).
state_is() {
  for _ in $(seq 300); do
    grep -qxF "$1=$2" "$work/state" 2>/dev/null && return
    sleep 0.1
  done
  fail "state $1 is \"$(sed -n "s/^$1=//p" "$work/state" 2>/dev/null)\", expected \"$2\""
}
quit() { # Ctrl+Q in the main window; the program must end by itself, successfully
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key ctrl+q
  for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
  wait "$app_pid" || fail "the program ended with status $?"
  app_pid=""
}
settle() { # until the frame stops changing
  local last="" now
  for _ in $(seq 30); do
    now=$(frame "$1")
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.2
  done
}
[ -n "$shots" ] && mkdir -p "$shots"

echo "first start: the Introduction, then the main window"
start
intro=$(window "Tavrel - Introduction")
has_icon "$intro" Introduction
sleep 0.5
shot intro
xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
xdotool key Return
main=$(window Tavrel)
has_icon "$main" Tavrel
settle "$main"
shot main
read -r l t r b <<<"$(frame "$main")"
[ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1280 ] && [ "$b" -le 800 ] || fail "main window at $l $t $r $b, off the screen"
quit "$main"
read -r show sl st sr sb _ <<<"$(stored)"
[ "$show" = 1 ] || fail "ShowIntro stored as $show"
[ "$sl $st $sr $sb" = "$l $t $r $b" ] || fail "stored $sl $st $sr $sb, the outer frame was $l $t $r $b"

# Stored rectangle -> the outer frame expected after the fit rules and the caption rule.
check_placement() { # NAME  L T R B  EXPECTED_L T R B
  local name=$1
  echo "stored placement: $name"
  store 0 1 "$2" "$3" "$4" "$5"
  start
  main=$(window Tavrel)
  settle "$main"
  shot "placement-${name// /-}"
  local got
  got=$(frame "$main")
  [ "$got" = "$6 $7 $8 $9" ] || fail "$name: outer frame $got, expected $6 $7 $8 $9"
  quit "$main"
  read -r show sl st sr sb _ <<<"$(stored)"
  [ "$sl $st $sr $sb" = "$got" ] || fail "$name: stored $sl $st $sr $sb after closing at $got"
}
check_placement "wide left of the screen" -1500 100 1000 700  0 100 1280 700
check_placement "caption above the screen" 100 -50 900 550  100 0 900 600
check_placement "wholly off the screen" 3000 2000 3640 2480  0 0 640 480
check_placement "larger than the screen" -100 -100 2000 1500  0 0 1280 800
check_placement "inside stays" 200 150 1000 650  200 150 1000 650
echo "stored placement: maximized"
store 0 3 200 150 1000 650
start
main=$(window Tavrel)
settle "$main"
shot placement-maximized
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "not maximized"
quit "$main"
read -r show sl st sr sb cmd <<<"$(stored)"
[ "$cmd" = 3 ] || fail "maximized window stored with show state $cmd"
[ "$sl $st $sr $sb" = "200 150 1000 650" ] || fail "maximized window stored its normal frame as $sl $st $sr $sb"
echo "first start at QT_SCALE_FACTOR=2: the window and its status bar fit the screen"
mkdir -p "$(dirname "$conf")"
printf '[Settings]\nShowIntro=0\n' >"$conf"
QT_SCALE_FACTOR=2 start
main=$(window Tavrel)
settle "$main"
shot scaled "$main"
read -r l t r b <<<"$(frame "$main")"
[ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1280 ] && [ "$b" -le 800 ] || fail "scaled window at $l $t $r $b, off the screen"
quit "$main"

echo "tavrel DIR: the folder's files listed, the Folder column, type-to-find"
release=$work/dist
mkdir -p "$release/bin" "$release/lib" "$release/share/doc"
cp "$(type -P true)" "$release/bin/tavrel-demo"
printf 'x' >"$release/README.txt"
printf 'x' >"$release/share/doc/changelog.txt"
head -c 70000 /dev/zero >"$release/lib/libdemo.so.1"
head -c 3000 /dev/zero >"$release/lib/plugin.dll"
store 0 1 100 80 1180 700
printf 'DeepFileOpen=1\n' >>"$conf"
rm -f "$work/state"
start "$release"
main=$(window Tavrel)
settle "$main"
state_is rows 5
state_is columns "File Name|Size|Last Modified Date|Creation Date|Last Accessed Date|Folder"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
sleep 0.3
xdotool type --delay 50 ch
state_is focus changelog.txt
xdotool type --delay 50 l # a pause, then l: the next name that begins with it
sleep 1
xdotool type --delay 50 li
state_is focus libdemo.so.1
sleep 0.5
shot main-list "$main"
xdotool key ctrl+a
sleep 0.3
xdotool key alt+d
sleep 0.5 # the menu opens before its item's key is typed, also on a loaded machine
xdotool key c
dates=$(window "Set File Dates")
sleep 0.5
shot set-dates "$dates"
xdotool windowactivate --sync "$dates" >/dev/null 2>&1 || true
xdotool key Escape
quit "$main"
# Set File Dates in a locale: the program started on two files, every row selected, Change Dates from
# the Date menu; the dialog is photographed (set-file-dates-<locale>.png) and cancelled.
dates_dialog() { # LOCALE DATE_MENU_KEY CHANGE_DATES_KEY DIALOG_TITLE
  echo "Set File Dates under $1"
  store 0 1 200 150 1000 650
  local files=$work/dated
  mkdir -p "$files"
  printf 'a\n' >"$files/report.txt"
  printf 'b\n' >"$files/notes.txt"
  LC_ALL=$1 LANG=$1 LANGUAGE= "$binary" "$files/report.txt" "$files/notes.txt" >"$work/tavrel.log" 2>&1 &
  app_pid=$!
  main=$(window Tavrel)
  settle "$main"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  sleep 0.5
  xdotool key ctrl+a
  sleep 0.3
  xdotool key "$2"
  sleep 0.3
  xdotool key "$3"
  local dialog
  dialog=$(window "$4")
  sleep 0.5
  shot "set-file-dates-$1" "$dialog"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key Escape
  sleep 0.3
  quit "$main"
}
dates_dialog en_US.UTF-8 alt+d c "Set File Dates"
dates_dialog de_DE.UTF-8 alt+t u "Dateidatum festlegen"
echo "smoke test passed"
