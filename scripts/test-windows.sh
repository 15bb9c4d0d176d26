#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build under wine, headless: builds it (scripts/build-windows.sh),
# runs the core's and the batch machinery's tests for Windows, compares
# medcalc-cli.exe with the Linux build's medcalc-cli byte for byte on
# generated records of every page (batch mode with both decimal symbols,
# CSV with CR LF, windows-1251; one patient, plain and --json; usage errors
# and a full disk), checks what a console shows, and runs
# `medcalc-cli.exe --version` from the unpacked zip. Prints the number of
# differing rows, which must be 0, and the time taken.
# Usage: scripts/test-windows.sh [LINUX_MEDCALC_CLI]   (default build-test/cli/medcalc-cli,
# built by the test command's first suite); MEDCALC_KEEP_WORK=1 keeps the
# generated inputs and both programs' outputs.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
linux=$(realpath "${1:-build-test/cli/medcalc-cli}")
[[ -x $linux ]] || { echo "no Linux medcalc-cli at $linux: build it first (the test command's first suite does)" >&2; exit 1; }
bash scripts/build-windows.sh
exe=$PWD/build-windows/cli/medcalc-cli.exe
tests=$PWD/build-windows/tests/portable
zip=$(ls build-windows/medcalc-cli-*-windows-x86_64.zip)

# Debian's wine64 package keeps its programs outside the PATH.
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The arguments reach Windows programs in UTF-16 converted from the locale's
# encoding; the decimal symbol follows it too (en-US: ".").
export LC_ALL=C.UTF-8
finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  if [[ ${MEDCALC_KEEP_WORK:-} == 1 ]]; then echo "inputs and outputs kept in $work"; else rm -rf "$work"; fi
}
trap finish EXIT
# One server for the whole run; its output must not hold our pipes open.
mkdir "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1

failed=0
echo "--- Windows tests under wine"
for test in calc_tests batch_tests; do
  if "$wine" "$tests/$test.exe" --gtest_brief=1 </dev/null >"$work/$test.log" 2>&1; then
    tail -n 1 "$work/$test.log"
  else
    tail -n 40 "$work/$test.log"
    echo "FAILED: $test.exe under wine"
    failed=1
  fi
done

