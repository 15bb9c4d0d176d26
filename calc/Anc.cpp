// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Anc.h"

#include <algorithm>
#include <array>
#include <optional>

#include "DecimalText.h"
#include "Format.h"

namespace medcalc {

namespace {

// Where grades 1 to 4 start: an ANC below the i-th end is grade i + 1 at
// least. In hundredths of 10⁹/L, so that the exact comparison stays in
// integers; the first is the lower limit of normal.
constexpr std::array<int, 4> kBandEndsInHundredths = {200, 150, 100, 50};
static_assert(kBandEndsInHundredths[0] == static_cast<int>(kAncLowerLimitOfNormal * 100.0L));

// 128 bits (g++ on x86-64, Linux and Windows alike): the products of the
// short texts an entry box holds fit with room to spare; a product that
// would not is graded in extended precision.
__extension__ typedef __int128 Wide;

std::optional<Wide> PowerOfTen(std::int64_t exponent) {
    Wide power = 1;
    for (std::int64_t i = 0; i < exponent; ++i) {
        if (__builtin_mul_overflow(power, Wide(10), &power)) return std::nullopt;
    }
    return power;
}

// n · 10^shift, or nullopt beyond 128 bits; shift >= 0.
std::optional<Wide> Shifted(Wide n, std::int64_t shift) {
    const std::optional<Wide> power = PowerOfTen(shift);
    Wide shifted = 0;
    if (!power || __builtin_mul_overflow(n, *power, &shifted)) return std::nullopt;
    return shifted;
}

// The grade of the ANC the texts write, compared in decimal: ANC × 100 ×
// denominator = leukocytes · numerator · (band + segmented), each a text's
// exact N · 10^scale. nullopt when a text is not held exactly or a product
// leaves 128 bits. The texts are numbers of zero or more.
std::optional<int> ExactGrade(const EntryText& leukocytes, const EntryText& band, const EntryText& segmented,
                              char16_t separator) {
    const std::optional<ExactDecimal> l = TryReadExactDecimal(leukocytes.text, separator);
    const std::optional<ExactDecimal> b = TryReadExactDecimal(band.text, separator);
    const std::optional<ExactDecimal> s = TryReadExactDecimal(segmented.text, separator);
    if (!l || !b || !s) return std::nullopt;
    // band + segmented at the finer of the two scales
    const std::int64_t sumScale = std::min(b->scale, s->scale);
    const std::optional<Wide> band100 = Shifted(b->n, b->scale - sumScale);
    const std::optional<Wide> segmented100 = Shifted(s->n, s->scale - sumScale);
    if (!band100 || !segmented100) return std::nullopt;
    Wide product = 0;
    if (__builtin_mul_overflow(Wide(l->n) * Wide(leukocytes.factor.numerator), *band100 + *segmented100, &product))
        return std::nullopt;
    // ANC × 100 × denominator = product · 10^scale
    const std::int64_t scale = l->scale + sumScale;
    for (std::size_t i = 0; i < kBandEndsInHundredths.size(); ++i) {
        const Wide end = Wide(kBandEndsInHundredths[i]) * Wide(leukocytes.factor.denominator);
        const std::optional<Wide> left = scale >= 0 ? Shifted(product, scale) : product;
        const std::optional<Wide> right = scale >= 0 ? end : Shifted(end, -scale);
        if (!left || !right) return std::nullopt;
        if (*left >= *right) return static_cast<int>(i);
    }
    return static_cast<int>(kBandEndsInHundredths.size());
}

}  // namespace

int AncGrade(long double anc) {
    // Each end / 100 is exact in binary: 2, 1.5, 1, 0.5.
    for (std::size_t i = 0; i < kBandEndsInHundredths.size(); ++i) {
        if (anc >= static_cast<long double>(kBandEndsInHundredths[i]) / 100.0L) return static_cast<int>(i);
    }
    return static_cast<int>(kBandEndsInHundredths.size());
}

Outcome CalculateAnc(const EntryText& leukocyteText, const EntryText& bandText, const EntryText& segmentedText,
                     char16_t separator) {
    return RunLenient([&](Outcome& out) {
        out.kind = OutcomeKind::Empty;
        out.Write(kAnc, u"");
        out.Write(kAncGrade, u"");
        const std::optional<long double> leukocytes = TryReadEntry(leukocyteText, separator);
        const std::optional<long double> band = TryReadEntry(bandText, separator);
        const std::optional<long double> segmented = TryReadEntry(segmentedText, separator);
        if (!leukocytes || !band || !segmented) return;
        if (*leukocytes < 0.0L || *band < 0.0L || *segmented < 0.0L) return;
        const Extended anc = Extended(*leukocytes) * (Extended(*band) + Extended(*segmented)) / Extended(100.0L);
        out.Write(kAnc, FormatFixed(anc.Value(), 5, 2, separator));
        if (*leukocytes <= kAncHighestLeukocytes) {
            const std::optional<int> exact = ExactGrade(leukocyteText, bandText, segmentedText, separator);
            const int grade = exact ? *exact : AncGrade(anc.Value());
            out.Write(kAncGrade, std::u16string(1, char16_t(u'0' + grade)));
        }
        out.kind = OutcomeKind::Result;
    });
}

}  // namespace medcalc
