#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's spreadsheet round trip, end to end, where LibreOffice is
# installed (it is not among the test packages: 265 MB and seconds per
# conversion); skipped, status 77, where it is not. The synthetic
# cohort becomes a workbook, step 1 exports it to CSV with the README's
# filter options, step 2 scores it, step 3 imports the result back, and
# the result's numbers come back as numeric cells.
# Usage: spreadsheet-round-trip.sh MEDCALC_CLI SOURCE_DIR
set -euo pipefail
cli=$1 source=$2
command -v soffice >/dev/null || { echo "soffice is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work LC_ALL=C.UTF-8  # LibreOffice's profile; its number format
cd "$work"
cp "$source/data/examples/sample-cohort.csv" workbook.csv
soffice --headless --infilter='CSV:59,34,76,1,,1049' --convert-to xlsx workbook.csv >/dev/null 2>&1
mv workbook.xlsx cohort.xlsx

# Step 1: Cyrillic and every value kept; the decimal mark is the locale's.
soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1049' cohort.xlsx >/dev/null 2>&1
tr -d '\r' < cohort.csv | tr . , > exported
tr . , < workbook.csv > shipped
cmp exported shipped

# Step 2: the README's command; the result is the file shipped beside the cohort.
status=0
"$cli" --separator , --format csv --delimiter ';' --header \
  --columns '"Рост, см","Вес, кг","Инсулин, мкЕд/мл","Глюкоза, ммоль/л","Билирубин, мкмоль/л","Альбумин, г/л","ПВ удлинение, с",Асцит,Энцефалопатия,"Креатинин, мкмоль/л","Билирубин, мкмоль/л",МНО,Алкоголь' \
  --keep Код --captions ru --numbers --batch bmi,homa,child-pugh,meld < cohort.csv > scored.csv 2>/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, not 1"; exit 1; }
cmp scored.csv "$source/data/examples/sample-cohort.scored.csv"

# Step 3: back to a workbook; written out again with commas and points,
# numeric cells are bare (23.2), text cells quoted.
soffice --headless --infilter='CSV:59,34,76,1,,1049' --convert-to xlsx scored.csv >/dev/null 2>&1
mkdir back
soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir back scored.xlsx >/dev/null 2>&1
grep -q '^"С-01",1,23.2,58,74,"result",0,,,1.86,"result",0,,,5,"A",100,85,"result",0,,,6,1.9,"result",0,,$' back/scored.csv ||
  { echo "step 3: not numbers:"; sed -n 2p back/scored.csv; exit 1; }
echo "round trip: workbook to CSV, scored, back to numbers"
