// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Body-mass index page: height and weight to the weight category, the
// index and the normal-weight range.
#pragma once

#include <array>
#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order the page writes them.
inline constexpr std::string_view kIBMResult = "IBMResult";
inline constexpr std::string_view kIBM = "IBM";
inline constexpr std::string_view kNormalWeight = "NormalWeight";

// Weight categories, by the index count (ten-thousandths); each lower bound
// belongs to its own row.
inline constexpr std::array<std::u16string_view, 7> BmiCategoryNames = {
    u"Излишняя худоба",       // below 19.5
    u"Нормальный вес",        // 19.5 up to below 25
    u"Избыточный вес",        // 25 up to below 28
    u"Ожирение 1-й степени",  // 28 up to below 31
    u"Ожирение 2-й степени",  // 31 up to below 36
    u"Ожирение 3-й степени",  // 36 up to below 41
    u"Ожирение 4-й степени",  // 41 and above
};

// The row of BmiCategoryNames for an index count.
//   194999 -> 0   195000 -> 1   249999 -> 1   410000 -> 6
std::size_t BmiCategory(std::int64_t indexCount);

// From the texts of IBMHeight and IBMWeight (height in metres, or in
// centimetres above 3) with the decimal separator:
//   either text shorter than 2 characters -> Empty: NormalWeight, IBMResult,
//     IBM emptied, in that order
//   a height or weight that reads as zero or less ("00", "1.2.3") -> Unchanged
//   a value too large for the fixed-point count ("9e99") -> Failure,
//     "Invalid floating point operation", nothing written
//   otherwise -> Result: IBMResult, IBM, NormalWeight
//     ("175", "70", ',') -> "Нормальный вес", "22,9", " 60  -  76"
Outcome CalculateBmi(std::u16string_view heightText, std::u16string_view weightText, char16_t separator);

}  // namespace medcalc
