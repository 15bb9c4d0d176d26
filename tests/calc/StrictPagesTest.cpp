// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The strict pages: a result only when every entry holds text, every text
// a valid number; every failure empties the results and asks for one beep.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildPugh.h"
#include "Lille.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Pages.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::U16;
using test::WithSeparator;

// ---- Maddrey ----

struct MaddreyRow {
    const char* patientTime;
    const char* normalTime;
    const char* bilirubin;
    const char16_t* index;  // written with ","
};

void PrintTo(const MaddreyRow& row, std::ostream* os) {
    *os << test::Quoted(row.patientTime) << " / " << test::Quoted(row.normalTime) << " / "
        << test::Quoted(row.bilirubin);
}

class MaddreyTable : public testing::TestWithParam<std::tuple<MaddreyRow, char16_t>> {};

TEST_P(MaddreyTable, EmptiesThenWritesTheIndex) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateMaddrey(U16(row.patientTime), U16(row.normalTime), U16(row.bilirubin), separator);
    const std::vector<BoxWrite> writes = {{kIndexMedrei, u""}, {kIndexMedrei, WithSeparator(row.index, separator)}};
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
}

const MaddreyRow kMaddreyRows[] = {
    {"20", "12", "100", u" 42,6"},  // 42,648...
    {"16", "12", "50", u" 21,3"},      {"19", "13", "50", u" 30,5"},
    {"12", "12", "0", u"  0,0"},       {"12", "14", "10", u" -8,6"},  // -8,615...
    {"12", "12,1", "7,5", u"  0,0"},                                  // -0,0214...: no minus sign
    {"9999", "0", "9999", u"46580,1"}, {"12.5", "12", "17.1", u"  3,3"},
};
INSTANTIATE_TEST_SUITE_P(Table, MaddreyTable,
                         testing::Combine(testing::ValuesIn(kMaddreyRows), testing::ValuesIn(kSeparators)));

// ---- Child-Turcotte-Pugh ----

struct ChildPughRow {
    const char* bilirubin;
    const char* albumin;
    const char* prothrombinTime;
    int ascites;
    int encephalopathy;
    const char16_t* points;
    const char16_t* letter;
    const char16_t* oneYear;
    const char16_t* twoYears;
};

void PrintTo(const ChildPughRow& row, std::ostream* os) {
    *os << test::Quoted(row.bilirubin) << " / " << test::Quoted(row.albumin) << " / "
        << test::Quoted(row.prothrombinTime) << " / " << row.ascites << " / " << row.encephalopathy;
}

class ChildPughTable : public testing::TestWithParam<std::tuple<ChildPughRow, char16_t>> {};

TEST_P(ChildPughTable, WritesPointsThenClassAndSurvival) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = CalculateChildPugh(U16(row.bilirubin), U16(row.albumin), U16(row.prothrombinTime),
                                               row.ascites, row.encephalopathy, separator);
    const std::vector<BoxWrite> writes = {
        {kCtpPoints, u""},
        {kCtpClass, u""},
        {kCtpOneYearSurvival, u""},
        {kCtpTwoYearSurvival, u""},
        {kCtpPoints, row.points},
        {kCtpClass, u""},
        {kCtpOneYearSurvival, u""},
        {kCtpTwoYearSurvival, u""},
        {kCtpClass, row.letter},
        {kCtpOneYearSurvival, row.oneYear},
        {kCtpTwoYearSurvival, row.twoYears},
    };
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
}

const ChildPughRow kChildPughRows[] = {
    {"30", "40", "2", 0, 0, u"5", u"A", u"100%", u"85%"},
    {"34", "35", "4", 0, 0, u"8", u"B", u"81%", u"57%"},  // each exactly on a lower bound
    {"50", "28", "6", 0, 0, u"8", u"B", u"81%", u"57%"},  // the other bounds
    {"50,1", "27,9", "6,1", 0, 0, u"11", u"C", u"45%", u"35%"},
    {"33,9", "35,1", "3,9", 0, 0, u"5", u"A", u"100%", u"85%"},
    {"51", "27", "7", 2, 2, u"15", u"C", u"45%", u"35%"},
    {"10", "45", "1", 0, 1, u"6", u"A", u"100%", u"85%"},
    {"10", "45", "1", 1, 1, u"7", u"B", u"81%", u"57%"},
    {"10", "45", "1", 2, 2, u"9", u"B", u"81%", u"57%"},
    {"10", "45", "1", 2, 1, u"8", u"B", u"81%", u"57%"},
    {"34", "30", "5", 2, 2, u"12", u"C", u"45%", u"35%"},
    {"50.1", "27.9", "6.1", 0, 0, u"11", u"C", u"45%", u"35%"},
};
INSTANTIATE_TEST_SUITE_P(Table, ChildPughTable,
                         testing::Combine(testing::ValuesIn(kChildPughRows), testing::ValuesIn(kSeparators)));

