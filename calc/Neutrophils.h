// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Neutrophil page: the neutrophil percentage and the absolute neutrophil
// count from a differential white-cell count.
#pragma once

#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes.
inline constexpr std::string_view kNeutrophil = "Neutrophil";
inline constexpr std::string_view kNeutrAbsolute = "Neutr_a";

// From the texts of Eosinophil, StabNeutrophil, SegLeukocyte and Leucocyte;
// an empty or unreadable text counts as 0. Empties Neutrophil and Neutr_a,
// writes the percentage (the sum of the three, "%5.2f") into Neutrophil,
// then the absolute count L * P / 100 ("%5.2f") into Neutr_a. Never beeps.
//   ("2", "5", "60", "8", ',') -> "67,00", " 5,36"
//   ("", "", "65", "", ',') -> "65,00", " 0,00"
// A value beyond the fixed-point count is a Failure with its message: an
// entry before anything is written, the absolute count after Neutrophil.
Outcome CalculateNeutrophils(const EntryText& eosinophilText, const EntryText& bandText, const EntryText& segmentedText,
                             const EntryText& leukocyteText, char16_t separator);

}  // namespace medcalc
