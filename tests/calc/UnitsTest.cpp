// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Stated units: a value in a box's other unit gives the page's results as
// the converted value typed in the page's unit does, bit for bit; the
// scores at their thresholds against independently computed values; the
// units' names and spellings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "DecimalText.h"
#include "Pages.h"
#include "TestText.h"
#include "Units.h"
#include "Utf.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::WithSeparator;

// value · numerator / denominator as a decimal text with "," when it has a
// finite decimal expansion, computed in integers apart from the code under
// test; nullopt otherwise.
std::optional<std::u16string> ExactlyConverted(std::u16string_view text, UnitFactor factor) {
    std::uint64_t digits = 0;
    int decimals = -1;
    for (const char16_t c : text) {
        if (c == u',') {
            decimals = 0;
        } else {
            digits = 10 * digits + static_cast<std::uint64_t>(c - u'0');
            if (decimals >= 0) ++decimals;
        }
    }
    if (decimals < 0) decimals = 0;
    std::uint64_t numerator = digits * factor.numerator;
    std::uint64_t denominator = factor.denominator;
    for (int i = 0; i < decimals; ++i) denominator *= 10;
    const std::uint64_t common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
    // A finite expansion: the denominator divides a power of ten.
    int places = 0;
    std::uint64_t power = 1;
    while (power % denominator != 0) {
        if (++places > 12) return std::nullopt;
        power *= 10;
    }
    const std::uint64_t scaled = numerator * (power / denominator);
    std::string out = std::to_string(scaled / power);
    if (places > 0) {
        std::string fraction = std::to_string(scaled % power);
        fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
        out += ',' + fraction;
    }
    return FromUtf8(out);
}

TEST(ExactlyConverted, IsItselfRight) {
    EXPECT_EQ(ExactlyConverted(u"12", {171, 10}), u"205,2");
    EXPECT_EQ(ExactlyConverted(u"4,5", {171, 10}), u"76,95");
    EXPECT_EQ(ExactlyConverted(u"99", {1, 18}), u"5,5");
    EXPECT_EQ(ExactlyConverted(u"100", {1, 18}), std::nullopt);
    EXPECT_EQ(ExactlyConverted(u"400", {1, 1000}), u"0,4");
    EXPECT_EQ(ExactlyConverted(u"2,6", {10, 1}), u"26");
}

// The reading itself: one rounding of the exact product, which is what the
// converted text reads as.
TEST(StatedUnit, ReadsAsTheConvertedTextBitForBit) {
    const struct {
        const char16_t* text;
        UnitFactor factor;
    } rows[] = {
        {u"12", {171, 10}}, {u"0,1", {171, 10}}, {u"4,55", {171, 10}}, {u"1,9", {884, 10}},    {u"0,73", {884, 10}},
        {u"2,6", {10, 1}},  {u"3,25", {10, 1}},  {u"99", {1, 18}},     {u"0,9", {1, 18}},      {u"61,2", {1, 6}},
        {u"74,79", {1, 6}}, {u"400", {1, 1000}}, {u"4567", {1, 1000}}, {u"0,0005", {171, 10}}, {u"9999", {884, 10}},
    };
    for (const auto& row : rows) {
        const std::optional<std::u16string> converted = ExactlyConverted(row.text, row.factor);
        ASSERT_TRUE(converted) << ToUtf8(row.text);
        for (const char16_t separator : kSeparators) {
            const std::u16string text = WithSeparator(row.text, separator);
            const std::optional<long double> stated = TryReadEntry(EntryText(text, row.factor), separator);
            const std::optional<long double> typed = TryReadEntry(WithSeparator(*converted, separator), separator);
            ASSERT_TRUE(stated && typed);
            EXPECT_EQ(*stated, *typed) << ToUtf8(row.text) << " -> " << ToUtf8(*converted);
        }
    }
}

