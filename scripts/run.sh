#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the calculator needs, builds it and starts its window
# (needs a display: an X11 or Wayland session). Without one it says so in
# one line and exits with status 1; the command-line calculator it built
# works anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMEDCALC_BUILD_TESTS=OFF -DMEDCALC_BUILD_BENCHMARKS=OFF
cmake --build build -j"$(nproc)"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run.sh: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it from a" \
    "desktop session, or on a machine without one use the command-line calculator, for example:" \
    "build/cli/medcalc-cli bmi 175 70" >&2
  exit 1
fi
# The window program itself says in one line when the display cannot be
# opened, and exits with status 1.
exec ./build/app/medcalc
