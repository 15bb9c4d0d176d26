// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bmi.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::U16;
using test::WithSeparator;

std::vector<BoxWrite> Writes(std::u16string result, std::u16string index, std::u16string range) {
    return {{kIBMResult, std::move(result)}, {kIBM, std::move(index)}, {kNormalWeight, std::move(range)}};
}

struct BmiRow {
    const char* height;  // entry texts, UTF-8
    const char* weight;
    const char16_t* category;
    const char16_t* index;  // written with ","
    const char16_t* range;
};

void PrintTo(const BmiRow& row, std::ostream* os) {
    *os << test::Quoted(row.height) << " cm/m, " << test::Quoted(row.weight) << " kg";
}

class BmiTable : public testing::TestWithParam<std::tuple<BmiRow, char16_t>> {};

TEST_P(BmiTable, WritesCategoryIndexAndRange) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateBmi(U16(row.height), U16(row.weight), separator);
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, Writes(row.category, WithSeparator(row.index, separator), row.range));
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, "");
}

const BmiRow kRows[] = {
    {"175", "70", u"Нормальный вес", u"22,9", u" 60  -  76"},
    {"1,75", "70", u"Нормальный вес", u"22,9", u" 60  -  76"},
    {"1.75", "70", u"Нормальный вес", u"22,9", u" 60  -  76"},
    {"180", "95", u"Ожирение 1-й степени", u"29,3", u" 63  -  81"},
    {"160", "40", u"Излишняя худоба", u"15,6", u" 50  -  64"},
    {"150", "45", u"Нормальный вес", u"20", u" 44  -  56"},
    // The index count 249770 is still below 25, while it prints as 25.
    {"165", "68", u"Нормальный вес", u"25", u" 53  -  68"},
    {"170", "72,3", u"Избыточный вес", u"25", u" 56  -  72"},
    {"170", "72.3", u"Избыточный вес", u"25", u" 56  -  72"},
    {"190", "110", u"Ожирение 1-й степени", u"30,5", u" 70  -  90"},
    // Each lower bound belongs to its own row.
    {"200", "77,99", u"Излишняя худоба", u"19,5", u" 78  - 100"},
    {"200", "78", u"Нормальный вес", u"19,5", u" 78  - 100"},
    {"200", "100", u"Избыточный вес", u"25", u" 78  - 100"},
    {"200", "112", u"Ожирение 1-й степени", u"28", u" 78  - 100"},
    {"200", "124", u"Ожирение 2-й степени", u"31", u" 78  - 100"},
    {"200", "144", u"Ожирение 3-й степени", u"36", u" 78  - 100"},
    {"200", "164", u"Ожирение 4-й степени", u"41", u" 78  - 100"},
    // 3 metres exactly stays metres; above it the text is centimetres.
    {"3,0", "70", u"Излишняя худоба", u"7,8", u"176  - 224"},
    {"300", "70", u"Излишняя худоба", u"7,8", u"176  - 224"},
    {"2,5", "70", u"Излишняя худоба", u"11,2", u"122  - 156"},
    {"3,01", "70", u"Ожирение 4-й степени", u"77261,8", u"  0  -   0"},
    // 30050 / 100 = 300.5 rounds to the even count 300.
    {"3,005", "70", u"Ожирение 4-й степени", u"77777,8", u"  0  -   0"},
    {"30,5", "70", u"Ожирение 4-й степени", u"752,5", u"  2  -   2"},
    // Range texts longer than the width stay whole.
    {"99999", "99999", u"Излишняя худоба", u"0,1", u"19499610  - 24899502"},
    // Pasted texts the grammar still reads.
    {" 175 ", "7e1", u"Нормальный вес", u"22,9", u" 60  -  76"},
    {"+175", "70,", u"Нормальный вес", u"22,9", u" 60  -  76"},
};
INSTANTIATE_TEST_SUITE_P(Table, BmiTable, testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kSeparators)));

struct NoResultRow {
    const char* height;
    const char* weight;
    OutcomeKind kind;
};

void PrintTo(const NoResultRow& row, std::ostream* os) {
    *os << test::Quoted(row.height) << ", " << test::Quoted(row.weight);
}