TEST(StatedUnit, AQuotientWithoutAnEndIsRoundedOnce) {
    EXPECT_EQ(TryReadEntry(EntryText(u"61", {1, 6}), u','), 61.0L / 6.0L);
    EXPECT_EQ(TryReadEntry(EntryText(u"100", {1, 18}), u','), 100.0L / 18.0L);
    EXPECT_EQ(TryReadEntry(EntryText(u"0,1", {1, 18}), u','), 1.0L / 180.0L);
    EXPECT_EQ(TryReadEntry(EntryText(u"-12", {171, 10}), u','), -2052.0L / 10.0L);
    // The full grammar: blanks, a sign, an exponent.
    EXPECT_EQ(TryReadEntry(EntryText(u" 1,2e1 ", {171, 10}), u','), TryReadEntry(u"205,2", u','));
    EXPECT_EQ(TryReadEntry(EntryText(u"+4,5E0", {171, 10}), u'.'), TryReadEntry(u"76.95", u'.'));
    // Texts that are no numbers stay no numbers.
    for (const char16_t* text : {u"", u"1,2,3", u"12a", u"1e4999", u"-"}) {
        EXPECT_EQ(TryReadEntry(EntryText(text, {171, 10}), u','), std::nullopt) << ToUtf8(text);
    }
    // Beyond 19 digits the product is rounded in more than one step, and
    // still close.
    const std::optional<long double> many = TryReadEntry(EntryText(u"12345678901234567890123", {171, 10}), u',');
    ASSERT_TRUE(many);
    EXPECT_LT(std::fabs(*many / 2.111111092111111109920103e23L - 1.0L), 1e-17L);
}

// An ordinary patient for each page, entries in the page's units.
struct Patient {
    const char* page;
    std::vector<const char16_t*> texts;
    std::vector<int> positions;
};
const Patient kPatients[] = {
    {"neutrophils", {u"2", u"5", u"60", u"6"}, {}},
    {"homa", {u"10", u"5"}, {}},
    {"maddrey", {u"17", u"12", u"100"}, {}},
    {"child-pugh", {u"40", u"30", u"2"}, {0, 0}},
    {"meld", {u"100", u"50", u"1,5"}, {}},
    {"liver", {u"100", u"50", u"1,5", u"135", u"35"}, {1, 0}},
    {"lille", {u"50", u"30", u"300", u"200", u"100", u"16"}, {}},
    {"anc", {u"6", u"5", u"60"}, {}},
    {"fibrosis", {u"60", u"80", u"50", u"40", u"120", u"35", u"34"}, {}},
};

// Values in each quantity's other unit, around the bands of the scores.
std::vector<const char16_t*> OtherUnitValues(Quantity quantity) {
    switch (quantity) {
    case Quantity::Bilirubin: return {u"0,5", u"1", u"1,98", u"1,99", u"2,92", u"2,93", u"4,5", u"12", u"30,05"};
    case Quantity::Creatinine: return {u"0,6", u"1", u"1,3", u"1,31", u"1,8", u"3", u"4", u"4,5"};
    case Quantity::Albumin: return {u"1,4", u"2,6", u"2,79", u"2,8", u"3,5", u"3,51", u"5"};
    case Quantity::Glucose: return {u"72", u"90", u"99", u"108", u"126", u"162", u"270"};
    case Quantity::Insulin: return {u"6", u"30", u"60", u"61,2", u"74,79", u"300"};
    case Quantity::Leukocytes: return {u"400", u"980", u"1000", u"3980", u"4000", u"4500", u"12345"};
    // 0,67 µkat/L is 40,2 U/L, the APRI tie 1,005 with AST 40,2 and an
    // upper limit of 40.
    case Quantity::Aminotransferase: return {u"0,2", u"0,5", u"0,67", u"0,6667", u"1,33", u"2,5", u"16,7"};
    case Quantity::None: break;
    }
    return {};
}

