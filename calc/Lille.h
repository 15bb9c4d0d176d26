// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Lille page: the Lille model of response to corticosteroids in severe
// alcoholic hepatitis at day 7 (Louvet et al., Hepatology 2007;45:1348),
//   R = 3.19 - 0.101 age + 0.147 albumin + 0.0165 (bilirubin day 0 -
//       bilirubin day 7) - 0.206 renal - 0.0065 bilirubin day 0
//       - 0.0096 prothrombin time
//   Lille = e^-R / (1 + e^-R)
// in the model's own units: age in years, albumin in g/L, both bilirubins
// in µmol/L, the prothrombin time in seconds. renal is 1 when creatinine
// is above 115 µmol/L (the model's "> 1.3 mg/dL or > 115 µmol/L"),
// compared in µmol/L as typed, without a conversion: 115 is renal 0,
// 115,1 renal 1. A creatinine stated in mg/dL is compared after it is
// taken into µmol/L (× 88.4): 1,3 mg/dL is 114.92 µmol/L, renal 0, and
// 1,31 is renal 1; only values from 1,3001 to 1,3009 mg/dL, above 1.3 but
// below 115 µmol/L, fall on the µmol/L side of the model's two bounds.
// In extended precision.
#pragma once

#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are written.
inline constexpr std::string_view kLilleScore = "LilleScore";
inline constexpr std::string_view kLilleInfo = "LilleInfo";

// The cut-off of the model: from 0.45 on no response. The texts say the
// response alone; the six-month survival the model's authors report on each
// side of it (85% below, 25% from 0.45 on) is their 2007 cohort's, not this
// patient's, and stays in the result's tooltip and the help.
inline constexpr std::u16string_view kLilleResponse = u"ответ есть";
inline constexpr std::u16string_view kLilleNoResponse = u"ответа нет";

// Is creatinine (µmol/L) the model's renal insufficiency?
//   115 -> false   115.01 -> true
bool LilleRenalInsufficiency(long double creatinine);

// From the texts of LilleAge, LilleAlbumin, LilleBilirubin0,
// LilleBilirubin7, LilleCreatinine and LilleProthrombin. Empties
// LilleScore, then LilleInfo; with every text non-empty writes the model
// with four decimals ("%6.4f": 18 significant digits rounded to nearest
// even, then half away from zero at the fourth decimal) into LilleScore,
// then the response text into LilleInfo. The text follows the four
// decimals shown, so the two never disagree: "0,4500" (0.449950 and up)
// is no response, "0,4499" a response.
//   ("50", "30", "300", "200", "100", "16", ',') -> "0,1094", kLilleResponse
//   ("60", "25", "300", "310", "130", "20", ',') -> "0,8466", kLilleNoResponse
//   an empty text -> Empty, silent
//   an invalid text, a negative value or any arithmetic failure (a day-0
//     bilirubin so large that e^-R overflows) -> Failure: both emptied
//     again, one beep
Outcome CalculateLille(const EntryText& ageText, const EntryText& albuminText, const EntryText& bilirubinDay0Text,
                       const EntryText& bilirubinDay7Text, const EntryText& creatinineText,
                       const EntryText& prothrombinTimeText, char16_t separator);

}  // namespace medcalc
