#!/bin/sh
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# One bounded fuzz run that tries the same inputs on every machine:
#   run-fuzz.sh TARGET RUNS CORPUS WORK
# The committed corpus is handed over as a list in name order, not as a
# folder: libFuzzer would read a folder in the file system's order, which
# differs between machines and changes which seeds it keeps. The list names
# the seeds relative to CORPUS, the folder it runs in. WORK (an absolute
# path), emptied first, takes the new inputs; the list sits beside it.
set -eu
target=$1 runs=$2 corpus=$3 work=$4
rm -rf "$work"
mkdir "$work"
cd "$corpus"
LC_ALL=C
export LC_ALL
set -- *
[ -f "$1" ] || { echo "run-fuzz.sh: no seeds in $corpus" >&2; exit 1; }
IFS=,
printf '%s' "$*" >"$work.seeds"
exec "$target" -seed=1 -runs="$runs" -use_cmp=0 -reload=0 -rss_limit_mb=4096 -print_final_stats=1 \
  -seed_inputs=@"$work.seeds" "$work"
