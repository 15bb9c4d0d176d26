// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The quantities an entry box may take in either of two units in clinical
// use, and their units. The first unit of each quantity is the pages' own:
// the unit their formulas and bands are written in and the one a box takes
// unless the user states the other. A value in the other unit is taken
// into the page's unit when its text is read (ReadEntryInto with an
// EntryText's factor, DecimalText.h): exactly, so that 12 mg/dL of
// bilirubin gives the same results as 205,2 µmol/L typed.
//
// The factors come from the units' definitions: bilirubin 584.66 g/mol
// (1 mg/dL = 17.1 µmol/L, the factor MELD's and Maddrey's sources use),
// creatinine 113.12 g/mol (1 mg/dL = 88.4 µmol/L), albumin 1 g/dL =
// 10 g/L, glucose 180.16 g/mol (18 mg/dL = 1 mmol/L), insulin 6 pmol/L =
// 1 µIU/mL (the factor the HOMA page's help uses), leukocytes 1000 per
// µL = 1 × 10⁹/L, aminotransferases 1 µkat/L = 60 U/L (1 U = 1 µmol/min).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "DecimalText.h"

namespace medcalc {

enum class Quantity : std::uint8_t {
    None,  // the box has one unit
    Bilirubin,
    Creatinine,
    Albumin,
    Glucose,
    Insulin,
    Leukocytes,
    Aminotransferase,
};

struct Unit {
    std::u16string_view text;  // as the window and the warnings write it: u"мг/дл"
    std::string_view ascii;    // as the command line and JSON write it: "mg/dL"
    // A value in this unit times factor is the value in the quantity's
    // first unit; {1, 1} for the first unit itself.
    UnitFactor factor;
};

struct QuantityUnits {
    Quantity quantity;
    std::string_view name;  // as the command line names it: "bilirubin"
    // The pages' own unit first, then the other; a unit's place in this
    // list is its index in PageInputs::units.
    std::span<const Unit> units;
};

// Every quantity with two units, in the order of the enum (None left out).
std::span<const QuantityUnits> Quantities();

// The units of a quantity; nullptr for Quantity::None.
const QuantityUnits* UnitsOf(Quantity quantity);

// The quantity of that command-line name, or nullptr.
//   "bilirubin" -> Bilirubin   "Bilirubin" -> nullptr
const QuantityUnits* FindQuantity(std::string_view name);

// The index of the unit spelled `spelling` among the quantity's units: its
// ASCII or Russian text or a common spelling of it, ASCII letters in any
// case, "u" or "µ" for micro.
//   (Bilirubin, "mg/dL") -> 1   (Bilirubin, "МГ/ДЛ") -> nullopt (Cyrillic
//   is matched as written)   (Bilirubin, "мг/дл") -> 1
//   (Bilirubin, "umol/l") -> 0   (Leukocytes, "/uL") -> 1
//   (Albumin, "mg/dL") -> nullopt
std::optional<std::size_t> FindUnit(const QuantityUnits& quantity, std::string_view spelling);

// The factor of a quantity's unit of that index; {1, 1} for Quantity::None,
// for index 0 and for an index beyond the quantity's units.
UnitFactor FactorOf(Quantity quantity, std::size_t unit);

// The unit of that index, or nullptr for Quantity::None or an index beyond
// the quantity's units.
const Unit* UnitAt(Quantity quantity, std::size_t unit);

}  // namespace medcalc
