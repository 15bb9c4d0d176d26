#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of this build's medcalc against another build's (an earlier
# commit, such as the last one with six pages), each as a ratio to the bare
# window with one label, all started in turn under one private Xvfb so that
# a busy moment of the machine falls on all three alike.
# Usage: bench/startup/compare.sh BUILD_DIR OTHER_MEDCALC [RUNS]
#   e.g. git worktree add /tmp/six 58d3c6a && cmake -S /tmp/six -B /tmp/six/build
#        -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build /tmp/six/build --target medcalc
#        bench/startup/compare.sh build-test /tmp/six/build/app/medcalc 41
set -euo pipefail
build=$1
other=$2
runs=${3:-41}
cd "$(dirname "$0")/../.."
source bench/startup/xvfb.sh
start_private_xvfb
# Copies in folders of their own, so that neither reads the other's
# position file.
mkdir -p "$work/this" "$work/other"
cp "$build/app/medcalc" "$work/this/medcalc"
cp "$other" "$work/other/medcalc"
"$build/bench/startup/startup_bench" "$runs" "$work/this/medcalc" "$work/other/medcalc" \
  "$build/bench/startup/bare_window_text" | tee "$work/table"
awk '/^program/ { on = 1; next } on && n < 3 { t[++n] = $(NF - 1) } END {
  printf "ratio to the bare window with one label: this build %.3f, the other %.3f\n", t[1] / t[3], t[2] / t[3] }' \
  "$work/table"