# Records for PAGE's inputs: an ID column, then the inputs drawn from each
# input's usual range with 0 to 4 decimals (list positions and the check box
# whole), and among them empty fields, zero, huge and negative numbers, the
# other decimal symbol, positions out of range, and texts that are no
# number. A fixed-seed Lehmer generator: the same records on every machine
# and every awk.
generate() {  # PAGE COUNT SEPARATOR SEED STYLE(tsv|csv)
  local ranges
  case $1 in
  bmi) ranges="140:200 40:150" ;;
  neutrophils) ranges="0:10 0:15 30:80 1:20" ;;
  homa) ranges="2:40 3:15" ;;
  maddrey) ranges="10:40 10:15 5:600" ;;
  child-pugh) ranges="5:300 15:50 0:10 0:2:list 0:2:list" ;;
  meld) ranges="40:900 5:600 0:5 0:1:list" ;;
  liver) ranges="40:900 5:600 0:5 115:150 10:55 0:1:list 0:1:list 0:2:list 0:2:list" ;;
  lille) ranges="20:80 10:50 20:700 20:700 40:400 10:40" ;;
  anc) ranges="1:20 0:15 30:80" ;;
  fibrosis) ranges="20:85 10:300 10:300 30:50 40:400 25:50 18:45 0:1:list" ;;
  *)
    echo "test-windows.sh: no input ranges for page $1: add them to generate()" >&2
    exit 1
    ;;
  esac
  awk -v count="$2" -v sep="$3" -v seed="$4" -v style="$5" -v ranges="$ranges" '
    function draw(n) { x = (x * 48271) % 2147483647; return x % n }
    function number(lo, hi,   v, d, s) {
      v = lo + draw(hi - lo + 1)
      d = draw(5)
      if (d == 0) return v
      s = ""
      while (d-- > 0) s = s draw(10)
      return v (draw(20) == 0 ? other : sep) s
    }
    function field(lo, hi, list,   k) {
      k = draw(100)
      if (k < 5) return ""
      if (k < 10) return odd[draw(nodd) + 1]
      if (list) return k < 14 ? hi + 1 : lo + draw(hi - lo + 1)  # a list position or check box
      if (k < 14) return "-" number(lo, hi)
      if (k < 17) return number(0, 0)
      return number(lo, hi)
    }
    function quoted(text) {
      if (style != "csv" || text !~ /[;"]/) return text
      gsub(/"/, "\"\"", text)
      return "\"" text "\""
    }
    BEGIN {
      x = seed
      other = sep == "," ? "." : ","
      nodd = split("7O|abc|-|1e3| 12|12 |+5|0x1A|1,2,3|,5|5,|--1|семь|999999999999999999999|0,0000001|00012|1 000", odd, "|")
      n = split(ranges, range, " ")
      d = style == "csv" ? ";" : "\t"
      eol = style == "csv" ? "\r\n" : "\n"
      if (style == "csv") {
        printf "Код пациента"
        for (i = 1; i <= n; i++) printf ";Показатель %d", i
        printf eol
      }
      for (r = 1; r <= count; r++) {
        id = "П-" r
        if (draw(50) == 0) id = id "; \"повторно\""
        if (draw(50) == 0) id = id "\032"  # Ctrl-Z, the end of a text-mode file on Windows
        printf "%s", quoted(id)
        for (i = 1; i <= n; i++) {
          split(range[i], b, ":")
          printf "%s%s", d, quoted(field(b[1], b[2], b[3] == "list"))
        }
        printf eol
      }
    }'
}

rows=0
differing=0
# Compares two outputs line by line and then byte for byte.
compare() {  # WHAT LINUX_FILE WINDOWS_FILE
  local d
  d=$(awk 'FILENAME == ARGV[1] { a[FNR] = $0; n = FNR; next }
           { m = FNR; if (!(FNR in a) || a[FNR] != $0) d++ }
           END { if (n > m) d += n - m; print d + 0 }' "$2" "$3")
  if ((d == 0)) && ! cmp -s "$2" "$3"; then d=1; fi
  rows=$((rows + $(wc -l <"$2")))
  if ((d > 0)); then
    differing=$((differing + d))
    echo "DIFFERENT: $1: $d rows"
    diff "$2" "$3" | head -n 10 || true
  fi
}

# One batch run of both programs on the same input; standard output row by
# row, standard error and the exit status as a whole.
batch() {  # NAME INPUT OPTIONS...
  local name=$1 input=$2
  shift 2
  local linux_status=0 windows_status=0
  "$linux" "$@" <"$input" >"$work/$name.linux" 2>"$work/$name.linux.err" || linux_status=$?
  "$wine" "$exe" "$@" <"$input" >"$work/$name.windows" 2>"$work/$name.windows.err" || windows_status=$?
  compare "$name" "$work/$name.linux" "$work/$name.windows"
  compare "$name (standard error)" "$work/$name.linux.err" "$work/$name.windows.err"
  if ((linux_status != windows_status)); then
    echo "DIFFERENT: $name: exit status $linux_status on Linux, $windows_status on Windows"
    differing=$((differing + 1))
  fi
}

echo "--- medcalc-cli.exe against $linux"
# Every page medcalc-cli has, from its --help (the single-patient usage
# gives a line per page: its name, its inputs and its check boxes'
# options, one batch column each). A page that generate() has no ranges
# for, or other ranges than its inputs, fails the run: none is skipped.
mapfile -t usage < <("$linux" --help | awk '/^single patient:/ { on = 1; next } on && /^$/ { exit } on && /^  [^ ]/')
pages=()
for line in "${usage[@]}"; do
  read -r -a words <<<"$line"
  page=${words[0]}
  ranges=$(generate "$page" 1 , 1 tsv | awk -F '\t' '{ print NF - 1 }')
  if ((ranges != ${#words[@]} - 1)); then
    echo "FAILED: generate() has $ranges ranges for page $page, which has $((${#words[@]} - 1)) inputs"
    failed=1
  fi
  pages+=("$page")
done
((${#pages[@]} > 0)) || { echo "FAILED: no pages in the --help of $linux"; exit 1; }
count=2000
seed=25
for page in "${pages[@]}"; do
  seed=$((seed + 1))
  inputs=$(generate "$page" 1 , "$seed" tsv | awk -F '\t' '{ print NF - 1 }')
  columns=$(seq -s , 2 $((inputs + 1)))
  generate "$page" "$count" , "$seed" tsv >"$work/$page-comma.tsv"
  batch "$page-comma" "$work/$page-comma.tsv" --separator , --columns "$columns" --batch "$page"
  generate "$page" "$count" . $((seed + 100)) tsv >"$work/$page-point.tsv"
  batch "$page-point" "$work/$page-point.tsv" --separator . --columns "$columns" --batch "$page"
  # windows-1251 CSV as a Russian spreadsheet saves it, the columns named
  # in Cyrillic on the command line.
  names=$(seq 1 "$inputs" | sed 's/.*/"Показатель &"/' | paste -sd ,)
  generate "$page" "$count" , $((seed + 200)) csv | iconv -f UTF-8 -t WINDOWS-1251 >"$work/$page-1251.csv"
  {  # an input with byte 0x98, which is no windows-1251 character
    printf '\xc0;1\x98'
    printf ';1%.0s' $(seq 2 "$inputs")
    printf '\r\n'
  } >>"$work/$page-1251.csv"
  batch "$page-1251" "$work/$page-1251.csv" --separator , --format csv --delimiter ';' --header \
    --encoding windows-1251 --columns "$names" --batch "$page"
done

# One patient: the first records of each page's files as arguments, with
# both decimal symbols, plain and --json, and one with the locale's symbol.
single() {  # NAME ARGS...
  local name=$1 linux_status=0 windows_status=0
  shift
  "$linux" "$@" </dev/null >"$work/$name.linux" 2>&1 || linux_status=$?
  "$wine" "$exe" "$@" </dev/null >"$work/$name.windows" 2>&1 || windows_status=$?
  compare "$name" "$work/$name.linux" "$work/$name.windows"
  if ((linux_status != windows_status)); then
    echo "DIFFERENT: $name: exit status $linux_status on Linux, $windows_status on Windows"
    differing=$((differing + 1))
  fi
}
for page in "${pages[@]}"; do
  for variant in comma point; do
    for record in 1 2; do
      mapfile -t args < <(sed -n "${record}p" "$work/$page-$variant.tsv" | tr '\t' '\n' | tail -n +2)
      separator=,
      [[ $variant == point ]] && separator=.
      json=()
      ((record == 2)) && json=(--json)
      single "$page-$variant-$record" --separator "$separator" "${json[@]}" "$page" "${args[@]}"
    done
  done
done
single meld-alcohol --json --alcohol meld 100 40 1.5
single liver-checks --json --separator , --female --dialysis liver 106,1 34,2 1,5 130 30 1 0
single lille-cut-off --separator , lille 50 30 300 200 100 16
single fibrosis-uln-empty --json --separator , --diabetes fibrosis 60 80 50 "" 120 35 34
# Stated units, one of them spelled in Cyrillic (the arguments reach the
# Windows build as UTF-16), in plain output, --json and a batch column.
single maddrey-unit --separator , --unit bilirubin=mg/dL maddrey 17 12 12
single anc-unit-json --json --separator , --unit leukocytes=/мкл anc 400 5 40
single unit-unknown --separator , --unit bilirubin=мг maddrey 17 12 12
batch maddrey-unit-column "$work/maddrey-comma.tsv" --separator , --columns 2,3,4 --unit 4=мг/дл --batch maddrey
LC_ALL=ru_RU.UTF-8 single bmi-locale-ru bmi 175 70,5
single version --version
single unknown-page --separator , weight 70
single columns-without-header --columns Рост,Вес --batch bmi
# A write that fails (a full disk): the message and status 3, in both modes.
full() {  # NAME ARGS...
  local name=$1 linux_status=0 windows_status=0
  shift
  "$linux" "$@" <"$work/bmi-comma.tsv" >/dev/full 2>"$work/$name.linux" || linux_status=$?
  "$wine" "$exe" "$@" <"$work/bmi-comma.tsv" >/dev/full 2>"$work/$name.windows" || windows_status=$?
  compare "$name" "$work/$name.linux" "$work/$name.windows"
  if ((linux_status != 3 || windows_status != 3)); then
    echo "DIFFERENT: $name: exit status $linux_status on Linux, $windows_status on Windows, not 3"
    differing=$((differing + 1))
  fi
}
full full-single --separator , bmi 175 70
full full-batch --separator , --columns 2,3 --batch bmi

# Output to the very file the input reads, as ">> f", through a hard link
# and as "1<>f": refused by both builds before a row is written (status 2,
# the file unchanged); appending to another file that is not empty is not.
echo "--- output to its own input"
own_input() {  # NAME PROGRAM...
  local name=$1 status
  shift
  local dir=$work/own-$name
  mkdir "$dir"
  head -n 50 "$work/bmi-comma.tsv" >"$dir/f.tsv"
  ln "$dir/f.tsv" "$dir/link.tsv"
  cp "$dir/f.tsv" "$dir/before"
  for redirection in append link read-write; do
    status=0
    case $redirection in
    append) "$@" --columns 2,3 --batch bmi <"$dir/f.tsv" >>"$dir/f.tsv" 2>"$dir/err" || status=$? ;;
    link) "$@" --columns 2,3 --batch bmi <"$dir/f.tsv" >>"$dir/link.tsv" 2>"$dir/err" || status=$? ;;
    read-write) "$@" --columns 2,3 --batch bmi <"$dir/f.tsv" 1<>"$dir/f.tsv" 2>"$dir/err" || status=$? ;;
    esac
    if ((status != 2)) || ! cmp -s "$dir/f.tsv" "$dir/before" || ! grep -q "is the file standard input reads" "$dir/err"; then
      echo "FAILED: $name, $redirection: exit status $status, not 2 and the file unchanged"
      head -c 300 "$dir/err"
      failed=1
    fi
  done
  printf 'x\n' >"$dir/other.tsv"
  status=0
  "$@" --columns 2,3 --batch bmi <"$dir/f.tsv" >>"$dir/other.tsv" 2>"$dir/err" || status=$?
  if ((status == 2)) || (($(wc -l <"$dir/other.tsv") != 51)); then
    echo "FAILED: $name: appending to another file: exit status $status, $(wc -l <"$dir/other.tsv") lines, not 51"
    failed=1
  fi
}
own_input linux "$linux"
own_input windows "$wine" "$exe"

# A console: wine gives the program one when it runs on a terminal, here a
# pseudo-terminal from script(1). What the console shows is compared
# without blanks and line ends, which it lays out its own way (tabs
# expanded, lines wrapped at its width); the characters must all be there,
# Cyrillic ones included, over the many writes of a batch run.
echo "--- medcalc-cli.exe in a console"
on_console() {  # OUTPUT SHELL_COMMAND
  script -qec "$2" /dev/null >"$1" 2>&1
}
visible() {  # FILE: its characters but blanks, with escape sequences left out
  sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' "$1" | tr -d ' \t\r\n'
}
if ! script -qec true /dev/null >/dev/null 2>&1; then
  echo "SKIPPED: no pseudo-terminal for script(1)"
else
  "$linux" --separator , bmi 175 70 >"$work/console-single.linux"
  on_console "$work/console-single.windows" "$(printf '%q ' "$wine" "$exe" --separator , bmi 175 70)"
  "$linux" --separator , --columns 2,3 --batch bmi <"$work/bmi-comma.tsv" >"$work/console-batch.linux" 2>/dev/null || true
  # Records without a result make the exit status 1; the bytes are what is compared.
  on_console "$work/console-batch.windows" \
    "$(printf '%q ' "$wine" "$exe" --separator , --columns 2,3 --batch bmi) <$work/bmi-comma.tsv 2>/dev/null" || true
  for run in console-single console-batch; do
    rows=$((rows + $(wc -l <"$work/$run.linux")))
    if [[ $(visible "$work/$run.linux") != "$(visible "$work/$run.windows")" ]]; then
      echo "DIFFERENT: $run: the console shows other characters"
      head -c 600 "$work/$run.windows"
      differing=$((differing + 1))
    fi
  done
  # Standard error on the console (the progress line and the summary),
  # standard output to a file, the same bytes as on Linux.
  on_console "$work/console-progress.err" \
    "$(printf '%q ' "$wine" "$exe" --separator , --columns 2,3 --batch bmi) <$work/bmi-comma.tsv >$work/console-progress.windows" ||
    true
  compare console-progress "$work/console-batch.linux" "$work/console-progress.windows"
  grep -q "2000 records written" "$work/console-progress.err" ||
    { echo "FAILED: no summary line on the console"; cat -v "$work/console-progress.err"; failed=1; }
fi

echo "--- the zip"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$OLDPWD/$zip")
folder=$(ls -d "$work"/unpacked/medcalc-cli-*-windows-x86_64)
for file in medcalc-cli.exe Medcalc_ru.htm Medcalc_en.htm LICENSE.txt README.txt; do
  [[ -s $folder/$file ]] || { echo "FAILED: the zip lacks $file"; failed=1; }
done
version_text=$(cd "$folder" && "$wine" medcalc-cli.exe --version </dev/null 2>&1) || failed=1
echo "$version_text"
[[ $version_text == "$("$linux" --version)" ]] || { echo "FAILED: the zip's --version differs"; failed=1; }

echo "$differing differing rows of $rows compared; $((SECONDS - started)) s"
((differing == 0 && failed == 0))
