#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Instructions per calculation of each page and of its floor (see
# bench/CalcCases.h), counted by callgrind: unlike times, they do not move
# with the load of the machine. With --top N, also the N functions with the
# most instructions of their own in each page's calculation.
# Usage: bench/profile.sh [--top N] [BUILD_DIR] [TIMES]
set -euo pipefail
top=0
if [[ "${1:-}" == --top ]]; then top=$2; shift 2; fi
cd "$(dirname "$0")/.."
build=${1:-build-test}
times=${2:-2000}
profile="$build/bench/calc_profile"
bash scripts/deps.sh valgrind gawk >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions per calculation of one case and side, and its top functions.
count() {  # CASE page|floor
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect='*RunCase*' \
    "$profile" "$1" "$2" "$times" >/dev/null 2>"$work/log" || { cat "$work/log" >&2; return 1; }
  callgrind_annotate "$work/out" >"$work/annotated"
  awk -v n="$times" '/PROGRAM TOTALS/ { gsub(/,/, "", $1); printf "%.0f\n", $1 / n; exit }' "$work/annotated"
}

printf '%-16s %14s %14s %8s\n' "case" "page (Ir)" "floor (Ir)" "ratio"
cases=$(grep -o '^    {"[A-Za-z]*"' bench/CalcCases.h | tr -d ' {"')
for c in $cases; do
  page=$(count "$c" page)
  cp "$work/annotated" "$work/page-annotated"
  floor=$(count "$c" floor)
  awk -v c="$c" -v p="$page" -v f="$floor" 'BEGIN { printf "%-16s %14d %14d %8.2f\n", c, p, f, p / f }'
  if (( top > 0 )); then
    awk -v n="$times" -v top="$top" '
      /^-+$/ { rule++ } rule >= 4 && /^ *[0-9,]+ \(/ && !/PROGRAM TOTALS/ && shown < top {
        ir = $1; gsub(/,/, "", ir); name = $0
        sub(/^ *[0-9,]+ \( *[0-9.]+%\) +/, "", name); sub(/ \[[^]]*\]$/, "", name); sub(/^[^:]*:/, "", name)
        gsub(/\(anonymous namespace\)::/, "", name); gsub(/\[abi:cxx11\]/, "", name); sub(/\(.*/, "", name)
        printf "    %8.0f  %s\n", ir / n, name; shown++ }' "$work/page-annotated"
  fi
done
