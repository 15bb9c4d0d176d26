// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// HOMA page: the insulin-resistance index insulin * glucose / 22.5.
#pragma once

#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result box.
inline constexpr std::string_view kHOMAIndex = "HOMAIndex";

// From the texts of Insulin and Glucose; an empty or unreadable text counts
// as 0. The index is rounded to four decimals, then written with "%5.2f"
// into HOMAIndex, replacing its text (it is not emptied first). Never beeps.
//   ("10", "5,5", ',') -> " 2,44"   ("4,3", "6,41", ',') -> " 1,22" (1,2250 ties to even)
// A value beyond the fixed-point count is a Failure with its message and
// nothing written.
Outcome CalculateHoma(const EntryText& insulinText, const EntryText& glucoseText, char16_t separator);

}  // namespace medcalc
