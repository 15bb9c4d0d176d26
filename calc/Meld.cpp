// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Meld.h"

#include "DecimalText.h"
#include "Format.h"

namespace medcalc {
namespace {

struct MortalityBand {
    long double lowestScore;
    std::u16string_view text;
};

constexpr MortalityBand kBands[] = {
    {40.0L, u"71.3%"},
    {30.0L, u"52.6%"},
    {20.0L, u"19.6%"},
    {10.0L, u"6.0%"},
};
constexpr std::u16string_view kLowestBand = u"1.9%";

}  // namespace

std::u16string_view MeldMortality(long double score) {
    for (const MortalityBand& band : kBands) {
        if (score >= band.lowestScore) return band.text;
    }
    return kLowestBand;
}

Outcome CalculateMeld(const EntryText& creatinineText, const EntryText& bilirubinText, const EntryText& inrText,
                      bool alcoholicOrCholestatic, char16_t separator) {
    return RunStrict({kMeldInfo, kMeldIndex}, {creatinineText, bilirubinText, inrText}, separator,
                     [&](Outcome& out, const auto& entries) -> bool {
                         const auto& [creatinine, bilirubin, inr] = entries;
                         // The logarithm of a zero or negative entry fails. Typing 0,9 meets that
                         // at a keystroke, so it is found here without an exception; it is the
                         // same failure the logarithms below would raise.
                         if (creatinine <= 0.0L || bilirubin <= 0.0L || inr <= 0.0L) return false;
                         const Extended e(alcoholicOrCholestatic ? 0.0L : 1.0L);
                         Extended t = Ln(Extended(creatinine) / Extended(88.4L)) * Extended(9.57L);
                         t = Ln(Extended(bilirubin) / Extended(17.1L)) * Extended(3.78L) + t;
                         const Extended score = (Ln(Extended(inr)) * Extended(11.2L) + t) + e * Extended(6.43L);
                         if (score <= Extended(0.0L)) return true;  // nothing shown, silently
                         out.Write(kMeldIndex, FormatFixed(score.Value(), 5, 1, separator));
                         out.Write(kMeldInfo, MeldMortality(score.Value()));
                         out.kind = OutcomeKind::Result;
                         return true;
                     });
}

}  // namespace medcalc
