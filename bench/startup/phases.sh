#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Where the start-up time goes: the phases of medcalc's start beside those of
# a bare window with one label, medians of RUNS runs each, under a private
# Xvfb. Usage: bench/startup/phases.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-build-test}"
runs="${2:-9}"
cd "$(dirname "$0")/../.."
source bench/startup/xvfb.sh
start_private_xvfb
for i in $(seq "$runs"); do
  for program in medcalc bare-text; do
    "$build/bench/startup/startup_phases" "$program" >"$work/$program.$i" || { echo "$program failed" >&2; exit 1; }
  done
done
for program in medcalc bare-text; do
  echo "$program (medians of $runs runs)"
  cat "$work/$program".* | awk '
    { value = $(NF - 1); if ($NF == "ticks)") value = $(NF - 4); $0 = substr($0, 1, 44); sub(/ +$/, "")
      if (!($0 in seen)) { seen[$0] = 1; order[++n] = $0 } values[$0] = values[$0] " " value }
    END { for (i = 1; i <= n; i++) { m = split(substr(values[order[i]], 2), v, " "); asort(v)
            printf "  %-44s %10.1f\n", order[i], (m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2) } }'
done
