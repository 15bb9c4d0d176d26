// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fibrosis.h"

#include <limits>
#include <optional>

#include "Format.h"

namespace medcalc {
namespace {

// The cut-offs in hundredths of the value as shown.
constexpr std::int64_t kFib4Low = 130;        // below: unlikely (Shah 2009)
constexpr std::int64_t kFib4LowFrom65 = 200;  // below, from 65 years on (McPherson 2017)
constexpr std::int64_t kFib4High = 267;       // above: likely
constexpr long double kFib4OlderAge = 65.0L;  // years
constexpr std::int64_t kApriLow = 100;        // at or below: cirrhosis unlikely (Wai 2003)
constexpr std::int64_t kApriHigh = 200;       // above: likely (Wai 2003, WHO 2015)
// −1.455 and 0.676 have three decimals: a value shown as −1.46 or below is
// below −1.455, one shown as 0.68 or above is above 0.676.
constexpr std::int64_t kNfsLow = -146;  // at or below: unlikely (Angulo 2007)
constexpr std::int64_t kNfsHigh = 68;   // at or above: likely

std::u16string_view FibrosisText(FibrosisBand band) {
    switch (band) {
    case FibrosisBand::Low: return kAdvancedFibrosisUnlikely;
    case FibrosisBand::High: return kAdvancedFibrosisLikely;
    case FibrosisBand::Indeterminate: break;
    }
    return kFibrosisIndeterminate;
}

std::u16string_view CirrhosisText(FibrosisBand band) {
    switch (band) {
    case FibrosisBand::Low: return kCirrhosisUnlikely;
    case FibrosisBand::High: return kCirrhosisLikely;
    case FibrosisBand::Indeterminate: break;
    }
    return kFibrosisIndeterminate;
}

}  // namespace

std::int64_t ShownHundredths(long double value) {
    const std::optional<std::int64_t> shown = ShownDigits(value, 2);
    if (shown) return *shown;
    // More than 18 digits: beyond every cut-off, on the side of its sign.
    return value < 0.0L ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

FibrosisBand Fib4Band(std::int64_t shown, long double age) {
    if (shown < (age >= kFib4OlderAge ? kFib4LowFrom65 : kFib4Low)) return FibrosisBand::Low;
    return shown > kFib4High ? FibrosisBand::High : FibrosisBand::Indeterminate;
}

FibrosisBand ApriBand(std::int64_t shown) {
    if (shown <= kApriLow) return FibrosisBand::Low;
    return shown > kApriHigh ? FibrosisBand::High : FibrosisBand::Indeterminate;
}

FibrosisBand NfsBand(std::int64_t shown) {
    if (shown <= kNfsLow) return FibrosisBand::Low;
    return shown >= kNfsHigh ? FibrosisBand::High : FibrosisBand::Indeterminate;
}

Outcome CalculateFibrosis(const EntryText& ageText, const EntryText& astText, const EntryText& altText,
                          const EntryText& astUlnText, const EntryText& plateletsText, const EntryText& albuminText,
                          const EntryText& bmiText, bool diabetes, char16_t separator) {
    return RunStrictScores(
        {kFib4, kFib4Info, kApri, kApriInfo, kNfs, kNfsInfo}, kFibrosisNeeds,
        {ageText, astText, altText, astUlnText, plateletsText, albuminText, bmiText}, separator,
        [&](Outcome& out, const auto& entries, std::uint8_t present) -> bool {
            const auto& [age, ast, alt, astUln, platelets, albumin, bmi] = entries;
            // An age, an activity, a count or a BMI of zero or below is no
            // measurement (and ALT and platelets divide). An empty entry's 1
            // is read by no score written.
            for (const long double value : entries) {
                if (!(value > 0.0L)) return false;
            }
            const auto has = [present](std::uint8_t needs) { return (needs & present) == needs; };
            const auto write = [&](std::string_view box, std::string_view info, long double value,
                                   std::u16string_view text) {
                out.Write(box, FormatFixed(value, 1, 2, separator));
                out.Write(info, text);
            };
            if (has(kFib4Needs)) {
                const Extended fib4 = Extended(age) * Extended(ast) / (Extended(platelets) * Sqrt(Extended(alt)));
                write(kFib4, kFib4Info, fib4.Value(), FibrosisText(Fib4Band(ShownHundredths(fib4.Value()), age)));
            }
            if (has(kApriNeeds)) {
                const Extended apri = Extended(ast) / Extended(astUln) * Extended(100.0L) / Extended(platelets);
                write(kApri, kApriInfo, apri.Value(), CirrhosisText(ApriBand(ShownHundredths(apri.Value()))));
            }
            if (has(kNfsNeeds)) {
                Extended nfs = Extended(-1.675L) + Extended(0.037L) * Extended(age);
                nfs = nfs + Extended(0.094L) * Extended(bmi);
                nfs = nfs + Extended(diabetes ? 1.13L : 0.0L);
                nfs = nfs + Extended(0.99L) * (Extended(ast) / Extended(alt));
                nfs = nfs - Extended(0.013L) * Extended(platelets);
                nfs = nfs - Extended(0.66L) * (Extended(albumin) / Extended(10.0L));
                write(kNfs, kNfsInfo, nfs.Value(), FibrosisText(NfsBand(ShownHundredths(nfs.Value()))));
            }
            return true;
        });
}

}  // namespace medcalc
