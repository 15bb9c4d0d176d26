// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing numbers as result texts. Formatting never fails and writes no
// thousands separator and no plus sign.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Extended.h"
#include "Fixed4.h"

namespace medcalc {

// The decimal digits of an extended value: 0.d0d1d2... x 10^exponent.
struct DecimalExpansion {
    static constexpr int kDigits = 18;
    // precision or decimals: no limit from this side of the cut
    static constexpr int kUnlimited = 1 << 20;

    bool negative = false;
    int exponent = 0;
    int count = 0;                       // digits kept; 0 means the value is written as zero
    std::array<char, kDigits> digits{};  // '0'..'9', trailing zeros dropped
};

// The value rounded to 18 significant digits (ties to even), then cut
// after min(exponent + decimals, precision, 18) digits, rounding half away
// from zero. Zero and denormal values have no digits and no sign.
//   (2.675L, 18, 2) -> digits "268", exponent 1   (0.04L, 18, 1) -> no digits
DecimalExpansion ExpandDecimal(long double value, int precision, int decimals);

// An extended value with `decimals` decimals, right-aligned to `width`
// with blanks (a longer text stays whole); rounds half away from zero after
// the 18-digit step. From 10^18 on, the scientific layout.
//   (2.5L, 3, 0) -> "  3"   (-2.5L, 3, 0) -> " -3"   (1234.5L, 3, 0) -> "1235"
//   (-0.04L, 5, 1) -> "  0,0"   (-0.05L, 5, 1) -> " -0,1"   (99.95L, 5, 1) -> "100,0"
//   (1e18L, 5, 1) -> " 1E18"    (2.675L, 5, 2) -> " 2,68"
std::u16string FormatFixed(long double value, int width, int decimals, char16_t separator);

// The digits FormatFixed(value, width, decimals) writes, as an integer: the
// value times 10^decimals, rounded half away from zero after the 18-digit
// step. A decision on a result takes it so that it follows the text shown
// ("0,4500" is 4500 at 4 decimals, " 0,50" 50 at 2, a MELD(i) of 1.15 is
// 12 at 1), never the binary value a last bit away from it. nullopt when
// the text has more than 18 digits (|value| from 10^(18 - decimals)).
//   (1.15L, 1) -> 12   (16.5L, 0) -> 17   (16.4999999999999999999L, 0) -> 17
//   (-2.5L, 0) -> -3   (0.04L, 0) -> 0   (0.449950L, 4) -> 4500   (1e18L, 0) -> nullopt
std::optional<std::int64_t> ShownDigits(long double value, int decimals);

// The magnitude of a Fixed4's count divided by 10^(4 - decimals) and
// rounded to an integer, ties to even (the count itself from 4 decimals on):
// the digits FormatFixed writes.
//   (Fixed4{12350}, 2) -> 124   (Fixed4{12250}, 2) -> 122   (Fixed4{-51}, 2) -> 1
//   (Fixed4{INT64_MIN}, 4) -> 9223372036854775808
std::uint64_t RoundedMagnitude(Fixed4 value, int decimals);

// A Fixed4 with `decimals` decimals, right-aligned to `width`; rounds half
// to even, like the fixed-point type.
//   (Fixed4{12350}, 5, 2) -> " 1,24"   (Fixed4{12250}, 5, 2) -> " 1,22"
//   (Fixed4{-50}, 5, 2) -> " 0,00"     (Fixed4{-51}, 5, 2) -> "-0,01"
//   (Fixed4{123456789}, 5, 2) -> "12345,68"   (Fixed4{12345}, 5, 1) -> "  1,2"
std::u16string FormatFixed(Fixed4 value, int width, int decimals, char16_t separator);

// Up to 15 significant digits, positional for decimal exponents -3..15,
// scientific otherwise.
//   30 -> "30"   0.0001 -> "0,0001"   0.00001 -> "1E-5"   1e15 -> "1E15"
//   1234567890123456 -> "1,23456789012346E15"   -0.5 -> "-0,5"   0 -> "0"
std::u16string FormatGeneral(long double value, char16_t separator);

// x to the nearest tenth through binary64, as the result type is binary64:
// 22.85 -> 22.9, 24.95 -> 24.9, 0.15 -> 0.1, 2.45 -> 2.5, 0.05 -> 0.
// Magnitudes from about 9.2e17 are an invalid operation (2^63 tenths).
double RoundToTenths(Extended x);

}  // namespace medcalc
