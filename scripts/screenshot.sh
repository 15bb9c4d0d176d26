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
# woman; "liver-partial" types the same with the sodium left empty, which
# leaves MELD-Na and MELD 3.0 empty with their notes; "lille" types the help's first example of the Lille page (age 50,
# albumin 30, bilirubin 300 and 200, creatinine 100, prothrombin time 16);
# "units" types on the Lille page an albumin of 3,0 with its unit switched
# to g/dL and a day-0 bilirubin of 12 µmol/L, which the warning strip
# suspects is mg/dL, its box marked (age 50, bilirubin 10 at day 7,
# creatinine 100, prothrombin time 16); "fibrosis" types the help's second
# example of the fibrosis page (age 60, AST 80, ALT 50, the upper limit of
# normal left empty, platelets 120, albumin 35, BMI 34, diabetes). A box with a unit list beside it is
# followed by its list in the tab order: two Tabs to the next box.
# The scenes take the units to be the pages' own: a position file of the
# program that names other units (medcalc.ini beside a build's program)
# changes what they show. The program is killed at the end, so it saves
# nothing.
# Usage: scripts/screenshot.sh [MEDCALC] [OUTPUT] [SCALE] [WM] [bmi|warning|liver|liver-partial|lille|fibrosis|units]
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
    xdotool key Tab Tab type --delay 40 4,2
    xdotool key Tab Tab type --delay 40 1,2
    ;;
  liver | liver-partial)
    xdotool windowfocus --sync "$window" key alt+7
    sleep 0.3
    sodium=130
    [[ $scene == liver ]] || sodium=
    # Creatinine, bilirubin and albumin have their unit lists after them.
    for entry in 106,1:2 34,2:2 1,5:1 "$sodium:1" 30:2; do
      [[ -z ${entry%:*} ]] || xdotool type --delay 40 "${entry%:*}"
      for _ in $(seq "${entry#*:}"); do xdotool key Tab; done
    done
    # From the albumin's unit list: the two lists, then the check box "женский пол".
    xdotool key Tab Tab space
    ;;
  lille)
    xdotool windowfocus --sync "$window" key alt+8
    sleep 0.3
    # The boxes in reading order: age, bilirubin day 0, albumin, bilirubin
    # day 7, creatinine, prothrombin time.
    for entry in 50:1 300:2 30:2 200:2 100:2 16:1; do
      xdotool type --delay 40 "${entry%:*}"
      for _ in $(seq "${entry#*:}"); do xdotool key Tab; done
    done
    ;;
  fibrosis)
    xdotool windowfocus --sync "$window" key alt+9
    sleep 0.3
    # The boxes in reading order: age, platelets, AST, albumin, ALT, BMI,
    # the upper limit of normal of AST (left empty: 40), the check box.
    for entry in 60:1 120:1 80:2 35:2 50:2 34:1 :2; do
      [[ -z ${entry%:*} ]] || xdotool type --delay 40 "${entry%:*}"
      for _ in $(seq "${entry#*:}"); do xdotool key Tab; done
    done
    xdotool key space
    ;;
  units)
    xdotool windowfocus --sync "$window" key alt+8
    sleep 0.3
    xdotool type --delay 40 50
    xdotool key Tab type --delay 40 12
    xdotool key Tab Tab type --delay 40 3,0
    # The albumin's unit list: Down chooses g/dL.
    xdotool key Tab Down Tab type --delay 40 10
    xdotool key Tab Tab type --delay 40 100
    xdotool key Tab Tab type --delay 40 16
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
