#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Instructions from the process's start to the event loop, by which time the
# window is built and has asked to be mapped, counted by callgrind: unlike
# times, they do not move with the load of the machine. For the medcalc of
# each build, against the first build's bare window with one label.
# Usage: bench/startup/instructions.sh BUILD_DIR [OTHER_BUILD_DIR...]
#   e.g. bench/startup/instructions.sh build-test /tmp/six/build   (see compare.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/startup/xvfb.sh
start_private_xvfb

count() {  # STARTUP_PHASES medcalc|bare-text
  rm -f "$work"/out*
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --dump-before='QApplication::exec*' "$@" \
    >/dev/null 2>"$work/log" || { cat "$work/log" >&2; return 1; }
  callgrind_annotate "$work/out.1" | awk '/PROGRAM TOTALS/ { gsub(/,/, "", $1); print $1 }'
}

bare=$(count "$1/bench/startup/startup_phases" bare-text)
printf '%-32s %14s %8s\n' "program" "instructions" "ratio"
printf '%-32s %14d %8.3f\n' "bare window with one label" "$bare" 1
for build in "$@"; do
  n=$(count "$build/bench/startup/startup_phases" medcalc)
  printf '%-32s %14d %8.3f\n' "medcalc of $build" "$n" "$(awk -v n="$n" -v b="$bare" 'BEGIN { print n / b }')"
done
