#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The window's saved position on real X servers (Xvfb), with a window
# manager (openbox) or without one: the saved left and top are the corner
# of the window's outer frame, the window opens with its frame there and
# saves the same corner, start after start; a corner off every monitor, a
# window larger than its monitor and two monitors of different sizes are
# fitted with the frame's size, the window's left and top edges on the
# monitor.
#
# Usage: window-position.sh MEDCALC BUILD_DIR WM   (WM: openbox or none)
# BUILD_DIR is installed with "cmake --install --prefix" into a folder of
# the test's own, to check where an installed copy keeps its file.
#
# Each case starts its own X server on a free display. Without Xvfb,
# xdotool, xprop, xwininfo, xrandr (or openbox when asked for) the script
# says what is missing and exits 77, which CTest counts as skipped;
# MEDCALC_X11_TESTS=required (set by scripts/test.sh) turns that into a
# failure. Every wait is on a condition, with a limit only for a hang.
set -uo pipefail
medcalc=$1
build=$2
wm=$3
limit=120  # seconds: a hang, not a slow machine

missing=()
for tool in Xvfb xdotool xprop xwininfo xrandr; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ $wm == none ]] || command -v "$wm" >/dev/null || missing+=("$wm")
if ((${#missing[@]})); then
  need="the window-manager tests need ${missing[*]} (apt-get install xvfb xdotool x11-utils x11-xserver-utils openbox)"
  if [[ ${MEDCALC_X11_TESTS:-} == required ]]; then
    echo "FAIL: $need, and MEDCALC_X11_TESTS=required"
    exit 1
  fi
  echo "SKIPPED: $need"
  exit 77
fi

# shellcheck source=../../scripts/wm-ready.sh
source "$(dirname "$0")/../../scripts/wm-ready.sh"

work=$(mktemp -d)
xpid= wmpid= apppid=
stop_all() {
  [[ -z $apppid ]] || kill "$apppid" 2>/dev/null
  [[ -z $wmpid ]] || kill "$wmpid" 2>/dev/null
  [[ -z $xpid ]] || kill "$xpid" 2>/dev/null
  [[ -z $apppid ]] || wait "$apppid" 2>/dev/null
  [[ -z $wmpid ]] || wait "$wmpid" 2>/dev/null
  [[ -z $xpid ]] || wait "$xpid" 2>/dev/null
  apppid= wmpid= xpid=
}
trap 'stop_all; rm -rf "$work"' EXIT

# A copy of the program in a folder of its own: its position file is
# beside it.
mkdir -p "$work/bin" "$work/home" "$work/config"
mkdir -m 700 "$work/runtime"
cp "$medcalc" "$work/bin/medcalc"
program=$work/bin/medcalc
ini=$work/bin/medcalc.ini

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Starts an X server of one screen of the size, and the window manager.
start_x() {  # WIDTHxHEIGHT
  stop_all
  rm -f "$work/display"
  # -noreset: the monitors set below would go with a reset when the last
  # client leaves.
  Xvfb -displayfd 5 -noreset -screen 0 "${1}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
  xpid=$!
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    [[ -s $work/display ]] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -s $work/display ]] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=:$(head -n 1 "$work/display")
  [[ $wm == none ]] && return
  "$wm" --sm-disable >"$work/wm.log" 2>&1 &
  wmpid=$!
  wm_ready "$limit" && return
  cat "$work/wm.log"
  echo "FAIL: $wm did not start"
  exit 1
}

# Splits the screen into monitors: "NAME WxH+X+Y ...", the first one on the
# screen's output. Set after the window manager starts, which resets them.
set_monitors() {  # WxH+X+Y...
  local output=screen n=0 spec
  for spec in "$@"; do
    local size=${spec%%+*} at=${spec#*+}
    xrandr --setmonitor "m$n" "${size%x*}/300x${size#*x}/200+${at}" "$output" >/dev/null 2>&1
    output=none n=$((n + 1))
  done
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    (($(xrandr --listmonitors | grep -c '^ *[0-9]*: m[0-9]') == $#)) && return
    sleep 0.1
  done
  xrandr --listmonitors
  echo "FAIL: the monitors $* could not be set"
  exit 1
}

# The window's frame as "LEFT TOP WIDTH HEIGHT" on the screen: the client
# area and, under a window manager, the frame extents it announces.
frame_of() {  # WINDOW
  local info extents l=0 r=0 t=0 b=0
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  if [[ $wm != none ]]; then
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '= .*' | tr -d '=,') || return 1
    read -r l r t b <<<"$extents"
    [[ -n $b ]] || return 1
  fi
  local x y w h
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# What the X server and the window manager say when a window is not found
# framed: whether the manager still runs and what it logged, the windows of
# that name (shown or not) with their state, frame extents and place.
diagnose() {
  echo "--- diagnosis: window manager $wm, pid ${wmpid:-none}"
  if [[ -n $wmpid ]]; then
    kill -0 "$wmpid" 2>/dev/null && echo "running" || echo "not running"
    cat "$work/wm.log"
  fi
  xprop -root _NET_SUPPORTING_WM_CHECK _NET_CLIENT_LIST 2>&1
  local w
  for w in $(xdotool search --name 'калькулятор' 2>/dev/null); do
    echo "window $w:"
    xprop -id "$w" WM_STATE _NET_FRAME_EXTENTS _NET_WM_NAME WM_NORMAL_HINTS 2>&1
    xwininfo -id "$w" 2>&1 | grep -E 'Absolute|Width|Height|Map State'
  done
  echo "--- end of diagnosis"
}

window=
frame=
# Extra environment of the program, such as a display scale.
app_env=()
# Starts the program with the position file's left and top and waits for
# its window to be shown and framed; sets $window and $frame.
open_window() {  # LEFT TOP
  mkdir -p "$(dirname "$ini")"
  printf '[Options]\nleft=%s\ntop=%s\n' "$1" "$2" >"$ini"
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" "${app_env[@]}" "$program" >"$work/medcalc.out" 2>&1 &
  apppid=$!
  window= frame=
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    window=$(xdotool search --onlyvisible --name '^Медицинский калькулятор$' 2>/dev/null | head -n 1)
    [[ -n $window ]] && frame=$(frame_of "$window") && return 0
    kill -0 "$apppid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/medcalc.out"
  diagnose
  fail "no framed window within $limit seconds"
  return 1
}

# Waits until the frame's corner is the expected one, give or take
# $tolerance pixels; under load the window manager may take its time.
tolerance=0
wait_corner() {  # LEFT TOP
  local deadline=$((SECONDS + limit)) x y
  while ((SECONDS < deadline)); do
    if frame=$(frame_of "$window"); then
      read -r x y _ <<<"$frame"
      ((x >= $1 - tolerance && x <= $1 + tolerance && y >= $2 - tolerance && y <= $2 + tolerance)) && return 0
    fi
    sleep 0.1
  done
  return 1
}

# Closes the window through its menu ("Файл" / "Закрыть", from the
# keyboard: the menu opens on "Копировать результат", and Down skips the
# separator to "Закрыть") and waits for the program to end with status 0.
close_window() {
  timeout "$limit" xdotool windowfocus --sync "$window" key --delay 100 alt Return Down Return 2>/dev/null
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    kill -0 "$apppid" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  if kill -0 "$apppid" 2>/dev/null; then
    kill "$apppid"
    fail "the window did not close through its menu"
  fi
  wait "$apppid" || status=$?
  apppid=
  ((status == 0)) || fail "medcalc ended with status $status"
}

saved() { tr -d '\r' <"$ini" | awk -F= '$1 == "left" {l = $2} $1 == "top" {t = $2} END {print l, t}'; }

# One start: the frame opens at the expected corner and the file then
# holds the saved corner (the expected one unless given).
check_start() {  # NAME LEFT TOP EXPECTED_LEFT EXPECTED_TOP [SAVED_LEFT SAVED_TOP]
  local name=$1 left=$2 top=$3 want="$4 $5" want_saved="${6:-$4} ${7:-$5}"
  open_window "$left" "$top" || return
  if wait_corner $want; then
    echo "ok   $name: opens with its frame at ${frame% * *}"
  else
    fail "$name: the frame is at ${frame% * *}, expected $want (within $tolerance)"
  fi
  close_window
  if [[ $(saved) == "$want_saved" ]]; then
    echo "ok   $name: saves $want_saved"
  else
    fail "$name: saved $(saved), expected $want_saved"
  fi
}

# The frame's size as the window manager draws it, from one start: sets
# $fw and $fh.
frame_size() {
  open_window 10 10 || exit 1
  read -r _ _ fw fh <<<"$frame"
  close_window
  echo "     frame ${fw}x$fh"
}

echo "=== one monitor of 1280x1024, window manager: $wm"
start_x 1280x1024
frame_size
# The corner saved by the last start is the next start's: no drift.
for run in 1 2 3 4 5; do
  check_start "start $run of 5 at 343,336" 343 336 343 336
done
check_start "corner 0,0" 0 0 0 0
check_start "corner 1,0" 1 0 1 0
check_start "far right and below" 5000 5000 $((1280 - fw)) $((1024 - fh))
check_start "far left and above" -4000 -3000 0 0
check_start "bottom edge" 100 1000 100 $((1024 - fh))

echo "=== two monitors, 1920x1080 and 1024x768 right of it, window manager: $wm"
start_x 2944x1080
set_monitors 1920x1080+0+0 1024x768+1920+0
check_start "below the smaller monitor" 2500 700 $((2944 - fw)) $((768 - fh))
# Across the monitors' edge, 20 pixels more on one than on the other,
# from the frame's width (a window with more tabs is wider).
check_start "more on the smaller monitor" $((1920 - fw / 2 + 20)) 100 1920 100
check_start "more on the larger monitor" $((1920 - fw / 2 - 20)) 100 $((1920 - fw)) 100
check_start "off both, nearest the smaller" 5000 100 $((2944 - fw)) 100
check_start "below the larger monitor" 100 1000 100 $((1080 - fh))

echo "=== display scale 2 on a monitor of 1024x768, window manager: $wm"
start_x 1024x768
app_env=(QT_SCALE_FACTOR=2)
frame_size
((fw > 1024)) || fail "at scale 2 the window (${fw}x$fh) should be wider than the monitor"
# Wider than the monitor: its left edge on the monitor's, cut on the right;
# taller than it: its top edge (the title bar) on the monitor's, cut at the
# bottom; else its bottom edge on the monitor's. The saved corner (in Qt's
# scaled pixels) brings every later start there. At scale 2 Qt places in
# steps of two pixels: an edge may stay one pixel off the monitor's.
tolerance=1
expected_top=$((768 - fh))
((fh <= 768)) || expected_top=0
open_window 300 100 && close_window
read -r sl st <<<"$(saved)"
for run in 1 2 3; do
  check_start "scale 2, start $run" "$sl" "$st" 0 "$expected_top" "$sl" "$st"
done

echo "=== a copy installed with cmake --install --prefix elsewhere, one monitor of 1280x1024, window manager: $wm"
# A monitor the window fits on at scale 1, so its corner stays where it was saved.
start_x 1280x1024
app_env=()
tolerance=0
prefix=$work/prefix
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  program=$prefix/bin/medcalc
  # Its file is in the configuration folder, never in its program folder.
  ini=$work/config/medcalc/medcalc.ini
  check_start "installed copy" 200 150 200 150
  [[ ! -e $prefix/bin/medcalc.ini ]] || fail "the installed copy wrote $prefix/bin/medcalc.ini"
  [[ -e $prefix/bin/medcalc.ini ]] || echo "ok   installed copy: nothing written into $prefix/bin"
else
  cat "$work/install.log"
  fail "cmake --install $build --prefix $prefix failed"
fi

((failures == 0)) || { echo "$failures failure(s)"; exit 1; }
echo "all window-position cases passed ($wm)"
