// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The warnings of one answer: texts that do not stop a result but that the
// user should read beside it. Batch rows (the warnings column), JSON (the
// "warnings" list) and plain output (standard error) all take them from
// here, so a new kind of warning is added in one place.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Outcome.h"
#include "Pages.h"
#include "Plausibility.h"

namespace medcalc::cli {

// Replaces `warnings` with those of the answer `outcome` gave for entries
// of these values (read already, by CheckEntries or the calculation), from
// the page's plausibility rows. Keeps the vector's storage, since batch
// mode calls it once per record.
void CollectWarnings(const PagePlausibility& plausibility, std::span<const std::optional<long double>> values,
                     char16_t separator, const Outcome& outcome, std::vector<std::string>& warnings);

}  // namespace medcalc::cli