TEST(ChildPughPoints, BothBoundsOfTheMiddleBandBelongToIt) {
    const long double below34 = std::nextafter(34.0L, 0.0L);
    const long double above50 = std::nextafter(50.0L, 100.0L);
    EXPECT_EQ(BilirubinPoints(below34), 1);
    EXPECT_EQ(BilirubinPoints(34.0L), 2);
    EXPECT_EQ(BilirubinPoints(50.0L), 2);
    EXPECT_EQ(BilirubinPoints(above50), 3);
    EXPECT_EQ(AlbuminPoints(std::nextafter(28.0L, 0.0L)), 3);
    EXPECT_EQ(AlbuminPoints(28.0L), 2);
    EXPECT_EQ(AlbuminPoints(35.0L), 2);
    EXPECT_EQ(AlbuminPoints(std::nextafter(35.0L, 100.0L)), 1);
    EXPECT_EQ(ProthrombinPoints(std::nextafter(4.0L, 0.0L)), 1);
    EXPECT_EQ(ProthrombinPoints(4.0L), 2);
    EXPECT_EQ(ProthrombinPoints(6.0L), 2);
    EXPECT_EQ(ProthrombinPoints(std::nextafter(6.0L, 100.0L)), 3);
    EXPECT_EQ(BilirubinPoints(-1.0L), 1);
    EXPECT_EQ(AlbuminPoints(1e4000L), 1);
}

TEST(ChildPugh, ListPositionsOutsideTheListAreRefused) {
    EXPECT_THROW(CalculateChildPugh(u"30", u"40", u"2", 3, 0, u','), std::out_of_range);
    EXPECT_THROW(CalculateChildPugh(u"30", u"40", u"2", 0, -1, u','), std::out_of_range);
}

// ---- MELD ----

struct MeldRow {
    const char* creatinine;
    const char* bilirubin;
    const char* inr;
    bool alcoholic;
    const char16_t* index;  // written with ","
    const char16_t* info;
};

void PrintTo(const MeldRow& row, std::ostream* os) {
    *os << test::Quoted(row.creatinine) << " / " << test::Quoted(row.bilirubin) << " / " << test::Quoted(row.inr)
        << (row.alcoholic ? " checked" : "");
}

class MeldTable : public testing::TestWithParam<std::tuple<MeldRow, char16_t>> {};

TEST_P(MeldTable, EmptiesThenWritesScoreAndMortality) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome =
        CalculateMeld(U16(row.creatinine), U16(row.bilirubin), U16(row.inr), row.alcoholic, separator);
    const std::vector<BoxWrite> writes = {
        {kMeldInfo, u""}, {kMeldIndex, u""}, {kMeldIndex, WithSeparator(row.index, separator)}, {kMeldInfo, row.info}};
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
}

const MeldRow kMeldRows[] = {
    {"88,4", "17,1", "1", false, u"  6,4", u"1.9%"},   // every logarithm exactly 0
    {"150", "50", "1,5", false, u" 20,1", u"19.6%"},   // 20,087...
    {"50", "100", "3", false, u" 20,0", u"6.0%"},      // 19,957...: the band of the unrounded score
    {"200", "320", "3,7", false, u" 40,0", u"52.6%"},  // 39,969...
    {"300", "400", "2,5", true, u" 33,9", u"52.6%"},     {"400", "500", "4", false, u" 49,2", u"71.3%"},
    {"400", "500", "4", true, u" 42,7", u"71.3%"},       {"50", "100", "0,9", true, u"  0,0", u"1.9%"},  // 0,0423...
    {"9999", "9999", "9999", false, u"178,9", u"71.3%"}, {"88.4", "17.1", "1", false, u"  6,4", u"1.9%"},
};
INSTANTIATE_TEST_SUITE_P(Table, MeldTable,
                         testing::Combine(testing::ValuesIn(kMeldRows), testing::ValuesIn(kSeparators)));

