// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Fibrosis page: three blood-test scores of liver fibrosis from one set of
// entries (age in years, AST and ALT in U/L, the AST upper limit of normal
// in U/L, platelets in 10^9/L, albumin in g/L, BMI in kg/m², diabetes or
// impaired fasting glucose):
//
// - FIB-4 (Sterling et al., Hepatology 2006;43:1317)
//     = age × AST / (platelets × √ALT)
// - APRI (Wai et al., Hepatology 2003;38:518)
//     = (AST / upper limit of normal) × 100 / platelets
// - NAFLD fibrosis score (Angulo et al., Hepatology 2007;45:846)
//     = −1.675 + 0.037 age + 0.094 BMI + 1.13 diabetes + 0.99 AST/ALT
//       − 0.013 platelets − 0.66 albumin, albumin in g/dL (g/L / 10)
//
// In extended precision, the square root exact-rounded. Each score is
// written with two decimals, rounded half away from zero after the
// reduction to 18 significant digits, and its band text follows those two
// decimals: the cut-offs are compared with the value as shown, so a text
// never disagrees with the digits beside it.
//
// Bands (the value as shown):
// - FIB-4, the fatty-liver bands (Shah et al., Clin Gastroenterol Hepatol
//   2009;7:1104; from 65 years on the lower cut-off 2.0, McPherson et al.,
//   Am J Gastroenterol 2017;112:740): below 1.30 (2.00 from 65 years)
//   advanced fibrosis unlikely, above 2.67 likely, between indeterminate.
//   The viral-hepatitis bands of the original paper (1.45 / 3.25) are in
//   the help, not in the text.
// - APRI, the cirrhosis bands (Wai 2003; the WHO 2015 hepatitis B
//   guideline's 2.0): 1.00 and below cirrhosis unlikely, above 2.00
//   likely, between indeterminate. The bands of significant fibrosis
//   (0.50 / 1.50) are in the help.
// - NAFLD fibrosis score: below −1.455 advanced fibrosis unlikely, above
//   0.676 likely, between indeterminate; as shown with two decimals,
//   −1.46 and below is unlikely and 0.68 and above likely.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are emptied and written.
inline constexpr std::string_view kFib4 = "Fib4";
inline constexpr std::string_view kFib4Info = "Fib4Info";
inline constexpr std::string_view kApri = "Apri";
inline constexpr std::string_view kApriInfo = "ApriInfo";
inline constexpr std::string_view kNfs = "Nfs";
inline constexpr std::string_view kNfsInfo = "NfsInfo";

// The entries each result box's score reads, bit i for the page's entry i
// (age, AST, ALT, AST upper limit, platelets, albumin, BMI), in the order
// of the boxes: FIB-4 from age, AST, ALT and platelets; APRI from AST, its
// upper limit and platelets; the NAFLD fibrosis score from all but the
// upper limit (the diabetes check box always has a state).
inline constexpr std::uint8_t kFibrosisAge = 1, kFibrosisAst = 2, kFibrosisAlt = 4, kFibrosisAstUln = 8,
                              kFibrosisPlatelets = 16, kFibrosisAlbumin = 32, kFibrosisBmi = 64;
inline constexpr std::uint8_t kFib4Needs = kFibrosisAge | kFibrosisAst | kFibrosisAlt | kFibrosisPlatelets;
inline constexpr std::uint8_t kApriNeeds = kFibrosisAst | kFibrosisAstUln | kFibrosisPlatelets;
inline constexpr std::uint8_t kNfsNeeds = kFib4Needs | kFibrosisAlbumin | kFibrosisBmi;
inline constexpr std::array<std::uint8_t, kMaxLackingBoxes> kFibrosisNeeds = {kFib4Needs, kFib4Needs, kApriNeeds,
                                                                              kApriNeeds, kNfsNeeds,  kNfsNeeds};

// The band texts.
inline constexpr std::u16string_view kAdvancedFibrosisUnlikely = u"выраженный фиброз маловероятен";
inline constexpr std::u16string_view kAdvancedFibrosisLikely = u"выраженный фиброз вероятен";
inline constexpr std::u16string_view kCirrhosisUnlikely = u"цирроз маловероятен";
inline constexpr std::u16string_view kCirrhosisLikely = u"цирроз вероятен";
inline constexpr std::u16string_view kFibrosisIndeterminate = u"неопределённая зона";

enum class FibrosisBand { Low, Indeterminate, High };

// The value in hundredths as written with two decimals (ShownDigits,
// Format.h); a value of more than 18 digits (from 10^16 on) is the
// extreme of its sign, beyond every cut-off.
//   1.295L -> 130   -1.455L -> -146   0.6749L -> 67   1e30L -> INT64_MAX
std::int64_t ShownHundredths(long double value);

// The band of each score from its value as shown, in hundredths, and for
// FIB-4 the age in years.
//   Fib4Band(129, 64) -> Low   Fib4Band(130, 64) -> Indeterminate
//   Fib4Band(199, 65) -> Low   Fib4Band(268, 30) -> High
//   ApriBand(100) -> Low   ApriBand(101) -> Indeterminate   ApriBand(201) -> High
//   NfsBand(-146) -> Low   NfsBand(-145) -> Indeterminate   NfsBand(68) -> High
FibrosisBand Fib4Band(std::int64_t shown, long double age);
FibrosisBand ApriBand(std::int64_t shown);
FibrosisBand NfsBand(std::int64_t shown);

// From the texts of FibrosisAge, FibrosisAst, FibrosisAlt, FibrosisAstUln,
// FibrosisPlatelets, FibrosisAlbumin and FibrosisBmi and the check state
// of FibrosisDiabetes. Empties the six result boxes, then writes each
// score whose entries (kFibrosisNeeds) are all non-empty, with two
// decimals, and its band text (RunStrictScores).
//   ("50", "40", "30", "40", "200", "40", "28", false, ',')
//     -> "1,83", kFibrosisIndeterminate, "0,50", kCirrhosisUnlikely,
//        "-1,11", kFibrosisIndeterminate
//   ("50", "40", "30", "", "200", "", "", ...) -> FIB-4 only, Result;
//     APRI lacking the upper limit, the NAFLD score albumin and BMI
//   every text empty -> Empty, silent, nothing lacking
//   an invalid text, or a zero or negative value in any non-empty box ->
//     Failure: the six emptied again, one beep
Outcome CalculateFibrosis(const EntryText& ageText, const EntryText& astText, const EntryText& altText,
                          const EntryText& astUlnText, const EntryText& plateletsText, const EntryText& albuminText,
                          const EntryText& bmiText, bool diabetes, char16_t separator);

}  // namespace medcalc
