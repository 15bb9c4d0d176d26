// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The absolute neutrophil count of the neutrophil page, without the
// eosinophils its own count includes:
//   ANC = leukocytes × (band + segmented) / 100
// in the unit of the leukocytes, and its neutropenia grade by CTCAE v5.0
// ("Neutrophil count decreased"), with the ANC in 10⁹/L:
//   0: ANC >= LLN   1: < LLN to 1.5   2: < 1.5 to 1.0   3: < 1.0 to 0.5
//   4: < 0.5
// The grade is the ANC's own, not that of the two decimals shown: 0.495 is
// "0,50" and grade 4. The lower limit of normal (LLN) is the program's
// fixed 2.0 × 10⁹/L, the same on every workstation, so that the same entry
// texts give the same grade everywhere; a laboratory whose limit differs
// reads grade 0/1 against its own.
#pragma once

#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are written.
inline constexpr std::string_view kAnc = "Anc";
inline constexpr std::string_view kAncGrade = "AncGrade";

// The lower limit of normal that starts grade 1, in 10⁹/L.
inline constexpr long double kAncLowerLimitOfNormal = 2.0L;
// Leukocytes above this many 10⁹/L are no count in 10⁹/L (the highest
// counts, in leukaemia, stay below it) but most likely cells per µL typed
// in the wrong unit: the plausibility warning's bound, and the grade stays
// empty.
inline constexpr long double kAncHighestLeukocytes = 100.0L;

// The grade of an ANC in 10⁹/L, both ends of each band as CTCAE writes
// them: 0.5 is grade 3, 1.0 grade 2, 1.5 grade 1, 2.0 grade 0; the largest
// value below 0.5 (0x1.fffffffffffffffep-2L) is grade 4.
int AncGrade(long double anc);

// From the texts of Leucocyte, StabNeutrophil and SegLeukocyte. Empties Anc
// and AncGrade; with all three texts numbers of zero or more writes the ANC
// with "%5.2f" (18 significant digits rounded to nearest even, then half
// away from zero at the second decimal) into Anc, then its grade ("0" to
// "4") into AncGrade, left empty for leukocytes above 100 × 10⁹/L. The
// grade compares the ANC the texts write, in decimal, with the bands' ends
// (leukocytes × factor × (band + segmented) against 100 × the end, in
// integers), so that 0,8 × 62,5 % is exactly 0,5 and grade 3 whatever the
// binary rounding of 0,8; a text too long to be held exactly (more than 18
// digits) is graded by the ANC in extended precision. The leukocytes are
// in 10⁹/L, or in the unit their factor states (cells per µL: {1, 1000}),
// and so is the ANC. An empty, unreadable or negative text leaves both
// empty, silently: the page they sit on never beeps, and a box still being
// typed into is no zero. A value beyond the extended range is a Failure
// with its message.
//   ("8", "5", "60", ',') -> " 5,20", "0"
//   ("2", "5", "45", ',') -> " 1,00", "2"
//   ("3,3", "0", "15", ',') -> " 0,50", "4"   (0,495: below 0,5, shown as 0,50)
//   ("0,5", "0", "100", ',') -> " 0,50", "3"
//   ("400", "5", "40", ',') -> "180,00", ""   (cells per µL typed as 10⁹/L)
//   ({"400", {1, 1000}}, "5", "40", ',') -> " 0,18", "4"
Outcome CalculateAnc(const EntryText& leukocyteText, const EntryText& bandText, const EntryText& segmentedText,
                     char16_t separator);

}  // namespace medcalc
