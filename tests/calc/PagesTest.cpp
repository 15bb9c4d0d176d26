// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page table against the pages' calculations: every box a page writes
// is one of the row's result boxes, and the row's reading of entry texts is
// the one the calculation shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pages.h"

namespace medcalc {
namespace {

PageInputs InputsOf(const Page& page, const std::u16string& text) {
    PageInputs inputs;
    for (const PageInput& input : page.inputs) {
        if (input.kind == InputKind::Text) inputs.texts.push_back(text);
        if (input.kind == InputKind::ListPosition) inputs.positions.push_back(1);
    }
    return inputs;
}

TEST(PageTable, EveryWriteIsToOneOfTheRowsResultBoxes) {
    for (const Page& page : Pages()) {
        for (const std::u16string text : {u"", u"1", u"12,5", u"abc", u"9e99", u"0", u"1e4932"}) {
            for (const char16_t separator : {u',', u'.'}) {
                const Outcome outcome = page.Calculate(InputsOf(page, text), separator);
                for (const BoxWrite& write : outcome.writes) {
                    EXPECT_NE(std::find(page.results.begin(), page.results.end(), write.box), page.results.end())
                        << page.name << " writes " << write.box;
                }
            }
        }
    }
}

// An unreadable text is zero on a lenient page and a failure with a beep
// on a strict one.
TEST(PageTable, ReadingIsTheCalculations) {
    for (const Page& page : Pages()) {
        const auto entry = std::find_if(page.inputs.begin(), page.inputs.end(),
                                        [](const PageInput& input) { return input.kind == InputKind::Text; });
        ASSERT_NE(entry, page.inputs.end()) << page.name;
        const Outcome unreadable = page.Calculate(InputsOf(page, u"12a"), u',');
        if (entry->reading == Reading::Strict) {
            EXPECT_EQ(unreadable.kind, OutcomeKind::Failure) << page.name;
            EXPECT_TRUE(unreadable.beep) << page.name;
        } else if (entry->reading == Reading::Quiet) {
            EXPECT_EQ(unreadable.kind, OutcomeKind::Empty) << page.name;
            EXPECT_FALSE(unreadable.beep) << page.name;
            for (const BoxWrite& write : unreadable.writes) EXPECT_EQ(write.text, u"") << write.box;
        } else {
            EXPECT_FALSE(unreadable.beep) << page.name;
            EXPECT_EQ(unreadable.writes, page.Calculate(InputsOf(page, u"00"), u',').writes) << page.name;
        }
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::Text) {
                EXPECT_EQ(input.reading, entry->reading) << input.name;
            }
        }
    }
}

// Batch mode takes a strict page's entries as its calculation read them,
// for the warnings of the entry boxes in the table's order: the two orders
// must be one. Each box gets its own value (20, 30, 40, ...).
TEST(PageTable, StrictCalculationsReadTheBoxesInTheTablesOrder) {
    for (const Page& page : Pages()) {
        PageInputs inputs = InputsOf(page, u"");
        std::vector<long double> expected;
        for (std::size_t i = 0; i < inputs.texts.size(); ++i) {
            inputs.texts[i] = std::u16string(1, char16_t(u'2' + i)) + u"0";
            expected.push_back(static_cast<long double>(20 + 10 * i));
        }
        const Outcome outcome = page.Calculate(inputs, u',');
        const bool strict = page.inputs.front().reading == Reading::Strict;
        ASSERT_EQ(outcome.kind, OutcomeKind::Result) << page.name;
        ASSERT_EQ(outcome.read.size(), strict ? expected.size() : 0) << page.name;
        EXPECT_TRUE(std::equal(outcome.read.begin(), outcome.read.end(), expected.begin())) << page.name;
        // Copies keep the values set, and only those.
        Outcome copy = outcome;
        EXPECT_TRUE(
            std::equal(copy.read.begin(), copy.read.end(), expected.begin(), expected.begin() + copy.read.size()))
            << page.name;
        copy.read = ReadValues();
        EXPECT_EQ(copy.read.size(), 0u) << page.name;
        copy.read = outcome.read;
        EXPECT_TRUE(std::equal(copy.read.begin(), copy.read.end(), outcome.read.begin(), outcome.read.end()))
            << page.name;
    }
}

// The command line's help says what every input is.
TEST(PageTable, EveryInputSaysWhatItIs) {
    for (const Page& page : Pages()) {
        for (const PageInput& input : page.inputs) EXPECT_FALSE(input.meaning.empty()) << input.name;
    }
}

TEST(PageTable, FindsPagesAndEntryInputsByName) {
    ASSERT_FALSE(Pages().empty());
    for (const Page& page : Pages()) EXPECT_EQ(FindPage(page.name), &page) << page.name;
    EXPECT_EQ(FindPage("MELD"), nullptr);
    ASSERT_NE(FindEntryInput("Leucocyte"), nullptr);
    EXPECT_EQ(FindEntryInput("Leucocyte")->maxLength, 7);
    // A letter O typed for a zero ("6O") would read as 6 without a beep.
    EXPECT_TRUE(FindEntryInput("SegLeukocyte")->filtered);
    EXPECT_EQ(FindEntryInput("ctpAscites"), nullptr);  // a list, not an entry box
}

}  // namespace
}  // namespace medcalc
