#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs the whole test
# suite three ways: the normal build, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a bounded run of each fuzz target.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)

failed=()
run_suite() {  # NAME BUILD_DIR CMAKE_ARGS...
  local name=$1 dir=$2
  shift 2
  echo "=== $name"
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs") || failed+=("$name")
}

run_suite "tests" build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDCALC_REQUIRE_ALL=ON
run_suite "tests under sanitizers" build-asan -DCMAKE_BUILD_TYPE=Debug -DMEDCALC_SANITIZE=ON -DMEDCALC_REQUIRE_ALL=ON \
  -DMEDCALC_BUILD_BENCHMARKS=OFF
CC=clang CXX=clang++ run_suite "fuzzing" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDCALC_BUILD_TESTS=OFF \
  -DMEDCALC_BUILD_BENCHMARKS=OFF -DMEDCALC_BUILD_FUZZERS=ON

if ((${#failed[@]})); then
  echo "TESTS FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "All test suites passed."
