#!/usr/bin/env bash
# Installs what the calculator needs, builds it and starts its window
# (needs a display: an X11 or Wayland session).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMEDCALC_BUILD_TESTS=OFF -DMEDCALC_BUILD_BENCHMARKS=OFF
cmake --build build -j"$(nproc)"
exec ./build/app/medcalc
