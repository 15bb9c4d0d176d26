// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchPage.h"

#include <algorithm>
#include <stdexcept>

#include "Warnings.h"

namespace medcalc::cli {

BatchPage MakeBatchPage(const Page& page, const DigitCodings& codings) {
    if (page.inputs.size() > kMaxBatchInputs) {
        throw std::logic_error("page " + std::string(page.name) + " has more inputs than batch mode can name");
    }
    BatchPage batch;
    batch.name = page.name;
    batch.page = &page;
    for (const PageInput& input : page.inputs) batch.inputs.push_back({input.name});
    batch.results = page.results;
    // The decoded inputs, their values and the plausibility rows live as
    // long as the page's calculation, so that each record reuses them.
    batch.calculate = [&page, codings, plausibility = PagePlausibility(page), inputs = PageInputs(),
                       values = std::vector<std::optional<long double>>()](
                          std::span<const std::string_view> fields, char16_t separator,
                          std::span<const std::uint8_t> units, std::vector<std::string>& warnings,
                          EntryError& error) mutable -> std::optional<Outcome> {
        // The run's units, the same for every record: copied once.
        if (units.size() != inputs.units.size() || !std::equal(units.begin(), units.end(), inputs.units.begin())) {
            inputs.units.assign(units.begin(), units.end());
        }
        // Every entry that can be read is judged, whatever the record's
        // answer: the warnings of the readable entries are written beside
        // a missing or unreadable one too.
        const auto judge = [&] { CollectWarnings(plausibility, values, separator, inputs.units, warnings); };
        try {
            DecodeInputsInto(inputs, page, fields, true, {}, codings);
        } catch (const InputError& fault) {
            CheckEntries(page, inputs, separator, values);
            judge();
            error.fault = EntryFault::Invalid;
            error.message = fault.Text();
            error.inputs = fault.inputs;
            return std::nullopt;
        }
        // A missing or unreadable entry makes the record missing or invalid,
        // whatever the calculation made of it. The calculation comes first,
        // as it has no side effects: when it read every entry box with a
        // result, the entries are read already and need no check.
        // An empty entry on a page whose scores each read only the entries
        // they need leaves the others computed: the record is partial, and
        // the outcome says which scores lack which entries.
        const auto faulty = [&](const Outcome* outcome) {
            EntryCheck found = CheckEntries(page, inputs, separator, values);
            if (found.fault == EntryFault::None) return false;
            if (found.fault == EntryFault::Missing && outcome != nullptr && outcome->kind == OutcomeKind::Result &&
                outcome->Lacks()) {
                return false;
            }
            judge();
            error.fault = found.fault;
            error.message = std::move(found.message);
            error.inputs = found.fault == EntryFault::Missing ? found.missing : found.invalid;
            return true;
        };
        Outcome outcome;
        try {
            outcome = page.Calculate(inputs, separator);
        } catch (...) {
            if (faulty(nullptr)) return std::nullopt;
            throw;
        }
        if (outcome.kind == OutcomeKind::Result && outcome.read.size() == inputs.texts.size()) {
            values.assign(outcome.read.begin(), outcome.read.end());
            // A default (an empty field) is not judged, as CheckEntries has it.
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (inputs.texts[i].empty()) values[i] = std::nullopt;
            }
        } else if (faulty(&outcome)) {
            return std::nullopt;
        }
        judge();
        return outcome;
    };
    return batch;
}

}  // namespace medcalc::cli
