// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The lenient pages: unreadable entries count as zero; an arithmetic
// failure ends the calculation with its message and keeps what was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Homa.h"
#include "Neutrophils.h"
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

}  // namespace
}  // namespace medcalc
