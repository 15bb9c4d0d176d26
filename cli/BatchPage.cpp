// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchPage.h"

#include "Warnings.h"

namespace medcalc::cli {

BatchPage MakeBatchPage(const Page& page) {
    BatchPage batch;
    batch.name = page.name;
    batch.page = &page;
    for (const PageInput& input : page.inputs) batch.inputs.push_back({input.name});
    batch.results = page.results;
    // The decoded inputs, their values and the plausibility rows live as
    // long as the page's calculation, so that each record reuses them.
    batch.calculate = [&page, plausibility = PagePlausibility(page), inputs = PageInputs(),
                       values = std::vector<std::optional<long double>>()](
                          std::span<const std::string_view> fields, char16_t separator,
                          std::span<const std::uint8_t> units, std::vector<std::string>& warnings) mutable {
        inputs.units.assign(units.begin(), units.end());
        // Every entry that can be read is judged, whatever the record's
        // answer: the warnings of the readable entries are written beside
        // a missing or unreadable one too.
        const auto judge = [&] { CollectWarnings(plausibility, values, separator, inputs.units, warnings); };
        try {
            DecodeInputsInto(inputs, page, fields, true);
        } catch (const InputError& error) {
            CheckEntries(page, inputs, separator, values);
            judge();
            throw EntryError(EntryFault::Invalid, error.Text());
        }
        // A missing or unreadable entry makes the record missing or invalid,
        // whatever the calculation made of it. The calculation comes first,
        // as it has no side effects: when it read every entry box with a
        // result, the entries are read already and need no check.
        const auto check = [&] {
            const EntryCheck found = CheckEntries(page, inputs, separator, values);
            if (found.fault != EntryFault::None) {
                judge();
                throw EntryError(found.fault, found.message);
            }
        };
        Outcome outcome;
        try {
            outcome = page.Calculate(inputs, separator);
        } catch (...) {
            check();
            throw;
        }
        if (outcome.kind == OutcomeKind::Result && outcome.read.size() == inputs.texts.size()) {
            values.assign(outcome.read.begin(), outcome.read.end());
        } else {
            check();
        }
        judge();
        return outcome;
    };
    return batch;
}

}  // namespace medcalc::cli
