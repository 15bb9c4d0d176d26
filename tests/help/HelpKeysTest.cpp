// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys the documents give for the tabs are the tabs' own: the help's
// keys table and medcalc(1) name Alt+1 up to the last tab's digit, and the
// help's row names every tab, as the layout rows caption them ("&7 MELD
// 3.0": Alt+7 shows "7 MELD 3.0").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentFile.h"
#include "Layout.h"

namespace {

using medcalc::testing::ReadDocument;

struct Tab {
    int digit;
    std::string caption;  // as shown, without the '&'
};

// The tabs of the layout rows: a page's caption is "&N Name".
std::vector<Tab> Tabs() {
    std::vector<Tab> tabs;
    for (const medcalc::TControlRow& row : medcalc::ControlRows()) {
        if (row.kind != medcalc::TKind::Page) continue;
        const std::string_view caption = row.caption;
        EXPECT_TRUE(caption.size() > 2 && caption[0] == '&' && caption[1] >= '1' && caption[1] <= '9') << caption;
        if (caption.size() < 2) continue;
        tabs.push_back({caption[1] - '0', std::string(caption.substr(1))});
    }
    return tabs;
}

int LastDigit(const std::vector<Tab>& tabs) {
    int last = 0;
    for (const Tab& tab : tabs) last = std::max(last, tab.digit);
    return last;
}

// The text of the table row that holds `marker`, empty without one.
std::string RowWith(const std::string& html, std::string_view marker) {
    const std::size_t at = html.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = html.rfind("<tr", at);
    const std::size_t end = html.find("</tr>", at);
    if (start == std::string::npos || end == std::string::npos) return {};
    return html.substr(start, end - start);
}

TEST(HelpKeys, TheTabsAreNumberedOneToTheLast) {
    const std::vector<Tab> tabs = Tabs();
    ASSERT_FALSE(tabs.empty());
    std::vector<bool> seen(LastDigit(tabs) + 1, false);
    for (const Tab& tab : tabs) {
        EXPECT_FALSE(seen[tab.digit]) << "two tabs with the digit " << tab.digit;
        seen[tab.digit] = true;
    }
    for (std::size_t digit = 1; digit < seen.size(); ++digit) EXPECT_TRUE(seen[digit]) << "no tab " << digit;
}

TEST(HelpKeys, TheHelpsKeysTableNamesEveryTab) {
    const std::vector<Tab> tabs = Tabs();
    const std::string range = "<kbd>Alt+1</kbd> … <kbd>Alt+" + std::to_string(LastDigit(tabs)) + "</kbd>";
    for (const char* document : {"Medcalc_ru.htm", "Medcalc_en.htm"}) {
        SCOPED_TRACE(document);
        const std::string html = ReadDocument(std::string(MEDCALC_HELP_DIR) + "/" + document);
        const std::string row = RowWith(html, "<kbd>Alt+1</kbd> … <kbd>Alt+");
        ASSERT_NE(row, "") << "no keys row for the tabs";
        EXPECT_NE(row.find(range), std::string::npos) << row << "\n  should give " << range;
        for (const Tab& tab : tabs) EXPECT_NE(row.find(tab.caption), std::string::npos) << tab.caption;
    }
}

TEST(HelpKeys, TheManualPageGivesTheLastTab) {
    const std::string manual = ReadDocument(std::string(MEDCALC_MAN_DIR) + "/medcalc.1");
    const int last = LastDigit(Tabs());
    const std::string range = ".BR Alt+1 \" to \" Alt+" + std::to_string(last) + "\n";
    EXPECT_NE(manual.find(range), std::string::npos) << "medcalc.1 should give " << range;
    // "Show the page with that digit in its tab caption, the first to the eighth."
    constexpr const char* kOrdinals[] = {"",      "first", "second",  "third",  "fourth",
                                         "fifth", "sixth", "seventh", "eighth", "ninth"};
    ASSERT_LT(std::size_t(last), std::size(kOrdinals));
    const std::string words = std::string("the first to the ") + kOrdinals[last] + ".";
    EXPECT_NE(manual.find(range + "Show the page with that digit in its tab caption, " + words), std::string::npos)
        << "medcalc.1 should say " << words;
}

}  // namespace
