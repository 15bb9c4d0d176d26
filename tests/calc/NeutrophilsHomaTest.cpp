// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The lenient pages: unreadable entries count as zero; an arithmetic
// failure ends the calculation with its message and keeps what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Anc.h"
#include "Homa.h"
#include "Neutrophils.h"
#include "Pages.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::U16;
using test::WithSeparator;

struct NeutrophilRow {
    const char* eosinophils;
    const char* band;
    const char* segmented;
    const char* leukocytes;
    const char16_t* percentage;  // written with ","
    const char16_t* absolute;
};

void PrintTo(const NeutrophilRow& row, std::ostream* os) {
    *os << test::Quoted(row.eosinophils) << " / " << test::Quoted(row.band) << " / " << test::Quoted(row.segmented)
        << " / " << test::Quoted(row.leukocytes);
}

class NeutrophilTable : public testing::TestWithParam<std::tuple<NeutrophilRow, char16_t>> {};

TEST_P(NeutrophilTable, EmptiesThenWritesPercentageAndAbsoluteCount) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome =
        CalculateNeutrophils(U16(row.eosinophils), U16(row.band), U16(row.segmented), U16(row.leukocytes), separator);
    const std::vector<BoxWrite> writes = {{kNeutrophil, u""},
                                          {kNeutrAbsolute, u""},
                                          {kNeutrophil, WithSeparator(row.percentage, separator)},
                                          {kNeutrAbsolute, WithSeparator(row.absolute, separator)}};
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, "");
}

const NeutrophilRow kNeutrophilRows[] = {
    {"2", "5", "60", "8", u"67,00", u" 5,36"},
    {"2,5", "4", "60,5", "7,5", u"67,00", u" 5,02"},  // A = 5,0250: the tie goes to the even digit
    {"1", "4", "62", "6,5", u"67,00", u" 4,36"},      // A = 4,3550: tie to even, upwards
    {"", "", "65", "", u"65,00", u" 0,00"},           // empty boxes count as 0
    {"", "", "", "", u" 0,00", u" 0,00"},             // the last character deleted: not emptied
    {"50", "30", "40", "10", u"120,00", u"12,00"},    // no check against 100, nothing cut
    {"2", "5", "60a", "8", u" 7,00", u" 0,56"},       // an unreadable text counts as 0
    {"2", "5", "60", "7,12346", u"67,00", u" 4,77"},  // the count is rounded to 7,1235 first
    {"2.5", "4", "60.5", "7.5", u"67,00", u" 5,02"},
    {"-5", "5", "60", "8", u"60,00", u" 4,80"},  // a pasted sign is read
};
INSTANTIATE_TEST_SUITE_P(Table, NeutrophilTable,
                         testing::Combine(testing::ValuesIn(kNeutrophilRows), testing::ValuesIn(kSeparators)));

struct FailureRow {
    std::vector<const char*> texts;
    std::vector<BoxWrite> writes;
    const char* message;
};

void PrintTo(const FailureRow& row, std::ostream* os) {
    for (const char* text : row.texts) *os << test::Quoted(text) << ' ';
}

class NeutrophilFailure : public testing::TestWithParam<FailureRow> {};

TEST_P(NeutrophilFailure, KeepsWhatWasWrittenBeforeIt) {
    const FailureRow& row = GetParam();
    const Outcome outcome =
        CalculateNeutrophils(U16(row.texts[0]), U16(row.texts[1]), U16(row.texts[2]), U16(row.texts[3]), u',');
    EXPECT_EQ(outcome.kind, OutcomeKind::Failure);
    EXPECT_EQ(outcome.writes, row.writes);
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, row.message);
}

const std::vector<BoxWrite> kBothEmptied = {{kNeutrophil, u""}, {kNeutrAbsolute, u""}};

INSTANTIATE_TEST_SUITE_P(
    Table, NeutrophilFailure,
    testing::Values(
        // An entry beyond the fixed-point count: both boxes stay empty.
        FailureRow{{"1", "1", "9e99", "8"}, kBothEmptied, "Invalid floating point operation"},
        FailureRow{{"1", "1", "1", "1e4932"}, kBothEmptied, "Floating point overflow"},
        // The sum of the counts beyond the 64-bit range.
        FailureRow{{"9e14", "9e14", "9e14", "1"}, kBothEmptied, "Invalid floating point operation"},
        // The absolute count beyond it: the percentage is shown, Neutr_a stays empty.
        FailureRow{{"1", "1", "1e14", "1e5"},
                   {{kNeutrophil, u""}, {kNeutrAbsolute, u""}, {kNeutrophil, u"100000000000002,00"}},
                   "Invalid floating point operation"}));

struct HomaRow {
    const char* insulin;
    const char* glucose;
    const char16_t* index;  // written with ","
};

void PrintTo(const HomaRow& row, std::ostream* os) {
    *os << test::Quoted(row.insulin) << " * " << test::Quoted(row.glucose);
}

