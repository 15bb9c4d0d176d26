#!/usr/bin/env bash
# Batch mode over a generated file: rows per second and peak memory.
# Usage: bench/batch.sh [BUILD_DIR] [LINES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
lines=${2:-1000000}
cli="$build/cli/medcalc-cli"
bash scripts/deps.sh time gawk >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One patient a line: varied but valid MELD inputs, the check box alternating.
awk -v n="$lines" 'BEGIN { srand(1); for (i = 0; i < n; i++)
    printf "%d\t%d,%d\t%d,%d\t%d\n", 40 + int(rand() * 400), 5 + int(rand() * 300), int(rand() * 10),
        1, int(rand() * 9), i % 2 }' > "$work/in.tsv"

for page in meld bmi; do
  if [ "$page" = bmi ]; then
    awk -v n="$lines" 'BEGIN { srand(2); for (i = 0; i < n; i++)
        printf "%d\t%d,%d\n", 140 + int(rand() * 60), 40 + int(rand() * 80), int(rand() * 10) }' > "$work/in.tsv"
  fi
  /usr/bin/time -f "%e %M" -o "$work/time" "$cli" --separator , --batch "$page" < "$work/in.tsv" > "$work/out.tsv"
  read -r seconds kilobytes < "$work/time"
  awk -v p="$page" -v n="$lines" -v s="$seconds" -v k="$kilobytes" \
    'BEGIN { printf "batch %-5s %9d rows  %6.2f s  %9.0f rows/s  peak %6.1f MiB\n", p, n, s, (s > 0 ? n / s : 0), k / 1024 }'
done
