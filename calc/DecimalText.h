// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading entry texts as numbers.
//
// Entry texts are UTF-16, as the entry boxes hold them: a length is a
// count of UTF-16 units, and every character other than the digits,
// "+", "-", "E", "e", the blank and the decimal separator simply has no
// meaning to the number grammar.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace medcalc {

// A text that is not a valid number: "'1,2,3' is not a valid floating point value".
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a page reads an entry box. Both "," and "." read as the decimal
// separator, whichever of the two `separator` is. The number grammar: blanks (code
// 32), an optional sign, digits with an optional separator and digits (at
// least one of the two), an optional exponent ("E" or "e", an optional
// sign, digits; a marker without digits is exponent 0), blanks, the end.
// Exponent digits are read until the exponent reaches 500, so "1e4999"
// reads 4999.
// The value is correctly rounded for short texts; a scaling that leaves
// the extended range makes the text invalid, an underflow gives zero or a
// tiny value. Arithmetic never fails here. The text is read in one pass,
// without a copy.
//   ("1.5", ',') -> 1.5   ("1,5", '.') -> 1.5   ("1,2.3", ',') -> invalid
//   " 12 " -> 12   "+5" -> 5   ",5" -> 0.5   "5," -> 5   "," -> 0   "-," -> 0
//   "1e3" -> 1000  "1e" -> 1   ",e5" -> 0    "1e-4999" -> 0
//   "", " ", "-", "e5", "1 2", "12\t", "- 5", "12a", "1,2,3", "1e4999" -> invalid
std::optional<long double> TryReadEntry(std::u16string_view text, char16_t separator);

// TryReadEntry without the optional, for the hot path of the pages: false
// for a text that is not a valid number, else true with the value in
// `value`.
bool ReadEntryInto(std::u16string_view text, char16_t separator, long double& value);

// TryReadEntry, zero for a text that is not a valid number (the lenient
// pages' reading).
long double ReadEntryOrZero(std::u16string_view text, char16_t separator);

// TryReadEntry; a text that is not a valid number throws ConversionError
// (the strict pages' reading).
long double ReadEntry(std::u16string_view text, char16_t separator);

}  // namespace medcalc