// Every box with two units, on every page that has one: the value in the
// other unit gives the results of its conversion typed in the page's unit.
TEST(StatedUnit, GivesTheResultsOfTheConvertedValueOnEveryPage) {
    std::size_t boxes = 0;
    for (const Patient& patient : kPatients) {
        const Page* page = FindPage(patient.page);
        ASSERT_NE(page, nullptr) << patient.page;
        for (std::size_t text = 0; text < patient.texts.size(); ++text) {
            const Quantity quantity = page->TextQuantity(text);
            if (quantity == Quantity::None) continue;
            ++boxes;
            const UnitFactor factor = FactorOf(quantity, 1);
            for (const char16_t* value : OtherUnitValues(quantity)) {
                const std::optional<std::u16string> converted = ExactlyConverted(value, factor);
                ASSERT_TRUE(converted) << ToUtf8(value);
                for (const char16_t separator : kSeparators) {
                    PageInputs stated, typed;
                    for (const char16_t* t : patient.texts) {
                        stated.texts.push_back(WithSeparator(t, separator));
                        typed.texts.push_back(WithSeparator(t, separator));
                    }
                    stated.positions = typed.positions = patient.positions;
                    stated.texts[text] = WithSeparator(value, separator);
                    typed.texts[text] = WithSeparator(*converted, separator);
                    stated.units.assign(patient.texts.size(), 0);
                    stated.units[text] = 1;
                    const Outcome a = page->Calculate(stated, separator);
                    const Outcome b = page->Calculate(typed, separator);
                    EXPECT_EQ(a.writes, b.writes) << patient.page << " box " << text << ": " << ToUtf8(value);
                    EXPECT_EQ(a.kind, b.kind);
                    EXPECT_EQ(a.beep, b.beep);
                }
            }
        }
    }
    // Every box with a quantity in the table is on a page above.
    std::size_t inTable = 0;
    for (const Page& page : Pages()) {
        for (const PageInput& input : page.inputs) inTable += input.quantity != Quantity::None ? 1 : 0;
    }
    EXPECT_EQ(boxes, inTable) << "a page with a unit choice has no patient in kPatients";
}

// The scores at their thresholds with a stated unit, against values
// computed apart (50-digit arithmetic of the published formulas).
struct ThresholdRow {
    const char* page;
    std::vector<const char16_t*> texts;  // with ","
    std::vector<std::uint8_t> units;
    std::vector<int> positions;
    std::vector<BoxWrite> expected;  // the writes of the result, in order
};

std::vector<BoxWrite> ResultWrites(const Outcome& outcome) {
    // The texts each box holds at the end.
    std::vector<BoxWrite> last;
    for (const BoxWrite& write : outcome.writes) {
        const auto same = std::find_if(last.begin(), last.end(), [&](const BoxWrite& w) { return w.box == write.box; });
        if (same != last.end()) {
            same->text = write.text;
        } else {
            last.push_back(write);
        }
    }
    return last;
}

class Threshold : public testing::TestWithParam<ThresholdRow> {};

TEST_P(Threshold, GivesTheIndependentValue) {
    const ThresholdRow& row = GetParam();
    const Page* page = FindPage(row.page);
    ASSERT_NE(page, nullptr);
    for (const char16_t separator : kSeparators) {
        PageInputs inputs;
        for (const char16_t* text : row.texts) inputs.texts.push_back(WithSeparator(text, separator));
        inputs.units = row.units;
        inputs.positions = row.positions;
        const std::vector<BoxWrite> got = ResultWrites(page->Calculate(inputs, separator));
        for (const BoxWrite& want : row.expected) {
            const auto it = std::find_if(got.begin(), got.end(), [&](const BoxWrite& w) { return w.box == want.box; });
            ASSERT_NE(it, got.end()) << want.box;
            EXPECT_EQ(it->text, WithSeparator(want.text, separator)) << row.page << " " << want.box;
        }
    }
}

void PrintTo(const ThresholdRow& row, std::ostream* out) {
    *out << row.page;
    for (std::size_t i = 0; i < row.texts.size(); ++i) {
        *out << ' ' << ToUtf8(row.texts[i]);
        if (i < row.units.size() && row.units[i] != 0)
            *out << '[' << ToUtf8(UnitAt(FindPage(row.page)->TextQuantity(i), row.units[i])->text) << ']';
    }
}

