#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails, naming the files, when a tracked C++ file differs from what the
# checked-in .clang-format makes of it.
#   check-format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${#files[@]}" -eq 0 ]; then
    echo "check-format.sh: no C++ files tracked in $2" >&2
    exit 1
fi
"$clang_format" --dry-run -Werror "${files[@]}"
