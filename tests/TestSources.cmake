# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The sources of the tests that need neither Qt nor POSIX, relative to
# tests/: one list for the normal build and for the build without Qt (the
# Windows cross build, tests/portable).
set(MEDCALC_CALC_TEST_SOURCES
  calc/ArithmeticTest.cpp
  calc/BmiTest.cpp
  calc/NeutrophilsHomaTest.cpp
  calc/PagesTest.cpp
  calc/PlausibilityTest.cpp
  calc/StrictPagesTest.cpp
  calc/FibrosisTest.cpp
  calc/FormatTest.cpp
  calc/LiverTest.cpp
  calc/ParseTest.cpp
  calc/PowerOfTenTest.cpp
  calc/RecordLineTest.cpp
  calc/ReferenceTest.cpp
  calc/UnitsTest.cpp
  calc/UtfTest.cpp
)
set(MEDCALC_BATCH_TEST_SOURCES
  cli/RecordTest.cpp
  cli/BatchTest.cpp
  cli/HeaderColumnsTest.cpp
)