TEST(MeldMortality, BandsIncludeTheirLowerLimit) {
    EXPECT_EQ(MeldMortality(40.0L), u"71.3%");
    EXPECT_EQ(MeldMortality(std::nextafter(40.0L, 0.0L)), u"52.6%");
    EXPECT_EQ(MeldMortality(30.0L), u"52.6%");
    EXPECT_EQ(MeldMortality(20.0L), u"19.6%");
    EXPECT_EQ(MeldMortality(std::nextafter(20.0L, 0.0L)), u"6.0%");
    EXPECT_EQ(MeldMortality(10.0L), u"6.0%");
    EXPECT_EQ(MeldMortality(std::nextafter(10.0L, 0.0L)), u"1.9%");
}

// ---- Lille ----

struct LilleRow {
    const char* age;
    const char* albumin;
    const char* bilirubinDay0;
    const char* bilirubinDay7;
    const char* creatinine;
    const char* prothrombinTime;
    const char16_t* score;  // written with ","
    bool response;
};

void PrintTo(const LilleRow& row, std::ostream* os) {
    *os << test::Quoted(row.age) << " / " << test::Quoted(row.albumin) << " / " << test::Quoted(row.bilirubinDay0)
        << " / " << test::Quoted(row.bilirubinDay7) << " / " << test::Quoted(row.creatinine) << " / "
        << test::Quoted(row.prothrombinTime);
}

class LilleTable : public testing::TestWithParam<std::tuple<LilleRow, char16_t>> {};

TEST_P(LilleTable, EmptiesThenWritesScoreAndResponse) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome =
        CalculateLille(U16(row.age), U16(row.albumin), U16(row.bilirubinDay0), U16(row.bilirubinDay7),
                       U16(row.creatinine), U16(row.prothrombinTime), separator);
    const std::vector<BoxWrite> writes = {
        {kLilleScore, u""},
        {kLilleInfo, u""},
        {kLilleScore, WithSeparator(row.score, separator)},
        {kLilleInfo, std::u16string(row.response ? kLilleResponse : kLilleNoResponse)}};
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
}

// The expected values are the model evaluated to 50 significant digits in
// decimal arithmetic, apart from this program.
const LilleRow kLilleRows[] = {
    {"50", "30", "300", "200", "100", "16", u"0,1094", true},   // 0,109447...
    {"60", "25", "300", "310", "130", "20", u"0,8466", false},  // 0,846576...
    // Renal insufficiency from above 115 µmol/L: R falls by 0,206.
    {"50", "30", "300", "200", "115", "16", u"0,1094", true},
    {"50", "30", "300", "200", "115,01", "16", u"0,1312", true},  // 0,131198...
    {"45", "28,5", "250", "180", "90", "17,5", u"0,1001", true},  // 0,100065...
    {"52", "32", "120", "60", "80", "14,2", u"0,0621", true},     // 0,062054...
    {"70", "20", "500", "520", "200", "30", u"0,9934", false},    // 0,993399...
    // Worked examples published with two other Lille calculators, in this
    // page's units (bilirubin mg/dL × 17,1, creatinine mg/dL × 88,4); they
    // show fewer decimals. calcbee.pages.dev: 50 years, albumin 2,5 g/dL,
    // bilirubin 12 and 8 mg/dL, creatinine 1,2 mg/dL, PT 25 s: 0,203.
    {"50", "25", "205,2", "136,8", "106,08", "25", u"0,2027", true},  // 0,202652...
    // freesmartcalculator.com: 50 years, albumin 25 g/L, bilirubin 256,5 and
    // 205,2 µmol/L, creatinine 1,1 mg/dL, PT 18 s: R 0,82, score 0,31.
    {"50", "25", "256,5", "205,2", "97,24", "18", u"0,3055", true},  // 0,305466...; R 0,8214
    {"0", "0", "0", "0", "0", "0", u"0,0395", true},                 // e^-3,19 / (1 + e^-3,19)
    {"1000", "0", "0", "0", "0", "0", u"1,0000", false},             // 1 - 1e-20
    {"0", "9999", "0", "0", "0", "0", u"0,0000", true},              // 1,8e-640: e^-R underflows
    // The cut-off 0,45: the text follows the four decimals shown.
    {"48", "41", "680", "630", "100", "59,7", u"0,4499", true},   // 0,4499482
    {"46", "44", "560", "613", "100", "30,9", u"0,4500", false},  // 0,4499531: shown as 0,4500
    {"48", "41", "480", "496", "100", "81,7", u"0,4500", false},  // 0,4499977
    {"30", "30", "460", "491", "100", "90,4", u"0,4500", false},  // 0,4500026
};
INSTANTIATE_TEST_SUITE_P(Table, LilleTable,
                         testing::Combine(testing::ValuesIn(kLilleRows), testing::ValuesIn(kSeparators)));

