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
    batch.calculate = [&page](std::span<const std::string_view> fields, char16_t separator,
                              std::vector<std::string>& warnings) {
        PageInputs inputs;
        try {
            inputs = DecodeInputs(page, fields, true);
        } catch (const InputError& error) {
            throw EntryError(EntryFault::Invalid, error.what());
        }
        EntryCheck check = CheckEntries(page, inputs, separator);
        if (check.fault != EntryFault::None) throw EntryError(check.fault, check.message);
        Outcome outcome = page.calculate(inputs, separator);
        CollectWarnings(page, inputs, separator, outcome, warnings);
        return outcome;
    };
    return batch;
}

}  // namespace medcalc::cli
