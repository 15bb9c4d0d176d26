#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch
# root with dpkg-deb -x and checks what it holds: the file list, the
# dependencies, and that the packaged command-line calculator answers as
# the built one does.
# Usage: check-package.sh BUILD_DIR WORK_DIR EXPECTED_FILE_LIST BUILT_MEDCALC_CLI
set -euo pipefail
build=$1 work=$2 expected=$3 built=$4
rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/medcalc_*.deb)
((${#debs[@]} == 1)) || { echo "expected one package, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$work/files.txt"
diff -u "$expected" "$work/files.txt"

field() { dpkg-deb -f "$deb" "$1"; }
echo "Depends: $(field Depends)"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins fonts-wine fonts-liberation2; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || { echo "Depends lacks $dependency"; exit 1; }
done
[[ $(field Recommends) == xdg-utils ]] || { echo "Recommends: $(field Recommends), expected xdg-utils"; exit 1; }
[[ $(field Version) == "$(grep -oP 'CPACK_PACKAGE_VERSION "\K[^"]+' "$build/CPackConfig.cmake")" ]]

# The packaged programs are stripped copies of the built ones.
for program in medcalc medcalc-cli; do
  file "$root/usr/bin/$program" | grep -q 'ELF.*, stripped' || { echo "$program is not a stripped ELF"; exit 1; }
done
for args in "--separator , bmi 175 70" "--separator . --json meld 1.2 3.4 1.5"; do
  # shellcheck disable=SC2086
  expected_output=$("$built" $args)
  # shellcheck disable=SC2086
  packaged_output=$("$root/usr/bin/medcalc-cli" $args)
  [[ -n $expected_output && $packaged_output == "$expected_output" ]] ||
    { echo "medcalc-cli $args: packaged gave '$packaged_output', built gave '$expected_output'"; exit 1; }
done
echo "package checked"
