#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the window's picture for the README: medcalc under a private Xvfb
# in the Russian locale, the screen cropped to the window. The scene "bmi"
# types 175 and 70 on the body-mass index page; "warning" types a
# creatinine in mg/dL (1,9, 4,2, 1,2) on the MELD page, which shows the
# plausibility warning. Needs xvfb, xdotool and imagemagick.
# Usage: scripts/screenshot.sh [MEDCALC] [OUTPUT] [bmi|warning]
set -euo pipefail
cd "$(dirname "$0")/.."
medcalc="${1:-build-test/app/medcalc}"
output="${2:-docs/screenshot.png}"
scene="${3:-bmi}"
display_file=$(mktemp)
Xvfb -displayfd 4 -noreset -screen 0 1024x768x24 -nolisten tcp 4>"$display_file" 2>/dev/null &
xvfb=$!
state=$(mktemp -d)
app=
trap 'kill $app "$xvfb" 2>/dev/null; rm -rf "$display_file" "$state"' EXIT
for _ in $(seq 50); do
  [[ -s $display_file ]] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$display_file")" XDG_RUNTIME_DIR="$state"
LC_ALL=ru_RU.UTF-8 "$medcalc" &
app=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "the window did not appear" >&2; exit 1; }
# The height box has the focus at start; Tab leads to the weight box.
case $scene in
  bmi)
    xdotool windowfocus --sync "$window" type --delay 40 175
    xdotool key Tab type --delay 40 70
    ;;
  warning)
    xdotool windowfocus --sync "$window" key alt+6
    sleep 0.3
    xdotool type --delay 40 1,9
    xdotool key Tab type --delay 40 4,2
    xdotool key Tab type --delay 40 1,2
    ;;
  *) echo "unknown scene: $scene" >&2; exit 2 ;;
esac
xdotool mousemove 1000 700
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "$output: ${WIDTH}x${HEIGHT}"
