#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The workbook ends of the spreadsheet round trip (spreadsheet-round-trip.sh).

make CSV XLSX   a workbook as a user keeps one: the first column (the ID)
                as text cells, every other field that is a number with a
                decimal comma as a number cell, the rest as text.
check CSV XLSX  the workbook LibreOffice made of CSV holds each field as its
                type: the first column text exactly as written (leading
                zeros kept), a number as a number cell of that value, an
                empty field as an empty cell, any other text unchanged.
"""

import csv
import re
import sys

import openpyxl

NUMBER = re.compile(r"-?[0-9]+([.,][0-9]+)?")


def rows(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(f, delimiter=";"))


def make(source, target):
    book = openpyxl.Workbook()
    sheet = book.active
    for r, row in enumerate(rows(source), start=1):
        for c, field in enumerate(row, start=1):
            if field == "":
                continue
            if r > 1 and c > 1 and NUMBER.fullmatch(field):
                whole = NUMBER.fullmatch(field).group(1) is None
                sheet.cell(r, c, int(field) if whole else float(field.replace(",", ".")))
            else:
                sheet.cell(r, c, field).number_format = "@"
    book.save(target)


def check(source, target):
    sheet = openpyxl.load_workbook(target).active
    faults = []
    expected = rows(source)
    for r, row in enumerate(expected, start=1):
        for c, field in enumerate(row, start=1):
            cell = sheet.cell(r, c).value
            where = f"{sheet.cell(r, c).coordinate} ({expected[0][c - 1]})"
            if field == "":
                ok = cell is None
            elif r > 1 and c > 1 and NUMBER.fullmatch(field):
                ok = isinstance(cell, (int, float)) and not isinstance(cell, bool) and cell == float(
                    field.replace(",", "."))
            else:
                ok = isinstance(cell, str) and cell == field
            if not ok:
                faults.append(f"{where}: {field!r} came back as {cell!r}")
    if sheet.max_row != len(expected):
        faults.append(f"{sheet.max_row} rows, not {len(expected)}")
    for fault in faults:
        print(f"{target}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    command, source, target = sys.argv[1:]
    if command == "make":
        make(source, target)
        sys.exit(0)
    sys.exit(check(source, target))
