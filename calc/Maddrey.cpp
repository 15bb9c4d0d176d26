// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Maddrey.h"

#include "DecimalText.h"
#include "Format.h"

namespace medcalc {

Outcome CalculateMaddrey(const EntryText& patientTimeText, const EntryText& normalTimeText,
                         const EntryText& bilirubinText, char16_t separator) {
    return RunStrict({kIndexMedrei}, {patientTimeText, normalTimeText, bilirubinText}, separator,
                     [&](Outcome& out, const auto& entries) -> bool {
                         const auto& [patientTime, normalTime, bilirubin] = entries;
                         const Extended timeTerm = (Extended(patientTime) - Extended(normalTime)) * Extended(4.6L);
                         const Extended index = Extended(bilirubin) / Extended(17.1L) + timeTerm;
                         out.Write(kIndexMedrei, FormatFixed(index.Value(), 5, 1, separator));
                         out.kind = OutcomeKind::Result;
                         return true;
                     });
}

}  // namespace medcalc
