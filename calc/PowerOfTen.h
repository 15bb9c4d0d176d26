// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Power-of-ten scaling shared by the parse and the decimal expansion.
#pragma once

#include <cstdint>

namespace medcalc {

// P(n): 10^n rounded to the nearest extended value for the factors that
// scaling uses (n below 32, multiples of 32 below 512, multiples of 512);
// infinity once 10^n is beyond the extended range. Other n give the
// scaled product, which need not be the nearest value.
long double PowerOfTen(std::int64_t n);

// x scaled by 10^k in three rounded steps: P(k mod 32), then
// P(32 * ((k div 32) mod 16)), then P(512 * (k div 512)), each multiplied
// for k > 0 and divided for k < 0 (the factors taken for |k|).
// Raw arithmetic: the caller decides what an infinity or NaN means.
long double ScaleByPowerOfTen(long double x, std::int64_t k);

}  // namespace medcalc
