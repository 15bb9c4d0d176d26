#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the window's picture for the README: medcalc under a private Xvfb
# in the Russian locale, the screen cropped to the window. With a window manager (openbox) the picture
# holds the window's frame and title bar too; SCALE is the display scale
# (QT_SCALE_FACTOR), on a screen large enough for the whole window. Needs
# xvfb, xdotool, x11-utils and imagemagick, and the window manager when one
# is asked for. The scene "bmi" types 175 and 70 on the body-mass index
# page; "warning" types a creatinine in mg/dL (1,9, 4,2, 1,2) on the MELD
# page, which shows the plausibility warning; "liver" types the first
# worked example of the MELD 3.0 page (106,1, 34,2, 1,5, 130, 30) for a
# woman; "lille" types the help's first example of the Lille page (age 50,
# albumin 30, bilirubin 300 and 200, creatinine 100, prothrombin time 16).
# Usage: scripts/screenshot.sh [MEDCALC] [OUTPUT] [SCALE] [WM] [bmi|warning|liver|lille]
set -euo pipefail
cd "$(dirname "$0")/.."
medcalc="${1:-build-test/app/medcalc}"
output="${2:-docs/screenshot.png}"
scale="${3:-1}"
wm="${4:-none}"
screen=1024x768x24
[[ $scale == 1 ]] || screen=1920x1080x24
scene="${5:-bmi}"
display_file=$(mktemp)
Xvfb -displayfd 4 -noreset -screen 0 "$screen" -nolisten tcp 4>"$display_file" 2>/dev/null &
xvfb=$!
state=$(mktemp -d)
app= wmpid=
trap 'kill $app $wmpid "$xvfb" 2>/dev/null; rm -rf "$display_file" "$state"' EXIT
for _ in $(seq 50); do
  [[ -s $display_file ]] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$display_file")" XDG_RUNTIME_DIR="$state"
if [[ $wm != none ]]; then
  "$wm" --sm-disable 2>/dev/null &
  wmpid=$!
  # shellcheck source=wm-ready.sh
  source scripts/wm-ready.sh
  wm_ready 60 || { echo "$wm did not start" >&2; exit 1; }
fi
LC_ALL=ru_RU.UTF-8 QT_SCALE_FACTOR="$scale" "$medcalc" &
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
  liver)
    xdotool windowfocus --sync "$window" key alt+7
    sleep 0.3
    for entry in 106,1 34,2 1,5 130 30; do
      xdotool type --delay 40 "$entry"
      xdotool key Tab
    done
    # From the albumin box: the two lists, then the check box "женский пол".
    xdotool key Tab Tab space
    ;;
  lille)
    xdotool windowfocus --sync "$window" key alt+8
    sleep 0.3
    # The boxes in reading order: age, bilirubin day 0, albumin, bilirubin
    # day 7, creatinine, prothrombin time.
    for entry in 50 300 30 200 100 16; do
      xdotool type --delay 40 "$entry"
      xdotool key Tab
    done
    ;;
  *) echo "unknown scene: $scene" >&2; exit 2 ;;
esac
# The pointer in the screen's corner, off the window: no tooltip in the picture.
screen_size=${screen%x*}
xdotool mousemove $((${screen_size%x*} - 1)) $((${screen_size#*x} - 1))
sleep 0.5
info=$(xwininfo -id "$window")
X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
# Under a window manager: the frame around the window, as it announces it.
l=0 r=0 t=0 b=0
if [[ $wm != none ]]; then
  read -r l r t b <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '= .*' | tr -d '=,')"
fi
X=$((X - l)) Y=$((Y - t)) WIDTH=$((WIDTH + l + r)) HEIGHT=$((HEIGHT + t + b))
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "$output: ${WIDTH}x${HEIGHT}"
