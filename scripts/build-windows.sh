#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the command-line calculator for Windows x86-64 with
# mingw-w64 (build-windows/cli/medcalc-cli.exe, linked statically: it needs
# only the system's KERNEL32 and msvcrt), the core's and the batch
# machinery's tests for Windows, and the zip for Windows users,
# build-windows/medcalc-cli-VERSION-windows-x86_64.zip. The window needs Qt
# for Windows, which Debian does not offer; see the README.
# Usage: scripts/build-windows.sh   (installs what it needs on Debian 12)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${WINDOWS_PACKAGES[@]}"
dir=build-windows
# The same build type as the test command's Linux build, so both compile
# the arithmetic with the same optimisation.
cmake --no-warn-unused-cli -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" -j"$(nproc)"

# Nothing but system DLLs may be needed.
dlls=$(x86_64-w64-mingw32-objdump -p "$dir/cli/medcalc-cli.exe" | sed -n 's/^\s*DLL Name: //p' | sort -u)
for dll in $dlls; do
  case ${dll,,} in
  kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | ws2_32.dll | ntdll.dll) ;;
  *) echo "medcalc-cli.exe needs $dll, which Windows does not bring (link it statically)" >&2; exit 1 ;;
  esac
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
name=medcalc-cli-$version-windows-x86_64
stage=$dir/zip/$name
rm -rf "$dir/zip" "$dir/$name.zip"
mkdir -p "$stage"
# The version's date as every file's time and the .exe's time stamp (strip
# writes one), so that the same sources give the same zip.
date="${version//./-} 00:00:00 UTC"
SOURCE_DATE_EPOCH=$(date -u -d "$date" +%s) x86_64-w64-mingw32-strip -o "$stage/medcalc-cli.exe" "$dir/cli/medcalc-cli.exe"
cp help/Medcalc_ru.htm help/Medcalc_en.htm "$stage/"
# Text files with Windows line ends, for Notepad.
sed 's/\r*$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/\r*$/\r/' docs/windows/README.txt >"$stage/README.txt"
# Without extra fields (-X), which would hold the files' change times, and
# the files in a fixed order.
touch -d "$date" "$stage" "$stage"/*
(cd "$dir/zip" && TZ=UTC zip -q -X "../$name.zip" "$name/" "$name"/{medcalc-cli.exe,Medcalc_ru.htm,Medcalc_en.htm,LICENSE.txt,README.txt})
echo "built $dir/cli/medcalc-cli.exe and $dir/$name.zip"
