#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Unpacks the Debian package into a scratch root with dpkg-deb -x and
# checks what it holds: the file list, the control fields, and that the
# packaged command-line calculator answers as the built one does.
# Usage: check-package.sh DEB EXPECTED_FILE_LIST BUILT_MEDCALC_CLI WORK_DIR
set -euo pipefail
deb=$1 expected=$2 built=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
echo "package: $deb"

root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$work/files.txt"
diff -u "$expected" "$work/files.txt"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
echo "Depends: $depends"
# Qt loads its xcb platform plugin at run time: the package that holds it
# here must be a dependency, as the libraries found by dpkg-shlibdeps are.
plugin=$(dpkg-query -S "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms/libqxcb.so")
plugin=${plugin%%:*}
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libc6 "$plugin" fonts-wine fonts-liberation2; do
  tr ',' '\n' <<<"$depends" | grep -q "^ *$dependency\b" || { echo "Depends lacks $dependency"; exit 1; }
done
[[ $(field Recommends) == xdg-utils ]] || { echo "Recommends: $(field Recommends), expected xdg-utils"; exit 1; }

# The package's version is the program's, and its home page the one the
# build wrote into the metainfo (none in either for a build without a web
# site).
version=$("$built" --version | head -n 1)
[[ $version == "medcalc-cli (medcalc) $(field Version)" ]] ||
  { echo "Version: $(field Version), but medcalc-cli --version says '$version'"; exit 1; }
homepage=$(grep -oP '<url type="homepage">\K[^<]+' "$root/usr/share/metainfo/org.medcalc.Medcalc.metainfo.xml" || true)
[[ $(field Homepage) == "$homepage" ]] ||
  { echo "Homepage: '$(field Homepage)', the metainfo's: '$homepage'"; exit 1; }

# The packaged programs are stripped copies of the built ones.
for program in medcalc medcalc-cli; do
  file "$root/usr/bin/$program" | grep -q 'ELF.*, stripped' || { echo "$program is not a stripped ELF"; exit 1; }
done
for args in "--separator , bmi 175 70" "--separator . --json meld 120 34 1.5" "--version"; do
  # shellcheck disable=SC2086
  expected_output=$("$built" $args)
  # shellcheck disable=SC2086
  packaged_output=$("$root/usr/bin/medcalc-cli" $args)
  [[ -n $expected_output && $packaged_output == "$expected_output" ]] ||
    { echo "medcalc-cli $args: packaged gave '$packaged_output', built gave '$expected_output'"; exit 1; }
done
echo "package checked"
