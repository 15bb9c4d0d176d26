// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Warnings.h"

namespace medcalc::cli {

void CollectWarnings(const Page& page, const PageInputs& inputs, char16_t separator, const Outcome& outcome,
                     std::vector<std::string>& warnings) {
    // Entries that are no numbers never reach a page here, so the window's
    // "read as 0" has nothing left to warn of; no other warning yet.
    static_cast<void>(page);
    static_cast<void>(inputs);
    static_cast<void>(separator);
    static_cast<void>(outcome);
    warnings.clear();
}

}  // namespace medcalc::cli
