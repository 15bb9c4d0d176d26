// Each page's calculation from entry texts to result texts, against the
// floor of what the C library needs for comparable texts: glibc's strtold
// of each entry and one snprintf("%5.1Lf").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "Bmi.h"
#include "ChildPugh.h"
#include "Homa.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"

namespace {

using namespace medcalc;

template <typename Calculate>
void RunPage(benchmark::State& state, Calculate calculate) {
    for (auto _ : state) {
        Outcome outcome = calculate();
        benchmark::DoNotOptimize(outcome);
    }
}

void BM_CalculateBmi(benchmark::State& state) {
    RunPage(state, [] { return CalculateBmi(u"175", u"70", u','); });
}
BENCHMARK(BM_CalculateBmi);

void BM_CalculateNeutrophils(benchmark::State& state) {
    RunPage(state, [] { return CalculateNeutrophils(u"2", u"5", u"60", u"8", u','); });
}
BENCHMARK(BM_CalculateNeutrophils);

void BM_CalculateHoma(benchmark::State& state) {
    RunPage(state, [] { return CalculateHoma(u"10", u"5,5", u','); });
}
BENCHMARK(BM_CalculateHoma);

void BM_CalculateMaddrey(benchmark::State& state) {
    RunPage(state, [] { return CalculateMaddrey(u"20", u"12", u"100", u','); });
}
BENCHMARK(BM_CalculateMaddrey);

void BM_CalculateChildPugh(benchmark::State& state) {
    RunPage(state, [] { return CalculateChildPugh(u"34", u"35", u"4", 1, 1, u','); });
}
BENCHMARK(BM_CalculateChildPugh);

void BM_CalculateMeld(benchmark::State& state) {
    RunPage(state, [] { return CalculateMeld(u"150", u"50", u"1,5", false, u','); });
}
BENCHMARK(BM_CalculateMeld);

// A failing strict page: the exception path.
void BM_CalculateMaddreyInvalid(benchmark::State& state) {
    RunPage(state, [] { return CalculateMaddrey(u"1,5,", u"12", u"100", u','); });
}
BENCHMARK(BM_CalculateMaddreyInvalid);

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
