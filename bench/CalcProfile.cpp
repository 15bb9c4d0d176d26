// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs one case of the calculation benchmark many times, for a profiler:
// instruction counts do not depend on the load of the machine.
//
//   calc_profile CASE page|floor [TIMES]      (TIMES defaults to 10000)
//
// Under callgrind, --toggle-collect='*RunCase*' counts the calculations
// alone; divide by TIMES for the instructions of one.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CalcCases.h"

namespace {

// Not inlined, so that a profiler can collect exactly this.
[[gnu::noinline]] void RunCase(void (*once)(), long times) {
    for (long i = 0; i < times; ++i) once();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s CASE page|floor [TIMES]\n", argv[0]);
        return 2;
    }
    const long times = argc == 4 ? std::atol(argv[3]) : 10000;
    if (times <= 0) {
        std::fprintf(stderr, "TIMES must be a positive number\n");
        return 2;
    }
    for (const auto& c : medcalc::bench::kCalcCases) {
        if (std::strcmp(c.name, argv[1]) != 0) continue;
        if (std::strcmp(argv[2], "page") == 0) {
            RunCase(c.page, times);
        } else if (std::strcmp(argv[2], "floor") == 0) {
            RunCase(c.floor, times);
        } else {
            std::fprintf(stderr, "say page or floor, not %s\n", argv[2]);
            return 2;
        }
        return 0;
    }
    std::fprintf(stderr, "no case named %s\n", argv[1]);
    return 2;
}
