// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Warnings.h"

#include "Utf.h"

namespace medcalc::cli {

void CollectWarnings(const PagePlausibility& plausibility, std::span<const std::optional<long double>> values,
                     char16_t separator, std::span<const std::uint8_t> units, std::vector<std::string>& warnings) {
    // Entries that are no numbers never reach a page here, so the window's
    // "read as 0" has nothing left to warn of. What is left: the values
    // read, judged in their stated units.
    warnings.clear();
    for (const PlausibilityWarning& warning : plausibility.Warnings(values, separator, units)) {
        warnings.push_back(ToUtf8(warning.text));
    }
}

}  // namespace medcalc::cli
