// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// --columns auto: each input of each page found in the header row by its
// input name or by the window's label (PageInput::caption), and a unit the
// header names checked against the unit the run reads the input in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pages.h"

namespace medcalc::cli {

// A header that does not name every input once, or names a unit the run
// does not read: usage.
class HeaderColumnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HeaderColumn {
    std::size_t field = 0;  // 0-based
    // The index of the unit the header names after a comma among the
    // quantity's units (Units.h), for an entry box with a quantity.
    std::optional<std::uint8_t> unit;
};

// One per input of each page, the pages one after the other. A header
// name takes an input when, ignoring case and blanks, ё as е, "&" and a
// closing colon, it is the input's name or its label, or either with a
// unit after a comma: the label's own unit, or for a box with a quantity
// one of that quantity's units. Throws HeaderColumnError for an input no
// column names, an input two columns name, a column naming two inputs of
// one page (a column may feed one input on each of several pages), and a
// unit that is neither of those.
//   liver, {"ID", "Креатинин, мг/дл", "БИЛИРУБИН", "LiverINR", "Натрий:", ...}
//     -> {{1, 1 (mg/dL)}, {2}, {3}, {4}, ...}
//   bmi, {"Рост", "Вес, фунты"} -> HeaderColumnError (фунты is not кг)
std::vector<HeaderColumn> MatchHeader(std::span<const Page* const> pages, std::span<const std::string> headerNames);

// Throws HeaderColumnError, naming the --unit to give, when a column's
// unit is not the one the run reads its box in (`units`, per page, as
// BatchUnits gives them): a unit is never guessed from the header.
//   "Креатинин, мг/дл" read in umol/L -> "... give --unit creatinine=mg/dL or --unit 2=mg/dL"
void CheckHeaderUnits(std::span<const Page* const> pages, std::span<const HeaderColumn> columns,
                      std::span<const std::vector<std::uint8_t>> units, std::span<const std::string> headerNames);

// One line per page: which column feeds which input.
//   "bmi: IBMHeight <- column 2 \"Рост\", IBMWeight <- column 3 \"Вес, кг\""
std::vector<std::string> HeaderColumnLines(std::span<const Page* const> pages, std::span<const HeaderColumn> columns,
                                           std::span<const std::string> headerNames);

}  // namespace medcalc::cli
