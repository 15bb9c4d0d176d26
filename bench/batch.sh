#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Batch mode over generated cohort files: records per second and peak
# memory. One million MELD records with five pass-through columns (an ID,
# a date, a ward, a note with the delimiter inside quotes in CSV, a
# number), as TSV and as CSV in the Russian spreadsheet dialect (";",
# decimal commas, quoted fields, CR LF, header); each also with one 100 MB
# record in the middle of the stream, which is answered bad-input and
# skipped without being held. Then one file of the same number of records
# with an ID and the inputs of every page (47 columns), scored by each
# page alone and by all ten pages in one pass, and its liver columns
# alone. Last, a realistic file of the same 47 columns and number of records
# (bench/realistic-cohort.sh: 3,000 distinct patients repeated, a Russian
# header, empty cells, "н/д" and "<5", pages that do not apply, about two
# messages a record), scored for the liver page and for all ten pages
# beside the clean file.
# Usage: bench/batch.sh [BUILD_DIR] [RECORDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
records=${2:-1000000}
cli="$build/cli/medcalc-cli"
bash scripts/deps.sh time gawk >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Varied but valid MELD inputs, the check box alternating.
awk -v n="$records" 'BEGIN { srand(1); for (i = 0; i < n; i++)
    printf "P%07d\t%d\t%d,%d\t1,%d\t%d\t2024-01-%02d\tward %d\tnote\t%d\n", i, 40 + int(rand() * 400),
        5 + int(rand() * 300), int(rand() * 10), int(rand() * 9), i % 2, 1 + i % 28, i % 7, i }' > "$work/meld.tsv"
{
  printf 'ID;Креатинин;Билирубин;МНО;Алкоголь;Дата;Отделение;Примечание;N\r\n'
  awk -v n="$records" 'BEGIN { srand(1); for (i = 0; i < n; i++)
      printf "P%07d;%d;%d,%d;1,%d;%d;2024-01-%02d;\"ward %d\";\"note; \"\"ok\"\"\";%d\r\n", i,
          40 + int(rand() * 400), 5 + int(rand() * 300), int(rand() * 10), int(rand() * 9), i % 2,
          1 + i % 28, i % 7, i }'
} > "$work/meld.csv"

# The same streams with one 100 MB record after the first half.
half=$((records / 2))
head -c 100000000 /dev/zero | tr '\0' '7' > "$work/long"
{ head -n "$half" "$work/meld.tsv"; cat "$work/long"; printf '\n'; tail -n +"$((half + 1))" "$work/meld.tsv"; } \
  > "$work/meld-long.tsv"
{ head -n "$((half + 1))" "$work/meld.csv"; printf 'X;"'; cat "$work/long"; printf '\r\n;"\r\n'
  tail -n +"$((half + 2))" "$work/meld.csv"; } > "$work/meld-long.csv"

# Every page's inputs, valid and varied: height, weight; eosinophils, band
# and segmented neutrophils, leukocytes; insulin, glucose; patient and
# normal prothrombin time, bilirubin; bilirubin, albumin, prothrombin
# prolongation, ascites, encephalopathy; creatinine, bilirubin, INR, the
# check box; creatinine, bilirubin, INR, sodium, albumin, the two check
# boxes, ascites, encephalopathy; age, albumin, bilirubin at day 0 and at
# day 7, creatinine, prothrombin time; leukocytes, band and segmented
# neutrophils; age, AST, ALT, the AST upper limit of normal, platelets,
# albumin, BMI, diabetes.
awk -v n="$records" 'BEGIN { srand(2); for (i = 0; i < n; i++) {
    printf "P%07d\t%d\t%d,%d\t%d\t%d\t%d\t%d,%d\t%d,%d\t%d,%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d,%d\t1,%d\t%d",
      i, 150 + int(rand() * 50), 45 + int(rand() * 75), int(rand() * 10), int(rand() * 6), int(rand() * 10),
      40 + int(rand() * 30), 3 + int(rand() * 12), int(rand() * 10), 2 + int(rand() * 28), int(rand() * 10),
      3 + int(rand() * 6), int(rand() * 10), 12 + int(rand() * 18), 11 + int(rand() * 2), 5 + int(rand() * 400),
      5 + int(rand() * 100), 20 + int(rand() * 30), int(rand() * 8), int(rand() * 3), int(rand() * 3),
      40 + int(rand() * 400), 5 + int(rand() * 300), int(rand() * 10), int(rand() * 9), i % 2
    printf "\t%d\t%d,%d\t1,%d\t%d\t%d\t%d\t%d\t%d\t%d", 40 + int(rand() * 400), 5 + int(rand() * 300),
      int(rand() * 10), int(rand() * 9), 120 + int(rand() * 25), 15 + int(rand() * 35), i % 2, int(i / 2) % 2,
      int(rand() * 3), int(rand() * 3)
    printf "\t%d\t%d\t%d,%d\t%d,%d\t%d\t%d\t%d,%d\t%d\t%d", 20 + int(rand() * 60), 15 + int(rand() * 35),
      50 + int(rand() * 400), int(rand() * 10), 20 + int(rand() * 400), int(rand() * 10), 40 + int(rand() * 300),
      10 + int(rand() * 20), 1 + int(rand() * 20), int(rand() * 10), int(rand() * 10), 20 + int(rand() * 50)
    printf "\t%d\t%d\t%d\t%d\t%d\t%d\t%d,%d\t%d\n", 25 + int(rand() * 55), 12 + int(rand() * 150),
      10 + int(rand() * 150), 31 + int(rand() * 15), 60 + int(rand() * 300), 25 + int(rand() * 25),
      18 + int(rand() * 25), int(rand() * 10), i % 4 == 0 } }' \
  > "$work/all.tsv"
