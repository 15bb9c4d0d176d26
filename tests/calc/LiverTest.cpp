// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The MELD 3.0 page: MELD (OPTN), MELD-Na, MELD 3.0 and Child-Pugh by INR
// from one set of laboratory values. The expected scores were computed
// apart from this code, with 60-digit decimal arithmetic, from the
// published definitions; the rows marked so are a peer's published test
// values.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildPugh.h"
#include "Format.h"
#include "Liver.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::U16;
using test::WithSeparator;

struct LiverRow {
    const char* creatinine;  // µmol/L, written with ","
    const char* bilirubin;   // µmol/L
    const char* inr;
    const char* sodium;   // mmol/L
    const char* albumin;  // g/L
    bool female;
    bool dialysis;
    int ascites;
    int encephalopathy;
    const char16_t* meldOptn;
    const char16_t* meldNa;
    const char16_t* meld3;
    const char16_t* points;
    const char16_t* letter;
};

void PrintTo(const LiverRow& row, std::ostream* os) {
    *os << test::Quoted(row.creatinine) << " / " << test::Quoted(row.bilirubin) << " / " << test::Quoted(row.inr)
        << " / " << test::Quoted(row.sodium) << " / " << test::Quoted(row.albumin) << (row.female ? " female" : "")
        << (row.dialysis ? " dialysis" : "") << " / " << row.ascites << " / " << row.encephalopathy;
}

class LiverTable : public testing::TestWithParam<std::tuple<LiverRow, char16_t>> {};

TEST_P(LiverTable, EmptiesThenWritesTheScores) {
    const auto& [row, separator] = GetParam();
    const auto entry = [&](const char* text) { return WithSeparator(U16(text), separator); };
    const Outcome outcome =
        CalculateLiver(entry(row.creatinine), entry(row.bilirubin), entry(row.inr), entry(row.sodium),
                       entry(row.albumin), row.female, row.dialysis, row.ascites, row.encephalopathy, separator);
    const std::vector<BoxWrite> writes = {
        {kMeldOptn, u""},           {kMeldNa, u""},      {kMeld3, u""},
        {kCtpInrPoints, u""},       {kCtpInrClass, u""}, {kMeldOptn, row.meldOptn},
        {kMeldNa, row.meldNa},      {kMeld3, row.meld3}, {kCtpInrPoints, row.points},
        {kCtpInrClass, row.letter},
    };
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_FALSE(outcome.beep);
}

