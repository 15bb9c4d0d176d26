// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecimalText.h"

#include <cmath>
#include <cstdint>

#include "PowerOfTen.h"
#include "Utf.h"

namespace medcalc {
namespace {

constexpr char16_t kBlank = u' ';
// Exponent digits are read while the exponent is below this.
constexpr int kExponentReadLimit = 500;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void ThrowNotANumber(std::u16string_view text) {
    throw ConversionError("'" + ToUtf8(text) + "' is not a valid floating point value");
}

}  // namespace

namespace {

// N <- 10 N + digit in extended precision. Up to 19 digits every step is
// exact (below 10^19 < 2^64), so those are accumulated in a 64-bit integer,
// which is cheaper than a chain of x87 operations, and converted once; from
// the 20th digit on the steps round, and they run in extended precision
// from the exact value of the first 19.
class DigitAccumulator {
public:
    void Add(int digit) {
        if (exactDigits_ < kExactDigits) {
            exact_ = 10 * exact_ + static_cast<std::uint64_t>(digit);
            ++exactDigits_;
            return;
        }
        if (exactDigits_ == kExactDigits) {
            rounded_ = static_cast<long double>(exact_);
            ++exactDigits_;  // from now on in extended precision
        }
        rounded_ = 10.0L * rounded_ + static_cast<long double>(digit);
    }
    long double Value() const { return exactDigits_ <= kExactDigits ? static_cast<long double>(exact_) : rounded_; }

private:
    static constexpr int kExactDigits = 19;
    std::uint64_t exact_ = 0;
    int exactDigits_ = 0;
    long double rounded_ = 0.0L;
};

// The number grammar over the characters at(0) .. at(end - 1), so that an
// entry text can be read with "," and "." as the separator, without a copy.
// The value goes to `value` and the result says whether the text is a
// number: an optional<long double> would be stored as 10 bytes and copied
// as 16, a copy the processor cannot forward from the store (a stall that
// cost a third of a strict page's time).
template <typename CharAt>
bool Parse(std::size_t end, CharAt at, char16_t separator, long double& value) {
    std::size_t pos = 0;
    while (pos < end && at(pos) == kBlank) ++pos;

    bool negative = false;
    if (pos < end && (at(pos) == u'+' || at(pos) == u'-')) {
        negative = at(pos) == u'-';
        ++pos;
    }

    const std::size_t mantissaStart = pos;
    DigitAccumulator n;
    while (pos < end && IsDigit(at(pos))) {
        n.Add(at(pos) - u'0');
        ++pos;
    }
    // Counted without bound: a text may be of any length.
    std::int64_t fractionDigits = 0;
    if (pos < end && at(pos) == separator) {
        ++pos;
        while (pos < end && IsDigit(at(pos))) {
            n.Add(at(pos) - u'0');
            ++fractionDigits;
            ++pos;
        }
    }
    if (pos == mantissaStart) return false;

    std::int64_t exponent = 0;
    if (pos < end && (at(pos) == u'E' || at(pos) == u'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < end && (at(pos) == u'+' || at(pos) == u'-')) {
            exponentNegative = at(pos) == u'-';
            ++pos;
        }
        while (pos < end && IsDigit(at(pos)) && exponent < kExponentReadLimit) {
            exponent = 10 * exponent + (at(pos) - u'0');
            ++pos;
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (pos < end && at(pos) == kBlank) ++pos;
    if (pos != end) return false;

    // No fault is raised here: a scaling that leaves the range (or a digit
    // string so long that its integer does) makes the text invalid.
    const long double magnitude = ScaleByPowerOfTen(n.Value(), exponent - fractionDigits);
    if (!std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// The entry as typed almost always: digits with at most one "," or ".",
// nothing else, up to 19 digits. With "," or "." as the separator both read
// as it, and the grammar gives exactly N scaled by 10^-(digits after the
// separator), N exact in a 64-bit integer; this reads that in one pass.
// Anything else (blanks, a sign, an exponent, more digits, another
// separator character) is left to the full grammar: false.
bool ReadPlainEntry(std::u16string_view text, char16_t separator, long double& value) {
    constexpr std::size_t kExactDigits = 19;
    if (text.empty() || text.size() > kExactDigits + 1 || (separator != u',' && separator != u'.')) return false;
    std::uint64_t n = 0;
    std::int64_t fractionDigits = -1;  // -1: no separator yet
    for (const char16_t c : text) {
        if (IsDigit(c)) {
            n = 10 * n + static_cast<std::uint64_t>(c - u'0');
            if (fractionDigits >= 0) ++fractionDigits;
        } else if ((c == u',' || c == u'.') && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return false;
        }
    }
    if (fractionDigits < 0 && text.size() > kExactDigits) return false;  // 20 digits
    value = static_cast<long double>(n);
    if (fractionDigits > 0) value = ScaleByPowerOfTen(value, -fractionDigits);
    return true;
}

}  // namespace

bool ReadEntryInto(std::u16string_view text, char16_t separator, long double& value) {
    if (ReadPlainEntry(text, separator, value)) return true;
    const auto normalized = [text, separator](std::size_t i) {
        const char16_t c = text[i];
        return c == u',' || c == u'.' ? separator : c;
    };
    return Parse(text.size(), normalized, separator, value);
}

std::optional<long double> TryReadEntry(std::u16string_view text, char16_t separator) {
    long double value;
    if (!ReadEntryInto(text, separator, value)) return std::nullopt;
    return value;
}

long double ReadEntryOrZero(std::u16string_view text, char16_t separator) {
    long double value;
    return ReadEntryInto(text, separator, value) ? value : 0.0L;
}

long double ReadEntry(std::u16string_view text, char16_t separator) {
    if (const auto value = TryReadEntry(text, separator)) return *value;
    ThrowNotANumber(text);
}

}  // namespace medcalc
