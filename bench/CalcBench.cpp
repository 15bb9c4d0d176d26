// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Each page's calculation from entry texts to result texts (BM_Calculate*)
// against its floor, the C library doing the same work (BM_Floor*; see
// CalcCases.h), and the earlier single-format floor of the body-mass index
// (BM_GlibcFloorBmi).
//
// Every row also reports the heap allocations per calculation ("allocs"),
// counted by the replaced global operator new of this binary.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "CalcCases.h"

namespace {

// The benchmark runs on one thread: a plain counter will do.
long long allocations = 0;

}  // namespace

// The replacements pair malloc with free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void Run(benchmark::State& state, void (*once)()) {
    const long long start = allocations;
    for (auto _ : state) once();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations - start), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    using medcalc::bench::kCalcCases;
    for (const auto& c : kCalcCases) {
        benchmark::RegisterBenchmark((std::string("BM_Calculate") + c.name).c_str(), Run, c.page);
    }
    for (const auto& c : kCalcCases) {
        benchmark::RegisterBenchmark((std::string("BM_Floor") + c.name).c_str(), Run, c.floor);
    }
    benchmark::RegisterBenchmark("BM_GlibcFloorBmi", Run, medcalc::bench::cases::GlibcFloorBmiSingleFormat);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
