// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UnitOptions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Utf.h"

namespace medcalc::cli {
namespace {

bool IsNumber(std::string_view key) {
    return !key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A key quoted as --columns quotes a name holding a comma or quote:
// "\"Вес, кг\"" -> "Вес, кг"; nullopt for a key not quoted.
std::optional<std::string> QuotedName(std::string_view key) {
    if (key.size() < 2 || key.front() != '"' || key.back() != '"') return std::nullopt;
    std::string name;
    for (std::size_t i = 1; i + 1 < key.size(); ++i) {
        if (key[i] == '"' && i + 2 < key.size() && key[i + 1] == '"') ++i;
        name += key[i];
    }
    return name;
}

std::string UnitName(const QuantityUnits& quantity, std::size_t unit) {
    return std::string(quantity.units[unit].ascii);
}

// The unit's index among the quantity's units, or UnitError naming `key`.
std::uint8_t UnitIndex(const QuantityUnits& quantity, const UnitOption& option) {
    const std::optional<std::size_t> index = FindUnit(quantity, option.unit);
    if (!index) {
        throw UnitError("--unit " + option.key + ": " + Quoted(option.unit) + " is not a unit of " +
                        std::string(quantity.name) + ", which takes " + UnitsText(quantity));
    }
    return static_cast<std::uint8_t>(*index);
}

// Each quantity's unit as the quantity options state it (nullopt: none),
// by the enum's value; a quantity given two units is UnitError.
using QuantityChoices = std::array<std::optional<std::uint8_t>, 8>;

void Choose(QuantityChoices& choices, const QuantityUnits& quantity, const UnitOption& option) {
    const std::uint8_t index = UnitIndex(quantity, option);
    std::optional<std::uint8_t>& chosen = choices[static_cast<std::size_t>(quantity.quantity)];
    if (chosen && *chosen != index) {
        throw UnitError("--unit " + option.key + " is given two units: " + UnitName(quantity, *chosen) + " and " +
                        UnitName(quantity, index));
    }
    chosen = index;
}

std::size_t TextCount(const Page& page) {
    return static_cast<std::size_t>(std::count_if(
        page.inputs.begin(), page.inputs.end(), [](const PageInput& input) { return input.kind == InputKind::Text; }));
}

bool HasQuantity(const Page& page, Quantity quantity) {
    return std::any_of(page.inputs.begin(), page.inputs.end(),
                       [&](const PageInput& input) { return input.quantity == quantity; });
}

}  // namespace

UnitOption ParseUnitOption(std::string_view given, bool batch) {
    const std::size_t equals = given.rfind('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == given.size()) {
        throw UnitError(std::string("--unit takes ") + (batch ? "QUANTITY=UNIT or COLUMN=UNIT" : "QUANTITY=UNIT") +
                        ", QUANTITY one of " + QuantitiesText() + ", not " + Quoted(given));
    }
    return {std::string(given.substr(0, equals)), std::string(given.substr(equals + 1))};
}

void CheckUnitOptions(std::span<const UnitOption> options, bool batch, bool header) {
    QuantityChoices choices;
    for (const UnitOption& option : options) {
        if (const QuantityUnits* quantity = FindQuantity(option.key)) {
            Choose(choices, *quantity, option);
            continue;
        }
        if (!batch) {
            throw UnitError("--unit " + option.key + ": no such quantity; the quantities are " + QuantitiesText());
        }
        if (IsNumber(option.key)) {
            if (option.key.size() > 9) throw UnitError("--unit " + option.key + ": no record has column " + option.key);
            if (std::stoul(option.key) == 0) throw UnitError("--unit " + option.key + ": columns count from 1");
        } else if (!header) {
            throw UnitError("--unit " + option.key + ": no such quantity (" + QuantitiesText() +
                            "), and a column's name needs --header");
        }
    }
}

std::vector<std::uint8_t> PageUnits(const Page& page, std::span<const UnitOption> options) {
    CheckUnitOptions(options, false, false);
    QuantityChoices choices;
    for (const UnitOption& option : options) {
        const QuantityUnits& quantity = *FindQuantity(option.key);
        Choose(choices, quantity, option);
        if (!HasQuantity(page, quantity.quantity)) {
            throw UnitError("--unit " + option.key + ": page " + std::string(page.name) + " has no " + option.key +
                            " entry");
        }
    }
    std::vector<std::uint8_t> units(TextCount(page), 0);
    for (std::size_t text = 0; text < units.size(); ++text) {
        units[text] = choices[static_cast<std::size_t>(page.TextQuantity(text))].value_or(0);
    }
    return units;
}

std::vector<std::vector<std::uint8_t>> BatchUnits(std::span<const Page* const> pages,
                                                  std::span<const UnitOption> options,
                                                  std::span<const std::size_t> columns,
                                                  std::span<const std::string> headerNames) {
    // Each option as a quantity or a column (its 0-based field).
    QuantityChoices choices;
    struct ColumnOption {
        std::size_t field;
        const UnitOption* option;
    };
    std::vector<ColumnOption> columnOptions;
    std::vector<const UnitOption*> quantityOptions;
    for (const UnitOption& option : options) {
        // Digits are a column's number, as in --columns; then a header
        // name (quoted as --columns quotes one), then a quantity's name.
        if (IsNumber(option.key) && option.key.size() <= 9 && std::stoul(option.key) > 0) {
            columnOptions.push_back({std::stoul(option.key) - 1, &option});
            continue;
        }
        const std::optional<std::string> quoted = QuotedName(option.key);
        const std::string& name = quoted ? *quoted : option.key;
        const auto named = std::count(headerNames.begin(), headerNames.end(), name);
        if (named > 1)
            throw UnitError("--unit " + option.key + ": column " + Quoted(name) + " appears twice in the header");
        if (named == 1) {
            const auto at = std::find(headerNames.begin(), headerNames.end(), name);
            columnOptions.push_back({static_cast<std::size_t>(at - headerNames.begin()), &option});
        } else if (const QuantityUnits* quantity = quoted ? nullptr : FindQuantity(option.key)) {
            Choose(choices, *quantity, option);
            quantityOptions.push_back(&option);
        } else if (headerNames.empty()) {
            throw UnitError("--unit " + option.key + ": no such quantity (" + QuantitiesText() +
                            "), and a column's name needs --header");
        } else {
            throw UnitError("--unit " + option.key + ": no such quantity (" + QuantitiesText() + ") or header column");
        }
    }
    for (const UnitOption* option : quantityOptions) {
        const QuantityUnits& quantity = *FindQuantity(option->key);
        if (std::none_of(pages.begin(), pages.end(),
                         [&](const Page* page) { return HasQuantity(*page, quantity.quantity); })) {
            throw UnitError("--unit " + option->key + ": " +
                            (pages.size() == 1 ? "page " + std::string(pages[0]->name) + " has"
                                               : std::string("none of the pages has")) +
                            " no " + option->key + " entry");
        }
    }

    // Each entry text's unit; what each column option fed.
    std::vector<std::vector<std::uint8_t>> units;
    std::vector<std::optional<std::uint8_t>> columnUnit(columnOptions.size());
    std::vector<std::string> fed(columnOptions.size());  // the inputs without a quantity it feeds
    std::size_t input = 0;
    for (const Page* page : pages) {
        std::vector<std::uint8_t>& pageUnits = units.emplace_back();
        for (const PageInput& each : page->inputs) {
            const std::size_t field = columns[input++];
            if (each.kind != InputKind::Text) {
                for (std::size_t c = 0; c < columnOptions.size(); ++c) {
                    if (columnOptions[c].field == field)
                        fed[c] += (fed[c].empty() ? "" : ", ") + std::string(each.name);
                }
                continue;
            }
            const QuantityUnits* quantity = UnitsOf(each.quantity);
            std::uint8_t unit = quantity == nullptr ? 0 : choices[static_cast<std::size_t>(each.quantity)].value_or(0);
            for (std::size_t c = 0; c < columnOptions.size(); ++c) {
                if (columnOptions[c].field != field) continue;
                if (quantity == nullptr) {
                    fed[c] += (fed[c].empty() ? "" : ", ") + std::string(each.name);
                    continue;
                }
                const UnitOption& option = *columnOptions[c].option;
                const std::optional<std::size_t> index = FindUnit(*quantity, option.unit);
                if (!index) {
                    throw UnitError("--unit " + option.key + ": column " + std::to_string(field + 1) + " feeds " +
                                    std::string(each.name) + " (" + std::string(quantity->name) + "), which takes " +
                                    UnitsText(*quantity) + ", not " + Quoted(option.unit));
                }
                // A column feeding several boxes is in one unit for all of them.
                if (columnUnit[c] && *columnUnit[c] != *index) {
                    throw UnitError("--unit " + option.key + ": column " + std::to_string(field + 1) +
                                    " feeds boxes of units that differ");
                }
                // Two options for one column (by name and by number) must agree.
                for (std::size_t other = 0; other < c; ++other) {
                    if (columnOptions[other].field == field && columnUnit[other] && *columnUnit[other] != *index) {
                        throw UnitError("--unit: column " + std::to_string(field + 1) +
                                        " is given two units: " + UnitName(*quantity, *columnUnit[other]) + " and " +
                                        UnitName(*quantity, *index));
                    }
                }
                columnUnit[c] = static_cast<std::uint8_t>(*index);
                unit = static_cast<std::uint8_t>(*index);
            }
            pageUnits.push_back(unit);
        }
    }
    for (std::size_t c = 0; c < columnOptions.size(); ++c) {
        if (columnUnit[c]) continue;
        const UnitOption& option = *columnOptions[c].option;
        throw UnitError("--unit " + option.key + ": column " + std::to_string(columnOptions[c].field + 1) +
                        " feeds no entry box with a unit" +
                        (fed[c].empty() ? std::string(" (no input reads it)") : " (it feeds " + fed[c] + ")"));
    }
    return units;
}

std::string UnitsText(const QuantityUnits& quantity) {
    std::string text;
    for (std::size_t i = 0; i < quantity.units.size(); ++i) {
        if (i > 0) text += i + 1 == quantity.units.size() ? " or " : ", ";
        text += std::string(quantity.units[i].ascii) + " (" + ToUtf8(quantity.units[i].text) + ")";
    }
    return text;
}

std::string QuantitiesText() {
    std::string text;
    for (const QuantityUnits& quantity : Quantities()) {
        if (!text.empty()) text += ", ";
        text += quantity.name;
    }
    return text;
}

std::string FactorText(const QuantityUnits& quantity, std::size_t unit) {
    const UnitFactor factor = quantity.units[unit].factor;
    const std::string own(quantity.units[0].ascii);
    const std::string other(quantity.units[unit].ascii);
    std::uint32_t power = 1;
    std::size_t digits = 0;
    while (power < factor.denominator && power <= UINT32_MAX / 10) {
        power *= 10;
        ++digits;
    }
    if (power != factor.denominator || factor.numerator < factor.denominator) {
        return std::to_string(factor.denominator) + " " + other + " = " + std::to_string(factor.numerator) + " " + own;
    }
    // A power of ten below: the factor as a decimal, "17.1".
    std::string value = std::to_string(factor.numerator / factor.denominator);
    if (digits > 0) {
        std::string fraction = std::to_string(factor.numerator % factor.denominator);
        fraction.insert(0, digits - fraction.size(), '0');
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) value += "." + fraction;
    }
    return "1 " + other + " = " + value + " " + own;
}

std::string PageUnitsText(const Page& page, std::span<const std::uint8_t> units) {
    std::string text;
    for (const StatedUnit& stated : page.StatedUnits(units)) {
        if (!text.empty()) text += ", ";
        text += std::string(stated.input->name) + " " + std::string(stated.unit->ascii);
    }
    return text;
}

bool AnyOtherUnit(std::span<const std::uint8_t> units) {
    return std::any_of(units.begin(), units.end(), [](std::uint8_t unit) { return unit != 0; });
}

}  // namespace medcalc::cli
