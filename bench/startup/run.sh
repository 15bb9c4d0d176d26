#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time and peak memory of medcalc against a bare Qt window (and
# the same with one line of text), all under a private Xvfb. Usage: bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-build-test}"
runs="${2:-15}"
cd "$(dirname "$0")/../.."
source bench/startup/xvfb.sh
start_private_xvfb
"$build/bench/startup/startup_bench" "$runs" "$build/app/medcalc" "$build/bench/startup/bare_window" \
  "$build/bench/startup/bare_window_text"
