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

// The last text written into the box; "(unwritten)" when none was.
std::u16string FinalText(const Outcome& outcome, std::string_view box) {
    for (auto it = outcome.writes.rbegin(); it != outcome.writes.rend(); ++it) {
        if (it->box == box) return it->text;
    }
    return u"(unwritten)";
}

// The entry texts 20, 30, 40, ... in the page's order of entry boxes.
PageInputs DistinctInputs(const Page& page) {
    PageInputs inputs = InputsOf(page, u"");
    for (std::size_t i = 0; i < inputs.texts.size(); ++i)
        inputs.texts[i] = std::u16string(1, char16_t(u'2' + i)) + u"0";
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
        const PageInputs inputs = DistinctInputs(page);
        std::vector<long double> expected;
        for (std::size_t i = 0; i < inputs.texts.size(); ++i) expected.push_back(static_cast<long double>(20 + 10 * i));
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

// The row with a default for its entry box at that index.
Page WithDefault(const Page& page, std::size_t text, std::u16string_view fallback) {
    Page row = page;
    for (PageInput& input : row.inputs) {
        if (&input - row.inputs.data() == page.TextInput(text) - page.inputs.data()) input.defaultText = fallback;
    }
    return row;
}

// Every page reads its entries through the row (Page::Text, Page::Entry):
// an empty entry with a default gives the outcome of its default typed,
// read values included; the same entry typed ignores the default.
TEST(PageTable, AnEmptyEntryWithADefaultReadsAsTheDefault) {
    for (const Page& page : Pages()) {
        const PageInputs typed = DistinctInputs(page);
        const Outcome expected = page.Calculate(typed, u',');
        ASSERT_EQ(expected.kind, OutcomeKind::Result) << page.name;
        for (std::size_t text = 0; text < typed.texts.size(); ++text) {
            const std::string where = std::string(page.name) + " " + std::string(page.TextInput(text)->name);
            const Page row = WithDefault(page, text, typed.texts[text]);
            EXPECT_EQ(row.DefaultText(text), typed.texts[text]) << where;
            PageInputs emptied = typed;
            emptied.texts[text].clear();
            EXPECT_EQ(row.Text(emptied, text), typed.texts[text]) << where;
            EXPECT_EQ(page.Text(emptied, text), page.DefaultText(text)) << where;
            const Outcome outcome = row.Calculate(emptied, u',');
            EXPECT_EQ(outcome.kind, expected.kind) << where;
            EXPECT_EQ(outcome.writes, expected.writes) << where;
            EXPECT_TRUE(
                std::equal(outcome.read.begin(), outcome.read.end(), expected.read.begin(), expected.read.end()))
                << where;
            const Page other = WithDefault(page, text, u"99");
            EXPECT_EQ(other.Calculate(typed, u',').writes, expected.writes) << where;
        }
    }
}

// A default counts in the page's own unit, so under another unit the box
// names that unit with it.
TEST(PageTable, DefaultNoteNamesThePagesUnitUnderAnother) {
    const Page* fibrosis = FindPage("fibrosis");
    ASSERT_NE(fibrosis, nullptr);
    const std::size_t uln = fibrosis->TextIndex("FibrosisAstUln");
    EXPECT_EQ(fibrosis->DefaultNote(uln, 0), u"40");
    EXPECT_EQ(fibrosis->DefaultNote(uln, 1), u"40 Ед/л");
    EXPECT_EQ(fibrosis->DefaultNote(fibrosis->TextIndex("FibrosisAst"), 1), u"");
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

// A page with scores declares each of its result boxes in exactly one
// score, and each score's needs among its entry boxes.
TEST(PageScores, CoverTheResultBoxesOnceAndNameEntryBoxes) {
    for (const Page& page : Pages()) {
        if (page.scores.empty()) continue;
        EXPECT_LE(page.results.size(), kMaxLackingBoxes) << page.name;
        EXPECT_LE(InputsOf(page, u"").texts.size(), kMaxLackingEntries) << page.name;
        for (const std::string_view box : page.results) {
            const auto holders = std::count_if(page.scores.begin(), page.scores.end(), [&](const PageScore& score) {
                return std::find(score.results.begin(), score.results.end(), box) != score.results.end();
            });
            EXPECT_EQ(holders, 1) << page.name << " " << box;
        }
        for (const PageScore& score : page.scores) {
            EXPECT_FALSE(score.results.empty()) << score.name;
            EXPECT_FALSE(score.needs.empty()) << score.name;
            for (const std::string_view need : score.needs) {
                EXPECT_NE(page.TextIndex(need), std::string_view::npos) << score.name << " needs " << need;
            }
        }
    }
}

// The table's scores against the calculation: with any set of entries
// emptied, a score that needs one of them is empty and lacks exactly those
// it needs, and a score that needs none of them keeps the text it has with
// every entry given. The page is a result while some score is written,
// else silently empty; an unreadable entry beside the empty ones still
// fails the whole page with a beep.
TEST(PageScores, EachScoreIsWrittenFromTheEntriesItNeeds) {
    // Values in each page's units; each set is cycled over the entries.
    const std::vector<std::vector<std::u16string>> valueSets = {
        {u"176,8", u"51,3", u"1,6", u"130", u"30"},
        {u"88,4", u"17,1", u"1", u"137", u"40"},
        {u"300", u"20", u"2,4", u"128", u"26"},
        {u"20", u"30", u"40", u"50", u"60", u"70", u"80", u"90"},
    };
    for (const Page& page : Pages()) {
        if (page.scores.empty()) continue;
        for (const std::vector<std::u16string>& values : valueSets) {
            for (const int position : {0, 2}) {
                for (const bool checked : {false, true}) {
                    PageInputs full = InputsOf(page, u"");
                    // An entry with a default takes its default: emptying it
                    // changes nothing, and no score lacks it.
                    unsigned defaults = 0;
                    for (std::size_t i = 0; i < full.texts.size(); ++i) {
                        full.texts[i] = values[i % values.size()];
                        if (!page.DefaultText(i).empty()) {
                            full.texts[i] = page.DefaultText(i);
                            defaults |= 1U << i;
                        }
                    }
                    for (int& p : full.positions) p = position;
                    full.checks.assign(page.CheckBoxCount(), checked);
                    const Outcome given = page.Calculate(full, u',');
                    ASSERT_EQ(given.kind, OutcomeKind::Result) << page.name;
                    ASSERT_FALSE(given.Lacks()) << page.name;
                    const std::size_t entries = full.texts.size();
                    for (unsigned emptied = 1; emptied < (1U << entries); ++emptied) {
                        PageInputs inputs = full;
                        for (std::size_t i = 0; i < entries; ++i) {
                            if ((emptied >> i & 1U) != 0) inputs.texts[i].clear();
                        }
                        const Outcome outcome = page.Calculate(inputs, u',');
                        const std::string where = std::string(page.name) + ", emptied " + std::to_string(emptied);
                        const bool everyEntry = emptied == (1U << entries) - 1;
                        bool anyWritten = false;
                        for (const PageScore& score : page.scores) {
                            unsigned needs = 0;
                            for (const std::string_view need : score.needs) needs |= 1U << page.TextIndex(need);
                            const unsigned lacking = needs & emptied & ~defaults;
                            const bool lacks = everyEntry ? (needs & emptied) != 0 : lacking != 0;
                            anyWritten |= !lacks;
                            for (const std::string_view box : score.results) {
                                const std::size_t index = page.ResultIndex(box);
                                const auto text = FinalText(outcome, box);
                                if (lacks) {
                                    EXPECT_EQ(text, u"") << where << " " << box;
                                    EXPECT_EQ(outcome.lacking[index], everyEntry ? 0U : lacking) << where << " " << box;
                                } else {
                                    EXPECT_EQ(text, FinalText(given, box)) << where << " " << box;
                                    EXPECT_EQ(outcome.lacking[index], 0U) << where << " " << box;
                                }
                            }
                        }
                        EXPECT_EQ(outcome.kind, anyWritten ? OutcomeKind::Result : OutcomeKind::Empty) << where;
                        EXPECT_FALSE(outcome.beep) << where;
                        if (everyEntry) continue;
                        // A typo in a box left: the page fails whole.
                        for (std::size_t typo = 0; typo < entries; ++typo) {
                            if ((emptied >> typo & 1U) != 0) continue;
                            PageInputs wrong = inputs;
                            wrong.texts[typo] += u"a";
                            const Outcome failed = page.Calculate(wrong, u',');
                            EXPECT_EQ(failed.kind, OutcomeKind::Failure) << where << " typo " << typo;
                            EXPECT_TRUE(failed.beep) << where;
                            EXPECT_FALSE(failed.Lacks()) << where;
                            for (const std::string_view box : page.results) EXPECT_EQ(FinalText(failed, box), u"");
                            wrong.texts[typo] = u"0";
                            EXPECT_EQ(page.Calculate(wrong, u',').kind, OutcomeKind::Failure) << where << " zero";
                        }
                    }
                }
            }
        }
    }
}

// An entry with a default is never lacking: with any set of entries
// emptied, the page computes as if the defaulted one were typed, unless
// nothing is typed at all (a fresh page: empty, lacking nothing).
TEST(PageScores, AnEntryWithADefaultIsNeverLacking) {
    const std::vector<std::u16string> values = {u"176,8", u"51,3", u"1,6", u"130", u"30", u"40", u"50", u"60"};
    for (const Page& page : Pages()) {
        if (page.scores.empty()) continue;
        PageInputs full = InputsOf(page, u"");
        for (std::size_t i = 0; i < full.texts.size(); ++i) full.texts[i] = values[i % values.size()];
        full.checks.assign(page.CheckBoxCount(), false);
        const std::size_t entries = full.texts.size();
        const unsigned all = (1U << entries) - 1;
        for (std::size_t defaulted = 0; defaulted < entries; ++defaulted) {
            const Page row = WithDefault(page, defaulted, full.texts[defaulted]);
            for (unsigned emptied = 1; emptied <= all; ++emptied) {
                const auto without = [&](unsigned bits) {
                    PageInputs inputs = full;
                    for (std::size_t i = 0; i < entries; ++i) {
                        if ((bits >> i & 1U) != 0) inputs.texts[i].clear();
                    }
                    return inputs;
                };
                const Outcome outcome = row.Calculate(without(emptied), u',');
                const std::string where = std::string(page.name) + ", default " + std::to_string(defaulted) +
                                          ", emptied " + std::to_string(emptied);
                for (const std::uint8_t bits : outcome.lacking) EXPECT_EQ(bits & (1U << defaulted), 0U) << where;
                if (emptied == all) {
                    EXPECT_EQ(outcome.kind, OutcomeKind::Empty) << where;
                    EXPECT_FALSE(outcome.Lacks()) << where;
                    for (const std::string_view box : page.results) EXPECT_EQ(FinalText(outcome, box), u"") << where;
                    continue;
                }
                const Outcome typed = page.Calculate(without(emptied & ~(1U << defaulted)), u',');
                EXPECT_EQ(outcome.kind, typed.kind) << where;
                EXPECT_EQ(outcome.writes, typed.writes) << where;
                EXPECT_EQ(outcome.lacking, typed.lacking) << where;
            }
        }
    }
}

}  // namespace
}  // namespace medcalc