TEST(LilleRenalInsufficiency, IsCreatinineAbove115) {
    EXPECT_FALSE(LilleRenalInsufficiency(115.0L));
    EXPECT_TRUE(LilleRenalInsufficiency(std::nextafter(115.0L, 200.0L)));
    // 1,3 mg/dL is 114,92 µmol/L: the model's rounded 115 is the edge.
    EXPECT_FALSE(LilleRenalInsufficiency(114.92L));
    EXPECT_FALSE(LilleRenalInsufficiency(0.0L));
}

// ---- No result and failures, every strict page ----

struct NoResultRow {
    const char* page;  // the page table's name
    std::vector<const char*> texts;
    bool alcoholic;
    OutcomeKind kind;  // Empty: silent; Failure: one beep
};

void PrintTo(const NoResultRow& row, std::ostream* os) {
    for (const char* text : row.texts) *os << test::Quoted(text) << ' ';
    if (row.alcoholic) *os << "checked";
}

// The page's calculation from the page table; the lists of the
// Child-Turcotte-Pugh page show items 1 and 2.
Outcome Calculate(const NoResultRow& row, char16_t separator) {
    PageInputs inputs;
    for (const char* text : row.texts) inputs.texts.push_back(U16(text));
    inputs.positions = {1, 2};
    const Page& page = *FindPage(row.page);
    inputs.checks.assign(page.CheckBoxCount(), row.alcoholic);
    return page.Calculate(inputs, separator);
}

// The page's result boxes in the order the page empties them: the order of
// its results, but MELD empties MeldInfo before MeldIndex.
std::vector<std::string_view> ResultBoxes(const char* page) {
    std::vector<std::string_view> boxes = FindPage(page)->results;
    if (std::string_view(page) == "meld") std::reverse(boxes.begin(), boxes.end());
    return boxes;
}

class StrictNoResult : public testing::TestWithParam<std::tuple<NoResultRow, char16_t>> {};

TEST_P(StrictNoResult, LeavesTheResultsEmpty) {
    const auto& [row, separator] = GetParam();
    const Outcome outcome = Calculate(row, separator);
    std::vector<BoxWrite> emptied;
    for (const std::string_view box : ResultBoxes(row.page)) emptied.push_back({box, u""});
    std::vector<BoxWrite> writes = emptied;
    // A failure empties the boxes once more, in the same order.
    if (row.kind == OutcomeKind::Failure) writes.insert(writes.end(), emptied.begin(), emptied.end());
    EXPECT_EQ(outcome.kind, row.kind);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_EQ(outcome.beep, row.kind == OutcomeKind::Failure);
    EXPECT_EQ(outcome.error, "");  // not reported otherwise
}

