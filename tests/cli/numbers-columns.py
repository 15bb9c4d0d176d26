#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every result column of --numbers holds what the column is.

For every page medcalc-cli lists in --help, a few records are scored as CSV
with --header twice, as texts and with --numbers, both read back with
Python's csv module. Each result column of the --numbers run must then be
  a number column: a bare number ("-12", "0,0597") with the run's decimal
  mark, of the value the text shows ("19.6%" -> 19.6);
  the body-mass category: its row 0 to 6 in the list of categories;
  a range's bound (NormalWeight.low, .high): the bound as a bare number;
  a text column (a class letter, the Lille response): the text unchanged;
and empty exactly where the text is. A page without records here, or a
result column never filled by them, fails the test.
Usage: numbers-columns.py MEDCALC_CLI
"""

import csv
import io
import re
import subprocess
import sys

# The boxes whose texts are not numbers.
TEXT_BOXES = {"ctpClass", "CtpInrClass", "LilleInfo", "Fib4Info", "ApriInfo", "NfsInfo"}
CATEGORY_BOX = "IBMResult"
CATEGORIES = ["Излишняя худоба", "Нормальный вес", "Избыточный вес", "Ожирение 1-й степени",
              "Ожирение 2-й степени", "Ожирение 3-й степени", "Ожирение 4-й степени"]
STATUS = ("outcome", "beep", "error", "warnings")

# Each page's records, every input column in order, decimal commas.
RECORDS = {
    "bmi": [["175", "70"], ["150", "120"], ["190", "50"], ["1,62", "58,5"]],
    "neutrophils": [["2", "5", "60", "8"], ["", "", "65", ""]],
    "homa": [["10", "5,5"], ["4,3", "6,41"]],
    "maddrey": [["20", "12", "100"], ["12", "12,1", "7,5"]],
    "child-pugh": [["30", "40", "2", "0", "0"], ["60", "25", "8", "2", "2"]],
    "meld": [["88,4", "17,1", "1", "0"], ["400", "500", "4", "1"]],
    "liver": [["88,4", "17,1", "1", "137", "40", "0", "0", "0", "0"],
              ["176,8", "51,3", "1,6", "130", "30", "1", "0", "1", "0"]],
    "lille": [["50", "30", "300", "200", "100", "16"], ["60", "25", "300", "310", "130", "20"]],
    "anc": [["8", "5", "60"], ["3,3", "0", "15"], ["400", "5", "40"]],
    "fibrosis": [["50", "40", "30", "40", "200", "40", "28", "0"], ["60", "80", "50", "", "120", "35", "34", "1"],
                 ["40", "30", "30", "40", "158,8", "35", "22,6", "0"]],
}


def pages(cli):
    text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    listed = text.split("batch columns of each page, in order, check boxes included:\n", 1)[1].split("\n\n", 1)[0]
    return re.findall(r"^  ([a-z][a-z-]*) ", listed, re.MULTILINE)


def run(cli, page, separator, delimiter, numbers):
    records = RECORDS[page]
    source = io.StringIO()
    writer = csv.writer(source, delimiter=delimiter, lineterminator="\n")
    writer.writerow([f"in{i + 1}" for i in range(len(records[0]))])
    for record in records:
        writer.writerow([field.replace(",", separator) for field in record])
    command = [cli, "--separator", separator, "--format", "csv", "--delimiter", delimiter, "--header"]
    command += ["--numbers"] if numbers else []
    done = subprocess.run(command + ["--batch", page], input=source.getvalue(), capture_output=True, text=True)
    if done.returncode not in (0, 1):
        raise SystemExit(f"{page}: exit status {done.returncode}: {done.stderr}")
    rows = list(csv.reader(io.StringIO(done.stdout, newline=""), delimiter=delimiter))
    if len(rows) != len(records) + 1:
        raise SystemExit(f"{page}: {len(rows)} rows, not {len(records) + 1}")
    return rows


def value(text):
    return float(text.replace(" ", "").replace("%", "").replace(",", "."))


def check(cli, page, separator, delimiter):
    faults = []
    texts = run(cli, page, separator, delimiter, False)
    numbers = run(cli, page, separator, delimiter, True)
    width = len(RECORDS[page][0])
    bare = re.compile(r"-?[0-9]+(" + re.escape(separator) + r"[0-9]+)?")
    plain_at = {name: i for i, name in enumerate(texts[0])}
    for c, caption in enumerate(numbers[0][width:], start=width):
        if caption.startswith(STATUS):
            continue
        box, _, part = caption.partition(".")
        filled = False
        for r in range(1, len(numbers)):
            got = numbers[r][c]
            shown = texts[r][plain_at[box]]
            where = f"{page}, separator {separator}, row {r}, {caption}: {shown!r} -> {got!r}"
            if part:  # a bound of the range "low - high"
                shown = shown.strip().split("-")[0 if part == "low" else 1] if shown else ""
            if (got == "") != (shown == ""):
                faults.append(where + ": empty in one run only")
                continue
            if got == "":
                continue
            filled = True
            if box in TEXT_BOXES:
                ok = got == shown
            elif box == CATEGORY_BOX:
                ok = got.isdigit() and int(got) < len(CATEGORIES) and CATEGORIES[int(got)] == shown
            else:
                ok = bare.fullmatch(got) is not None and value(got) == value(shown)
            if not ok:
                faults.append(where)
        if not filled:
            faults.append(f"{page}: column {caption} is empty in every record: add a record that fills it")
    return faults


def main():
    cli = sys.argv[1]
    listed = pages(cli)
    faults = [f"page {page} has no records here" for page in listed if page not in RECORDS]
    for page in listed:
        if page in RECORDS:
            faults += check(cli, page, ",", ";")
            faults += check(cli, page, ".", ",")
    for fault in faults:
        print(fault)
    print(f"{len(listed)} pages checked" if not faults else f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
