// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Fixed4: a decimal number held as a signed 64-bit count of
// ten-thousandths (four implied decimal places), range
// -922337203685477.5808 to 922337203685477.5807.
#pragma once

#include <cstdint>
#include <string_view>

#include "DecimalText.h"
#include "Extended.h"

namespace medcalc {

struct Fixed4 {
    std::int64_t count = 0;

    // Counts per unit: 10000.
    static Extended Scale() { return Extended(10000.0L); }

    // The count, converted exactly to an extended value.
    Extended Count() const { return Extended(count); }
    friend bool operator==(Fixed4, Fixed4) = default;
};

// An extended value already expressed in ten-thousandths, rounded to the
// nearest count, ties to even. Outside the 64-bit range: invalid operation.
//   300.5 -> 300, 301.5 -> 302, 1e19 -> invalid operation
inline Fixed4 RoundToFixed4Count(Extended tenThousandths) { return Fixed4{RoundToInt64(tenThousandths)}; }

// x times 10000 (an overflow beyond the extended range fails), then
// rounded to a count, ties to even.
//   1.5 -> 15000, 0.00005 -> 0, 0.00015 -> 2, 0.00025 -> 2 (tie to even),
//   1e15 -> invalid operation, 1e4932 -> overflow
inline Fixed4 ToFixed4(Extended x) { return RoundToFixed4Count(x * Fixed4::Scale()); }

// An entry text read the lenient way (an unreadable text is zero) and
// converted with ToFixed4.
//   ("7,12346", ',') -> 71235   ("12a", ',') -> 0   ("9e99", ',') -> invalid operation
Fixed4 ReadFixed4Entry(const EntryText& text, char16_t separator);

}  // namespace medcalc
