// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Plausibility warnings at the edges of each range, for each unit
// look-alike, and the table against the page table.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "DecimalText.h"
#include "Plausibility.h"
#include "TestText.h"
#include "Utf.h"

namespace medcalc {
namespace {

using test::kSeparators;

// A text written with "," as the decimal separator, for the separator under
// test: only a comma between two digits is a separator.
std::u16string WithSeparator(std::u16string_view text, char16_t separator) {
    std::u16string out(text);
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        if (out[i] == u',' && digit(out[i - 1]) && digit(out[i + 1])) out[i] = separator;
    }
    return out;
}

struct TWarningCase {
    const char* page;
    std::vector<const char16_t*> texts;     // with "," as the separator
    std::vector<const char16_t*> expected;  // likewise
    std::vector<std::uint8_t> units = {};   // the stated units, as PageInputs::units
};

// A row as a test's parameter is named: its page, entries and units.
void PrintTo(const TWarningCase& row, std::ostream* out) {
    *out << row.page;
    for (const char16_t* text : row.texts) *out << " \"" << ToUtf8(text) << '"';
    for (std::size_t i = 0; i < row.units.size(); ++i) {
        if (row.units[i] != 0) *out << " unit" << i << '=' << int(row.units[i]);
    }
}

PageInputs InputsOf(const Page& page, const std::vector<const char16_t*>& texts, char16_t separator,
                    const std::vector<std::uint8_t>& units = {}) {
    PageInputs inputs;
    inputs.units = units;
    for (const char16_t* text : texts) inputs.texts.push_back(WithSeparator(text, separator));
    for (const PageInput& input : page.inputs) {
        if (input.kind == InputKind::ListPosition) inputs.positions.push_back(0);
    }
    return inputs;
}

class Warnings : public testing::TestWithParam<TWarningCase> {};

TEST_P(Warnings, AtTheEdgesOfEachRange) {
    const TWarningCase& row = GetParam();
    const Page* page = FindPage(row.page);
    ASSERT_NE(page, nullptr);
    for (const char16_t separator : kSeparators) {
        std::vector<std::u16string> expected;
        for (const char16_t* text : row.expected) expected.push_back(WithSeparator(text, separator));
        std::vector<std::u16string> texts;
        for (const PlausibilityWarning& warning :
             PlausibilityWarnings(*page, InputsOf(*page, row.texts, separator, row.units), separator)) {
            texts.push_back(warning.text);
        }
        EXPECT_EQ(texts, expected) << "separator " << char(separator);
    }
}

// clang-format off
const TWarningCase kWarningCases[] = {
    // Height: metres at 3 and below, centimetres above.
    {"bmi", {u"0,4", u"5"}, {}},
    {"bmi", {u"0,39", u"5"}, {u"Рост вне диапазона 0,4–2,5 м"}},
    {"bmi", {u"2,5", u"70"}, {}},
    {"bmi", {u"2,51", u"70"}, {u"Рост вне диапазона 0,4–2,5 м"}},
    {"bmi", {u"3", u"200"}, {u"Рост вне диапазона 0,4–2,5 м"}},
    {"bmi", {u"3,01", u"70"}, {u"Рост вне диапазона 40–250 см"}},
    {"bmi", {u"40", u"5"}, {}},
    {"bmi", {u"250", u"70"}, {}},
    {"bmi", {u"1750", u"70"}, {u"Рост вне диапазона 40–250 см: если это миллиметры, разделите на 10"}},
    {"bmi", {u"200", u"400"}, {}},
    {"bmi", {u"175", u"400,1"}, {u"Вес вне диапазона 0,5–400 кг: если это фунты, умножьте на 0,4536, если граммы — разделите на 1000"}},
    {"bmi", {u"175", u"0,4"}, {u"Вес вне диапазона 0,5–400 кг"}},
    {"bmi", {u"17", u"0"}, {u"Рост вне диапазона 40–250 см", u"Вес вне диапазона 0,5–400 кг"}},
    // Missing or unreadable entries have no value to judge.
    {"bmi", {u"", u"12a"}, {}},
    {"bmi", {u"1,2,3", u"9e9"}, {u"Вес вне диапазона 0,5–400 кг: если это фунты, умножьте на 0,4536, если граммы — разделите на 1000"}},

    // A differential count: each percentage, and the three together.
    {"neutrophils", {u"100", u"0", u"0", u"6"}, {}},
    {"neutrophils", {u"100,01", u"0", u"0", u"6"}, {u"Эозинофилы вне диапазона 0–100 %"}},
    {"neutrophils", {u"3,3", u"33,3", u"63,4", u"6"}, {}},
    {"neutrophils", {u"3,3", u"33,3", u"63,4001", u"6"}, {u"Эозинофилы, палочкоядерные и сегментоядерные вместе больше 100 %"}},
    {"neutrophils", {u"", u"60", u"60", u"6"}, {}},  // the sum waits for all three
    {"neutrophils", {u"2", u"3", u"60", u"0,1"}, {}},
    {"neutrophils", {u"2", u"3", u"60", u"0,09"}, {u"Лейкоциты вне диапазона 0,1–100 ·10^9/л"}},
    {"neutrophils", {u"2", u"3", u"60", u"100"}, {}},
    {"neutrophils", {u"2", u"3", u"60", u"100,1"}, {u"Лейкоциты вне диапазона 0,1–100 ·10^9/л: если это клетки в мкл, разделите на 1000"}},
    {"neutrophils", {u"2", u"3", u"60", u"6500"}, {u"Лейкоциты вне диапазона 0,1–100 ·10^9/л: если это клетки в мкл, разделите на 1000"}},

    // HOMA: insulin in pmol/L, glucose in mg/dL.
    {"homa", {u"50", u"35"}, {}},
    {"homa", {u"50,1", u"5"}, {u"Инсулин вне диапазона 0,2–50 мкЕД/мл: если это пмоль/л, разделите на 6"}},
    {"homa", {u"60", u"5,5"}, {u"Инсулин вне диапазона 0,2–50 мкЕД/мл: если это пмоль/л, разделите на 6"}},
    {"homa", {u"10", u"35,1"}, {u"Глюкоза вне диапазона 1–35 ммоль/л: если это мг/дл, разделите на 18"}},
    {"homa", {u"0,1", u"0,9"}, {u"Инсулин вне диапазона 0,2–50 мкЕД/мл", u"Глюкоза вне диапазона 1–35 ммоль/л"}},
    {"homa", {u"12", u"120"}, {u"Глюкоза вне диапазона 1–35 ммоль/л: если это мг/дл, разделите на 18"}},

    // Maddrey: an INR or an index typed for a time; bilirubin in mg/dL.
    {"maddrey", {u"5", u"8", u"51,3"}, {}},
    {"maddrey", {u"2,1", u"1", u"300"}, {u"Протромбиновое время больного вне диапазона 5–150 с: если это МНО, введите время в секундах",
                                         u"Протромбиновое время контроля вне диапазона 8–20 с: если это МНО, введите время в секундах"}},
    {"maddrey", {u"30", u"100", u"300"}, {u"Протромбиновое время контроля вне диапазона 8–20 с: если это ПТИ или % по Квику, введите время контроля в секундах"}},
    {"maddrey", {u"150,1", u"20", u"1000"}, {u"Протромбиновое время больного вне диапазона 5–150 с"}},
    {"maddrey", {u"30", u"12", u"1,9"}, {u"Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1"}},
    {"maddrey", {u"30", u"12", u"1001"}, {u"Билирубин вне диапазона 2–1000 мкмоль/л"}},

    // Child-Pugh: albumin in g/dL, a prothrombin index for the prolongation.
    {"child-pugh", {u"40", u"10", u"0"}, {}},
    {"child-pugh", {u"40", u"3,5", u"4"}, {u"Альбумин вне диапазона 10–60 г/л: если это г/дл, умножьте на 10"}},
    {"child-pugh", {u"40", u"60,5", u"40"}, {u"Альбумин вне диапазона 10–60 г/л",
                                             u"Удлинение протромбинового времени 10 с и больше: если это само протромбиновое время, вычтите контроль"}},
    {"child-pugh", {u"40", u"30", u"85"}, {u"Удлинение протромбинового времени вне диапазона 0–40 с: если это ПТИ или % по Квику, введите удлинение по сравнению с контролем в секундах"}},
    {"child-pugh", {u"1,5", u"30", u"4"}, {u"Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1"}},

    // MELD in mg/dL, as US sources print it; a time or an index for the INR.
    {"meld", {u"1,9", u"4,2", u"1,2"}, {u"Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4"}},
    {"meld", {u"20", u"2", u"0,7"}, {}},
    {"meld", {u"2000", u"1000", u"20"}, {}},
    {"meld", {u"2001", u"1,99", u"0,69"}, {u"Креатинин вне диапазона 20–2000 мкмоль/л",
                                         u"Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1",
                                         u"МНО вне диапазона 0,7–20"}},
    {"meld", {u"100", u"300", u"14"}, {}},  // acute liver failure
    {"meld", {u"100", u"300", u"20,1"}, {u"МНО вне диапазона 0,7–20: если это протромбиновое время в секундах или ПТИ в %, введите МНО"}},

    // Lille: albumin in g/dL, bilirubins and creatinine in mg/dL, an INR for the time.
    {"lille", {u"18", u"10", u"51,3", u"2", u"20", u"5"}, {}},
    {"lille", {u"100", u"60", u"1000", u"1000", u"2000", u"150"}, {}},
    {"lille", {u"17", u"2,5", u"200", u"8", u"100", u"16"}, {u"Возраст вне диапазона 18–100 лет",
                                                        u"Альбумин вне диапазона 10–60 г/л: если это г/дл, умножьте на 10"}},
    {"lille", {u"50", u"30", u"152", u"1,9", u"1,4", u"1,8"}, {u"Билирубин в день 7 вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1",
                                                         u"Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4",
                                                         u"Протромбиновое время вне диапазона 5–150 с: если это МНО, введите время в секундах"}},
    {"lille", {u"50", u"30", u"1,5", u"1001", u"100", u"16"}, {u"Билирубин в день 0 вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1",
                                                          u"Билирубин в день 7 вне диапазона 2–1000 мкмоль/л"}},

    // Each entry in its stated unit, judged in that unit.
    {"liver", {u"159", u"4,5", u"1,9", u"128", u"2,6"}, {}, {0, 1, 0, 0, 1}},
    {"liver", {u"1,8", u"4,5", u"1,9", u"128", u"2,6"}, {}, {1, 1, 0, 0, 1}},
    {"liver", {u"159", u"77", u"1,9", u"128", u"26"}, {u"Креатинин вне диапазона 0,2–23 мг/дл: если это мкмоль/л, укажите эту единицу",
                                                  u"Билирубин вне диапазона 0,1–60 мг/дл: если это мкмоль/л, укажите эту единицу",
                                                  u"Альбумин вне диапазона 1–6 г/дл: если это г/л, укажите эту единицу"}, {1, 1, 0, 0, 1}},
    {"homa", {u"60", u"99"}, {}, {1, 1}},
    {"homa", {u"300", u"630"}, {}, {1, 1}},
    {"homa", {u"300,1", u"5"}, {u"Инсулин вне диапазона 1,2–300 пмоль/л", u"Глюкоза вне диапазона 18–630 мг/дл: если это ммоль/л, укажите эту единицу"}, {1, 1}},
    {"neutrophils", {u"2", u"3", u"60", u"400"}, {}, {0, 0, 0, 1}},
    {"neutrophils", {u"2", u"3", u"60", u"6,5"}, {u"Лейкоциты вне диапазона 100–100000 /мкл: если это ·10^9/л, укажите эту единицу"}, {0, 0, 0, 1}},
    {"anc", {u"400", u"5", u"40"}, {u"Лейкоциты вне диапазона 0,1–100 ·10^9/л: если это клетки в мкл, разделите на 1000"}},
    {"anc", {u"400", u"5", u"40"}, {}, {1}},

    // Maddrey and Lille are made for alcoholic hepatitis, whose bilirubin is
    // above 3 mg/dL: below it, most likely mg/dL typed as µmol/L.
    {"maddrey", {u"17", u"12", u"12"}, {u"Билирубин ниже 51,3 мкмоль/л (3 мг/дл), порога алкогольного гепатита: если это мг/дл, укажите эту единицу"}},
    {"maddrey", {u"17", u"12", u"51,2"}, {u"Билирубин ниже 51,3 мкмоль/л (3 мг/дл), порога алкогольного гепатита: если это мг/дл, укажите эту единицу"}},
    {"maddrey", {u"17", u"12", u"12"}, {}, {0, 0, 1}},
    {"maddrey", {u"17", u"12", u"3"}, {}, {0, 0, 1}},
    {"maddrey", {u"17", u"12", u"2,9"}, {u"Билирубин ниже 3 мг/дл, порога алкогольного гепатита"}, {0, 0, 1}},
    {"maddrey", {u"17", u"12", u"205,2"}, {u"Билирубин вне диапазона 0,1–60 мг/дл: если это мкмоль/л, укажите эту единицу"}, {0, 0, 1}},
    {"lille", {u"55", u"26", u"25", u"22", u"100", u"21"}, {u"Билирубин ниже 51,3 мкмоль/л (3 мг/дл), порога алкогольного гепатита: если это мг/дл, укажите эту единицу"}},
    {"lille", {u"55", u"26", u"25", u"22", u"100", u"21"}, {}, {0, 0, 1, 1}},
    {"lille", {u"55", u"26", u"250", u"22", u"100", u"21"}, {}},  // day 7 may fall below it
    // Maddrey's times swapped: the patient's more than 3 s shorter.
    {"maddrey", {u"15", u"18", u"171"}, {}},
    {"maddrey", {u"14,9", u"18", u"171"}, {u"Протромбиновое время больного короче контроля больше чем на 3 с: не переставлены ли они?"}},
    {"maddrey", {u"12", u"18", u"171"}, {u"Протромбиновое время больного короче контроля больше чем на 3 с: не переставлены ли они?"}},
    // The Child-Pugh box takes the prolongation: not the time itself, not an INR.
    {"child-pugh", {u"40", u"30", u"9,9"}, {}},
    {"child-pugh", {u"40", u"30", u"10"}, {u"Удлинение протромбинового времени 10 с и больше: если это само протромбиновое время, вычтите контроль"}},
    {"child-pugh", {u"20", u"38", u"14"}, {u"Удлинение протромбинового времени 10 с и больше: если это само протромбиновое время, вычтите контроль"}},
    {"child-pugh", {u"40", u"30", u"2,5"}, {u"Удлинение протромбинового времени похоже на МНО: если это МНО, считайте Child-Pugh по МНО на вкладке «MELD 3.0»"}},
    {"child-pugh", {u"40", u"30", u"0,8"}, {u"Удлинение протромбинового времени похоже на МНО: если это МНО, считайте Child-Pugh по МНО на вкладке «MELD 3.0»"}},
    {"child-pugh", {u"40", u"30", u"0,79"}, {}},
    {"child-pugh", {u"40", u"30", u"4,01"}, {}},
    {"child-pugh", {u"40", u"30", u"2"}, {}},
    // A body-mass index no body has, and what the entries most likely were.
    {"bmi", {u"2", u"40"}, {}},
    {"bmi", {u"2", u"39,9"}, {u"Индекс массы тела вне диапазона 10–100 кг/м^2"}},
    {"bmi", {u"1", u"100"}, {}},
    {"bmi", {u"1", u"100,1"}, {u"Индекс массы тела вне диапазона 10–100 кг/м^2"}},
    {"bmi", {u"70", u"175"}, {u"Индекс массы тела вне диапазона 10–100 кг/м^2: возможно, рост и вес переставлены; если рост в дюймах и вес в фунтах, умножьте рост на 2,54, вес на 0,4536"}},
    {"bmi", {u"45", u"160"}, {u"Индекс массы тела вне диапазона 10–100 кг/м^2: возможно, рост и вес переставлены"}},
    {"bmi", {u"69", u"70"}, {u"Индекс массы тела вне диапазона 10–100 кг/м^2: если рост в дюймах, умножьте на 2,54"}},
    {"bmi", {u"69", u"154"}, {u"Индекс массы тела вне диапазона 10–100 кг/м^2: возможно, рост и вес переставлены; если рост в дюймах и вес в фунтах, умножьте рост на 2,54, вес на 0,4536"}},
    // Band and segmented neutrophils of the true ANC.
    {"anc", {u"5", u"40", u"60"}, {}},
    {"anc", {u"5", u"60", u"60"}, {u"Палочкоядерные и сегментоядерные вместе больше 100 %"}},
};
// clang-format on

// A row's name: its page and its entries, e.g. meld_1_9__4_2__1_2.
std::string RowName(const testing::TestParamInfo<TWarningCase>& info) {
    std::string name = info.param.page;
    for (const char16_t* text : info.param.texts) {
        name += '_';
        for (const char c : ToUtf8(text)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Plausibility, Warnings, testing::ValuesIn(kWarningCases), RowName);

// A warning is about the box whose value is out of range; the sum of a
// differential count about its last percentage.
TEST(PlausibilityWarnings, NameTheirBox) {
    const Page& meld = *FindPage("meld");
    EXPECT_EQ(PlausibilityWarnings(meld, {{u"100", u"300", u"0,5"}, {}, {false}, {}}, u','),
              (std::vector<PlausibilityWarning>{{"MeldINR", u"МНО вне диапазона 0,7–20"}}));
    const Page& neutrophils = *FindPage("neutrophils");
    const std::vector<PlausibilityWarning> sum =
        PlausibilityWarnings(neutrophils, {{u"40", u"30", u"50", u"6"}, {}, {}, {}}, u',');
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_EQ(sum[0].box, "SegLeukocyte");
}

// The page's rows found once judge the values a caller has read already:
// a value that is no number has no warning, and a differential with one
// such percentage is not summed.
TEST(PagePlausibility, JudgesValuesReadAlready) {
    const PagePlausibility meld(*FindPage("meld"));
    EXPECT_EQ(
        meld.Warnings(std::vector<std::optional<long double>>{1.9L, 4.2L, 1.2L}, u','),
        (std::vector<PlausibilityWarning>{
            {"MeldCreatinine", u"Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4", 1}}));
    EXPECT_EQ(meld.Warnings(std::vector<std::optional<long double>>{std::nullopt, 4.2L, 1.2L}, u','),
              std::vector<PlausibilityWarning>());
    const PagePlausibility neutrophils(*FindPage("neutrophils"));
    EXPECT_EQ(neutrophils.Warnings(std::vector<std::optional<long double>>{40.0L, 30.0L, 50.0L, 6.0L}, u',').size(),
              1u);
    EXPECT_EQ(neutrophils.Warnings(std::vector<std::optional<long double>>{std::nullopt, 30.0L, 80.0L, 6.0L}, u','),
              std::vector<PlausibilityWarning>());
    // The same rows for any number of calculations, each judged alone.
    const PageInputs over{{u"40", u"30", u"50", u"6"}, {}, {}, {}};
    const PageInputs within{{u"4", u"3", u"50", u"6"}, {}, {}, {}};
    EXPECT_EQ(neutrophils.Warnings(over, u',').size(), 1u);
    EXPECT_EQ(neutrophils.Warnings(within, u','), std::vector<PlausibilityWarning>());
    EXPECT_EQ(neutrophils.Warnings(over, u','), PlausibilityWarnings(*FindPage("neutrophils"), over, u','));
}

// Every entry box of every page has a range, and every range belongs to
// an entry box; each range's texts say what its bounds are.
TEST(PlausibleRanges, CoverEveryEntryBoxAndSayTheirBounds) {
    for (const Page& page : Pages()) {
        for (const PageInput& input : page.inputs) {
            if (input.kind != InputKind::Text) continue;
            bool found = false;
            for (const PlausibleRange& range : PlausibleRanges()) found = found || range.box == input.name;
            EXPECT_TRUE(found) << input.name << " has no plausible range";
        }
    }
    for (const PlausibleRange& range : PlausibleRanges()) {
        EXPECT_NE(FindEntryInput(range.box), nullptr) << range.box;
        EXPECT_EQ(TryReadEntry(range.lowText, u'.'), range.low) << range.box;
        EXPECT_EQ(TryReadEntry(range.highText, u'.'), range.high) << range.box;
        EXPECT_LT(range.low, range.high) << range.box;
        EXPECT_TRUE(range.low > range.appliesAbove && range.high <= range.appliesUpTo) << range.box;
    }
}

TEST(PlausibleRanges, JoinedOnOneLineInUtf8) {
    EXPECT_EQ(JoinWarnings({}), "");
    EXPECT_EQ(
        JoinWarnings({{"IBMHeight", u"Рост вне диапазона 40–250 см"}, {"IBMWeight", u"Вес вне диапазона 0,5–400 кг"}}),
        "Рост вне диапазона 40–250 см; Вес вне диапазона 0,5–400 кг");
}

}  // namespace
}  // namespace medcalc
