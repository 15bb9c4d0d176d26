// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The absolute neutrophil count of the neutrophil page, without the
// eosinophils its own count includes:
//   ANC = leukocytes × (band + segmented) / 100
// in the unit of the leukocytes, and its neutropenia grade by CTCAE v5.0
// ("Neutrophil count decreased"), with the ANC in 10⁹/L:
//   0: ANC >= LLN   1: < LLN to 1.5   2: < 1.5 to 1.0   3: < 1.0 to 0.5
//   4: < 0.5
// The lower limit of normal (LLN) is the program's fixed 2.0 × 10⁹/L; a
// laboratory whose limit differs reads grade 0/1 against its own.
#pragma once

#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are written.
inline constexpr std::string_view kAnc = "Anc";
inline constexpr std::string_view kAncGrade = "AncGrade";

// The lower limit of normal that starts grade 1, in 10⁹/L.
inline constexpr long double kAncLowerLimitOfNormal = 2.0L;
// Leukocytes above this many 10⁹/L are taken for cells per µL (the
// plausibility warning's bound): the grade stays empty.
inline constexpr long double kAncHighestLeukocytes = 500.0L;

// The grade of an ANC in 10⁹/L, both ends of each band as CTCAE writes
// them: 0.5 is grade 3, 1.0 grade 2, 1.5 grade 1, 2.0 grade 0.
int AncGrade(long double anc);

// From the texts of Leucocyte, StabNeutrophil and SegLeukocyte. Empties Anc
// and AncGrade; with all three texts numbers of zero or more writes the ANC
// with "%5.2f" (18 significant digits rounded to nearest even, then half
// away from zero at the second decimal) into Anc, then the grade of that
// shown value ("0" to "4") into AncGrade, left empty for leukocytes above
// 500. An empty, unreadable or negative text leaves both empty, silently:
// the page they sit on never beeps, and a box still being typed into is no
// zero. A value beyond the extended range is a Failure with its message.
//   ("8", "5", "60", ',') -> " 5,20", "0"
//   ("2", "5", "45", ',') -> " 1,00", "2"
//   ("3,3", "0", "15", ',') -> " 0,50", "3"   (0,495 shown as 0,50)
//   ("6500", "5", "60", ',') -> "4225,00", ""   (cells per µL)
Outcome CalculateAnc(std::u16string_view leukocyteText, std::u16string_view bandText, std::u16string_view segmentedText,
                     char16_t separator);

}  // namespace medcalc
