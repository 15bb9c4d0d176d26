#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The window program without a display it can open: one line that says why
# and what to do, exit status 1, no abort. Usage: no-display.sh MEDCALC
set -uo pipefail
medcalc=$1
failed=0
check() {  # NAME ENV-ARGS...
  local name=$1
  shift
  local err status
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$medcalc" 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 1 ]]; then
    echo "$name: exit status $status, expected 1" >&2
    failed=1
  fi
  if [[ $(printf '%s\n' "$err" | wc -l) -ne 1 || $err != "medcalc: cannot open a window ("*"medcalc-cli bmi 175 70" ]]; then
    echo "$name: expected one line naming the reason and medcalc-cli, got: $err" >&2
    failed=1
  fi
}
check "no DISPLAY" -u DISPLAY
# A display number nobody serves.
check "display that cannot be opened" DISPLAY=:9873
exit $failed
