// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Neutrophils.h"

#include "Fixed4.h"
#include "Format.h"

namespace medcalc {

Outcome CalculateNeutrophils(const EntryText& eosinophilText, const EntryText& bandText, const EntryText& segmentedText,
                             const EntryText& leukocyteText, char16_t separator) {
    return RunLenient([&](Outcome& out) {
        out.Write(kNeutrophil, u"");
        out.Write(kNeutrAbsolute, u"");
        const Fixed4 eosinophils = ReadFixed4Entry(eosinophilText, separator);
        const Fixed4 band = ReadFixed4Entry(bandText, separator);
        const Fixed4 segmented = ReadFixed4Entry(segmentedText, separator);
        const Fixed4 leukocytes = ReadFixed4Entry(leukocyteText, separator);

        // Counts add exactly; a sum beyond the 64-bit count is an invalid
        // operation, as any other count out of range.
        const Fixed4 percentage = RoundToFixed4Count(eosinophils.Count() + band.Count() + segmented.Count());
        out.Write(kNeutrophil, FormatFixed(percentage, 5, 2, separator));

        const Fixed4 absolute =
            RoundToFixed4Count(leukocytes.Count() * percentage.Count() / Extended(100.0L) / Fixed4::Scale());
        out.Write(kNeutrAbsolute, FormatFixed(absolute, 5, 2, separator));
        out.kind = OutcomeKind::Result;
    });
}

}  // namespace medcalc
