#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs the whole test
# suite. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDCALC_BUILD_TESTS=ON -DMEDCALC_BUILD_BENCHMARKS=ON
cmake --build build-test -j"$(nproc)"
if ! (cd build-test && ctest --output-on-failure -j"$(nproc)"); then
  echo "TESTS FAILED" >&2
  exit 1
fi