class HomaTable : public testing::TestWithParam<std::tuple<HomaRow, char16_t>> {};

TEST_P(HomaTable, ReplacesTheIndexText) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateHoma(U16(row.insulin), U16(row.glucose), separator);
    const std::vector<BoxWrite> writes = {{kHOMAIndex, WithSeparator(row.index, separator)}};
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, "");
}

const HomaRow kHomaRows[] = {
    {"10", "5,5", u" 2,44"},  // H = 2,4444
    {"12", "5", u" 2,67"},    // H = 2,6667
    {"9", "5", u" 2,00"},
    {"4,3", "6,41", u" 1,22"},  // 1,225022... is first rounded to 1,2250, then to the even 1,22
    {"4,7", "9,79", u" 2,04"},  // H = 2,0450
    {"20", "", u" 0,00"},       // an empty box counts as 0; the result is not emptied
    {"", "", u" 0,00"},
    {"5", "", u" 0,00"},
    {"9999", "9999", u"4443555,60"},  // ten characters, nothing cut
    {"4.3", "6.41", u" 1,22"},
};
INSTANTIATE_TEST_SUITE_P(Table, HomaTable,
                         testing::Combine(testing::ValuesIn(kHomaRows), testing::ValuesIn(kSeparators)));

TEST(HomaFailure, WritesNothingAndCarriesTheMessage) {
    const std::pair<const char*, const char*> rows[] = {{"9e99", "5"}, {"5", "9e99"}, {"1e10", "1e10"}};
    for (const auto& [insulin, glucose] : rows) {
        const Outcome outcome = CalculateHoma(U16(insulin), U16(glucose), u',');
        EXPECT_EQ(outcome.kind, OutcomeKind::Failure) << insulin << " " << glucose;
        EXPECT_TRUE(outcome.writes.empty());
        EXPECT_EQ(outcome.error, "Invalid floating point operation");
        EXPECT_FALSE(outcome.beep);
    }
}

// ---- The true absolute neutrophil count ----

struct AncRow {
    const char* leukocytes;
    const char* band;
    const char* segmented;
    const char16_t* anc;  // written with ","; empty: no result
    const char16_t* grade;
};

void PrintTo(const AncRow& row, std::ostream* os) {
    *os << test::Quoted(row.leukocytes) << " / " << test::Quoted(row.band) << " / " << test::Quoted(row.segmented);
}

class AncTable : public testing::TestWithParam<std::tuple<AncRow, char16_t>> {};

TEST_P(AncTable, EmptiesThenWritesCountAndGrade) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateAnc(U16(row.leukocytes), U16(row.band), U16(row.segmented), separator);
    std::vector<BoxWrite> writes = {{kAnc, u""}, {kAncGrade, u""}};
    const std::u16string anc(row.anc);
    if (!anc.empty()) writes.push_back({kAnc, WithSeparator(anc, separator)});
    if (*row.grade) writes.push_back({kAncGrade, row.grade});
    EXPECT_EQ(outcome.kind, anc.empty() ? OutcomeKind::Empty : OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, "");
}