// clang-format off
const ThresholdRow kThresholdRows[] = {
    // Maddrey 32: 4.6 (17 - 12) + 12 mg/dL = 35.0 (as typed in µmol/L: 23.7).
    {"maddrey", {u"17", u"12", u"12"}, {0, 0, 1}, {}, {{"Index_Medrei", u" 35,0"}}},
    {"maddrey", {u"17", u"12", u"9"}, {0, 0, 1}, {}, {{"Index_Medrei", u" 32,0"}}},
    {"maddrey", {u"17", u"12", u"8,9"}, {0, 0, 1}, {}, {{"Index_Medrei", u" 31,9"}}},
    // Lille 0.45: 55 years, 26 g/L, 25 and 22 mg/dL, 100 µmol/L, 21 s: 0.66305 (as typed: 0.24188).
    {"lille", {u"55", u"26", u"25", u"22", u"100", u"21"}, {0, 0, 1, 1}, {}, {{"LilleScore", u"0,6630"}}},
    // Albumin 2.6 g/dL and creatinine 1.31 mg/dL (renal insufficiency, above 1.3).
    {"lille", {u"55", u"2,6", u"427,5", u"376,2", u"1,31", u"21"}, {0, 1, 0, 0, 1}, {}, {{"LilleScore", u"0,7074"}}},
    // MELD 21: creatinine 159 µmol/L, bilirubin 4.5 mg/dL, INR 1.9, Na 128,
    // albumin 26 g/L, ascites 2, encephalopathy 1: MELD-Na 29.4, MELD 3.0
    // 30.06 (as typed: 25 and 26).
    {"liver", {u"159", u"4,5", u"1,9", u"128", u"26"}, {0, 1}, {2, 1}, {{"MeldNa", u"29"}, {"Meld3", u"30"}}},
    {"liver", {u"1,8", u"4,5", u"1,9", u"128", u"2,6"}, {1, 1, 0, 0, 1}, {2, 1}, {{"MeldNa", u"29"}, {"Meld3", u"30"}}},
    // HOMA 2.77: 74.79 pmol/L = 12.465 µIU/mL, 90 mg/dL = 5 mmol/L.
    {"homa", {u"74,79", u"90"}, {1, 1}, {}, {{"HOMAIndex", u" 2,77"}}},
    // CTCAE grade edges of the ANC in 10⁹/L from cells per µL.
    {"anc", {u"4000", u"0", u"50"}, {1}, {}, {{"Anc", u" 2,00"}, {"AncGrade", u"0"}}},
    {"anc", {u"3980", u"0", u"50"}, {1}, {}, {{"Anc", u" 1,99"}, {"AncGrade", u"1"}}},
    {"anc", {u"1000", u"0", u"50"}, {1}, {}, {{"Anc", u" 0,50"}, {"AncGrade", u"3"}}},
    {"anc", {u"980", u"0", u"50"}, {1}, {}, {{"Anc", u" 0,49"}, {"AncGrade", u"4"}}},
    {"anc", {u"400", u"5", u"40"}, {1}, {}, {{"Anc", u" 0,18"}, {"AncGrade", u"4"}}},
    // Child-Pugh bands (bilirubin 34 and 50 µmol/L, albumin 28 and 35 g/L):
    // 1.98 mg/dL = 33.858, 1.99 = 34.029, 2.92 = 49.932, 2.93 = 50.103;
    // 3.5 g/dL = 35, 3.51 = 35.1, 2.8 = 28, 2.79 = 27.9; prolongation 2 s.
    {"child-pugh", {u"1,98", u"3,51", u"2"}, {1, 1}, {0, 0}, {{"ctpPoints", u"5"}}},
    {"child-pugh", {u"1,99", u"3,5", u"2"}, {1, 1}, {0, 0}, {{"ctpPoints", u"7"}}},
    {"child-pugh", {u"2,92", u"2,8", u"2"}, {1, 1}, {0, 0}, {{"ctpPoints", u"7"}}},
    {"child-pugh", {u"2,93", u"2,79", u"2"}, {1, 1}, {0, 0}, {{"ctpPoints", u"9"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Units, Threshold, testing::ValuesIn(kThresholdRows));

TEST(Units, EachQuantityHasThePagesUnitFirstAndSpellings) {
    for (const QuantityUnits& quantity : Quantities()) {
        ASSERT_EQ(quantity.units.size(), 2u) << quantity.name;
        EXPECT_TRUE(quantity.units[0].factor.IsOne()) << quantity.name;
        EXPECT_FALSE(quantity.units[1].factor.IsOne()) << quantity.name;
        EXPECT_EQ(FindQuantity(quantity.name), &quantity);
        EXPECT_EQ(UnitsOf(quantity.quantity), &quantity);
        for (std::size_t i = 0; i < quantity.units.size(); ++i) {
            EXPECT_EQ(FindUnit(quantity, quantity.units[i].ascii), i) << quantity.name;
            EXPECT_EQ(FindUnit(quantity, ToUtf8(quantity.units[i].text)), i) << quantity.name;
        }
    }
}

TEST(Units, SpellingsOfTheCommandLine) {
    const QuantityUnits& bilirubin = *FindQuantity("bilirubin");
    const QuantityUnits& leukocytes = *FindQuantity("leukocytes");
    const QuantityUnits& insulin = *FindQuantity("insulin");
    const QuantityUnits& albumin = *FindQuantity("albumin");
    EXPECT_EQ(FindUnit(bilirubin, "mg/dL"), 1u);
    EXPECT_EQ(FindUnit(bilirubin, "MG/DL"), 1u);
    EXPECT_EQ(FindUnit(bilirubin, "мг/дл"), 1u);
    EXPECT_EQ(FindUnit(bilirubin, "umol/L"), 0u);
    EXPECT_EQ(FindUnit(bilirubin, "µmol/L"), 0u);  // micro sign
    EXPECT_EQ(FindUnit(bilirubin, "μmol/l"), 0u);  // Greek mu
    EXPECT_EQ(FindUnit(bilirubin, "мкмоль/л"), 0u);
    EXPECT_EQ(FindUnit(leukocytes, "/uL"), 1u);
    EXPECT_EQ(FindUnit(leukocytes, "/мкл"), 1u);
    EXPECT_EQ(FindUnit(leukocytes, "10^9/L"), 0u);
    EXPECT_EQ(FindUnit(insulin, "pmol/L"), 1u);
    EXPECT_EQ(FindUnit(insulin, "мкЕД/мл"), 0u);
    EXPECT_EQ(FindUnit(albumin, "g/dL"), 1u);
    EXPECT_EQ(FindUnit(albumin, "mg/dL"), std::nullopt);
    const QuantityUnits& aminotransferase = *FindQuantity("aminotransferase");
    EXPECT_EQ(FindUnit(aminotransferase, "U/L"), 0u);
    EXPECT_EQ(FindUnit(aminotransferase, "IU/L"), 0u);
    EXPECT_EQ(FindUnit(aminotransferase, "ед/л"), 0u);
    EXPECT_EQ(FindUnit(aminotransferase, "µkat/L"), 1u);
    EXPECT_EQ(FindUnit(aminotransferase, "мккат/л"), 1u);
    EXPECT_EQ(FactorOf(Quantity::Aminotransferase, 1), (UnitFactor{60, 1}));
    EXPECT_EQ(FindUnit(bilirubin, ""), std::nullopt);
    EXPECT_EQ(FindUnit(bilirubin, "mg"), std::nullopt);
    EXPECT_EQ(FindQuantity("Bilirubin"), nullptr);
    EXPECT_EQ(FactorOf(Quantity::None, 1), UnitFactor{});
    EXPECT_EQ(UnitAt(Quantity::Bilirubin, 2), nullptr);
}

}  // namespace
}  // namespace medcalc
