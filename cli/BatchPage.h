// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What batch mode needs to know of a calculator page: its input names in
// order, its result boxes in column order, and its calculation over the
// input fields, which refuses entries the window would read as zero.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Inputs.h"
#include "Outcome.h"
#include "Pages.h"

namespace medcalc::cli {

struct BatchInput {
    std::string_view name;  // the control name, e.g. "SegLeukocyte"
};

// Entries the page is not given: a missing or unreadable entry, or a list
// or check value it does not take (Invalid).
class EntryError : public InputError {
public:
    EntryError(EntryFault fault, const std::string& message) : InputError(message), fault(fault) {}
    EntryFault fault;
};

struct BatchPage {
    std::string_view name;
    const Page* page = nullptr;
    std::vector<BatchInput> inputs;         // in the page's order, list and check box included
    std::vector<std::string_view> results;  // result boxes, in column order
    // The outcome for the UTF-8 input fields, one per input in order, each
    // entry text in its unit of `units` (PageInputs::units); throws
    // EntryError for an empty or unreadable entry, a list position or check
    // state out of range. Replaces `warnings` with those of every entry
    // read (CollectWarnings), also when it throws.
    std::function<Outcome(std::span<const std::string_view> fields, char16_t separator,
                          std::span<const std::uint8_t> units, std::vector<std::string>& warnings)>
        calculate;
};

// `codings` says how the lists' digits are read (--digits).
BatchPage MakeBatchPage(const Page& page, const DigitCodings& codings = {});

}  // namespace medcalc::cli
