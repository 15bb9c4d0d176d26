// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchPage.h"

#include "Plausibility.h"

namespace medcalc::cli {

BatchPage MakeBatchPage(const Page& page) {
    BatchPage batch;
    batch.name = page.name;
    for (const PageInput& input : page.inputs) {
        batch.inputs.push_back({input.name, input.kind == InputKind::Text && input.reading == Reading::Lenient});
    }
    batch.results = page.results;
    batch.calculate = [&page](std::span<const std::string_view> fields, char16_t separator,
                              std::vector<PlausibilityWarning>& warnings) {
        const PageInputs inputs = DecodeInputs(page, fields, true, false);
        warnings = PlausibilityWarnings(page, inputs, separator);
        return page.calculate(inputs, separator);
    };
    return batch;
}

}  // namespace medcalc::cli
