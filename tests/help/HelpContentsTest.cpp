// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of the documents that copy the program's own lists, against
// those lists: the help's contents against its sections and the tabs, its
// table of the boxes' ranges against the plausibility rows, medcalc(1)'s
// medcalc-cli(1)'s pages against the page table (the keys are
// HelpKeysTest's).
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentFile.h"
#include "Layout.h"
#include "Pages.h"
#include "Plausibility.h"
#include "Utf.h"

namespace {

using medcalc::TControlRow;
using medcalc::TKind;

using medcalc::testing::ReadDocument;

// A help document, with the way it quotes a tab and writes a decimal.
struct Document {
    const char* file;
    const char* tabWord;  // a section's heading: "Вкладка «1 ИМТ» — ..."
    const char* open;
    const char* close;
    const char* rangesCaption;
    char separator;
};

constexpr Document kDocuments[] = {
    {"Medcalc_ru.htm", "Вкладка", "«", "»", "Диапазоны полей", ','},
    {"Medcalc_en.htm", "Tab", "“", "”", "The boxes’ ranges", '.'},
};

std::string HelpText(const Document& document) {
    return ReadDocument(std::string(MEDCALC_HELP_DIR) + "/" + document.file);
}

// The text between `start` and the next `end` after `at`; npos-safe.
std::string Between(const std::string& text, std::size_t at, std::string_view start, std::string_view end,
                    std::size_t* next = nullptr) {
    const std::size_t from = text.find(start, at);
    if (from == std::string::npos) return {};
    const std::size_t to = text.find(end, from + start.size());
    if (to == std::string::npos) return {};
    if (next != nullptr) *next = to + end.size();
    return text.substr(from + start.size(), to - from - start.size());
}

// The tab captions of the layout rows as shown, "&1 ИМТ" -> "1 ИМТ", in order.
std::vector<std::string> TabCaptions() {
    std::vector<std::string> tabs;
    for (const TControlRow& row : medcalc::ControlRows()) {
        if (row.kind != TKind::Page) continue;
        std::string caption = row.caption;
        if (!caption.empty() && caption[0] == '&') caption.erase(0, 1);
        tabs.push_back(caption);
    }
    return tabs;
}

// The caption of the tab that holds the control, without its digit:
// "IBMHeight" -> "ИМТ"; empty for a control of no tab.
std::string TabNameOf(std::string_view control) {
    const std::span<const TControlRow> rows = medcalc::ControlRows();
    std::string_view name = control;
    for (int depth = 0; depth < 8; ++depth) {
        const TControlRow* found = nullptr;
        for (const TControlRow& row : rows) {
            if (row.name == name) found = &row;
        }
        if (found == nullptr) return {};
        if (found->kind == TKind::Page) {
            const std::string_view caption = found->caption;
            const std::size_t blank = caption.find(' ');
            return blank == std::string_view::npos ? std::string() : std::string(caption.substr(blank + 1));
        }
        name = found->parent;
    }
    return {};
}

struct Heading {
    std::string id, text;
    bool numbered;
};

// Every <h2> of the document but the contents' own.
std::vector<Heading> Headings(const std::string& html) {
    std::vector<Heading> headings;
    for (std::size_t at = html.find("<h2 id=\""); at != std::string::npos; at = html.find("<h2 id=\"", at + 1)) {
        const std::size_t idEnd = html.find('"', at + 8);
        const std::size_t tagEnd = html.find('>', at);
        const std::size_t close = html.find("</h2>", at);
        if (idEnd == std::string::npos || tagEnd == std::string::npos || close == std::string::npos) break;
        Heading heading{html.substr(at + 8, idEnd - at - 8), html.substr(tagEnd + 1, close - tagEnd - 1),
                        html.substr(at, tagEnd - at).find("class=\"numbered\"") != std::string::npos};
        if (heading.id != "toc") headings.push_back(heading);
    }
    return headings;
}

// The contents list: each item's target and text.
std::vector<Heading> Contents(const std::string& html) {
    std::vector<Heading> items;
    const std::string list = Between(html, html.find("<h2 id=\"toc\""), "<ol>", "</ol>");
    std::size_t at = 0;
    while (true) {
        std::size_t next = 0;
        const std::string item = Between(list, at, "<li><a href=\"#", "</a></li>", &next);
        if (item.empty()) break;
        const std::size_t quote = item.find("\">");
        if (quote == std::string::npos) break;
        items.push_back({item.substr(0, quote), item.substr(quote + 2), true});
        at = next;
    }
    return items;
}

// The contents list every numbered section, in the document's order, by
// its heading's own words, and nothing that is not a section.
TEST(HelpContents, ListTheSectionsInOrder) {
    for (const Document& document : kDocuments) {
        SCOPED_TRACE(document.file);
        const std::string html = HelpText(document);
        const std::vector<Heading> headings = Headings(html);
        const std::vector<Heading> contents = Contents(html);
        ASSERT_FALSE(contents.empty()) << "no contents list";
        std::size_t item = 0;
        for (const Heading& heading : headings) {
            if (item < contents.size() && contents[item].id == heading.id) {
                EXPECT_EQ(contents[item].text, heading.text) << heading.id;
                ++item;
            } else {
                EXPECT_FALSE(heading.numbered) << "the contents lack " << heading.id << " \"" << heading.text << "\"";
            }
        }
        EXPECT_EQ(item, contents.size()) << "a contents item names no section in order: " << contents[item].id;
    }
}

// Every tab has its section, in the tabs' order, headed by its caption.
TEST(HelpContents, EveryTabHasItsSection) {
    const std::vector<std::string> tabs = TabCaptions();
    ASSERT_FALSE(tabs.empty());
    for (const Document& document : kDocuments) {
        SCOPED_TRACE(document.file);
        std::vector<std::string> sections;
        for (const Heading& heading : Headings(HelpText(document))) {
            const std::string start = std::string(document.tabWord) + " " + document.open;
            if (!heading.text.starts_with(start)) continue;
            const std::size_t close = heading.text.find(document.close, start.size());
            if (close != std::string::npos) sections.push_back(heading.text.substr(start.size(), close - start.size()));
        }
        EXPECT_EQ(sections, tabs);
    }
}

// The rows of the table with that caption, each row with the rows its
// first cell spans (a box with two units is one group): the groups' texts.
std::vector<std::string> TableGroups(const std::string& html, const std::string& caption) {
    std::vector<std::string> groups;
    const std::size_t at = html.find("<caption>" + caption + "</caption>");
    if (at == std::string::npos) return groups;
    const std::string table = Between(html, at, "</caption>", "</table>");
    int spanned = 0;
    for (std::size_t row = table.find("<tr>"); row != std::string::npos; row = table.find("<tr>", row + 1)) {
        const std::size_t end = table.find("<tr>", row + 1);
        const std::string text = table.substr(row, end == std::string::npos ? std::string::npos : end - row);
        if (text.starts_with("<tr><th>")) continue;
        if (spanned > 0) {
            groups.back() += text;
            --spanned;
            continue;
        }
        groups.push_back(text);
        if (text.starts_with("<tr><td rowspan=\"")) spanned = std::stoi(text.substr(17)) - 1;
    }
    return groups;
}

// A range as the help writes it: "0.4", "2.5" with ',' -> "0,4–2,5".
std::string RangeText(const medcalc::PlausibleRange& range, char separator) {
    std::string text = medcalc::ToUtf8(range.lowText) + "–" + medcalc::ToUtf8(range.highText);
    for (char& c : text) {
        if (c == '.') c = separator;
    }
    return text;
}

// Does the text hold the range as a whole, not inside a longer number
// ("0–100" is not in "100–100000")?
bool HoldsRange(const std::string& text, const std::string& range) {
    const auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; };
    for (std::size_t at = text.find(range); at != std::string::npos; at = text.find(range, at + 1)) {
        const std::size_t end = at + range.size();
        if ((at == 0 || !numeric(text[at - 1])) && (end == text.size() || !numeric(text[end]))) return true;
    }
    return false;
}

