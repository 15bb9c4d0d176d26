// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The work the calculation benchmark measures, shared by calc_bench (times)
// and calc_profile (one case run many times, for callgrind's instruction
// counts).
//
// Each case is one page's calculation from entry texts to result texts and
// its floor: the C library doing the same work for the page, that is
// glibc's strtold of each entry text the page reads (checking that the whole
// text was read, and stopping at the first invalid one where the page does),
// the page's arithmetic in long double, and one snprintf per result text
// with the page's widths and precisions ("%s" for a fixed text). The floors'
// entry texts use ".", the C locale's separator; they write into buffers of
// their own and allocate nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Anc.h"
#include "Bmi.h"
#include "ChildPugh.h"
#include "Fibrosis.h"
#include "Homa.h"
#include "Lille.h"
#include "Liver.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"

namespace medcalc::bench {

struct CalcCase {
    const char* name;  // "Bmi": the rows BM_CalculateBmi and BM_FloorBmi
    void (*page)();    // one calculation
    void (*floor)();   // the C library doing the same work once
};

namespace cases {

inline void Keep(const Outcome& outcome) { benchmark::DoNotOptimize(outcome); }

// strtold of a whole text; false when something is left over.
inline bool ReadWhole(const char* text, long double& value) {
    char* end = nullptr;
    value = std::strtold(text, &end);
    return end != text && *end == '\0';
}

// Result texts of the floors, wide enough for the longest (64 bytes of
// UTF-8, the Lille text).
inline char text1[96], text2[96], text3[96], text4[96];

inline void Written() {
    benchmark::DoNotOptimize(text1);
    benchmark::DoNotOptimize(text2);
    benchmark::DoNotOptimize(text3);
    benchmark::DoNotOptimize(text4);
}

// The weight categories in UTF-8, as the C library's texts are bytes.
inline const char* const kBmiCategories[7] = {
    "Излишняя худоба",      "Нормальный вес",       "Избыточный вес",       "Ожирение 1-й степени",
    "Ожирение 2-й степени", "Ожирение 3-й степени", "Ожирение 4-й степени",
};

inline void PageBmi() { Keep(CalculateBmi(u"175", u"70", u',')); }

// Two entries; the category (a fixed text), the index ("%.15g" of the
// binary64 tenths) and the range ("%3.0Lf  - %3.0Lf").
inline void FloorBmi() {
    const char* heightText = "175";
    const char* weightText = "70";
    benchmark::DoNotOptimize(heightText);
    benchmark::DoNotOptimize(weightText);
    long double h = 0.0L;
    long double w = 0.0L;
    if (!ReadWhole(heightText, h)) h = 0.0L;
    if (!ReadWhole(weightText, w)) w = 0.0L;
    if (h <= 0.0L || w <= 0.0L) return;
    if (h > 3.0L) h /= 100.0L;
    const long double s = h * h;
    const long double bmi = w / s;
    const std::size_t row = BmiCategory(static_cast<std::int64_t>(bmi * 10000.0L));
    std::snprintf(text1, sizeof text1, "%s", kBmiCategories[row]);
    std::snprintf(text2, sizeof text2, "%.15g", static_cast<double>(std::rint(bmi * 10.0L) / 10.0L));
    std::snprintf(text3, sizeof text3, "%3.0Lf  - %3.0Lf", s * 19.5L, s * 24.9L);
    Written();
}

inline void PageNeutrophils() { Keep(CalculateNeutrophils(u"2", u"5", u"60", u"8", u',')); }

// Four entries; the percentage and the absolute count, each "%5.2Lf".
inline void FloorNeutrophils() {
    const char* texts[4] = {"2", "5", "60", "8"};
    benchmark::DoNotOptimize(texts);
    long double v[4];
    for (int i = 0; i < 4; ++i) {
        if (!ReadWhole(texts[i], v[i])) v[i] = 0.0L;
    }
    const long double p = v[0] + v[1] + v[2];
    std::snprintf(text1, sizeof text1, "%5.2Lf", p);
    std::snprintf(text2, sizeof text2, "%5.2Lf", v[3] * p / 100.0L);
    Written();
}

inline void PageHoma() { Keep(CalculateHoma(u"10", u"5,5", u',')); }

// Two entries; the index, "%5.2Lf".
inline void FloorHoma() {
    const char* insulinText = "10";
    const char* glucoseText = "5.5";
    benchmark::DoNotOptimize(insulinText);
    benchmark::DoNotOptimize(glucoseText);
    long double insulin = 0.0L;
    long double glucose = 0.0L;
    if (!ReadWhole(insulinText, insulin)) insulin = 0.0L;
    if (!ReadWhole(glucoseText, glucose)) glucose = 0.0L;
    std::snprintf(text1, sizeof text1, "%5.2Lf", insulin * glucose / 22.5L);
    Written();
}

inline void PageMaddrey() { Keep(CalculateMaddrey(u"20", u"12", u"100", u',')); }

// Three entries, each must be a number; the index, "%5.1Lf".
inline void MaddreyFloor(const char* patientText) {
    const char* normalText = "12";
    const char* bilirubinText = "100";
    benchmark::DoNotOptimize(patientText);
    benchmark::DoNotOptimize(normalText);
    benchmark::DoNotOptimize(bilirubinText);
    long double patient = 0.0L;
    long double normal = 0.0L;
    long double bilirubin = 0.0L;
    if (!ReadWhole(patientText, patient) || !ReadWhole(normalText, normal) || !ReadWhole(bilirubinText, bilirubin)) {
        text1[0] = '\0';
    } else {
        std::snprintf(text1, sizeof text1, "%5.1Lf", bilirubin / 17.1L + (patient - normal) * 4.6L);
    }
    Written();
}

inline void FloorMaddrey() { MaddreyFloor("20"); }

// A strict page meeting an entry that is not a number, as while a second
// separator is typed.
inline void PageMaddreyInvalid() { Keep(CalculateMaddrey(u"1,5,", u"12", u"100", u',')); }

// The first entry is not a number: one strtold, no text formatted.
inline void FloorMaddreyInvalid() { MaddreyFloor("1.5."); }

inline void PageChildPugh() { Keep(CalculateChildPugh(u"34", u"35", u"4", 1, 1, u',')); }

// Three entries; the points ("%d") and three fixed texts ("%s").
inline void FloorChildPugh() {
    const char* texts[3] = {"34", "35", "4"};
    benchmark::DoNotOptimize(texts);
    long double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadWhole(texts[i], v[i])) return;
    }
    const int total = BilirubinPoints(v[0]) + AlbuminPoints(v[1]) + ProthrombinPoints(v[2]) + 2 + 2;
    std::snprintf(text1, sizeof text1, "%d", total);
    std::snprintf(text2, sizeof text2, "%s", total <= 6 ? "A" : total <= 9 ? "B" : "C");
    std::snprintf(text3, sizeof text3, "%s", total <= 6 ? "100%" : total <= 9 ? "81%" : "45%");
    std::snprintf(text4, sizeof text4, "%s", total <= 6 ? "85%" : total <= 9 ? "57%" : "35%");
    Written();
}

