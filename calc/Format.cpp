// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PowerOfTen.h"

namespace medcalc {
namespace {

constexpr long double kTenToThe18 = 1e18L;
constexpr std::uint64_t kPowersOfTen[19] = {
    1u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    1000000000000000000u,
};

// n without its last k digits (k from 1 to 18); constant divisors let the
// compiler multiply instead of dividing.
std::uint64_t DropDigits(std::uint64_t n, int k) {
    switch (k) {
    case 1: return n / 10u;
    case 2: return n / 100u;
    case 3: return n / 1000u;
    case 4: return n / 10000u;
    case 5: return n / 100000u;
    case 6: return n / 1000000u;
    case 7: return n / 10000000u;
    case 8: return n / 100000000u;
    case 9: return n / 1000000000u;
    case 10: return n / 10000000000u;
    case 11: return n / 100000000000u;
    case 12: return n / 1000000000000u;
    case 13: return n / 10000000000000u;
    case 14: return n / 100000000000000u;
    case 15: return n / 1000000000000000u;
    case 16: return n / 10000000000000000u;
    case 17: return n / 100000000000000000u;
    default: return n / kPowersOfTen[k];
    }
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A result text built in place: characters go into an inline buffer, and
// the finished text, padded on the left, is allocated once.
class TextBuilder {
public:
    void Add(char16_t c) {
        if (size_ < kInline) {
            inline_[size_++] = c;
        } else {
            AddOverflow(c);
        }
    }
    void Add(std::size_t count, char16_t c) {
        for (std::size_t i = 0; i < count; ++i) Add(c);
    }
    // Blanks on the left up to `width`; a longer text stays whole.
    std::u16string Finish(int width) const {
        const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > size_ ? width - size_ : 0;
        std::u16string text(pad + size_, u' ');
        std::copy(inline_, inline_ + std::min(size_, kInline), text.begin() + static_cast<std::ptrdiff_t>(pad));
        std::copy(overflow_.begin(), overflow_.end(), text.begin() + static_cast<std::ptrdiff_t>(pad + kInline));
        return text;
    }

private:
    // Out of line, so that Add, called for every character, is inlined.
    [[gnu::noinline]] void AddOverflow(char16_t c) {
        overflow_ += c;
        ++size_;
    }

    static constexpr std::size_t kInline = 48;
    char16_t inline_[kInline];
    std::size_t size_ = 0;
    std::u16string overflow_;
};

// Scientific layout from the expansion: the first digit, the separator and
// the rest when there is a rest, "E", "-" for a negative exponent, then the
// exponent with at least `minExponentDigits` digits.
void AppendScientific(TextBuilder& out, const DecimalExpansion& e, int minExponentDigits, char16_t separator) {
    out.Add(static_cast<char16_t>(e.digits[0]));
    if (e.count > 1) {
        out.Add(separator);
        for (int i = 1; i < e.count; ++i) out.Add(static_cast<char16_t>(e.digits[i]));
    }
    out.Add(u'E');
    int exponent = e.exponent - 1;
    if (exponent < 0) {
        out.Add(u'-');
        exponent = -exponent;
    }
    char buffer[12];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + exponent % 10);
        exponent /= 10;
    } while (exponent != 0);
    for (int i = n; i < minExponentDigits; ++i) out.Add(u'0');
    while (n > 0) out.Add(static_cast<char16_t>(buffer[--n]));
}

TextBuilder TextBuilderFor(std::u16string_view fixed) {
    TextBuilder text;
    for (const char16_t c : fixed) text.Add(c);
    return text;
}

// Floor of b * 19728 / 65536 (19728 / 65536 lies just below log10 2).
int EstimateDecimalExponent(int binaryExponent) {
    const int product = binaryExponent * 19728;
    return product >= 0 ? product / 65536 : -((-product + 65535) / 65536);
}

}  // namespace

