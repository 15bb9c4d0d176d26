// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecimalText.h"

#include <algorithm>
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
    // Whether every digit is in the 64-bit integer, and that integer.
    bool IsExact() const { return exactDigits_ <= kExactDigits; }
    std::uint64_t Exact() const { return exact_; }

private:
    static constexpr int kExactDigits = 19;
    std::uint64_t exact_ = 0;
    int exactDigits_ = 0;
    long double rounded_ = 0.0L;
};

// A number as its text writes it: N · 10^scale, with its sign.
struct DecimalParts {
    DigitAccumulator n;
    std::int64_t scale = 0;
    bool negative = false;
};

// The number grammar over the characters at(0) .. at(end - 1), so that an
// entry text can be read with "," and "." as the separator, without a copy.
// The result says whether the text is a number.
template <typename CharAt>
bool ParseParts(std::size_t end, CharAt at, char16_t separator, DecimalParts& parts) {
    std::size_t pos = 0;
    while (pos < end && at(pos) == kBlank) ++pos;

    if (pos < end && (at(pos) == u'+' || at(pos) == u'-')) {
        parts.negative = at(pos) == u'-';
        ++pos;
    }

    const std::size_t mantissaStart = pos;
    while (pos < end && IsDigit(at(pos))) {
        parts.n.Add(at(pos) - u'0');
        ++pos;
    }
    // Counted without bound: a text may be of any length.
    std::int64_t fractionDigits = 0;
    if (pos < end && at(pos) == separator) {
        ++pos;
        while (pos < end && IsDigit(at(pos))) {
            parts.n.Add(at(pos) - u'0');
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
    parts.scale = exponent - fractionDigits;
    return true;
}

// The grammar's value, in `value`: an optional<long double> would be
// stored as 10 bytes and copied as 16, a copy the processor cannot forward
// from the store (a stall that cost a third of a strict page's time).
template <typename CharAt>
bool Parse(std::size_t end, CharAt at, char16_t separator, long double& value) {
    DecimalParts parts;
    if (!ParseParts(end, at, separator, parts)) return false;
    // No fault is raised here: a scaling that leaves the range (or a digit
    // string so long that its integer does) makes the text invalid.
    const long double magnitude = ScaleByPowerOfTen(parts.n.Value(), parts.scale);
    if (!std::isfinite(magnitude)) return false;
    value = parts.negative ? -magnitude : magnitude;
    return true;
}

// N · 10^scale · numerator / denominator as one division of two integers
// exact in 64 bits, so rounded once; false when they are not.
bool ExactQuotient(std::uint64_t n, std::int64_t scale, UnitFactor factor, long double& value) {
    constexpr std::int64_t kExactPowers = 19;  // 10^19 < 2^64
    if (scale > kExactPowers || scale < -kExactPowers || factor.denominator == 0) return false;
    std::uint64_t power = 1;
    for (std::int64_t i = 0; i < (scale < 0 ? -scale : scale); ++i) power *= 10;
    std::uint64_t numerator = 0;
    std::uint64_t denominator = factor.denominator;
    if (__builtin_mul_overflow(n, std::uint64_t{factor.numerator}, &numerator)) return false;
    if (scale >= 0 ? __builtin_mul_overflow(numerator, power, &numerator)
                   : __builtin_mul_overflow(denominator, power, &denominator)) {
        return false;
    }
    value = static_cast<long double>(numerator) / static_cast<long double>(denominator);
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

namespace {

// The text's value in its stated unit, taken into the page's unit.
bool ReadConvertedInto(std::u16string_view text, UnitFactor factor, char16_t separator, long double& value) {
    const auto normalized = [text, separator](std::size_t i) {
        const char16_t c = text[i];
        return c == u',' || c == u'.' ? separator : c;
    };
    DecimalParts parts;
    if (!ParseParts(text.size(), normalized, separator, parts)) return false;
    long double magnitude;
    if (!parts.n.IsExact() || !ExactQuotient(parts.n.Exact(), parts.scale, factor, magnitude)) {
        magnitude = ScaleByPowerOfTen(parts.n.Value(), parts.scale);
        if (!std::isfinite(magnitude)) return false;
        magnitude =
            magnitude * static_cast<long double>(factor.numerator) / static_cast<long double>(factor.denominator);
    }
    if (!std::isfinite(magnitude)) return false;
    value = parts.negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool ReadEntryInto(const EntryText& entry, char16_t separator, long double& value) {
    if (!entry.factor.IsOne()) return ReadConvertedInto(entry.text, entry.factor, separator, value);
    const std::u16string_view text = entry.text;
    if (ReadPlainEntry(text, separator, value)) return true;
    const auto normalized = [text, separator](std::size_t i) {
        const char16_t c = text[i];
        return c == u',' || c == u'.' ? separator : c;
    };
    return Parse(text.size(), normalized, separator, value);
}

namespace {

// A text as N · 10^scale, exact: at most 18 digits, scales within 10^±18,
// so that two of them at one scale fit 64 bits as a rule.
bool ExactParts(std::u16string_view text, char16_t separator, DecimalParts& out) {
    constexpr std::int64_t kMaxScale = 18;
    const auto normalized = [text, separator](std::size_t i) {
        const char16_t c = text[i];
        return c == u',' || c == u'.' ? separator : c;
    };
    return ParseParts(text.size(), normalized, separator, out) && out.n.IsExact() &&
           out.n.Exact() < 1'000'000'000'000'000'000u && out.scale >= -kMaxScale && out.scale <= kMaxScale;
}

}  // namespace

std::optional<ExactDecimal> TryReadExactDecimal(std::u16string_view text, char16_t separator) {
    DecimalParts parts;
    if (!ExactParts(text, separator, parts)) return std::nullopt;
    const auto n = static_cast<std::int64_t>(parts.n.Exact());
    return ExactDecimal{parts.negative ? -n : n, parts.scale};
}

std::optional<std::u16string> DecimalDifference(std::u16string_view minuend, std::u16string_view subtrahend,
                                                char16_t separator) {
    DecimalParts a;
    DecimalParts b;
    if (!ExactParts(minuend, separator, a) || !ExactParts(subtrahend, separator, b)) return std::nullopt;
    const std::int64_t scale = std::min<std::int64_t>({a.scale, b.scale, 0});
    // Both at the finer scale, and their difference, in 64 bits or not at all.
    const auto scaled = [scale](const DecimalParts& p, std::int64_t& n) {
        n = static_cast<std::int64_t>(p.n.Exact());
        for (std::int64_t i = scale; i < p.scale; ++i) {
            if (__builtin_mul_overflow(n, 10, &n)) return false;
        }
        if (p.negative) n = -n;
        return true;
    };
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t difference = 0;
    if (!scaled(a, first) || !scaled(b, second) || __builtin_sub_overflow(first, second, &difference) ||
        difference == INT64_MIN) {
        return std::nullopt;
    }
    // The digits, the last -scale of them after the separator.
    std::u16string digits;
    const bool negative = difference < 0;
    if (negative) difference = -difference;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + static_cast<int>(difference % 10)));
        difference /= 10;
    } while (difference != 0);
    const auto fraction = static_cast<std::size_t>(-scale);
    if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), u'0');
    if (fraction > 0) digits.insert(digits.end() - static_cast<std::ptrdiff_t>(fraction), separator);
    if (negative) digits.insert(digits.begin(), u'-');
    return digits;
}

std::optional<long double> TryReadEntry(const EntryText& entry, char16_t separator) {
    long double value;
    if (!ReadEntryInto(entry, separator, value)) return std::nullopt;
    return value;
}

long double ReadEntryOrZero(const EntryText& entry, char16_t separator) {
    long double value;
    return ReadEntryInto(entry, separator, value) ? value : 0.0L;
}

long double ReadEntry(std::u16string_view text, char16_t separator) {
    if (const auto value = TryReadEntry(text, separator)) return *value;
    ThrowNotANumber(text);
}

}  // namespace medcalc
