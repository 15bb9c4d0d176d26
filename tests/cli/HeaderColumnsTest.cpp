// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// --columns auto: each input found in the header by its name or the
// window's label, a header's unit checked against the unit read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeaderColumns.h"
#include "Pages.h"

namespace medcalc::cli {
namespace {

struct Row {
    std::vector<std::string> header;
    // The 1-based column of each input in the page's order, or empty with
    // `says` in the refusal.
    std::vector<std::size_t> columns;
    const char* says = "";
};

void Check(const std::vector<const Page*>& pages, const Row& row) {
    std::string where;
    for (const std::string& name : row.header) where += "|" + name;
    if (row.columns.empty()) {
        try {
            MatchHeader(pages, row.header);
            ADD_FAILURE() << where << " was taken";
        } catch (const HeaderColumnError& error) {
            EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos) << where << ": " << error.what();
        }
        return;
    }
    std::vector<std::size_t> found;
    for (const HeaderColumn& column : MatchHeader(pages, row.header)) found.push_back(column.field + 1);
    EXPECT_EQ(found, row.columns) << where;
}

TEST(HeaderColumns, EachInputByItsNameOrLabel) {
    const std::vector<const Page*> liver = {FindPage("liver")};
    const Row rows[] = {
        // The window's labels, in any case, with the colon, blanks and units.
        {{"ID", "Креатинин, мкмоль/л", "БИЛИРУБИН :", "МНО", "натрий, ммоль/л", "Альбумин, г/л", "женский пол",
          "LiverDialysis", "Асцит", "Печ. Энцефалопатия"},
         {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // The input names, in another order.
        {{"LiverEncephalopathy", "LiverAscites", "LiverDialysis", "LiverFemale", "LiverAlbumin", "LiverSodium",
          "LiverINR", "LiverBilirubin", "LiverCreatinine"},
         {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // The label with its own unit, and the name with a unit.
        {{"Натрий, ммоль/л :", "livercreatinine, umol/L", "Билирубин", "LiverINR", "Альбумин", "LiverFemale",
          "LiverDialysis", "Асцит", "LiverEncephalopathy"},
         {2, 3, 4, 1, 5, 6, 7, 8, 9}},
        // A column for each input, one of them twice.
        {{"Креатинин", "LiverCreatinine", "Билирубин", "МНО", "Натрий", "Альбумин", "LiverFemale", "LiverDialysis",
          "Асцит", "LiverEncephalopathy"},
         {},
         "LiverCreatinine is named by two header columns, column 1 \"Креатинин\" and column 2 \"LiverCreatinine\""},
        // An input no column names.
        {{"Креатинин", "Билирубин", "МНО", "Альбумин", "LiverFemale", "LiverDialysis", "Асцит", "LiverEncephalopathy"},
         {},
         "no header column names LiverSodium (page liver) or its label \"Натрий, ммоль/л\""},
        // A unit the box cannot be in.
        {{"Креатинин", "Билирубин", "МНО", "Натрий, мг/дл", "Альбумин", "LiverFemale", "LiverDialysis", "Асцит",
          "LiverEncephalopathy"},
         {},
         "column 4 \"Натрий, мг/дл\" names LiverSodium in \"мг/дл\", but the box takes its values in ммоль/л only"},
        {{"Креатинин, ммоль/л", "Билирубин", "МНО", "Натрий", "Альбумин", "LiverFemale", "LiverDialysis", "Асцит",
          "LiverEncephalopathy"},
         {},
         "\"ммоль/л\", which is not a unit of creatinine"},
        {{"Креатинин", "Билирубин", "МНО, ед", "Натрий", "Альбумин", "LiverFemale", "LiverDialysis", "Асцит",
          "LiverEncephalopathy"},
         {},
         "LiverINR in \"ед\", but the box takes no unit"},
    };
    for (const Row& row : rows) Check(liver, row);
}

// One column may feed an input on each of several pages.
TEST(HeaderColumns, OneColumnFeedsEachPageOnce) {
    Check({FindPage("meld"), FindPage("liver")},
          {{"Креатинин", "Билирубин", "Общий билирубин", "МНО", "Нормализованное отношение (МНО)", "AlcoholFactor",
            "Натрий", "Альбумин", "LiverFemale", "LiverDialysis", "Асцит", "LiverEncephalopathy"},
           {1, 3, 5, 6, 1, 2, 4, 7, 8, 9, 10, 11, 12}});
}

// A page whose two inputs share a label: the column names both.
TEST(HeaderColumns, AColumnNamingTwoInputsOfAPageIsRefused) {
    Page twins{"twins", {}, {}, nullptr};
    for (const char* name : {"First", "Second"}) {
        PageInput input{name, InputKind::Text};
        input.caption = "Объём, мл :";
        twins.inputs.push_back(input);
    }
    Check({&twins}, {{"объем, мл"}, {}, "column 1 \"объем, мл\" names both First and Second"});
    Check({&twins}, {{"Объем", "Second"}, {}, "Second is named by two header columns"});
    Check({&twins}, {{"First", "Second"}, {1, 2}});
}

TEST(HeaderColumns, AUnitInTheHeaderMustBeTheUnitRead) {
    const std::vector<const Page*> meld = {FindPage("meld")};
    const std::vector<std::string> header = {"Креатинин, мг/дл", "Общий билирубин, мкмоль/л", "MeldINR",
                                             "AlcoholFactor"};
    const std::vector<HeaderColumn> columns = MatchHeader(meld, header);
    ASSERT_EQ(columns.size(), 4u);
    // Read in the page's own units: the creatinine column says mg/dL.
    try {
        CheckHeaderUnits(meld, columns, std::vector<std::vector<std::uint8_t>>{{0, 0, 0}}, header);
        ADD_FAILURE() << "mg/dL read as umol/L";
    } catch (const HeaderColumnError& error) {
        EXPECT_STREQ(error.what(),
                     "column 1 \"Креатинин, мг/дл\" is in mg/dL, but the run reads MeldCreatinine in umol/L: give "
                     "--unit creatinine=mg/dL or --unit 1=mg/dL");
    }
    EXPECT_NO_THROW(CheckHeaderUnits(meld, columns, std::vector<std::vector<std::uint8_t>>{{1, 0, 0}}, header));
    // The bilirubin column says umol/L, and --unit said mg/dL.
    EXPECT_THROW(CheckHeaderUnits(meld, columns, std::vector<std::vector<std::uint8_t>>{{1, 1, 0}}, header),
                 HeaderColumnError);
    const std::vector<std::string> lines = HeaderColumnLines(meld, columns, header);
    EXPECT_EQ(lines,
              std::vector<std::string>{"meld: MeldCreatinine <- column 1 \"Креатинин, мг/дл\", MeldBilirubin <- "
                                       "column 2 \"Общий билирубин, мкмоль/л\", MeldINR <- column 3 \"MeldINR\", "
                                       "AlcoholFactor <- column 4 \"AlcoholFactor\""});
}

}  // namespace
}  // namespace medcalc::cli