const NoResultRow kNoResultRows[] = {
    // An empty entry: silent, whatever the other boxes and lists hold.
    {"maddrey", {"20", "12", ""}, false, OutcomeKind::Empty},
    {"maddrey", {"", "12", "1,5,"}, false, OutcomeKind::Empty},
    {"child-pugh", {"30", "40", ""}, false, OutcomeKind::Empty},
    {"child-pugh", {"", "", ""}, false, OutcomeKind::Empty},
    {"meld", {"", "10", "1"}, false, OutcomeKind::Empty},
    {"meld", {"50", "10", ""}, true, OutcomeKind::Empty},
    // A score of zero or below: silent.
    {"meld", {"88,4", "17,1", "1"}, true, OutcomeKind::Empty},  // exactly 0
    {"meld", {"50", "10", "1"}, true, OutcomeKind::Empty},      // -7,48...
    // Invalid texts: a beep.
    {"maddrey", {"1,5,", "12", "100"}, false, OutcomeKind::Failure},
    {"maddrey", {"20", "12.", "1.0.0"}, false, OutcomeKind::Failure},
    {"maddrey", {"20", " ", "100"}, false, OutcomeKind::Failure},
    {"child-pugh", {"3,5,", "40", "2"}, false, OutcomeKind::Failure},
    {"child-pugh", {"30", "40", "2a"}, false, OutcomeKind::Failure},
    {"meld", {"150", "50", "1,5,"}, false, OutcomeKind::Failure},
    // A zero or negative value has no logarithm: a beep.
    {"meld", {"0", "17", "1"}, false, OutcomeKind::Failure},
    {"meld", {"50", "10", "0"}, false, OutcomeKind::Failure},
    {"meld", {"50", "0,0", "1"}, false, OutcomeKind::Failure},
    {"meld", {"-5", "10", "1"}, false, OutcomeKind::Failure},
    {"lille", {"50", "30", "300", "200", "100", ""}, false, OutcomeKind::Empty},
    {"lille", {"", "", "", "", "", ""}, false, OutcomeKind::Empty},
    {"lille", {"50", "30", "3,0,0", "200", "100", "16"}, false, OutcomeKind::Failure},
    {"lille", {"50", "30", "300", "200", "100", "16s"}, false, OutcomeKind::Failure},
    // A negative age, concentration or time: a beep.
    {"lille", {"-1", "30", "300", "200", "100", "16"}, false, OutcomeKind::Failure},
    {"lille", {"50", "30", "300", "-0,1", "100", "16"}, false, OutcomeKind::Failure},
    {"lille", {"50", "30", "300", "200", "-100", "16"}, false, OutcomeKind::Failure},
    // Arithmetic failures are caught the same way.
    {"lille", {"1e10", "30", "300", "200", "100", "16"}, false, OutcomeKind::Failure},  // e^-R overflows
    {"maddrey", {"1e4932", "-1e4932", "1"}, false, OutcomeKind::Failure},
    {"maddrey", {"3e4931", "0", "1"}, false, OutcomeKind::Failure},  // times 4.6 overflows
};
INSTANTIATE_TEST_SUITE_P(Table, StrictNoResult,
                         testing::Combine(testing::ValuesIn(kNoResultRows), testing::ValuesIn(kSeparators)));

// The rows above are those of the page table's strict pages: each names a
// page whose entries read Reading::Strict, and every strict page whose
// results all come from all its entries (a page with scores has its own
// test) has rows for an empty entry and for a failure.
TEST(StrictPages, AreTheStrictRowsOfThePageTable) {
    const auto strict = [](const Page& page) {
        return std::any_of(page.inputs.begin(), page.inputs.end(), [](const PageInput& input) {
            return input.kind == InputKind::Text && input.reading == Reading::Strict;
        });
    };
    for (const NoResultRow& row : kNoResultRows) {
        const Page* page = FindPage(row.page);
        ASSERT_NE(page, nullptr) << row.page;
        EXPECT_TRUE(strict(*page)) << row.page;
    }
    for (const Page& page : Pages()) {
        if (!strict(page) || !page.scores.empty()) continue;
        for (const OutcomeKind kind : {OutcomeKind::Empty, OutcomeKind::Failure}) {
            EXPECT_TRUE(std::any_of(std::begin(kNoResultRows), std::end(kNoResultRows),
                                    [&](const NoResultRow& row) { return row.page == page.name && row.kind == kind; }))
                << page.name << " has no row here that leaves it " << OutcomeKindName(kind);
        }
    }
}

}  // namespace
}  // namespace medcalc