const AncRow kAncRows[] = {
    {"8", "5", "60", u" 5,20", u"0"},
    // The grade is the ANC's own, not that of the two decimals shown. Each
    // band's lower end belongs to it, as CTCAE writes "<1.5 - 1.0"; the
    // leukocytes at 100 % are the ANC itself.
    {"2", "0", "100", u" 2,00", u"0"},
    {"1,9999", "0", "100", u" 2,00", u"1"},
    {"1,995", "0", "100", u" 2,00", u"1"},
    {"1,5001", "0", "100", u" 1,50", u"1"},
    {"1,5", "0", "100", u" 1,50", u"1"},
    {"1,4999", "0", "100", u" 1,50", u"2"},
    {"1,0001", "0", "100", u" 1,00", u"2"},
    {"1", "0", "100", u" 1,00", u"2"},
    {"0,9999", "0", "100", u" 1,00", u"3"},
    {"0,995", "0", "100", u" 1,00", u"3"},
    {"0,5001", "0", "100", u" 0,50", u"3"},
    {"0,5", "0", "100", u" 0,50", u"3"},
    {"0,4999", "0", "100", u" 0,50", u"4"},
    {"0,495", "0", "100", u" 0,50", u"4"},
    {"0,494", "0", "100", u" 0,49", u"4"},
    {"4", "0", "50", u" 2,00", u"0"},
    {"3,99", "0", "50", u" 2,00", u"1"},  // 1,995 shown as 2,00
    {"3", "0", "50", u" 1,50", u"1"},
    {"2", "5", "45", u" 1,00", u"2"},
    {"3,3", "0", "15", u" 0,50", u"4"},  // 0,495 shown as 0,50
    {"3,2", "0", "15", u" 0,48", u"4"},
    {"0,5", "0", "0", u" 0,00", u"4"},
    // Products exactly at an end in decimal, whose leukocytes binary cannot
    // hold: 0,8 × 62,5 % is 0,5, grade 3, the percentages summed in decimal.
    {"0,8", "0", "62,5", u" 0,50", u"3"},
    {"0,8", "0,1", "62,4", u" 0,50", u"3"},
    {"1,6", "0", "62,5", u" 1,00", u"2"},
    {"2,4", "0", "62,5", u" 1,50", u"1"},
    {"3,2", "31,25", "31,25", u" 2,00", u"0"},
    {"0,3", "0,2", "166,4", u" 0,50", u"4"},  // 0,4998 (percentages beyond 100 only warn)
    {"5e-1", "0", "1e2", u" 0,50", u"3"},
    // Eosinophils are not part of it: 8 x 65 % = 5,2 whatever the page's own count adds.
    {"8", "0", "65", u" 5,20", u"0"},
    // Leukocytes beyond 100 × 10⁹/L are most likely cells per µL: the count
    // in that unit, no grade (400 per µL would be grade 4).
    {"100", "0", "1,4", u" 1,40", u"2"},
    {"100,01", "0", "1,4", u" 1,40", u""},
    {"400", "5", "40", u"180,00", u""},
    {"6500", "5", "60", u"4225,00", u""},
    // Nothing while a box is empty, unreadable or negative, and no beep.
    {"", "5", "60", u"", u""},
    {"8", "", "60", u"", u""},
    {"8", "5", "6,0,", u"", u""},
    {"-8", "5", "60", u"", u""},
    {"8", "-0,1", "60", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(Table, AncTable,
                         testing::Combine(testing::ValuesIn(kAncRows), testing::ValuesIn(kSeparators)));

static_assert(std::numeric_limits<long double>::digits == 64, "the neighbours below assume x87 extended");

// Each end against its neighbours in extended precision, the fallback for
// texts too long to be read exactly.
TEST(AncGrade, BandsOfCtcae5) {
    EXPECT_EQ(AncGrade(0x1.fffffffffffffffep-2L), 4);  // the largest value below 0.5
    EXPECT_EQ(AncGrade(0x1.0000000000000002p-1L), 3);
    EXPECT_EQ(AncGrade(2.0L), 0);
    EXPECT_EQ(AncGrade(std::nextafter(2.0L, 0.0L)), 1);
    EXPECT_EQ(AncGrade(1.5L), 1);
    EXPECT_EQ(AncGrade(std::nextafter(1.5L, 0.0L)), 2);
    EXPECT_EQ(AncGrade(1.0L), 2);
    EXPECT_EQ(AncGrade(std::nextafter(1.0L, 0.0L)), 3);
    EXPECT_EQ(AncGrade(0.5L), 3);
    EXPECT_EQ(AncGrade(std::nextafter(0.5L, 0.0L)), 4);
    EXPECT_EQ(AncGrade(0.0L), 4);
}

// Cells per µL are taken into 10⁹/L exactly for the grade: 500 /µL at
// 100 % is 0,5 × 10⁹/L, grade 3; 499 grade 4.
TEST(AncPage, GradesCellsPerMicrolitreAtTheEnds) {
    const struct {
        const char16_t* leukocytes;
        const char16_t* anc;
        const char16_t* grade;
    } rows[] = {{u"500", u" 0,50", u"3"},
                {u"499", u" 0,50", u"4"},
                {u"499,5", u" 0,50", u"4"},
                {u"2000", u" 2,00", u"0"},
                {u"1999,9", u" 2,00", u"1"}};
    for (const auto& row : rows) {
        const Outcome outcome = CalculateAnc(EntryText(row.leukocytes, {1, 1000}), u"0", u"100", u',');
        const std::vector<BoxWrite> writes = {{kAnc, u""}, {kAncGrade, u""}, {kAnc, row.anc}, {kAncGrade, row.grade}};
        EXPECT_EQ(outcome.writes, writes) << "row " << (&row - rows);
    }
}

// The command anc reads the neutrophil page's own boxes and shows its
// results there; the rows with a host come after every page with a tab.
TEST(AncPage, SharesTheNeutrophilPagesBoxes) {
    const Page* anc = FindPage("anc");
    ASSERT_NE(anc, nullptr);
    EXPECT_EQ(anc->host, "neutrophils");
    const Page* host = FindPage(anc->host);
    ASSERT_NE(host, nullptr);
    for (const PageInput& input : anc->inputs) {
        const bool onHost = std::any_of(host->inputs.begin(), host->inputs.end(),
                                        [&](const PageInput& own) { return own.name == input.name; });
        EXPECT_TRUE(onHost) << input.name;
        EXPECT_EQ(input.maxLength, FindEntryInput(input.name)->maxLength) << input.name;
    }
    bool hosted = false;
    for (const Page& page : Pages()) {
        if (!page.host.empty()) hosted = true;
        EXPECT_EQ(hosted, !page.host.empty()) << page.name << " after a row with a host";
    }
}

}  // namespace
}  // namespace medcalc
