#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Formats each manual page as man does for a UTF-8 terminal, with every
# groff warning on (the way lintian checks them), and fails on any message.
# Usage: check-manual-pages.sh MAN PAGE...
set -euo pipefail
man=$1
shift
status=0
for page in "$@"; do
  [[ -s $page ]] || { echo "$page: missing or empty"; status=1; continue; }
  if ! messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 "$man" --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null); then
    echo "$page: man failed"
    status=1
  fi
  if [[ -n $messages ]]; then
    echo "$page:"
    echo "$messages"
    status=1
  fi
done
exit "$status"
