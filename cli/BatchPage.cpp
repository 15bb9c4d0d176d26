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
                       values = std::vector<std::optional<long double>>()](std::span<const std::string_view> fields,
                                                                           char16_t separator,
                                                                           std::vector<std::string>& warnings) mutable {
        try {
            DecodeInputsInto(inputs, page, fields, true);
        } catch (const InputError& error) {
            throw EntryError(EntryFault::Invalid, error.what());
        }
        EntryCheck check = CheckEntries(page, inputs, separator, values);
        if (check.fault != EntryFault::None) throw EntryError(check.fault, check.message);
        Outcome outcome = page.calculate(inputs, separator);
        CollectWarnings(plausibility, values, separator, outcome, warnings);
        return outcome;
    };
    return batch;
}

}  // namespace medcalc::cli
