// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The --unit option: the unit an entry box's value is in, stated for a
// quantity (every box of it on the pages computed) or, in batch mode, for
// one input column. A unit is never guessed from the value: a box without
// a stated unit takes its page's own.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Pages.h"
#include "Units.h"

namespace medcalc::cli {

// A --unit that names no quantity, column or unit the run has: usage.
class UnitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One --unit as given: KEY=UNIT.
struct UnitOption {
    // A quantity's name ("bilirubin"); in batch mode also an input column's
    // header name or 1-based number.
    std::string key;
    std::string unit;  // the unit as spelled, "mg/dL", "мг/дл"
};

// Splits "KEY=UNIT" at its last "=" (a unit has none). Throws UnitError
// when there is no "=" or either side is empty.
//   "bilirubin=mg/dL" -> {"bilirubin", "mg/dL"}   "bilirubin" -> UnitError
UnitOption ParseUnitOption(std::string_view given, bool batch);

// Checks a --unit as far as the options alone allow, and that no quantity
// or column is given two different units: a quantity's unit must be one of
// its own; in batch mode a key that is no quantity is a column (a name
// needs --header). Throws UnitError.
void CheckUnitOptions(std::span<const UnitOption> options, bool batch, bool header);

// The units of one page's entry texts (PageInputs::units) from --unit
// options naming quantities (single-patient mode). Throws UnitError for a
// key that is no quantity, a unit the quantity lacks, or a quantity the
// page has no entry of.
//   maddrey {{"bilirubin", "мг/дл"}} -> {0, 0, 1}
std::vector<std::uint8_t> PageUnits(const Page& page, std::span<const UnitOption> options);

// Batch mode: the units of each page's entry texts, the pages in order.
// `columns` holds the 0-based field of each input of each page (the pages
// one after the other); `headerNames` the header's fields (empty without
// --header). Digits are a column's number, as in --columns; a key that is
// a header name (quoted as --columns quotes one: "\"Вес, кг\"") is that
// column, even when it is also a quantity's name; else a quantity's name
// is the quantity. A column's unit wins over its quantity's. Throws
// UnitError for a column no input reads, one that feeds no entry box with
// a quantity or whose box's quantity lacks the unit, a quantity none of
// the pages has, a name twice in the header, and two units for one column.
std::vector<std::vector<std::uint8_t>> BatchUnits(std::span<const Page* const> pages,
                                                  std::span<const UnitOption> options,
                                                  std::span<const std::size_t> columns,
                                                  std::span<const std::string> headerNames);

// "umol/L (мкмоль/л) or mg/dL (мг/дл)"
std::string UnitsText(const QuantityUnits& quantity);
// "bilirubin, creatinine, albumin, glucose, insulin, leukocytes"
std::string QuantitiesText();
// How the other unit converts into the page's: "1 mg/dL = 17.1 umol/L",
// "18 mg/dL = 1 mmol/L".
std::string FactorText(const QuantityUnits& quantity, std::size_t unit);

// The units of a page's entry boxes with a quantity, each as
// "BOX UNIT", in the page's order, joined by ", ": "LiverCreatinine
// umol/L, LiverBilirubin mg/dL, LiverAlbumin g/L"; empty for a page
// without such boxes.
std::string PageUnitsText(const Page& page, std::span<const std::uint8_t> units);

// Does any entry text have a unit other than its page's own?
bool AnyOtherUnit(std::span<const std::uint8_t> units);

}  // namespace medcalc::cli
