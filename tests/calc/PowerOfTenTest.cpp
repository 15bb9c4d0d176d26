// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "PowerOfTen.h"

namespace medcalc {
namespace {

// A non-negative integer of any size, little-endian 32-bit limbs.
class BigInt {
public:
    explicit BigInt(std::uint64_t v) {
        limbs_ = {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
        Trim();
    }
    static BigInt PowerOfTen(int n) {
        BigInt r(1);
        for (int i = 0; i < n; ++i) r.MultiplySmall(10);
        return r;
    }
    BigInt Shifted(int bits) const {
        BigInt r(0);
        r.limbs_.assign(static_cast<std::size_t>(bits / 32), 0);
        std::uint32_t carry = 0;
        const int s = bits % 32;
        for (std::uint32_t limb : limbs_) {
            r.limbs_.push_back(s == 0 ? limb : (limb << s) | carry);
            carry = s == 0 ? 0 : limb >> (32 - s);
        }
        r.limbs_.push_back(carry);
        r.Trim();
        return r;
    }
    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }
    // |a - b|
    friend BigInt Distance(const BigInt& a, const BigInt& b) {
        const BigInt& big = Compare(a, b) >= 0 ? a : b;
        const BigInt& small = Compare(a, b) >= 0 ? b : a;
        BigInt r = big;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < r.limbs_.size(); ++i) {
            std::int64_t d = static_cast<std::int64_t>(r.limbs_[i]) - borrow -
                             (i < small.limbs_.size() ? static_cast<std::int64_t>(small.limbs_[i]) : 0);
            borrow = d < 0 ? 1 : 0;
            r.limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        r.Trim();
        return r;
    }

private:
    void MultiplySmall(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t p = static_cast<std::uint64_t>(limb) * m + carry;
            limb = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// P(n) must be 10^n rounded to the nearest extended value, ties to even.
void ExpectNearest(int n) {
    const long double p = PowerOfTen(n);
    ASSERT_TRUE(std::isfinite(p)) << n;
    int exponent = 0;
    const long double fraction = std::frexp(p, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int e = exponent - 64;  // p = significand * 2^e
    // Compare 10^n and significand * 2^e, both scaled by 2^t so that all
    // three of them, and half an ulp, are integers.
    const int t = e < 1 ? 1 - e : 0;
    const BigInt exact = BigInt::PowerOfTen(n).Shifted(t);
    const BigInt value = BigInt(significand).Shifted(e + t);
    const BigInt halfUlp = BigInt(1).Shifted(e + t - 1);
    const int c = Compare(Distance(exact, value), halfUlp);
    EXPECT_TRUE(c < 0 || (c == 0 && significand % 2 == 0)) << "10^" << n;
}

TEST(PowerOfTen, TableEntriesAreTheNearestExtendedValues) {
    for (int n = 0; n < 32; ++n) ExpectNearest(n);
    for (int n = 32; n < 512; n += 32) ExpectNearest(n);
    for (int n = 512; n <= 4608; n += 512) ExpectNearest(n);
}

TEST(PowerOfTen, BeyondTheRangeIsInfinite) {
    EXPECT_TRUE(std::isinf(PowerOfTen(5120)));
    EXPECT_TRUE(std::isinf(PowerOfTen(std::numeric_limits<std::int64_t>::max())));
}

TEST(ScaleByPowerOfTen, UsesThreeRoundedFactors) {
    EXPECT_EQ(ScaleByPowerOfTen(3.0L, 0), 3.0L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 4999), (1e7L * 1e384L) * 1e4608L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -4999), ((1.0L / 1e7L) / 1e384L) / 1e4608L);
    EXPECT_EQ(ScaleByPowerOfTen(5.0L, -2), 0.05L);
}

TEST(ScaleByPowerOfTen, HugeExponentsGiveZeroOrInfinityWithoutOverflowingACounter) {
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, std::numeric_limits<std::int64_t>::min()), 0.0L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -1000000), 0.0L);
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1.0L, 1000000)));
    EXPECT_EQ(ScaleByPowerOfTen(0.0L, 4999), 0.0L);
}

}  // namespace
}  // namespace medcalc
