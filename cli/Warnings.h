// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The warnings of one answer: texts that do not stop a result but that the
// user should read beside it. Batch rows (the warnings column), JSON (the
// "warnings" list) and plain output (standard error) all take them from
// here, so a new kind of warning is added in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Pages.h"
#include "Plausibility.h"

namespace medcalc::cli {

// Replaces `warnings` with those of entries of these values (read already,
// by CheckEntries or the calculation, in their stated `units`; nullopt for
// an entry that is empty or no number), from the page's plausibility rows.
// Every value read is judged, whether or not the page gives a result: a
// value in another unit explains a result, or its absence, and a missing
// entry elsewhere hides nothing. Keeps the vector's storage, since batch
// mode calls it once per record.
void CollectWarnings(const PagePlausibility& plausibility, std::span<const std::optional<long double>> values,
                     char16_t separator, std::span<const std::uint8_t> units, std::vector<std::string>& warnings);

}  // namespace medcalc::cli