inline void PageMeld() { Keep(CalculateMeld(u"150", u"50", u"1,5", false, u',')); }

// Three entries and three logarithms (logl); the score ("%5.1Lf") and the
// mortality text ("%s").
inline void FloorMeld() {
    const char* texts[3] = {"150", "50", "1.5"};
    benchmark::DoNotOptimize(texts);
    long double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadWhole(texts[i], v[i])) return;
    }
    const long double s =
        std::log(v[0] / 88.4L) * 9.57L + std::log(v[1] / 17.1L) * 3.78L + std::log(v[2]) * 11.2L + 6.43L;
    if (s <= 0.0L) return;
    std::snprintf(text1, sizeof text1, "%5.1Lf", s);
    std::snprintf(text2, sizeof text2, "%s", s >= 40.0L ? "71.3%" : s >= 20.0L ? "19.6%" : "6.0%");
    Written();
}

// A zero typed into a MELD box, as on the way to 0,9: its logarithm fails.
inline void PageMeldZero() { Keep(CalculateMeld(u"0", u"50", u"1,5", false, u',')); }

// Three entries read, the zero found; no text formatted.
inline void FloorMeldZero() {
    const char* texts[3] = {"0", "50", "1.5"};
    benchmark::DoNotOptimize(texts);
    long double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadWhole(texts[i], v[i])) return;
    }
    if (v[0] <= 0.0L || v[1] <= 0.0L || v[2] <= 0.0L) text1[0] = '\0';
    Written();
}

