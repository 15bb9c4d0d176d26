// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lille.h"

#include "Format.h"

namespace medcalc {

bool LilleRenalInsufficiency(long double creatinine) { return creatinine > 115.0L; }

Outcome CalculateLille(const EntryText& ageText, const EntryText& albuminText, const EntryText& bilirubinDay0Text,
                       const EntryText& bilirubinDay7Text, const EntryText& creatinineText,
                       const EntryText& prothrombinTimeText, char16_t separator) {
    return RunStrict({kLilleScore, kLilleInfo},
                     {ageText, albuminText, bilirubinDay0Text, bilirubinDay7Text, creatinineText, prothrombinTimeText},
                     separator, [&](Outcome& out, const auto& entries) -> bool {
                         const auto& [age, albumin, bilirubin0, bilirubin7, creatinine, prothrombinTime] = entries;
                         // An age, a concentration or a time below zero is no measurement.
                         for (const long double value : entries) {
                             if (value < 0.0L) return false;
                         }
                         const Extended renal(LilleRenalInsufficiency(creatinine) ? 1.0L : 0.0L);
                         Extended r = Extended(3.19L) - Extended(0.101L) * Extended(age);
                         r = r + Extended(0.147L) * Extended(albumin);
                         r = r + Extended(0.0165L) * (Extended(bilirubin0) - Extended(bilirubin7));
                         r = r - Extended(0.206L) * renal;
                         r = r - Extended(0.0065L) * Extended(bilirubin0);
                         r = r - Extended(0.0096L) * Extended(prothrombinTime);
                         const Extended e = Exp(-r);
                         const Extended lille = e / (Extended(1.0L) + e);
                         // The response follows the digits shown: "0,4500" is no response.
                         const bool noResponse = ShownDigits(lille.Value(), 4).value() >= 4500;
                         out.Write(kLilleScore, FormatFixed(lille.Value(), 6, 4, separator));
                         out.Write(kLilleInfo, noResponse ? kLilleNoResponse : kLilleResponse);
                         out.kind = OutcomeKind::Result;
                         return true;
                     });
}

}  // namespace medcalc
