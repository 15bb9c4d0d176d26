// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading entry texts as numbers.
//
// Entry texts are UTF-16, as the entry boxes hold them: a length is a
// count of UTF-16 units, and every character other than the digits,
// "+", "-", "E", "e", the blank and the decimal separator simply has no
// meaning to the number grammar.
#pragma once

#include <cstdint>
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

// A value in a box's stated unit times numerator / denominator is the
// value in the page's own unit (Units.h): 17.1 µmol/L per mg/dL of
// bilirubin is {171, 10}, 1/18 mmol/L per mg/dL of glucose {1, 18}.
struct UnitFactor {
    std::uint32_t numerator = 1;
    std::uint32_t denominator = 1;
    bool IsOne() const { return numerator == denominator; }
    friend bool operator==(const UnitFactor&, const UnitFactor&) = default;
};

// An entry box's text and the factor that takes its stated unit into the
// page's unit; a bare text is in the page's unit. `typed` is false for an
// empty box's default (Page::Entry): a page whose entries are all empty or
// defaults is a fresh one.
struct EntryText {
    EntryText(std::u16string_view text) : text(text) {}
    EntryText(const char16_t* text) : text(text) {}
    EntryText(const std::u16string& text) : text(text) {}
    EntryText(std::u16string_view text, UnitFactor factor) : text(text), factor(factor) {}

    bool empty() const { return text.empty(); }
    std::size_t size() const { return text.size(); }

    std::u16string_view text;
    UnitFactor factor;
    bool typed = true;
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
//
// An entry text in a stated unit is read into the page's unit: the in the page's unit: the
// text's decimal value times the factor, rounded once to the nearest
// extended value. The decimal is taken from the text exactly (its digits
// as an integer N and its power of ten k), so the value is N · numerator
// · 10^k / denominator computed in one division of two exact integers.
// It is therefore bit for bit the value of any text that writes the
// converted number in the page's unit: "12" mg/dL at {171, 10} reads as
// "205,2" µmol/L does, and the page's results are the same texts. Only
// when the integers leave 64 bits (more than 19 digits, or a power of ten
// beyond 10^27) is the value rounded in more than one step (the text's
// value times the factor in extended precision). A factor of one reads
// the text as above.
//   ("12", {171, 10}) -> 205.2   ("1,9", {884, 10}) -> 167.96
//   ("90", {1, 18}) -> 5   ("61", {1, 6}) -> 10.1666…  ("4500", {1, 1000}) -> 4.5
//   texts that are not numbers as with a factor of one
std::optional<long double> TryReadEntry(const EntryText& entry, char16_t separator);

// The difference of two entry texts, computed in decimal and written as a
// text of the number grammar with `separator`: reading it gives the value
// of typing the difference, bit for bit, and no binary rounding of either
// time enters it (a prolongation from a patient's and a control's
// prothrombin time). The fraction keeps the longer of the two fractions.
// nullopt when either text is not a number, or has more than 18 digits or
// a power of ten beyond 10^±18.
//   ("18,5", "13", ',') -> "5,5"   ("12", "13,25", ',') -> "-1,25"
//   ("14.0", "14", '.') -> "0.0"   ("1e1", "2", ',') -> "8"   ("", "13", ',') -> nullopt
std::optional<std::u16string> DecimalDifference(std::u16string_view minuend, std::u16string_view subtrahend,
                                                char16_t separator);

// A text's value exactly as its digits write it: n · 10^scale.
struct ExactDecimal {
    std::int64_t n = 0;
    std::int64_t scale = 0;
    friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

// The text read as an exact decimal, without any binary rounding (for a
// comparison that must hold at a decimal edge). nullopt when the text is
// not a number, or has more than 18 digits or a power of ten beyond
// 10^±18, as for DecimalDifference.
//   ("0,495", ',') -> {495, -3}   ("-2.50", ',') -> {-250, -2}   ("5e-1", '.') -> {5, -1}
//   ("12", ',') -> {12, 0}   ("1,2,3", ',') -> nullopt   ("1234567890123456789", ',') -> nullopt
std::optional<ExactDecimal> TryReadExactDecimal(std::u16string_view text, char16_t separator);

// TryReadEntry without the optional, for the hot path of the pages: false
// for a text that is not a valid number, else true with the value in
// `value`.
bool ReadEntryInto(const EntryText& entry, char16_t separator, long double& value);

// TryReadEntry, zero for a text that is not a valid number (the lenient
// pages' reading).
long double ReadEntryOrZero(const EntryText& entry, char16_t separator);

// TryReadEntry; a text that is not a valid number throws ConversionError
// (the strict pages' reading).
long double ReadEntry(std::u16string_view text, char16_t separator);

}  // namespace medcalc
