// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The fibrosis page: FIB-4, APRI and the NAFLD fibrosis score. The
// expected texts were computed apart from this code from the published
// formulas, in exact rational arithmetic (and 50-digit arithmetic for the
// square root of FIB-4), rounded half away from zero at the second
// decimal; the band texts follow the two decimals shown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Fibrosis.h"
#include "Pages.h"
#include "Plausibility.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::U16;
using test::WithSeparator;

constexpr auto kUnlikely = kAdvancedFibrosisUnlikely;
constexpr auto kLikely = kAdvancedFibrosisLikely;
constexpr auto kGrey = kFibrosisIndeterminate;

struct FibrosisRow {
    const char* age;        // years, written with ","
    const char* ast;        // U/L
    const char* alt;        // U/L
    const char* uln;        // U/L
    const char* platelets;  // 10^9/L
    const char* albumin;    // g/L
    const char* bmi;        // kg/m²
    bool diabetes;
    // Each result box's text; u"" for a box left empty.
    std::u16string_view expected[6];
};

void PrintTo(const FibrosisRow& row, std::ostream* os) {
    *os << test::Quoted(row.age) << " / " << test::Quoted(row.ast) << " / " << test::Quoted(row.alt) << " / "
        << test::Quoted(row.uln) << " / " << test::Quoted(row.platelets) << " / " << test::Quoted(row.albumin) << " / "
        << test::Quoted(row.bmi) << (row.diabetes ? " diabetes" : "");
}

constexpr std::string_view kBoxes[] = {kFib4, kFib4Info, kApri, kApriInfo, kNfs, kNfsInfo};

Outcome Calculate(const FibrosisRow& row, char16_t separator) {
    const auto entry = [&](const char* text) { return WithSeparator(U16(text), separator); };
    return CalculateFibrosis(entry(row.age), entry(row.ast), entry(row.alt), entry(row.uln), entry(row.platelets),
                             entry(row.albumin), entry(row.bmi), row.diabetes, separator);
}

class FibrosisTable : public testing::TestWithParam<std::tuple<FibrosisRow, char16_t>> {};

TEST_P(FibrosisTable, EmptiesThenWritesEachScoreAndItsBand) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = Calculate(row, separator);
    std::vector<BoxWrite> writes;
    for (const std::string_view box : kBoxes) writes.emplace_back(box, u"");
    for (std::size_t i = 0; i < 6; ++i) writes.emplace_back(kBoxes[i], WithSeparator(row.expected[i], separator));
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
    EXPECT_FALSE(outcome.Lacks());
}

