// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Homa.h"

#include "Fixed4.h"
#include "Format.h"

namespace medcalc {

Outcome CalculateHoma(const EntryText& insulinText, const EntryText& glucoseText, char16_t separator) {
    return RunLenient([&](Outcome& out) {
        const Fixed4 insulin = ReadFixed4Entry(insulinText, separator);
        const Fixed4 glucose = ReadFixed4Entry(glucoseText, separator);
        const Fixed4 index = RoundToFixed4Count(insulin.Count() * glucose.Count() / Extended(22.5L) / Fixed4::Scale());
        out.Write(kHOMAIndex, FormatFixed(index, 5, 2, separator));
        out.kind = OutcomeKind::Result;
    });
}

}  // namespace medcalc
