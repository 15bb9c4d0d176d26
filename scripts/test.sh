#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the tests need, builds everything and runs the whole test
# suite three ways: the normal build (with the window-position test on an
# X server without a window manager), the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run
# of each fuzz target; after the normal build, the Windows cross build
# under wine (scripts/test-windows.sh).
# Then builds the Debian source and binary packages, checks the package's
# contents, and runs lintian and reuse lint over the packages and the tree.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# CI must run every check; elsewhere a missing checker is skipped.
if [[ ${CI:-} == true ]]; then
  bash scripts/deps.sh "${LINT_PACKAGES[@]}"
fi
jobs=$(nproc)
# The window-position test (CTest label x11) starts its own Xvfb; here a
# missing tool fails it instead of skipping it.
export MEDCALC_X11_TESTS=required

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
# The Windows cross build's tests under wine, and its medcalc-cli.exe
# against the medcalc-cli just built.
echo "=== Windows build under wine"
bash scripts/test-windows.sh build-test/cli/medcalc-cli || failed+=("Windows build under wine")
run_suite "tests under sanitizers" build-asan -DCMAKE_BUILD_TYPE=Debug -DMEDCALC_SANITIZE=ON -DMEDCALC_REQUIRE_ALL=ON \
  -DMEDCALC_BUILD_BENCHMARKS=OFF
CC=clang CXX=clang++ run_suite "fuzzing" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDCALC_BUILD_TESTS=OFF \
  -DMEDCALC_BUILD_BENCHMARKS=OFF -DMEDCALC_BUILD_FUZZERS=ON

# The source tree as it would be committed: the tracked and new files that
# git does not ignore (no build folders), else everything but build*/.
export_sources() {  # DEST
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [[ -e $file || -L $file ]] && printf '%s\0' "$file"; done |
      tar --null -T - -cf - | tar -xf - -C "$1"
  else
    tar --exclude='./build*' -cf - . | tar -xf - -C "$1"
  fi
}

# Runs a step with its output in a log, shown only when it fails.
logged() {  # LOG COMMAND...
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 60 "$log"; echo "failed: $* (log: $log)"; return 1; }
}

# The source package from the tree, the binary package built from the
# source package as a distribution builds it (its test run skipped: the
# suite has just run on the same sources), then its contents checked.
package_suite() {
  local dir=build-package
  rm -rf "$dir"
  mkdir -p "$dir/source"
  export_sources "$dir/source"
  logged "$dir/source.log" bash -c "cd $dir/source && dpkg-buildpackage -S -us -uc -d" || return 1
  local dscs=("$dir"/medcalc_*.dsc)
  logged "$dir/unpack.log" dpkg-source -x "${dscs[0]}" "$dir/unpacked" || return 1
  logged "$dir/binary.log" bash -c "cd $dir/unpacked &&
    DEB_BUILD_OPTIONS='nocheck parallel=$jobs' dpkg-buildpackage -b -us -uc -Pnocheck" || return 1
  local debs=("$dir"/medcalc_*.deb)
  ((${#debs[@]} == 1)) || { echo "expected one package, found: ${debs[*]}"; return 1; }
  bash tests/install/check-package.sh "${debs[0]}" tests/install/package-files.txt build-test/cli/medcalc-cli \
    "$dir/check" || return 1

  if command -v lintian >/dev/null; then
    echo "lintian (errors and warnings fail; informational tags shown):"
    lintian --display-info --fail-on error,warning "$dir"/medcalc_*_source.changes "$dir"/medcalc_*_"$(dpkg --print-architecture)".changes ||
      return 1
  else
    echo "SKIPPED lintian: not installed (apt-get install lintian; CI installs it)"
  fi
}

licence_suite() {
  if ! command -v reuse >/dev/null; then
    echo "SKIPPED reuse lint: not installed (apt-get install reuse; CI installs it)"
  elif ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIPPED reuse lint: not a git checkout, so the build folders cannot be told apart"
  else
    reuse lint
  fi
}

echo "=== Debian package"
package_suite || failed+=("Debian package")
echo "=== licences"
licence_suite || failed+=("licences")

if ((${#failed[@]})); then
  echo "TESTS FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "All test suites passed."
