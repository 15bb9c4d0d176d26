// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Checked 80-bit extended arithmetic.
//
// Every calculation runs in the x87 extended format (64-bit significand),
// each operation rounded to nearest, ties to even. An invalid operation,
// a division of a non-zero value by zero and an overflow beyond the
// extended range end the calculation at that operation: the operator
// throws ArithmeticError before its result can be used. Underflow,
// denormal operands and inexact results are not failures.
//
// Status flags are not read: g++ does not keep them reliable under
// optimisation. Each result is checked instead; NaN means an invalid
// operation, infinity an overflow or (for a zero divisor) a division by
// zero, because a checked value is never NaN or infinite itself.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

namespace medcalc {

enum class ArithmeticFault { InvalidOperation, DivisionByZero, Overflow };

// "Invalid floating point operation", "Floating point division by zero",
// "Floating point overflow".
const char* ArithmeticFaultMessage(ArithmeticFault fault);

class ArithmeticError : public std::runtime_error {
public:
    explicit ArithmeticError(ArithmeticFault fault)
        : std::runtime_error(ArithmeticFaultMessage(fault)), fault_(fault) {}
    ArithmeticFault Fault() const { return fault_; }

private:
    ArithmeticFault fault_;
};

[[noreturn]] void RaiseArithmeticFault(ArithmeticFault fault);

// An extended value that is always finite. Construction from a raw value
// and every operator check their result.
class Extended {
public:
    constexpr Extended() = default;
    // NaN is an invalid operation, an infinity an overflow.
    explicit Extended(long double value) : value_(Checked(value)) {}
    // Exact for every 64-bit integer.
    explicit Extended(std::int64_t count) : value_(static_cast<long double>(count)) {}

    long double Value() const { return value_; }

    friend Extended operator+(Extended a, Extended b) { return Extended(Checked(a.value_ + b.value_), 0); }
    friend Extended operator-(Extended a, Extended b) { return Extended(Checked(a.value_ - b.value_), 0); }
    friend Extended operator*(Extended a, Extended b) { return Extended(Checked(a.value_ * b.value_), 0); }
    friend Extended operator/(Extended a, Extended b) {
        const long double q = a.value_ / b.value_;
        if (b.value_ == 0.0L && a.value_ != 0.0L) RaiseArithmeticFault(ArithmeticFault::DivisionByZero);
        return Extended(Checked(q), 0);
    }
    friend Extended operator-(Extended a) { return Extended(-a.value_, 0); }

    // Comparisons are exact.
    friend auto operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }
    friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

private:
    Extended(long double value, int /*already checked*/) : value_(value) {}
    static long double Checked(long double r) {
        // One comparison on the common path: false for NaN and infinities.
        if (!(__builtin_fabsl(r) <= LDBL_MAX))
            RaiseArithmeticFault(r != r ? ArithmeticFault::InvalidOperation : ArithmeticFault::Overflow);
        return r;
    }

    long double value_ = 0.0L;
};

// Natural logarithm to extended precision: ln(0) is a division by zero,
// the logarithm of a negative value an invalid operation.
Extended Ln(Extended x);

// e^x to extended precision; a result beyond the extended range is an
// overflow, one below it underflows to zero or a tiny value (no failure).
//   0 -> 1   -1e5 -> 0   12000 -> overflow
Extended Exp(Extended x);

// The square root, correctly rounded (the x87 square root is exact-rounded
// in the extended format); the root of a negative value is an invalid
// operation.
//   100 -> 10   2 -> 1.41421356237309504880   -1 -> invalid operation
Extended Sqrt(Extended x);

// x rounded to the nearest integer, ties to even, by plain arithmetic
// (libm's nearbyintl saves and restores the whole floating-point
// environment on every call): for |x| below 2^63, x + 2^63 has no bits
// below the units, so the addition itself rounds to nearest even.
//   2.5 -> 2   3.5 -> 4   -2.5 -> -2   -0.4 -> -0
inline long double RoundHalfEven(long double x) {
    constexpr long double kTwo63 = 0x1p63L;
    if (!(__builtin_fabsl(x) < kTwo63)) return x;  // already an integer
    return x >= 0.0L ? (x + kTwo63) - kTwo63 : -((-x + kTwo63) - kTwo63);
}

// The binary exponent b of a normal value (2^b <= |x| < 2^(b+1)), read
// from its exponent field.
inline int BinaryExponent(long double x) {
    // Bytes 8 and 9 of the x87 format: the sign and the 15-bit biased exponent.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof bytes);
    const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    return biased - 16383;
}

// An integer-valued x with 0 <= x < 2^63 as an unsigned integer, without
// libm's llrintl (a call that costs more than the whole rounding): x + 2^63
// is exact, lies in [2^63, 2^64), and there the 64-bit significand is the
// value itself.
//   0 -> 0   1e18 -> 1000000000000000000   2^63 - 1 -> 9223372036854775807
inline std::uint64_t ExactInteger(long double x) {
    const long double shifted = x + 0x1p63L;
    std::uint64_t significand;
    static_assert(sizeof(long double) >= sizeof significand);
    std::memcpy(&significand, &shifted, sizeof significand);  // bytes 0-7 of the x87 format
    return significand - (std::uint64_t{1} << 63);
}

// x rounded to the nearest integer, ties to even, as a signed 64-bit
// integer. A result outside that range is an invalid operation.
//   2.5 -> 2   -2.5 -> -2   -2^63 -> INT64_MIN   2^63 - 0.5 -> invalid operation
inline std::int64_t RoundToInt64(Extended x) {
    constexpr long double kTwo63 = 0x1p63L;
    const long double v = x.Value();
    const long double magnitude = __builtin_fabsl(v);
    if (magnitude < kTwo63) {
        // As in RoundHalfEven, |v| + 2^63 rounds |v| to an integer, ties to
        // even; its significand is that integer plus 2^63 (2^64 when |v|
        // rounds up to 2^63).
        const long double shifted = magnitude + kTwo63;
        if (shifted < 0x1p64L) {
            std::uint64_t significand;
            std::memcpy(&significand, &shifted, sizeof significand);
            const auto rounded = static_cast<std::int64_t>(significand - (std::uint64_t{1} << 63));
            return v < 0.0L ? -rounded : rounded;
        }
    }
    // |v| is 2^63 or more, or rounds to 2^63: only -2^63 fits.
    if (v < 0.0L && magnitude <= kTwo63) return INT64_MIN;
    RaiseArithmeticFault(ArithmeticFault::InvalidOperation);
}

}  // namespace medcalc