# The liver page's inputs alone, as a cohort file of that page holds them.
cut -f 22-30 "$work/all.tsv" > "$work/liver.tsv"

run() {  # LABEL FILE OPTIONS... (the last options name the pages: --batch PAGES)
  local label=$1 file=$2
  shift 2
  local pages=(--batch meld)
  [[ " $* " == *" --batch "* ]] && pages=()
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$cli" --separator , "$@" "${pages[@]}" < "$file" \
    > "$work/out" 2> "$work/err" || [ $? -eq 1 ]
  read -r seconds user system kilobytes < <(tail -n 1 "$work/time")
  awk -v l="$label" -v n="$records" -v s="$seconds" -v u="$user" -v y="$system" -v k="$kilobytes" 'BEGIN {
      cpu = u + y
      printf "batch %-28s %8d records %6.2f s %9.0f records/s (%9.0f per CPU second)  peak %6.1f MiB\n",
        l, n, s, (s > 0 ? n / s : 0), (cpu > 0 ? n / cpu : 0), k / 1024 }'
}

run "tsv" "$work/meld.tsv" --columns 2,3,4,5
run "tsv + 100 MB record" "$work/meld-long.tsv" --columns 2,3,4,5
run "csv ;" "$work/meld.csv" --format csv --delimiter ';' --header --columns 'Креатинин,Билирубин,МНО,Алкоголь'
run "csv ; + 100 MB record" "$work/meld-long.csv" --format csv --delimiter ';' --header \
  --columns 'Креатинин,Билирубин,МНО,Алкоголь'

run "bmi, 47 columns" "$work/all.tsv" --columns 2,3 --batch bmi
run "neutrophils, 47 columns" "$work/all.tsv" --columns 4,5,6,7 --batch neutrophils
run "homa, 47 columns" "$work/all.tsv" --columns 8,9 --batch homa
run "maddrey, 47 columns" "$work/all.tsv" --columns 10,11,12 --batch maddrey
run "child-pugh, 47 columns" "$work/all.tsv" --columns 13,14,15,16,17 --batch child-pugh
run "meld, 47 columns" "$work/all.tsv" --columns 18,19,20,21 --batch meld
run "liver, 47 columns" "$work/all.tsv" --columns "$(seq -s, 22 30)" --batch liver
run "liver, its 9 columns alone" "$work/liver.tsv" --batch liver
run "lille, 47 columns" "$work/all.tsv" --columns "$(seq -s, 31 36)" --batch lille
run "anc, 47 columns" "$work/all.tsv" --columns 37,38,39 --batch anc
run "fibrosis, 47 columns" "$work/all.tsv" --columns "$(seq -s, 40 47)" --batch fibrosis
run "all ten pages" "$work/all.tsv" --columns "$(seq -s, 2 47)" --batch all
run "all ten, numbers only" "$work/all.tsv" --columns "$(seq -s, 2 47)" --numbers --batch all

bash bench/realistic-cohort.sh "$records" > "$work/realistic.tsv"
run "liver, realistic file" "$work/realistic.tsv" --header --columns "$(seq -s, 22 30)" --batch liver
run "all ten, realistic file" "$work/realistic.tsv" --header --columns "$(seq -s, 2 47)" --batch all
echo "messages a record over all ten pages of the realistic file:" \
  "$(awk -v n="$records" '/^medcalc-cli: record / { m++ } END { printf "%.2f", m / n }' "$work/err")"
