// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Units.h"

#include <array>
#include <string>

#include "Utf.h"

namespace medcalc {
namespace {

// clang-format off
constexpr std::array<Unit, 2> kBilirubin = {{
    {u"мкмоль/л", "umol/L", {1, 1}},
    {u"мг/дл",    "mg/dL",  {171, 10}},
}};
constexpr std::array<Unit, 2> kCreatinine = {{
    {u"мкмоль/л", "umol/L", {1, 1}},
    {u"мг/дл",    "mg/dL",  {884, 10}},
}};
constexpr std::array<Unit, 2> kAlbumin = {{
    {u"г/л",      "g/L",    {1, 1}},
    {u"г/дл",     "g/dL",   {10, 1}},
}};
constexpr std::array<Unit, 2> kGlucose = {{
    {u"ммоль/л",  "mmol/L", {1, 1}},
    {u"мг/дл",    "mg/dL",  {1, 18}},
}};
constexpr std::array<Unit, 2> kInsulin = {{
    {u"мкЕД/мл",  "uIU/mL", {1, 1}},
    {u"пмоль/л",  "pmol/L", {1, 6}},
}};
constexpr std::array<Unit, 2> kLeukocytes = {{
    {u"·10^9/л",  "10^9/L", {1, 1}},
    {u"/мкл",     "/uL",    {1, 1000}},
}};

constexpr std::array<Unit, 2> kAminotransferase = {{
    {u"Ед/л",     "U/L",    {1, 1}},
    {u"мккат/л",  "ukat/L", {60, 1}},
}};

constexpr std::array<QuantityUnits, 7> kQuantities = {{
    {Quantity::Bilirubin,  "bilirubin",  kBilirubin},
    {Quantity::Creatinine, "creatinine", kCreatinine},
    {Quantity::Albumin,    "albumin",    kAlbumin},
    {Quantity::Glucose,    "glucose",    kGlucose},
    {Quantity::Insulin,    "insulin",    kInsulin},
    {Quantity::Leukocytes, "leukocytes", kLeukocytes},
    {Quantity::Aminotransferase, "aminotransferase", kAminotransferase},
}};

// Further spellings of each unit for the command line, beside its ASCII
// and Russian texts, by its ASCII text (the same unit of two quantities
// shares them): ASCII letters in lower case ("u" for micro), Russian as
// written.
struct Alias {
    std::string_view ascii;
    std::array<std::string_view, 5> words;
};
constexpr std::array<Alias, 8> kAliases = {{
    {"umol/L", {"mcmol/l", "mkmol/l"}},
    {"mg/dL",  {"mg%", "мг%"}},
    {"g/dL",   {"g%", "г%"}},
    {"uIU/mL", {"мкед/мл", "мкЕд/мл", "uu/ml", "mu/l"}},
    {"10^9/L", {"x10^9/l", "*10^9/l", "10^9/л", "×10⁹/л"}},
    {"/uL",    {"cells/ul", "кл/мкл", "клеток/мкл", "1/ul"}},
    {"U/L",    {"iu/l", "ед/л", "ме/л", "МЕ/л"}},
    {"ukat/L", {"mckat/l", "mkkat/l", "мккат/л"}},
}};
// clang-format on

// ASCII letters in lower case; "µ" (micro sign) and "μ" (Greek mu) as "u".
std::string Normalized(std::string_view spelling) {
    std::string out;
    out.reserve(spelling.size());
    for (std::size_t i = 0; i < spelling.size(); ++i) {
        const char c = spelling[i];
        if (i + 1 < spelling.size() &&
            ((c == '\xC2' && spelling[i + 1] == '\xB5') || (c == '\xCE' && spelling[i + 1] == '\xBC'))) {
            out += 'u';
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::span<const QuantityUnits> Quantities() { return kQuantities; }

const QuantityUnits* UnitsOf(Quantity quantity) {
    for (const QuantityUnits& q : kQuantities) {
        if (q.quantity == quantity) return &q;
    }
    return nullptr;
}

const QuantityUnits* FindQuantity(std::string_view name) {
    for (const QuantityUnits& q : kQuantities) {
        if (q.name == name) return &q;
    }
    return nullptr;
}

std::optional<std::size_t> FindUnit(const QuantityUnits& quantity, std::string_view spelling) {
    const std::string wanted = Normalized(spelling);
    if (wanted.empty()) return std::nullopt;
    for (std::size_t index = 0; index < quantity.units.size(); ++index) {
        const Unit& unit = quantity.units[index];
        if (Normalized(unit.ascii) == wanted || Normalized(ToUtf8(unit.text)) == wanted) return index;
        for (const Alias& alias : kAliases) {
            if (alias.ascii != unit.ascii) continue;
            for (const std::string_view word : alias.words) {
                if (!word.empty() && Normalized(word) == wanted) return index;
            }
        }
    }
    return std::nullopt;
}

const Unit* UnitAt(Quantity quantity, std::size_t unit) {
    const QuantityUnits* units = UnitsOf(quantity);
    if (units == nullptr || unit >= units->units.size()) return nullptr;
    return &units->units[unit];
}

UnitFactor FactorOf(Quantity quantity, std::size_t unit) {
    const Unit* u = UnitAt(quantity, unit);
    return u == nullptr ? UnitFactor{} : u->factor;
}

}  // namespace medcalc
