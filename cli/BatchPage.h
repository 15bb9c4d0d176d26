// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What batch mode needs to know of a calculator page: its input names in
// order, its result boxes in column order, and its calculation over the
// input fields, which refuses entries the window would read as zero.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// Why a page was not given a record's entries: a missing or unreadable
// entry, or a list or check value it does not take (Invalid). A value,
// not an exception: a cohort file may hold one in every record.
struct EntryError {
    EntryFault fault = EntryFault::None;
    std::string message;  // CheckEntries's, or the faulty list or check value's
    // The inputs at fault, a bit per input of the page in its order
    // (EntryCheck::missing or ::invalid, InputError::inputs).
    std::uint64_t inputs = 0;
};

struct BatchPage {
    std::string_view name;
    const Page* page = nullptr;
    std::vector<BatchInput> inputs;         // in the page's order, list and check box included
    std::vector<std::string_view> results;  // result boxes, in column order
    // The outcome for the UTF-8 input fields, one per input in order, each
    // entry text in its unit of `units` (PageInputs::units); nullopt with
    // `error` set for an empty or unreadable entry, a list position or
    // check state out of range; an empty entry that leaves some of the
    // page's scores computed (Page::scores) is the outcome's
    // Outcome::lacking. Replaces `warnings` with those of every entry read
    // (CollectWarnings), also when there is no outcome.
    std::function<std::optional<Outcome>(std::span<const std::string_view> fields, char16_t separator,
                                         std::span<const std::uint8_t> units, std::vector<std::string>& warnings,
                                         EntryError& error)>
        calculate;
};

// The most inputs a page may have: one bit each in EntryError::inputs.
constexpr std::size_t kMaxBatchInputs = 64;

// `codings` says how the lists' digits are read (--digits). Throws
// std::logic_error for a page of more than kMaxBatchInputs inputs.
BatchPage MakeBatchPage(const Page& page, const DigitCodings& codings = {});

}  // namespace medcalc::cli
