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

// The number grammar over the characters at(0) .. at(end - 1), so that an
// entry text can be read with "," and "." as the separator, without a copy.
template <typename CharAt>
std::optional<long double> Parse(std::size_t end, CharAt at, char16_t separator) {
    std::size_t pos = 0;
    while (pos < end && at(pos) == kBlank) ++pos;

    bool negative = false;
    if (pos < end && (at(pos) == u'+' || at(pos) == u'-')) {
        negative = at(pos) == u'-';
        ++pos;
    }

    const std::size_t mantissaStart = pos;
    long double n = 0.0L;
    while (pos < end && IsDigit(at(pos))) {
        n = 10.0L * n + static_cast<long double>(at(pos) - u'0');
        ++pos;
    }
    // Counted without bound: a text may be of any length.
    std::int64_t fractionDigits = 0;
    if (pos < end && at(pos) == separator) {
        ++pos;
        while (pos < end && IsDigit(at(pos))) {
            n = 10.0L * n + static_cast<long double>(at(pos) - u'0');
            ++fractionDigits;
            ++pos;
        }
    }
    if (pos == mantissaStart) return std::nullopt;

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
    if (pos != end) return std::nullopt;

    // No fault is raised here: a scaling that leaves the range (or a digit
    // string so long that its integer does) makes the text invalid.
    const long double magnitude = ScaleByPowerOfTen(n, exponent - fractionDigits);
    if (!std::isfinite(magnitude)) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<long double> TryReadEntry(std::u16string_view text, char16_t separator) {
    const auto normalized = [text, separator](std::size_t i) {
        const char16_t c = text[i];
        return c == u',' || c == u'.' ? separator : c;
    };
    return Parse(text.size(), normalized, separator);
}

long double ReadEntryOrZero(std::u16string_view text, char16_t separator) {
    return TryReadEntry(text, separator).value_or(0.0L);
}

long double ReadEntry(std::u16string_view text, char16_t separator) {
    if (const auto value = TryReadEntry(text, separator)) return *value;
    ThrowNotANumber(text);
}

}  // namespace medcalc
