// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PowerOfTen.h"

#include <limits>

namespace medcalc {
namespace {

// The compiler rounds each literal to the nearest extended value.
constexpr long double kUnits[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};
constexpr long double kThirtyTwos[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};
constexpr long double kFiveTwelves[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// 10^(512 * m): beyond the table it exceeds the extended range.
long double FiveTwelves(std::uint64_t m) { return m < 10 ? kFiveTwelves[m] : kInfinity; }

}  // namespace

long double PowerOfTen(std::int64_t n) {
    if (n < 0) return 0.0L;
    const auto u = static_cast<std::uint64_t>(n);
    if (u / 512 >= 10) return kInfinity;
    // Exact for n < 28; above that the table entries are the nearest values.
    if (u < 32) return kUnits[u];
    if (u % 512 == 0) return FiveTwelves(u / 512);
    if (u % 32 == 0 && u < 512) return kThirtyTwos[u / 32];
    // Not a table entry: no caller needs it rounded to nearest.
    return ScaleByPowerOfTen(1.0L, n);
}

long double ScaleByPowerOfTen(long double x, std::int64_t k) {
    if (k == 0) return x;
    // |k| without overflow, also for the most negative k.
    const std::uint64_t m = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    const long double units = kUnits[m % 32];
    const std::uint64_t thirtyTwos = (m / 32) % 16;
    const std::uint64_t fiveTwelves = m / 512;
    if (k > 0) {
        x *= units;
        if (thirtyTwos != 0) x *= kThirtyTwos[thirtyTwos];
        if (fiveTwelves != 0) x *= FiveTwelves(fiveTwelves);
    } else {
        x /= units;
        if (thirtyTwos != 0) x /= kThirtyTwos[thirtyTwos];
        if (fiveTwelves != 0) x /= FiveTwelves(fiveTwelves);
    }
    return x;
}

}  // namespace medcalc