DecimalExpansion ExpandDecimal(long double value, int precision, int decimals) {
    DecimalExpansion e;
    // Zero and denormal values: no digits, no sign. Infinity and NaN never
    // come here from a calculation; they are treated the same way.
    if (std::fpclassify(value) != FP_NORMAL) return e;

    const long double magnitude = std::fabs(value);
    e.exponent = EstimateDecimalExponent(BinaryExponent(magnitude)) + 1;
    long double d = RoundHalfEven(ScaleByPowerOfTen(magnitude, DecimalExpansion::kDigits - e.exponent));
    if (d >= kTenToThe18) {
        d = RoundHalfEven(d / 10.0L);
        ++e.exponent;
    }
    const std::uint64_t n = ExactInteger(d);  // 18 digits, leading zeros kept

    // Cut. E + q is compared in 64 bits: q may be "unlimited".
    const std::int64_t limit = static_cast<std::int64_t>(e.exponent) + decimals;
    if (limit < 0) {
        e.exponent = 0;
        return e;
    }
    int count = static_cast<int>(std::min<std::int64_t>({limit, precision, DecimalExpansion::kDigits}));
    // The first `count` digits as one integer, rounded half away from zero
    // on the digit after them.
    std::uint64_t kept = n;
    if (count < DecimalExpansion::kDigits) {
        const std::uint64_t withNext = DropDigits(n, DecimalExpansion::kDigits - 1 - count);
        kept = withNext / 10;
        if (withNext % 10 >= 5 && ++kept == kPowersOfTen[count]) {
            // All nines, or nothing before the cut: one more digit.
            kept = 1;
            count = 1;
            ++e.exponent;
        }
    }
    if (kept == 0) {
        e.exponent = 0;
        return e;
    }
    // Trailing zeros dropped, the largest steps first (constant divisors).
    while (kept % 100000000u == 0) kept /= 100000000u, count -= 8;
    if (kept % 10000u == 0) kept /= 10000u, count -= 4;
    if (kept % 100u == 0) kept /= 100u, count -= 2;
    if (kept % 10u == 0) kept /= 10u, count -= 1;
    e.count = count;
    int i = count;
    for (; i >= 2; i -= 2) {
        const auto pair = static_cast<std::size_t>(kept % 100);
        kept /= 100;
        e.digits[static_cast<std::size_t>(i - 2)] = kDigitPairs[2 * pair];
        e.digits[static_cast<std::size_t>(i - 1)] = kDigitPairs[2 * pair + 1];
    }
    if (i == 1) e.digits[0] = static_cast<char>('0' + kept);
    e.negative = value < 0.0L;
    return e;
}

std::u16string FormatFixed(long double value, int width, int decimals, char16_t separator) {
    if (std::isnan(value)) return TextBuilderFor(u"NAN").Finish(width);
    if (std::isinf(value)) return TextBuilderFor(value < 0 ? u"-INF" : u"INF").Finish(width);

    const DecimalExpansion e = ExpandDecimal(value, DecimalExpansion::kDigits, decimals);
    TextBuilder text;
    if (e.negative) text.Add(u'-');
    if (e.exponent > DecimalExpansion::kDigits) {
        AppendScientific(text, e, decimals <= 4 ? decimals : 0, separator);
        return text.Finish(width);
    }

    auto digit = [&e](int i) -> char16_t {
        return i >= 0 && i < e.count ? static_cast<char16_t>(e.digits[static_cast<std::size_t>(i)]) : u'0';
    };
    if (e.exponent <= 0) {
        text.Add(u'0');
    } else {
        for (int i = 0; i < e.exponent; ++i) text.Add(digit(i));
    }
    if (decimals > 0) {
        text.Add(separator);
        const int leadingZeros = e.exponent < 0 ? std::min(-e.exponent, decimals) : 0;
        text.Add(static_cast<std::size_t>(leadingZeros), u'0');
        const int first = std::max(e.exponent, 0);
        for (int i = 0; i < decimals - leadingZeros; ++i) text.Add(digit(first + i));
    }
    return text.Finish(width);
}

std::optional<std::int64_t> ShownDigits(long double value, int decimals) {
    // The short way, for a value whose scaled fraction is not within 1e-9 of
    // a half: below 10^6 the 18-digit step moves a value by less than
    // 5e-13, and the scaling by 10 by less than 1e-12, so neither can carry
    // it across the half and the short way gives the long way's integer.
    const long double magnitude = __builtin_fabsl(value);
    if ((decimals == 0 || decimals == 1) && magnitude < 1e6L) {
        const long double scaled = decimals == 1 ? magnitude * 10.0L : magnitude;
        const auto whole = static_cast<std::int64_t>(scaled);  // truncated, scaled >= 0
        const long double fraction = scaled - static_cast<long double>(whole);
        if (__builtin_fabsl(fraction - 0.5L) > 1e-9L) {
            const std::int64_t rounded = whole + (fraction > 0.5L ? 1 : 0);
            return value < 0.0L ? -rounded : rounded;
        }
    }
    const DecimalExpansion e = ExpandDecimal(value, DecimalExpansion::kDigits, decimals);
    if (e.count > 0 && e.exponent + decimals > DecimalExpansion::kDigits) return std::nullopt;
    // The kept digits d0 d1 ... are 0.d0d1... x 10^exponent; the cut keeps
    // at most exponent + decimals of them, so the scaled value is an integer.
    std::int64_t scaled = 0;
    for (int i = 0; i < e.count; ++i) scaled = scaled * 10 + (e.digits[static_cast<std::size_t>(i)] - '0');
    for (int i = e.count; i < e.exponent + decimals; ++i) scaled *= 10;
    return e.negative ? -scaled : scaled;
}

