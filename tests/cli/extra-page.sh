#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# medcalc-cli built with the throw-away page of tests/fixture/ExtraPage.h
# appended to its page table: the page, its inputs, its check box's option
# and its result column come from its row alone, and the original pages'
# option is not the new page's.
#   extra-page.sh MEDCALC_CLI
set -u
cli=$1
failures=0

# expect STATUS EXPECTED-STDOUT [STDIN] -- ARGS...
check() {
    local status=$1 expected=$2 input=$3
    shift 4
    local actual code
    actual=$(printf '%b' "$input" | "$cli" "$@" 2>/dev/null)
    code=$?
    if [ "$code" != "$status" ] || [ "$actual" != "$(printf '%b' "$expected")" ]; then
        printf 'FAIL: %s\n  status %s, expected %s\n  got:      %q\n  expected: %q\n' "$*" "$code" "$status" \
            "$actual" "$(printf '%b' "$expected")" >&2
        failures=$((failures + 1))
    fi
}

check 0 'SumResult:    3,0' '' -- --separator , sum 1 2
check 0 'SumResult:    7,0' '' -- --separator , --double sum 1,5 2
check 0 '{"page":"sum","outcome":"result","boxes":{"SumResult":"   3.5"},"beep":false,"error":null,"message":null,"warnings":[],"units":{}}' \
    '' \
    -- --separator . --json sum 1.5 2
# The second entry, empty, counts as its default 2 in every mode; the first
# has none, and empty it is missing.
check 0 'SumResult:    3,0' '' -- --separator , sum 1 ''
check 0 '{"page":"sum","outcome":"result","boxes":{"SumResult":"   3.5"},"beep":false,"error":null,"message":null,"warnings":[],"units":{}}' \
    '' \
    -- --separator . --json sum 1.5 ''
check 0 '1\t\t0\t   3,0\tresult\t0\t\t\n1\t\t1\t   6,0\tresult\t0\t\t' '1\t\t0\n1\t\t1\n' -- --separator , --batch sum
check 1 '\t5\t0\t\tmissing\t0\tSumFirst is empty\t' '\t5\t0\n' -- --separator , --batch sum
check 1 '' '' -- --separator , sum '' 5
if ! "$cli" --help | grep -q '^      SumSecond: a number; empty: 2$'; then
    echo 'FAIL: --help does not give SumSecond its default' >&2
    failures=$((failures + 1))
fi
# An entry that is no number never reaches the page: the record is invalid.
check 1 '1\t2\t1\t   6,0\tresult\t0\t\t\n1,5\tx\t0\t\tinvalid\t0\tSumSecond: "x" is not a number\t' \
    '1\t2\t1\n1,5\tx\t0\n' -- --separator , --batch sum
# Another page's check box is a usage error, on either page.
check 2 '' '' -- --separator , --alcohol sum 1 2
check 2 '' '' -- --separator , --double meld 50 100 3
check 2 '' '' -- --separator , sum 1 2 3
check 0 'MeldInfo: 6.0%\nMeldIndex:  20,0' '' -- --separator , meld 50 100 3
# A page without its record terms (calc/RecordLine.cpp) has no record line:
# none is guessed, and the run says so.
check 1 '' '' -- --separator , --record --date 2026-12-14 sum 1 2

if [ "$failures" -ne 0 ]; then
    echo "extra-page.sh: $failures failed" >&2
    exit 1
fi
