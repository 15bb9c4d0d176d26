// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Bmi.h"

#include "Fixed4.h"
#include "Format.h"

namespace medcalc {
namespace {

constexpr std::size_t kMinimumLength = 2;
// Heights above 3 metres are centimetres.
constexpr std::int64_t kMetresLimitCount = 30000;
constexpr std::array<std::int64_t, 6> kCategoryLowerBounds = {195000, 250000, 280000, 310000, 360000, 410000};

Extended SquareMetres(Fixed4 height) {
    const Extended h = height.Count() / Fixed4::Scale();
    return h * h;
}

}  // namespace

std::size_t BmiCategory(std::int64_t indexCount) {
    std::size_t row = 0;
    while (row < kCategoryLowerBounds.size() && indexCount >= kCategoryLowerBounds[row]) ++row;
    return row;
}

Outcome CalculateBmi(std::u16string_view heightText, std::u16string_view weightText, char16_t separator) {
    return RunLenient([&](Outcome& out) {
        if (heightText.size() < kMinimumLength || weightText.size() < kMinimumLength) {
            out.kind = OutcomeKind::Empty;
            out.Write(kNormalWeight, u"");
            out.Write(kIBMResult, u"");
            out.Write(kIBM, u"");
            return;
        }
        Fixed4 height = ReadFixed4Entry(heightText, separator);
        const Fixed4 weight = ReadFixed4Entry(weightText, separator);
        if (height.count <= 0 || weight.count <= 0) return;  // Unchanged

        if (height.count > kMetresLimitCount) height = RoundToFixed4Count(height.Count() / Extended(100.0L));
        // The weight counts ten-thousandths of a kilogram, so the quotient is
        // already the index in ten-thousandths.
        const Fixed4 index = RoundToFixed4Count(weight.Count() / SquareMetres(height));

        out.kind = OutcomeKind::Result;
        out.Write(kIBMResult, BmiCategoryNames[BmiCategory(index.count)]);
        out.Write(kIBM, FormatGeneral(RoundToTenths(index.Count() / Fixed4::Scale()), separator));
        const Extended s = SquareMetres(height);
        const Extended low = s * Extended(19.5L);
        const Extended high = s * Extended(24.9L);
        std::u16string range = FormatFixed(low.Value(), 3, 0, separator);
        range += u"  - ";
        range += FormatFixed(high.Value(), 3, 0, separator);
        out.Write(kNormalWeight, std::move(range));
    });
}

}  // namespace medcalc