inline void PageLiver() { Keep(CalculateLiver(u"150", u"50", u"1,5", u"130", u"30", true, false, 1, 0, u',')); }

// Five entries, each must be a number above zero; four logarithms (logl),
// the three scores with their bounds, rounded half away from zero
// (roundl), and the Child-Pugh points: four "%d" and one "%s".
inline void FloorLiver() {
    const char* texts[5] = {"150", "50", "1.5", "130", "30"};
    benchmark::DoNotOptimize(texts);
    long double v[5];
    for (int i = 0; i < 5; ++i) {
        if (!ReadWhole(texts[i], v[i]) || !(v[i] > 0.0L)) return;
    }
    const bool female = true;
    const bool dialysis = false;
    benchmark::DoNotOptimize(female);
    benchmark::DoNotOptimize(dialysis);
    const long double creatinine = v[0] / 88.4L;
    const long double lnBilirubin = std::log(std::fmax(v[1] / 17.1L, 1.0L));
    const long double lnInr = std::log(std::fmax(v[2], 1.0L));
    const long double cOptn = dialysis ? 4.0L : std::fmin(std::fmax(creatinine, 1.0L), 4.0L);
    const long double meldI =
        std::round((0.957L * std::log(cOptn) + 0.378L * lnBilirubin + 1.120L * lnInr + 0.643L) * 10.0L);
    const long double gap = 137.0L - std::fmin(std::fmax(v[3], 125.0L), 137.0L);
    const long double meldNa = meldI > 11.0L ? std::round(meldI + 1.32L * gap - 0.033L * meldI * gap) : meldI;
    const long double lnC3 = std::log(dialysis ? 3.0L : std::fmin(std::fmax(creatinine, 1.0L), 3.0L));
    const long double albuminGap = 3.5L - std::fmin(std::fmax(v[4] / 10.0L, 1.5L), 3.5L);
    const long double meld3 =
        std::round((female ? 1.33L : 0.0L) + 4.56L * lnBilirubin + 0.82L * gap - 0.24L * gap * lnBilirubin +
                   9.09L * lnInr + 11.14L * lnC3 + 1.85L * albuminGap - 1.83L * albuminGap * lnC3 + 6.0L);
    const int points = CtpInrBilirubinPoints(v[1]) + AlbuminPoints(v[4]) + CtpInrPoints(v[2]) + 2 + 1;
    std::snprintf(text1, sizeof text1, "%d", static_cast<int>(std::fmin(meldI, 40.0L)));
    std::snprintf(text2, sizeof text2, "%d", static_cast<int>(std::fmin(meldNa, 40.0L)));
    std::snprintf(text3, sizeof text3, "%d", static_cast<int>(std::fmin(meld3, 40.0L)));
    std::snprintf(text4, sizeof text4, "%d", points);
    Written();
    std::snprintf(text1, sizeof text1, "%s", points <= 6 ? "A" : points <= 9 ? "B" : "C");
    benchmark::DoNotOptimize(text1);
}

inline void PageLille() { Keep(CalculateLille(u"50", u"30", u"300", u"200", u"100", u"16", u',')); }

// Six entries, the model with one expl; the model ("%6.4Lf") and the
// response text ("%s").
inline void FloorLille() {
    const char* texts[6] = {"50", "30", "300", "200", "100", "16"};
    benchmark::DoNotOptimize(texts);
    long double v[6];
    for (int i = 0; i < 6; ++i) {
        if (!ReadWhole(texts[i], v[i])) return;
    }
    for (const long double value : v) {
        if (value < 0.0L) return;
    }
    const long double r = 3.19L - 0.101L * v[0] + 0.147L * v[1] + 0.0165L * (v[2] - v[3]) -
                          0.206L * (v[4] > 115.0L ? 1.0L : 0.0L) - 0.0065L * v[2] - 0.0096L * v[5];
    const long double e = std::exp(-r);
    const long double lille = e / (1.0L + e);
    std::snprintf(text1, sizeof text1, "%6.4Lf", lille);
    std::snprintf(text2, sizeof text2, "%s", lille >= 0.45L ? "ответа нет" : "ответ есть");
    Written();
}

inline void PageFibrosis() { Keep(CalculateFibrosis(u"60", u"80", u"50", u"40", u"120", u"35", u"34", true, u',')); }

