# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails, naming the files, when a test source (tests/**/*Test.cpp) is
# named by no CMake file under tests/: a new test file that no target
# builds would pass unnoticed. A name counts outside comments, as a whole
# word ("calc/PagesTest.cpp", or "LayoutTest" for medcalc_ui_test).
#   cmake -DSOURCE_DIR=... -P check-test-sources.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-test-sources.cmake: SOURCE_DIR not given")
endif()
file(GLOB_RECURSE lists ${SOURCE_DIR}/tests/CMakeLists.txt ${SOURCE_DIR}/tests/*.cmake)
set(named " ")
foreach(list ${lists})
  file(STRINGS ${list} lines)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(APPEND named " ${line} ")
  endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*Test.cpp)
if(NOT sources)
  message(FATAL_ERROR "check-test-sources.cmake: no tests/**/*Test.cpp under ${SOURCE_DIR}")
endif()
set(unlisted "")
foreach(source ${sources})
  get_filename_component(stem ${source} NAME_WE)
  if(NOT named MATCHES "[^A-Za-z0-9_]${stem}[^A-Za-z0-9_]")
    list(APPEND unlisted ${source})
  endif()
endforeach()
if(unlisted)
  list(JOIN unlisted "\n  " text)
  message(FATAL_ERROR "test sources no target builds (add them to tests/TestSources.cmake or a CMakeLists.txt):\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} test sources, each named by a CMake file")