// clang-format off
const FibrosisRow kFibrosisRows[] = {
    // Patients across the range.
    {"50", "40", "30", "40", "200", "40", "28", false, {u"1,83", kGrey, u"0,50", kCirrhosisUnlikely, u"-1,11", kGrey}},
    // NAFLD score 2.585 exactly: half away from zero.
    {"60", "80", "50", "40", "120", "35", "34", true, {u"5,66", kLikely, u"1,67", kGrey, u"2,59", kLikely}},
    {"35", "22", "30", "40", "280", "46", "24", false, {u"0,50", kUnlikely, u"0,20", kCirrhosisUnlikely, u"-4,07", kUnlikely}},
    {"72", "65", "40", "35", "95", "33", "31", true, {u"7,79", kLikely, u"1,95", kGrey, u"3,23", kLikely}},
    // APRI 0.025 exactly: half away from zero.
    {"50", "2", "1,5", "40", "200", "40", "28", true, {u"0,41", kUnlikely, u"0,03", kCirrhosisUnlikely, u"0,02", kGrey}},

    // FIB-4 at 1.30 (below 65 years): 1.2945 shows 1,29, unlikely; 1.295
    // (the tie) and 1.30 show 1,30, indeterminate.
    {"51,78", "25", "100", "40", "100", "40", "25", false, {u"1,29", kUnlikely, u"0,63", kCirrhosisUnlikely, u"-1,10", kGrey}},
    {"51,8", "25", "100", "40", "100", "40", "25", false, {u"1,30", kGrey, u"0,63", kCirrhosisUnlikely, u"-1,10", kGrey}},
    {"52", "25", "100", "40", "100", "40", "25", false, {u"1,30", kGrey, u"0,63", kCirrhosisUnlikely, u"-1,09", kGrey}},
    // FIB-4 at 2.67: 2.669 and 2.67 indeterminate, 2.675 (the tie) shows 2,68, likely.
    {"53,38", "50", "100", "40", "100", "40", "25", false, {u"2,67", kGrey, u"1,25", kGrey, u"-0,79", kGrey}},
    {"53,4", "50", "100", "40", "100", "40", "25", false, {u"2,67", kGrey, u"1,25", kGrey, u"-0,79", kGrey}},
    {"53,5", "50", "100", "40", "100", "40", "25", false, {u"2,68", kLikely, u"1,25", kGrey, u"-0,79", kGrey}},
    // From 65 years the lower cut-off is 2.0: 1.95 is unlikely at 65,
    // indeterminate at 64.9; 1.9955 and 1.99875 show 2,00, indeterminate.
    {"65", "30", "100", "40", "100", "40", "25", false, {u"1,95", kUnlikely, u"0,75", kCirrhosisUnlikely, u"-0,56", kGrey}},
    {"64,9", "30", "100", "40", "100", "40", "25", false, {u"1,95", kGrey, u"0,75", kCirrhosisUnlikely, u"-0,57", kGrey}},
    {"65", "30,7", "100", "40", "100", "40", "25", false, {u"2,00", kGrey, u"0,77", kCirrhosisUnlikely, u"-0,56", kGrey}},
    {"65", "30,75", "100", "40", "100", "40", "25", false, {u"2,00", kGrey, u"0,77", kCirrhosisUnlikely, u"-0,56", kGrey}},

    // APRI at 1.00: 1.00475 shows 1,00, unlikely; 1.005 (the tie) 1,01, indeterminate.
    {"50", "40", "100", "40", "100", "40", "25", false, {u"2,00", kGrey, u"1,00", kCirrhosisUnlikely, u"-1,02", kGrey}},
    {"50", "40,19", "100", "40", "100", "40", "25", false, {u"2,01", kGrey, u"1,00", kCirrhosisUnlikely, u"-1,02", kGrey}},
    {"50", "40,2", "100", "40", "100", "40", "25", false, {u"2,01", kGrey, u"1,01", kGrey, u"-1,02", kGrey}},
    // APRI at 2.00: 2.00 indeterminate, 2.005 shows 2,01, likely.
    {"50", "80", "100", "40", "100", "40", "25", false, {u"4,00", kLikely, u"2,00", kGrey, u"-0,62", kGrey}},
    {"50", "80,2", "100", "40", "100", "40", "25", false, {u"4,01", kLikely, u"2,01", kCirrhosisLikely, u"-0,62", kGrey}},

    // NAFLD score at -1.455: -1.4549 shows -1,45, indeterminate; -1.455
    // (the tie, away from zero) and -1.4551 show -1,46, below the cut-off.
    {"40", "30", "30", "40", "155,9", "35", "22,2", false, {u"1,41", kGrey, u"0,48", kCirrhosisUnlikely, u"-1,45", kGrey}},
    {"40", "30", "30", "40", "158,8", "35", "22,6", false, {u"1,38", kGrey, u"0,47", kCirrhosisUnlikely, u"-1,46", kUnlikely}},
    {"40", "30", "30", "40", "161,7", "35", "23", false, {u"1,35", kGrey, u"0,46", kCirrhosisUnlikely, u"-1,46", kUnlikely}},
    // NAFLD score at 0.676: 0.6749 shows 0,67, indeterminate; 0.675 (the
    // tie), 0.676 and 0.6761 show 0,68, above the cut-off.
    {"45", "30", "30", "40", "100,3", "35", "35,2", false, {u"2,46", kGrey, u"0,75", kCirrhosisUnlikely, u"0,67", kGrey}},
    {"46", "30", "30", "40", "108,2", "35", "35,9", false, {u"2,33", kGrey, u"0,69", kCirrhosisUnlikely, u"0,68", kLikely}},
    {"45", "30", "30", "40", "100,2", "36", "35,9", false, {u"2,46", kGrey, u"0,75", kCirrhosisUnlikely, u"0,68", kLikely}},
    {"44", "30", "30", "40", "101,7", "35", "35,8", false, {u"2,37", kGrey, u"0,74", kCirrhosisUnlikely, u"0,68", kLikely}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, FibrosisTable,
                         testing::Combine(testing::ValuesIn(kFibrosisRows), testing::ValuesIn(kSeparators)));

// Each score from the entries it needs: an empty entry leaves the others.
struct FibrosisPartialRow {
    FibrosisRow row;
    std::uint8_t lacking[6];
};

class FibrosisPartial : public testing::TestWithParam<FibrosisPartialRow> {};

TEST_P(FibrosisPartial, WritesTheScoresWhoseEntriesAreAllThere) {
    const FibrosisPartialRow& partial = GetParam();
    const Outcome outcome = Calculate(partial.row, u',');
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_FALSE(outcome.beep);
    for (std::size_t i = 0; i < 6; ++i) {
        std::u16string text = u"(unwritten)";
        for (const BoxWrite& write : outcome.writes) {
            if (write.box == kBoxes[i]) text = write.text;
        }
        EXPECT_EQ(text, partial.row.expected[i]) << kBoxes[i];
        EXPECT_EQ(outcome.lacking[i], partial.lacking[i]) << kBoxes[i];
    }
}

constexpr std::uint8_t kAge = kFibrosisAge, kUln = kFibrosisAstUln, kAlb = kFibrosisAlbumin, kBmi = kFibrosisBmi;
const FibrosisPartialRow kPartialRows[] = {
    // FIB-4 alone: APRI lacks the upper limit, the NAFLD score albumin and BMI.
    {{"50", "40", "30", "", "200", "", "", false, {u"1,83", kGrey, u"", u"", u"", u""}},
     {0, 0, kUln, kUln, kAlb | kBmi, kAlb | kBmi}},
    // APRI alone: no age.
    {{"", "40", "30", "40", "200", "40", "28", true, {u"", u"", u"0,50", kCirrhosisUnlikely, u"", u""}},
     {kAge, kAge, 0, 0, kAge, kAge}},
    // FIB-4 and APRI without albumin.
    {{"50", "40", "30", "40", "200", "", "28", true, {u"1,83", kGrey, u"0,50", kCirrhosisUnlikely, u"", u""}},
     {0, 0, 0, 0, kAlb, kAlb}},
};
INSTANTIATE_TEST_SUITE_P(Rows, FibrosisPartial, testing::ValuesIn(kPartialRows));

TEST(Fibrosis, EveryEntryEmptyIsAFreshPage) {
    const Outcome outcome = CalculateFibrosis(u"", u"", u"", u"", u"", u"", u"", true, u',');
    EXPECT_EQ(outcome.kind, OutcomeKind::Empty);
    EXPECT_FALSE(outcome.beep);
    EXPECT_FALSE(outcome.Lacks());
    EXPECT_EQ(outcome.writes.size(), 6U);
}

// A failure in any non-empty entry fails the page, whichever scores could
// be computed without it.
class FibrosisFailure : public testing::TestWithParam<std::array<const char16_t*, 7>> {};

TEST_P(FibrosisFailure, EmptiesEveryBoxAndBeeps) {
    const auto& t = GetParam();
    const Outcome outcome = CalculateFibrosis(t[0], t[1], t[2], t[3], t[4], t[5], t[6], false, u',');
    EXPECT_EQ(outcome.kind, OutcomeKind::Failure);
    EXPECT_TRUE(outcome.beep);
    for (const BoxWrite& write : outcome.writes) EXPECT_EQ(write.text, u"") << write.box;
    EXPECT_FALSE(outcome.Lacks());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FibrosisFailure,
    testing::Values(std::array{u"50", u"40", u"30", u"40", u"0", u"40", u"28"},    // platelets zero
                    std::array{u"50", u"40", u"0", u"40", u"200", u"40", u"28"},   // ALT zero
                    std::array{u"50", u"40", u"30", u"0", u"200", u"40", u"28"},   // upper limit zero
                    std::array{u"50", u"40", u"30", u"40", u"200", u"-4", u"28"},  // albumin negative
                    std::array{u"50", u"40", u"30", u"", u"200", u"", u"0"},       // BMI zero, no NAFLD score
                    std::array{u"50", u"4,,0", u"30", u"40", u"200", u"40", u"28"},
                    std::array{u"50", u"40", u"30", u"x", u"200", u"", u""},
                    // APRI overflows after FIB-4 was computed: FIB-4 is not written.
                    std::array{u"50", u"1e100", u"30", u"1e-4900", u"200", u"40", u"28"}));

TEST(Fibrosis, ShownHundredthsFollowTheFormattedDigits) {
    EXPECT_EQ(ShownHundredths(1.295L), 130);
    EXPECT_EQ(ShownHundredths(1.2949999L), 129);
    EXPECT_EQ(ShownHundredths(-1.455L), -146);
    EXPECT_EQ(ShownHundredths(-0.004L), 0);
    // Far beyond every cut-off, without overflow.
    EXPECT_EQ(ShownHundredths(1e30L), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ShownHundredths(-1e30L), std::numeric_limits<std::int64_t>::min());
}

TEST(Fibrosis, AHugeScoreIsWrittenWithItsBand) {
    // 9999 years × 99999 U/L over 0,001 × √0,001: far above every cut-off.
    const Outcome outcome = CalculateFibrosis(u"9999", u"99999", u"0,001", u"", u"0,001", u"", u"", false, u',');
    ASSERT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes[7].text, kLikely);
}