const LiverRow kLiverRows[] = {
    // Everything at the lower bounds: 6, 6, 6 and Child-Pugh A.
    {"88,4", "17,1", "1", "137", "40", false, false, 0, 0, u"6", u"6", u"6", u"5", u"A"},
    {"50", "5", "0,9", "140", "45", false, false, 0, 0, u"6", u"6", u"6", u"5", u"A"},
    // A peer's published test values for MELD 3.0 (1.2 mg/dL, 2 mg/dL, INR
    // 1.5, Na 130, albumin 3.0 g/dL): 20 for a man, 22 for a woman.
    {"106,08", "34,2", "1,5", "130", "30", false, false, 0, 0, u"15", u"21", u"20", u"7", u"B"},
    {"106,08", "34,2", "1,5", "130", "30", true, false, 0, 0, u"15", u"21", u"22", u"7", u"B"},
    // Dialysis: creatinine 4.0 for MELD and MELD-Na, 3.0 for MELD 3.0.
    {"106,08", "34,2", "1,5", "130", "30", false, true, 0, 0, u"27", u"30", u"30", u"7", u"B"},
    {"353,6", "17,1", "1", "137", "40", false, false, 0, 0, u"20", u"20", u"18", u"5", u"A"},  // 4.0 mg/dL
    {"400", "17,1", "1", "137", "40", false, false, 0, 0, u"20", u"20", u"18", u"5", u"A"},    // above: 4.0
    {"100", "17,1", "1", "137", "40", false, true, 0, 0, u"20", u"20", u"18", u"5", u"A"},     // dialysis
    {"265,2", "17,1", "1", "137", "40", false, false, 0, 0, u"17", u"17", u"18", u"5", u"A"},  // 3.0 mg/dL
    {"300", "17,1", "1", "137", "40", false, false, 0, 0, u"18", u"18", u"18", u"5", u"A"},    // MELD 3.0 caps
    // MELD(i) 1.0971 -> 11: no sodium term; 1.1338 -> 11 as well, although
    // the unrounded 11.3 is above 11; 1.1694 -> 12: the sodium term applies.
    {"88,4", "17,1", "1,5", "125", "40", false, false, 0, 0, u"11", u"11", u"20", u"5", u"A"},
    {"88,4", "17,1", "1,55", "125", "40", false, false, 0, 0, u"11", u"11", u"20", u"5", u"A"},
    {"88,4", "17,1", "1,6", "125", "40", false, false, 0, 0, u"12", u"23", u"20", u"5", u"A"},
    // Sodium and albumin at and past their bounds.
    {"88,4", "100", "2", "124", "15", false, false, 0, 0, u"21", u"29", u"29", u"10", u"C"},
    {"88,4", "100", "2", "125", "15", false, false, 0, 0, u"21", u"29", u"29", u"10", u"C"},
    {"88,4", "100", "2", "125", "10", false, false, 0, 0, u"21", u"29", u"29", u"10", u"C"},
    {"88,4", "100", "2", "137", "35", false, false, 0, 0, u"21", u"21", u"20", u"9", u"B"},
    {"88,4", "100", "2", "140", "50", false, false, 0, 0, u"21", u"21", u"20", u"8", u"B"},
    {"88,4", "100", "2", "136", "35", false, false, 0, 0, u"21", u"22", u"21", u"9", u"B"},
    // MELD(i) close to a twentieth: 3.44999999818 -> 34, 3.25000000233 -> 33.
    {"291", "92", "2,51", "137", "40", false, false, 0, 0, u"34", u"34", u"34", u"9", u"B"},
    {"220", "105", "2,55", "137", "40", false, false, 0, 0, u"33", u"33", u"33", u"9", u"B"},
    // MELD 3.0 exactly on .5 (bilirubin, creatinine and INR at 1.0): half
    // away from zero, where half to even would give 16, 12, 20 and 12.
    {"88,4", "17,1", "1", "126", "27", false, false, 0, 0, u"6", u"6", u"17", u"7", u"B"},    // 16.5
    {"88,4", "17,1", "1", "133", "23", false, false, 0, 0, u"6", u"6", u"12", u"7", u"B"},    // 11.5
    {"88,4", "17,1", "1", "125", "17", true, false, 0, 0, u"6", u"6", u"21", u"7", u"B"},     // 20.5
    {"88,4", "17,1", "1", "132,5", "27", true, false, 0, 0, u"6", u"6", u"13", u"7", u"B"},   // 12.5
    {"88,4", "17,1", "1", "132,5", "27", false, false, 0, 0, u"6", u"6", u"11", u"7", u"B"},  // 11.17
    // The cap of 40 (MELD(i) 51, MELD-Na 46.6, MELD 3.0 49.8); Child-Pugh 15.
    {"500", "600", "5", "120", "20", true, true, 2, 2, u"40", u"40", u"40", u"15", u"C"},
    // Child-Pugh by INR at its band edges: 34.2 and 51.3 µmol/L, 28 and
    // 35 g/L, INR 1.7 and 2.3 belong to the middle band.
    {"88,4", "34,1", "1,69", "130", "35,1", false, false, 0, 0, u"15", u"21", u"18", u"5", u"A"},
    {"88,4", "34,2", "1,7", "130", "35", false, false, 0, 0, u"15", u"21", u"19", u"8", u"B"},
    {"88,4", "51,3", "2,3", "130", "28", false, false, 0, 0, u"20", u"25", u"24", u"8", u"B"},
    {"88,4", "51,4", "2,31", "130", "27,9", false, false, 0, 0, u"20", u"25", u"24", u"11", u"C"},
    {"176,8", "51,3", "1,6", "130", "30", false, false, 1, 0, u"22", u"26", u"27", u"8", u"B"},
};
INSTANTIATE_TEST_SUITE_P(Table, LiverTable,
                         testing::Combine(testing::ValuesIn(kLiverRows), testing::ValuesIn(kSeparators)));

// Each entry in turn unreadable, zero or negative, or empty where every
// score needs it (bilirubin, INR); the others valid. An empty entry that
// only some scores need leaves the others: LiverPartial.
struct LiverFault {
    int box;  // 0 creatinine .. 4 albumin
    const char* text;
    OutcomeKind kind;
};

class LiverFaults : public testing::TestWithParam<LiverFault> {};

TEST_P(LiverFaults, EmptyIsSilentAndEveryOtherFaultBeepsOnce) {
    const LiverFault& fault = GetParam();
    std::u16string texts[5] = {u"100", u"40", u"1,4", u"135", u"32"};
    texts[fault.box] = U16(fault.text);
    const Outcome outcome = CalculateLiver(texts[0], texts[1], texts[2], texts[3], texts[4], true, false, 1, 1, u',');
    std::vector<BoxWrite> writes = {
        {kMeldOptn, u""}, {kMeldNa, u""}, {kMeld3, u""}, {kCtpInrPoints, u""}, {kCtpInrClass, u""},
    };
    if (fault.kind == OutcomeKind::Failure) {
        const std::vector<BoxWrite> again = writes;
        writes.insert(writes.end(), again.begin(), again.end());
    }
    EXPECT_EQ(outcome.kind, fault.kind);
    EXPECT_EQ(outcome.writes, writes);
    EXPECT_EQ(outcome.beep, fault.kind == OutcomeKind::Failure);
}

std::vector<LiverFault> Faults() {
    std::vector<LiverFault> faults;
    for (int box = 0; box < 5; ++box) {
        if (box == 1 || box == 2) faults.push_back({box, "", OutcomeKind::Empty});
        faults.push_back({box, "1,2,", OutcomeKind::Failure});
        faults.push_back({box, "abc", OutcomeKind::Failure});
        faults.push_back({box, "0", OutcomeKind::Failure});
        faults.push_back({box, "-5", OutcomeKind::Failure});
    }
    return faults;
}
INSTANTIATE_TEST_SUITE_P(EachBox, LiverFaults, testing::ValuesIn(Faults()));

