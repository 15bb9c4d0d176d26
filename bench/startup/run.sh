#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time and peak memory of medcalc against a bare Qt window (and
# the same with one line of text), all under a private Xvfb. Usage: bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-build-test}"
runs="${2:-15}"
cd "$(dirname "$0")/../.."
Xvfb -displayfd 4 -noreset -screen 0 1280x800x24 -nolisten tcp 4>/tmp/medcalc-bench-display.$$ 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f /tmp/medcalc-bench-display.$$' EXIT
for _ in $(seq 50); do
  [[ -s /tmp/medcalc-bench-display.$$ ]] && break
  sleep 0.1
done
export XDG_RUNTIME_DIR="$(mktemp -d)"
export DISPLAY=":$(head -n1 /tmp/medcalc-bench-display.$$)"
"$build/bench/startup/startup_bench" "$runs" "$build/app/medcalc" "$build/bench/startup/bare_window" \
  "$build/bench/startup/bare_window_text"
