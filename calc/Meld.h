// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// MELD page: the score
// 9.57 ln(creatinine / 88.4) + 3.78 ln(bilirubin / 17.1) + 11.2 ln(INR) + 6.43 e
// with e = 0 for an alcoholic or cholestatic aetiology, in extended
// precision, and a mortality estimate by score band.
#pragma once

#include <array>
#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are emptied.
inline constexpr std::string_view kMeldInfo = "MeldInfo";
inline constexpr std::string_view kMeldIndex = "MeldIndex";

// The mortality text for an unrounded score above zero; always with ".".
//   40 -> "71.3%"   39.97 -> "52.6%"   19.96 -> "6.0%"   0.04 -> "1.9%"
std::u16string_view MeldMortality(long double score);

// From the texts of MeldCreatinine, MeldBilirubin and MeldINR and the check
// state of AlcoholFactor. Empties MeldInfo, then MeldIndex; with every text
// non-empty and a score above zero writes the score with "%5.1f" into
// MeldIndex, then the mortality text into MeldInfo.
//   ("88,4", "17,1", "1", false, ',') -> Result "  6,4", "1.9%"
//   a score of zero or below ("88,4", "17,1", "1", true) -> Empty, silent
//   an empty text -> Empty, silent
//   an invalid text, a zero or a negative value -> Failure: both emptied
//     again, one beep
Outcome CalculateMeld(const EntryText& creatinineText, const EntryText& bilirubinText, const EntryText& inrText,
                      bool alcoholicOrCholestatic, char16_t separator);

}  // namespace medcalc
