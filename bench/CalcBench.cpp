// A page's calculation from entry texts to result texts, against the floor
// of what the C library needs for the same texts: glibc's strtold of each
// entry and one snprintf("%5.1Lf").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "Bmi.h"

namespace {

void BM_CalculateBmi(benchmark::State& state) {
    for (auto _ : state) {
        medcalc::Outcome outcome = medcalc::CalculateBmi(u"175", u"70", u',');
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_CalculateBmi);

void BM_GlibcFloorBmi(benchmark::State& state) {
    const char* height = "175";
    const char* weight = "70";
    char text[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(height);
        benchmark::DoNotOptimize(weight);
        const long double h = std::strtold(height, nullptr);
        const long double w = std::strtold(weight, nullptr);
        std::snprintf(text, sizeof text, "%5.1Lf", w / (h * h / 10000.0L));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GlibcFloorBmi);

}  // namespace

BENCHMARK_MAIN();
