// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What batch mode needs to know of a calculator page: its input names in
// order and how each is read, its result boxes in column order, and its
// calculation over the input fields.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Inputs.h"
#include "Outcome.h"
#include "Pages.h"
#include "Plausibility.h"

namespace medcalc::cli {

struct BatchInput {
    std::string_view name;  // the control name, e.g. "SegLeukocyte"
    // Read as zero when it is not a number (the lenient pages' entries).
    bool lenient = false;
};

struct BatchPage {
    std::string_view name;
    std::vector<BatchInput> inputs;         // in the page's order, list and check box included
    std::vector<std::string_view> results;  // result boxes, in column order
    // The outcome for the UTF-8 input fields, one per input in order, with
    // the entries' plausibility warnings added to `warnings`; throws
    // InputError for a list position or check state out of range.
    std::function<Outcome(std::span<const std::string_view> fields, char16_t separator,
                          std::vector<PlausibilityWarning>& warnings)>
        calculate;
};

BatchPage MakeBatchPage(const Page& page);

}  // namespace medcalc::cli
