// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Maddrey page: the discriminant function
// (patient time - normal time) * 4.6 + bilirubin / 17.1, in extended
// precision.
#pragma once

#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result box.
inline constexpr std::string_view kIndexMedrei = "Index_Medrei";

// From the texts of PT_Patient, PT_Norm and Bilirubin. Empties
// Index_Medrei; with every text non-empty writes the index with "%5.1f".
//   ("20", "12", "100", ',') -> Result " 42,6"
//   ("12", "12,1", "7,5", ',') -> Result "  0,0" (no minus sign)
//   an empty text -> Empty, silent
//   an invalid text ("1,5,") or any arithmetic failure -> Failure: emptied
//     again, one beep
Outcome CalculateMaddrey(const EntryText& patientTimeText, const EntryText& normalTimeText,
                         const EntryText& bilirubinText, char16_t separator);

}  // namespace medcalc
