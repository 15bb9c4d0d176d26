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

// Scientific layout from the expansion: the first digit, the separator and
// the rest when there is a rest, "E", "-" for a negative exponent, then the
// exponent with at least `minExponentDigits` digits.
void AppendScientific(std::u16string& out, const DecimalExpansion& e, int minExponentDigits, char16_t separator) {
    out += static_cast<char16_t>(e.digits[0]);
    if (e.count > 1) {
        out += separator;
        for (int i = 1; i < e.count; ++i) out += static_cast<char16_t>(e.digits[i]);
    }
    out += u'E';
    int exponent = e.exponent - 1;
    if (exponent < 0) {
        out += u'-';
        exponent = -exponent;
    }
    char buffer[12];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + exponent % 10);
        exponent /= 10;
    } while (exponent != 0);
    for (int i = n; i < minExponentDigits; ++i) out += u'0';
    while (n > 0) out += static_cast<char16_t>(buffer[--n]);
}

void AppendUnsigned(std::u16string& out, std::uint64_t n) {
    char buffer[20];
    int length = 0;
    do {
        buffer[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (length > 0) out += static_cast<char16_t>(buffer[--length]);
}

std::u16string PadLeft(std::u16string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), u' ');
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
    const auto n = static_cast<std::uint64_t>(IntegerValue(d));  // 18 digits, leading zeros kept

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
        const std::uint64_t withNext = n / kPowersOfTen[DecimalExpansion::kDigits - 1 - count];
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
    while (kept % 10 == 0) {
        kept /= 10;
        --count;
    }
    e.count = count;
    for (int i = count - 1; i >= 0; --i) {
        e.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + kept % 10);
        kept /= 10;
    }
    e.negative = value < 0.0L;
    return e;
}

std::u16string FormatFixed(long double value, int width, int decimals, char16_t separator) {
    if (std::isnan(value)) return PadLeft(u"NAN", width);
    if (std::isinf(value)) return PadLeft(value < 0 ? u"-INF" : u"INF", width);

    const DecimalExpansion e = ExpandDecimal(value, DecimalExpansion::kDigits, decimals);
    std::u16string text;
    if (e.negative) text += u'-';
    if (e.exponent > DecimalExpansion::kDigits) {
        AppendScientific(text, e, decimals <= 4 ? decimals : 0, separator);
        return PadLeft(std::move(text), width);
    }

    auto digit = [&e](int i) -> char16_t {
        return i >= 0 && i < e.count ? static_cast<char16_t>(e.digits[static_cast<std::size_t>(i)]) : u'0';
    };
    if (e.exponent <= 0) {
        text += u'0';
    } else {
        for (int i = 0; i < e.exponent; ++i) text += digit(i);
    }
    if (decimals > 0) {
        text += separator;
        const int leadingZeros = e.exponent < 0 ? std::min(-e.exponent, decimals) : 0;
        text.append(static_cast<std::size_t>(leadingZeros), u'0');
        const int first = std::max(e.exponent, 0);
        for (int i = 0; i < decimals - leadingZeros; ++i) text += digit(first + i);
    }
    return PadLeft(std::move(text), width);
}

std::u16string FormatFixed(Fixed4 value, int width, int decimals, char16_t separator) {
    // |count| is exact as an extended value, also for the most negative count.
    long double magnitude = std::fabs(static_cast<long double>(value.count));
    int places = std::min(decimals, 4);
    if (decimals < 4) magnitude = RoundHalfEven(magnitude / PowerOfTen(4 - decimals));
    // At most 2^63: the magnitude of the most negative count.
    const std::uint64_t n = magnitude < 0x1p63L ? static_cast<std::uint64_t>(IntegerValue(magnitude)) : 1ull << 63;

    std::u16string digits;
    AppendUnsigned(digits, n);
    if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), u'0');

    std::u16string text;
    if (value.count < 0 && n != 0) text += u'-';
    text.append(digits, 0, digits.size() - static_cast<std::size_t>(places));
    if (decimals > 0) {
        text += separator;
        text.append(digits, digits.size() - static_cast<std::size_t>(places));
        text.append(static_cast<std::size_t>(decimals - places), u'0');
    }
    return PadLeft(std::move(text), width);
}

std::u16string FormatGeneral(long double value, char16_t separator) {
    if (std::isnan(value)) return u"NAN";
    if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";

    constexpr int kPrecision = 15;
    const DecimalExpansion e = ExpandDecimal(value, kPrecision, DecimalExpansion::kUnlimited);
    if (e.count == 0) return u"0";

    std::u16string text;
    if (e.negative) text += u'-';
    if (e.exponent < -3 || e.exponent > kPrecision) {
        AppendScientific(text, e, 0, separator);
        return text;
    }
    if (e.exponent >= 1) {
        for (int i = 0; i < e.exponent; ++i) text += i < e.count ? static_cast<char16_t>(e.digits[i]) : u'0';
        if (e.count > e.exponent) {
            text += separator;
            for (int i = e.exponent; i < e.count; ++i) text += static_cast<char16_t>(e.digits[i]);
        }
    } else {
        text += u'0';
        text += separator;
        text.append(static_cast<std::size_t>(-e.exponent), u'0');
        for (int i = 0; i < e.count; ++i) text += static_cast<char16_t>(e.digits[i]);
    }
    return text;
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