class BmiNoResult : public testing::TestWithParam<std::tuple<NoResultRow, char16_t>> {};

TEST_P(BmiNoResult, EmptiesOrLeavesTheBoxes) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateBmi(U16(row.height), U16(row.weight), separator);
    EXPECT_EQ(outcome.kind, row.kind);
    if (row.kind == OutcomeKind::Empty) {
        const std::vector<BoxWrite> emptied = {{kNormalWeight, u""}, {kIBMResult, u""}, {kIBM, u""}};
        EXPECT_EQ(outcome.writes, emptied);
    } else {
        EXPECT_TRUE(outcome.writes.empty());
    }
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, "");
}

const NoResultRow kNoResultRows[] = {
    // Shorter than two characters, counted as the entry box counts them.
    {"3", "70", OutcomeKind::Empty},
    {"175", "7", OutcomeKind::Empty},
    {"", "70", OutcomeKind::Empty},
    {"175", "", OutcomeKind::Empty},
    {"", "", OutcomeKind::Empty},
    {"\xD0\xAF", "70", OutcomeKind::Empty},  // one Cyrillic letter
    {"\xFF", "70", OutcomeKind::Empty},      // one invalid byte
    {" ", "70", OutcomeKind::Empty},
    // Two characters or more that read as zero or less: nothing changes.
    {"00", "70", OutcomeKind::Unchanged},
    {"1.2.3", "70", OutcomeKind::Unchanged},
    {",,", "70", OutcomeKind::Unchanged},
    {"175", ",,", OutcomeKind::Unchanged},
    {"-175", "70", OutcomeKind::Unchanged},
    {"175", "-70", OutcomeKind::Unchanged},
    {"\xD0\xAF\xD0\xAF", "70", OutcomeKind::Unchanged},
    {"\xF0\x9F\x98\x80", "70", OutcomeKind::Unchanged},  // one emoji is two UTF-16 units
    {"175", "0,00004", OutcomeKind::Unchanged},          // rounds to a zero count
    {"  ", "70", OutcomeKind::Unchanged},
};
INSTANTIATE_TEST_SUITE_P(Table, BmiNoResult,
                         testing::Combine(testing::ValuesIn(kNoResultRows), testing::ValuesIn(kSeparators)));

class BmiFailure : public testing::TestWithParam<std::tuple<NoResultRow, char16_t>> {};

// A value beyond the fixed-point count fails before anything is written.
TEST_P(BmiFailure, WritesNothingAndCarriesTheMessage) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateBmi(U16(row.height), U16(row.weight), separator);
    EXPECT_EQ(outcome.kind, OutcomeKind::Failure);
    EXPECT_TRUE(outcome.writes.empty());
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.error, "Invalid floating point operation");
}

const NoResultRow kFailureRows[] = {
    {"175", "9e99", OutcomeKind::Failure},
    {"9e99", "70", OutcomeKind::Failure},
    {"0,9", "9e14", OutcomeKind::Failure},  // the index itself is too large
    {"1e15", "1e15", OutcomeKind::Failure},
};
INSTANTIATE_TEST_SUITE_P(Table, BmiFailure,
                         testing::Combine(testing::ValuesIn(kFailureRows), testing::ValuesIn(kSeparators)));

TEST(BmiFailure, OverflowWhileScalingAnEntry) {
    const Outcome outcome = CalculateBmi(u"175", u"1e4932", u',');
    EXPECT_EQ(outcome.kind, OutcomeKind::Failure);
    EXPECT_EQ(outcome.error, "Floating point overflow");
    EXPECT_TRUE(outcome.writes.empty());
}

TEST(BmiCategory, LowerBoundsBelongToTheirRow) {
    const std::pair<std::int64_t, std::size_t> rows[] = {
        {INT64_MIN, 0}, {194999, 0}, {195000, 1}, {249999, 1}, {250000, 2}, {279999, 2}, {280000, 3},
        {309999, 3},    {310000, 4}, {359999, 4}, {360000, 5}, {409999, 5}, {410000, 6}, {INT64_MAX, 6},
    };
    for (const auto& [count, row] : rows) EXPECT_EQ(BmiCategory(count), row) << count;
}

}  // namespace
}  // namespace medcalc
