// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Anc.h"

#include <cstdint>
#include <optional>

#include "DecimalText.h"
#include "Format.h"

namespace medcalc {

int AncGrade(long double anc) {
    if (anc >= kAncLowerLimitOfNormal) return 0;
    if (anc >= 1.5L) return 1;
    if (anc >= 1.0L) return 2;
    if (anc >= 0.5L) return 3;
    return 4;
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
        // The grade of the value shown: " 0,50" is exactly the 0.5 of the
        // bands. A value with too many digits to count is far above them.
        const std::optional<std::int64_t> shown = ShownDigits(anc.Value(), 2);
        if (*leukocytes <= kAncHighestLeukocytes) {
            const long double graded = shown ? static_cast<long double>(*shown) / 100.0L : anc.Value();
            out.Write(kAncGrade, std::u16string(1, char16_t(u'0' + AncGrade(graded))));
        }
        out.kind = OutcomeKind::Result;
    });
}

}  // namespace medcalc
