#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's spreadsheet round trip, end to end, with LibreOffice and
# python3-openpyxl (both among the test packages). The synthetic cohort,
# every other ID made a number with a leading zero (0595001), becomes a
# workbook whose IDs are text cells and whose values are number cells;
# step 1 exports it to CSV with the README's options, step 2 scores it,
# step 3 imports the result back, and openpyxl reads every cell: the IDs
# are text with their zeros, every number a number cell of its value,
# every text (Cyrillic included) as written.
# Where LibreOffice or openpyxl is missing the test is skipped (status 77),
# unless REQUIRED is "required" (the test command's MEDCALC_REQUIRE_ALL)
# or CI is true: then it fails.
# Usage: spreadsheet-round-trip.sh MEDCALC_CLI SOURCE_DIR [REQUIRED]
set -euo pipefail
cli=$1 source=$2 required=${3:-}
[[ ${CI:-} == true ]] && required=required
here=$(cd "$(dirname "$0")" && pwd)
missing() {
  if [[ $required == required ]]; then
    echo "$1 is not installed (Debian: $2)"
    exit 1
  fi
  echo "$1 is not installed: skipped (Debian: $2)"
  exit 77
}
command -v soffice >/dev/null || missing soffice libreoffice-calc-nogui
# The system's python3 (a python3 earlier on PATH may lack openpyxl).
python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import openpyxl' 2>/dev/null; then
    python=$candidate
    break
  fi
done
[[ -n $python ]] || missing openpyxl python3-openpyxl
cells() { "$python" "$here/spreadsheet-cells.py" "$@"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# LibreOffice's profile goes into the work folder; the decimal mark of its
# CSV export follows LC_ALL, which step 1 sets, so the machine's locale
# must not matter: run the rest in another.
export HOME=$work LC_ALL=C.UTF-8
cd "$work"
ids() { sed -E '2~2s/^С-([0-9]+);/05950\1;/' "$1"; }
ids "$source/data/examples/sample-cohort.csv" > workbook.csv
cells make workbook.csv cohort.xlsx

# Step 1: every value and the Cyrillic kept, with decimal commas.
LC_ALL=ru_RU.UTF-8 soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1049' cohort.xlsx \
  >/dev/null 2>&1
tr -d '\r' < cohort.csv > exported
cmp exported workbook.csv || { diff exported workbook.csv | head; exit 1; }

# Step 2: the README's command, whose result is the file shipped beside
# the cohort (its IDs changed as the cohort's); and with the weights and
# the notes kept, as a user keeps input columns beside the results.
columns='"Рост, см","Вес, кг","Инсулин, мкЕд/мл","Глюкоза, ммоль/л","Билирубин, мкмоль/л","Альбумин, г/л","ПВ удлинение, с",Асцит,Энцефалопатия,"Креатинин, мкмоль/л","Билирубин, мкмоль/л",МНО,Алкоголь'
score() {  # KEEP OUTPUT
  local status=0
  "$cli" --separator , --format csv --delimiter ';' --header --columns "$columns" --keep "$1" --captions ru \
    --numbers --batch bmi,homa,child-pugh,meld < cohort.csv > "$2" 2>/dev/null || status=$?
  [ "$status" -eq 1 ] || { echo "step 2: exit status $status, not 1"; exit 1; }
}
score Код scored.csv
score 'Код,"Вес, кг",Примечание' kept.csv
ids "$source/data/examples/sample-cohort.scored.csv" > shipped
cmp scored.csv shipped

# Step 3: back to workbooks, every cell of its type.
soffice --headless --infilter='CSV:59,34,76,1,1/2,1049,false,false' --convert-to xlsx scored.csv kept.csv \
  >/dev/null 2>&1
cells check scored.csv scored.xlsx
cells check kept.csv kept.xlsx
echo "round trip: workbook to CSV, scored, back to a workbook; IDs text, numbers numbers"