// The last row of the table above with entries left empty: each score
// whose entries are all given keeps its text, the others are empty and
// lack the empty entries they need (bit 0 creatinine .. bit 4 albumin).
struct LiverPartialRow {
    const char* texts[5];
    const char16_t* expected[5];
    std::uint8_t lacking[5];
};

class LiverPartial : public testing::TestWithParam<LiverPartialRow> {};

TEST_P(LiverPartial, EachScoreFromItsOwnEntries) {
    const LiverPartialRow& row = GetParam();
    const Outcome outcome = CalculateLiver(U16(row.texts[0]), U16(row.texts[1]), U16(row.texts[2]), U16(row.texts[3]),
                                           U16(row.texts[4]), false, false, 1, 0, u',');
    EXPECT_EQ(outcome.kind, OutcomeKind::Result);
    EXPECT_FALSE(outcome.beep);
    EXPECT_EQ(outcome.read.size(), 0u);
    const std::string_view boxes[5] = {kMeldOptn, kMeldNa, kMeld3, kCtpInrPoints, kCtpInrClass};
    for (std::size_t i = 0; i < 5; ++i) {
        std::u16string text = u"(unwritten)";
        for (const BoxWrite& write : outcome.writes) {
            if (write.box == boxes[i]) text = write.text;
        }
        EXPECT_EQ(text, row.expected[i]) << boxes[i];
        EXPECT_EQ(outcome.lacking[i], row.lacking[i]) << boxes[i];
    }
}

constexpr std::uint8_t kNa = 8, kAlb = 16, kCr = 1;
const LiverPartialRow kPartialRows[] = {
    {{"176,8", "51,3", "1,6", "", "30"}, {u"22", u"", u"", u"8", u"B"}, {0, kNa, kNa, 0, 0}},
    {{"176,8", "51,3", "1,6", "130", ""}, {u"22", u"26", u"", u"", u""}, {0, 0, kAlb, kAlb, kAlb}},
    {{"176,8", "51,3", "1,6", "", ""}, {u"22", u"", u"", u"", u""}, {0, kNa, kNa | kAlb, kAlb, kAlb}},
    {{"", "51,3", "1,6", "130", "30"}, {u"", u"", u"", u"8", u"B"}, {kCr, kCr, kCr, 0, 0}},
    {{"", "51,3", "1,6", "", "30"}, {u"", u"", u"", u"8", u"B"}, {kCr, kCr | kNa, kCr | kNa, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Rows, LiverPartial, testing::ValuesIn(kPartialRows));

TEST(Liver, AListPositionOutsideItsItemsThrows) {
    EXPECT_THROW(CalculateLiver(u"100", u"40", u"1", u"135", u"32", false, false, 3, 0, u','), std::out_of_range);
    EXPECT_THROW(CalculateLiver(u"", u"", u"", u"", u"", false, false, 0, -1, u','), std::out_of_range);
}

TEST(Liver, TheValuesJustAboveZeroScoreAtTheLowerBounds) {
    const Outcome outcome = CalculateLiver(u"0,1", u"0,1", u"0,1", u"0,1", u"0,1", false, false, 0, 0, u',');
    ASSERT_EQ(outcome.kind, OutcomeKind::Result);
    // Sodium 0.1 counts as 125 and albumin 0.01 g/dL as 1.5.
    EXPECT_EQ(outcome.writes[5].text, u"6");
    EXPECT_EQ(outcome.writes[6].text, u"6");
    EXPECT_EQ(outcome.writes[7].text, u"20");  // 6 + 0.82 x 12 + 1.85 x 2 = 19.54
    EXPECT_EQ(outcome.writes[9].text, u"B");   // 1 + 3 + 1 + 1 + 1 = 7
}

TEST(Liver, ChildPughBandsTakeBothBoundsIntoTheMiddle) {
    EXPECT_EQ(CtpInrBilirubinPoints(34.1L), 1);
    EXPECT_EQ(CtpInrBilirubinPoints(34.2L), 2);
    EXPECT_EQ(CtpInrBilirubinPoints(51.3L), 2);
    EXPECT_EQ(CtpInrBilirubinPoints(51.4L), 3);
    EXPECT_EQ(AlbuminPoints(35.1L), 1);
    EXPECT_EQ(AlbuminPoints(35.0L), 2);
    EXPECT_EQ(AlbuminPoints(28.0L), 2);
    EXPECT_EQ(AlbuminPoints(27.9L), 3);
    EXPECT_EQ(CtpInrPoints(1.69L), 1);
    EXPECT_EQ(CtpInrPoints(1.7L), 2);
    EXPECT_EQ(CtpInrPoints(2.3L), 2);
    EXPECT_EQ(CtpInrPoints(2.31L), 3);
}

}  // namespace
}  // namespace medcalc