// Each entry box's plausible range, and its other unit's, is in a group of
// the help's table of ranges that names the box's tab.
TEST(HelpPlausibility, TheRangesTableHasEveryBoxsRanges) {
    for (const Document& document : kDocuments) {
        SCOPED_TRACE(document.file);
        const std::vector<std::string> groups = TableGroups(HelpText(document), document.rangesCaption);
        ASSERT_FALSE(groups.empty()) << "no table " << document.rangesCaption;
        for (const medcalc::Page& page : medcalc::Pages()) {
            for (const medcalc::PageInput& input : page.inputs) {
                if (input.kind != medcalc::InputKind::Text) continue;
                const std::string tab = std::string(document.open) + TabNameOf(input.name) + document.close;
                std::vector<std::string> ranges;
                for (const medcalc::PlausibleRange& range : medcalc::PlausibleRanges()) {
                    if (range.box == input.name) ranges.push_back(RangeText(range, document.separator));
                }
                if (ranges.empty()) continue;
                for (const medcalc::OtherUnitRange& other : medcalc::OtherUnitRanges()) {
                    if (other.quantity == input.quantity) ranges.push_back(RangeText(other.range, document.separator));
                }
                const bool found = std::any_of(groups.begin(), groups.end(), [&](const std::string& group) {
                    return group.find(tab) != std::string::npos &&
                           std::all_of(ranges.begin(), ranges.end(),
                                       [&](const std::string& range) { return HoldsRange(group, range); });
                });
                EXPECT_TRUE(found) << input.name << ": no row names " << tab << " with the ranges "
                                   << testing::PrintToString(ranges);
            }
        }
    }
}

// medcalc-cli(1): every page of the table, by its name and its
// single-patient inputs ("child\-pugh", ".I ctpBilirubin ...").
TEST(ManualPages, TheCommandLinesPageGivesEveryPage) {
    const std::string manual = ReadDocument(std::string(MEDCALC_MAN_DIR) + "/medcalc-cli.1");
    for (const medcalc::Page& page : medcalc::Pages()) {
        std::string name;
        for (const char c : page.name) name += c == '-' ? std::string("\\-") : std::string(1, c);
        std::string inputs;
        for (const medcalc::PageInput& input : page.inputs) {
            if (input.kind != medcalc::InputKind::CheckBox)
                inputs += (inputs.empty() ? "" : " ") + std::string(input.name);
        }
        const std::string entry = ".B " + name + "\n.I " + inputs + "\n";
        EXPECT_NE(manual.find(entry), std::string::npos) << "medcalc-cli.1 should have\n" << entry;
    }
}

}  // namespace
