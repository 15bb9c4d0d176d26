# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages of the project, sourced by the run and test scripts.
# Fonts: fonts-wine has Tahoma and MS Sans Serif with Cyrillic letters;
# fonts-liberation2 the serif of the result labels and the bold tab captions.
# libfreetype-dev builds the bold Tahoma drawn at display scales other than 1.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev libfreetype-dev qt6-qpa-plugins fonts-wine fonts-liberation2
  fonts-dejavu-core)
# Xvfb and libxcb for the start-up benchmark (the widget tests run on Qt's
# offscreen platform and need no display); openbox, xdotool, x11-utils
# (xprop, xwininfo) and x11-xserver-utils (xrandr) for the window-position
# tests on X servers with and without a window manager; clang and its runtime for the
# fuzz targets; clang-format (14) for the formatting check; xdg-utils for the opener's test; the validators of the
# desktop entry and the AppStream metainfo; man-db for checking the manual
# pages; build-essential (which dpkg-buildpackage demands), dpkg-dev,
# debhelper and file for building and checking the Debian package; git, by
# which the package's sources and reuse lint tell tracked files from build
# folders. LibreOffice Calc without its window (soffice --headless) and
# openpyxl for the spreadsheet round trip of the README (cli.SpreadsheetRoundTrip):
# 57 packages, 82 MB to fetch, 271 MB installed, 2.5 minutes to install.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev xvfb xauth openbox xdotool x11-utils
  x11-xserver-utils clang clang-format libclang-rt-14-dev xdg-utils
  desktop-file-utils appstream man-db build-essential dpkg-dev debhelper file git
  libreoffice-calc-nogui python3-openpyxl)
# The package and licence checkers: installed in CI; elsewhere the test
# command skips a check whose tool is missing, with a message.
LINT_PACKAGES=(lintian reuse)
# The Windows cross build (scripts/build-windows.sh): mingw-w64's C++
# compiler with POSIX threads, GoogleTest's sources for building the tests
# with it, zip for the package for Windows users, and wine to run the tests.
WINDOWS_PACKAGES=(cmake g++-mingw-w64-x86-64-posix googletest zip wine64)