std::uint64_t RoundedMagnitude(Fixed4 value, int decimals) {
    // |count| without overflow, also for the most negative count: at most 2^63.
    const std::uint64_t count =
        value.count < 0 ? 0 - static_cast<std::uint64_t>(value.count) : static_cast<std::uint64_t>(value.count);
    if (decimals >= 4) return count;
    if (decimals >= 0) {
        // In integers: the quotient in extended precision has at least 4
        // bits below the units for every count, finer than the distance
        // 1/divisor from a remainder to the half, so rounding it first to
        // extended and then to an integer gives this same integer.
        const std::uint64_t divisor = kPowersOfTen[4 - decimals];
        std::uint64_t quotient = count / divisor;
        const std::uint64_t twiceRemainder = 2 * (count % divisor);
        if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0)) ++quotient;
        return quotient;
    }
    // Fewer than no decimals: in extended precision, as written.
    const long double magnitude = RoundHalfEven(static_cast<long double>(count) / PowerOfTen(4 - decimals));
    return magnitude < 0x1p63L ? ExactInteger(magnitude) : std::uint64_t{1} << 63;
}

std::u16string FormatFixed(Fixed4 value, int width, int decimals, char16_t separator) {
    const int places = std::min(decimals, 4);
    const std::uint64_t n = RoundedMagnitude(value, decimals);

    // The integer's digits, with zeros in front up to one digit before the
    // separator.
    char digits[24];
    int length = 0;
    for (std::uint64_t rest = n; rest != 0 || length <= places; rest /= 10) {
        digits[length++] = static_cast<char>('0' + rest % 10);
    }

    TextBuilder text;
    if (value.count < 0 && n != 0) text.Add(u'-');
    while (length > places) text.Add(static_cast<char16_t>(digits[--length]));
    if (decimals > 0) {
        text.Add(separator);
        while (length > 0) text.Add(static_cast<char16_t>(digits[--length]));
        text.Add(static_cast<std::size_t>(decimals - places), u'0');
    }
    return text.Finish(width);
}

std::u16string FormatGeneral(long double value, char16_t separator) {
    if (std::isnan(value)) return u"NAN";
    if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";

    constexpr int kPrecision = 15;
    const DecimalExpansion e = ExpandDecimal(value, kPrecision, DecimalExpansion::kUnlimited);
    if (e.count == 0) return u"0";

    TextBuilder text;
    if (e.negative) text.Add(u'-');
    if (e.exponent < -3 || e.exponent > kPrecision) {
        AppendScientific(text, e, 0, separator);
        return text.Finish(0);
    }
    if (e.exponent >= 1) {
        for (int i = 0; i < e.exponent; ++i) text.Add(i < e.count ? static_cast<char16_t>(e.digits[i]) : u'0');
        if (e.count > e.exponent) {
            text.Add(separator);
            for (int i = e.exponent; i < e.count; ++i) text.Add(static_cast<char16_t>(e.digits[i]));
        }
    } else {
        text.Add(u'0');
        text.Add(separator);
        text.Add(static_cast<std::size_t>(-e.exponent), u'0');
        for (int i = 0; i < e.count; ++i) text.Add(static_cast<char16_t>(e.digits[i]));
    }
    return text.Finish(0);
}

double RoundToTenths(Extended x) {
    const auto a = static_cast<double>(x.Value());
    if (std::isinf(a)) RaiseArithmeticFault(ArithmeticFault::Overflow);
    // The binary64 number nearest to 0.1 (slightly above it).
    const auto f = static_cast<double>(1.0L / 10.0L);
    const Extended q = Extended(static_cast<long double>(a)) / Extended(static_cast<long double>(f));
    const std::int64_t n = RoundToInt64(q);
    return static_cast<double>((Extended(n) * Extended(static_cast<long double>(f))).Value());
}

}  // namespace medcalc