// The page's row: an empty upper limit of normal of AST is 40 U/L, in the
// window, a single patient and batch mode alike (all read the row), and
// stays 40 U/L when the box states µkat/L.
TEST(FibrosisPage, AnEmptyUpperLimitOfNormalIsFortyUnitsPerLitre) {
    const Page* page = FindPage("fibrosis");
    ASSERT_NE(page, nullptr);
    const auto writes = [&](std::vector<std::u16string> texts, std::vector<std::uint8_t> units) {
        PageInputs in;
        in.texts = std::move(texts);
        in.checks = {true};
        in.units = std::move(units);
        return page->Calculate(in, u',').writes;
    };
    const auto typed = writes({u"60", u"80", u"50", u"40", u"120", u"35", u"34"}, {});
    EXPECT_EQ(writes({u"60", u"80", u"50", u"", u"120", u"35", u"34"}, {}), typed);
    // AST 1,33 and ALT 0,83 µkat/L are 79,8 and 49,8 U/L.
    EXPECT_EQ(writes({u"60", u"1,33", u"0,83", u"", u"120", u"35", u"34"}, {0, 1, 1, 1}),
              writes({u"60", u"79,8", u"49,8", u"40", u"120", u"35", u"34"}, {}));
    // A typed limit in µkat/L is converted: 0,5 µkat/L is 30 U/L.
    EXPECT_EQ(writes({u"60", u"80", u"50", u"0,5", u"120", u"35", u"34"}, {0, 0, 0, 1}),
              writes({u"60", u"80", u"50", u"30", u"120", u"35", u"34"}, {}));
}

// The default is not the user's value: it gets no plausibility warning,
// in µkat/L either; the same 40 typed in a box stated in µkat/L does.
TEST(FibrosisPage, TheDefaultUpperLimitIsNotJudged) {
    const Page* page = FindPage("fibrosis");
    ASSERT_NE(page, nullptr);
    const PagePlausibility plausibility(*page);
    PageInputs in;
    in.texts = {u"60", u"1,33", u"0,83", u"", u"120", u"35", u"34"};
    in.checks = {false};
    in.units = {0, 1, 1, 1};
    EXPECT_TRUE(plausibility.Warnings(in, u',').empty());
    in.texts[3] = u"40";
    const std::vector<PlausibilityWarning> warnings = plausibility.Warnings(in, u',');
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].box, "FibrosisAstUln");
}

}  // namespace
}  // namespace medcalc