// Seven entries, each must be a number above zero; one square root (sqrtl),
// the three scores, each written "%.2Lf" with its band text ("%s").
inline void FloorFibrosis() {
    const char* texts[7] = {"60", "80", "50", "40", "120", "35", "34"};
    benchmark::DoNotOptimize(texts);
    long double v[7];
    for (int i = 0; i < 7; ++i) {
        if (!ReadWhole(texts[i], v[i]) || !(v[i] > 0.0L)) return;
    }
    const bool diabetes = true;
    benchmark::DoNotOptimize(diabetes);
    const long double fib4 = v[0] * v[1] / (v[4] * std::sqrt(v[2]));
    const long double apri = v[1] / v[3] * 100.0L / v[4];
    const long double nfs = -1.675L + 0.037L * v[0] + 0.094L * v[6] + (diabetes ? 1.13L : 0.0L) +
                            0.99L * (v[1] / v[2]) - 0.013L * v[4] - 0.66L * (v[5] / 10.0L);
    std::snprintf(text1, sizeof text1, "%.2Lf", fib4);
    std::snprintf(text2, sizeof text2, "%s",
                  fib4 < 1.3L ? "выраженный фиброз маловероятен"
                              : (fib4 > 2.67L ? "выраженный фиброз вероятен" : "неопределённая зона"));
    std::snprintf(text3, sizeof text3, "%.2Lf", apri);
    std::snprintf(text4, sizeof text4, "%s",
                  apri <= 1.0L ? "цирроз маловероятен" : (apri > 2.0L ? "цирроз вероятен" : "неопределённая зона"));
    Written();
    std::snprintf(text1, sizeof text1, "%.2Lf", nfs);
    std::snprintf(text2, sizeof text2, "%s",
                  nfs < -1.455L ? "выраженный фиброз маловероятен"
                                : (nfs > 0.676L ? "выраженный фиброз вероятен" : "неопределённая зона"));
    Written();
}

inline void PageAnc() { Keep(CalculateAnc(u"1,0", u"5", u"35", u',')); }

// Three entries; the count ("%5.2Lf") and its grade ("%d").
inline void FloorAnc() {
    const char* texts[3] = {"1.0", "5", "35"};
    benchmark::DoNotOptimize(texts);
    long double v[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadWhole(texts[i], v[i]) || v[i] < 0.0L) return;
    }
    const long double anc = v[0] * (v[1] + v[2]) / 100.0L;
    std::snprintf(text1, sizeof text1, "%5.2Lf", anc);
    const long double shown = std::strtold(text1, nullptr);
    std::snprintf(text2, sizeof text2, "%d",
                  shown >= 2.0L   ? 0
                  : shown >= 1.5L ? 1
                  : shown >= 1.0L ? 2
                  : shown >= 0.5L ? 3
                                  : 4);
    Written();
}

// The earlier single-format floor of the body-mass index: two strtold and
// one snprintf("%5.1Lf"), kept so that earlier figures stay comparable.
inline void GlibcFloorBmiSingleFormat() {
    const char* height = "175";
    const char* weight = "70";
    benchmark::DoNotOptimize(height);
    benchmark::DoNotOptimize(weight);
    const long double h = std::strtold(height, nullptr);
    const long double w = std::strtold(weight, nullptr);
    std::snprintf(text1, sizeof text1, "%5.1Lf", w / (h * h / 10000.0L));
    benchmark::DoNotOptimize(text1);
}

}  // namespace cases

inline constexpr CalcCase kCalcCases[] = {
    {"Bmi", cases::PageBmi, cases::FloorBmi},
    {"Neutrophils", cases::PageNeutrophils, cases::FloorNeutrophils},
    {"Homa", cases::PageHoma, cases::FloorHoma},
    {"Maddrey", cases::PageMaddrey, cases::FloorMaddrey},
    {"ChildPugh", cases::PageChildPugh, cases::FloorChildPugh},
    {"Meld", cases::PageMeld, cases::FloorMeld},
    {"Liver", cases::PageLiver, cases::FloorLiver},
    {"Lille", cases::PageLille, cases::FloorLille},
    {"Fibrosis", cases::PageFibrosis, cases::FloorFibrosis},
    {"Anc", cases::PageAnc, cases::FloorAnc},
    {"MaddreyInvalid", cases::PageMaddreyInvalid, cases::FloorMaddreyInvalid},
    {"MeldZero", cases::PageMeldZero, cases::FloorMeldZero},
};

}  // namespace medcalc::bench
