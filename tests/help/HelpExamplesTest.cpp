// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked examples of the help documents, run through the calculations.
//
// Every example in help/Medcalc_*.htm is a table marked for this test:
//
//   <table class="example" data-page="meld" [data-beep="1"] [data-separator="."]>
//   <tr data-input="MeldCreatinine"><td>…</td><td><span class="scr">150</span></td></tr>
//   <tr data-input="MeldBilirubin" data-unit="mg/dL"><td>…</td><td><span class="scr">3</span></td></tr>
//   <tr data-input="AlcoholFactor" data-value="0"><td>…</td><td>не отмечен</td></tr>
//   <tr data-box="MeldIndex"><td>…</td><td><span class="scr"> 20,1</span></td></tr>
//
// A text input is the text of the row's <span class="scr">, as the reader
// sees it, in the page's own unit unless data-unit states the other one (as
// the command line spells it); a list position or check state is its
// data-value. A result box
// states its final text in its <span class="scr"> (empty for an emptied box).
// The page names, inputs and result boxes are those of medcalc-cli.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Inputs.h"
#include "Pages.h"
#include "Units.h"
#include "Utf.h"

namespace {

using medcalc::FindPage;
using medcalc::Page;

// A help document is a few dozen kilobytes; anything far larger is not one.
constexpr long kMaxDocumentBytes = 1 << 20;

struct Example {
    std::string where;  // document, line and caption, for the failure report
    std::string page;
    std::map<std::string, std::string> inputs;
    std::map<std::string, std::string> units;                // input to the unit stated for it
    std::vector<std::pair<std::string, std::string>> boxes;  // in document order
    bool beep = false;
    char16_t separator = u',';
};

// Two examples say the same when they run the same inputs to the same texts.
bool SameContent(const Example& a, const Example& b) {
    return a.page == b.page && a.inputs == b.inputs && a.units == b.units && a.boxes == b.boxes && a.beep == b.beep &&
           a.separator == b.separator;
}

struct Parsed {
    std::vector<Example> examples;
    std::vector<std::string> errors;
};

std::string ReadDocument(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open " + path;
        return {};
    }
    std::string text;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
        if (static_cast<long>(text.size()) > kMaxDocumentBytes) {
            error = path + " is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
            break;
        }
    }
    if (std::ferror(file) != 0) error = "cannot read " + path;
    std::fclose(file);
    return text;
}

int LineOf(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
}

// The attributes of one opening tag ("<tr data-box=\"IBM\">"), name to value.
std::map<std::string, std::string> Attributes(std::string_view tag) {
    std::map<std::string, std::string> attributes;
    std::size_t i = tag.find(' ');
    while (i != std::string_view::npos && i < tag.size()) {
        const std::size_t eq = tag.find("=\"", i);
        if (eq == std::string_view::npos) break;
        const std::size_t close = tag.find('"', eq + 2);
        if (close == std::string_view::npos) break;
        std::string_view name = tag.substr(i, eq - i);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        attributes[std::string(name)] = std::string(tag.substr(eq + 2, close - eq - 2));
        i = close + 1;
    }
    return attributes;
}

// Replaces the character references a span may hold; false for any other
// markup or an unknown reference.
bool DecodeText(std::string_view html, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<' || c == '>') return false;
        if (c != '&') {
            out += c;
            continue;
        }
        const std::size_t end = html.find(';', i);
        if (end == std::string_view::npos) return false;
        const std::string_view name = html.substr(i + 1, end - i - 1);
        if (name == "amp") {
            out += '&';
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else {
            return false;
        }
        i = end;
    }
    return true;
}

// The decoded text of the first <span class="scr"> in `row`; false when
// there is none or it holds markup.
bool ScreenText(std::string_view row, std::string& text) {
    constexpr std::string_view open = "<span class=\"scr\">";
    const std::size_t start = row.find(open);
    if (start == std::string_view::npos) return false;
    const std::size_t end = row.find("</span>", start + open.size());
    if (end == std::string_view::npos) return false;
    return DecodeText(row.substr(start + open.size(), end - start - open.size()), text);
}

Parsed ParseExamples(std::string_view html, const std::string& document) {
    Parsed parsed;
    constexpr std::string_view marker = "class=\"example\"";
    for (std::size_t at = html.find(marker); at != std::string_view::npos; at = html.find(marker, at + 1)) {
        const std::size_t tagStart = html.rfind('<', at);
        const std::size_t tagEnd = html.find('>', at);
        const std::string where = document + ":" + std::to_string(LineOf(html, at));
        if (tagStart == std::string_view::npos || tagEnd == std::string_view::npos ||
            html.substr(tagStart, 7) != "<table ") {
            parsed.errors.push_back(where + ": an example that is not a marked table");
            continue;
        }
        const std::size_t tableEnd = html.find("</table>", tagEnd);
        if (tableEnd == std::string_view::npos) {
            parsed.errors.push_back(where + ": an example table without its end");
            continue;
        }
        const auto tableAttributes = Attributes(html.substr(tagStart, tagEnd - tagStart));
        Example example;
        example.where = where;
        if (!tableAttributes.contains("data-page")) {
            parsed.errors.push_back(where + ": an example table without data-page");
            continue;
        }
        example.page = tableAttributes.at("data-page");
        if (tableAttributes.contains("data-beep")) example.beep = tableAttributes.at("data-beep") == "1";
        if (tableAttributes.contains("data-separator")) {
            const std::string& separator = tableAttributes.at("data-separator");
            if (separator != "," && separator != ".") {
                parsed.errors.push_back(where + ": data-separator must be \",\" or \".\"");
                continue;
            }
            example.separator = static_cast<char16_t>(separator[0]);
        }

        const std::string_view body = html.substr(tagEnd + 1, tableEnd - tagEnd - 1);
        const std::size_t captionStart = body.find("<caption>");
        const std::size_t captionEnd = body.find("</caption>");
        if (captionStart != std::string_view::npos && captionEnd != std::string_view::npos) {
            example.where += " (" + std::string(body.substr(captionStart + 9, captionEnd - captionStart - 9)) + ")";
        }
        bool good = true;
        for (std::size_t row = body.find("<tr"); row != std::string_view::npos; row = body.find("<tr", row + 1)) {
            const std::size_t rowTagEnd = body.find('>', row);
            const std::size_t rowEnd = body.find("</tr>", row);
            if (rowTagEnd == std::string_view::npos || rowEnd == std::string_view::npos) {
                parsed.errors.push_back(example.where + ": a row without its end");
                good = false;
                break;
            }
            const auto attributes = Attributes(body.substr(row, rowTagEnd - row));
            const std::string_view content = body.substr(rowTagEnd + 1, rowEnd - rowTagEnd - 1);
            std::string text;
            if (attributes.contains("data-input")) {
                const std::string& name = attributes.at("data-input");
                if (attributes.contains("data-value")) {
                    text = attributes.at("data-value");
                } else if (!ScreenText(content, text)) {
                    parsed.errors.push_back(example.where + ": input " + name + " shows no plain screen text");
                    good = false;
                    continue;
                }
                if (!example.inputs.emplace(name, text).second) {
                    parsed.errors.push_back(example.where + ": input " + name + " given twice");
                    good = false;
                }
                if (attributes.contains("data-unit")) example.units[name] = attributes.at("data-unit");
            } else if (attributes.contains("data-box")) {
                const std::string& name = attributes.at("data-box");
                if (!ScreenText(content, text)) {
                    parsed.errors.push_back(example.where + ": box " + name + " shows no plain screen text");
                    good = false;
                    continue;
                }
                example.boxes.emplace_back(name, text);
            }
        }
        if (good) parsed.examples.push_back(std::move(example));
    }
    return parsed;
}

// What the window's result boxes hold after the example's calculation,
// starting from empty boxes; an error names what is wrong with the example.
struct ExampleRun {
    std::map<std::string, std::u16string> boxes;
    bool beep = false;
    std::string errorBox;
    std::string error;
};

ExampleRun RunExample(const Example& example) {
    ExampleRun run;
    const Page* page = FindPage(example.page);
    if (page == nullptr) {
        run.error = "no page " + example.page;
        return run;
    }
    std::vector<std::string_view> values;
    std::set<std::string> known;
    for (const auto& input : page->inputs) {
        const std::string name(input.name);
        known.insert(name);
        const auto found = example.inputs.find(name);
        if (found == example.inputs.end()) {
            run.error = "input " + name + " missing";
            return run;
        }
        values.push_back(found->second);
    }
    for (const auto& [name, value] : example.inputs) {
        if (!known.contains(name)) {
            run.error = "page " + example.page + " has no input " + name;
            return run;
        }
    }
    medcalc::PageInputs inputs;
    try {
        inputs = medcalc::cli::DecodeInputs(*page, values, true);
    } catch (const medcalc::cli::InputError& error) {
        run.error = error.what();
        return run;
    }
    for (const auto& [name, spelling] : example.units) {
        std::size_t text = 0;
        const medcalc::PageInput* box = nullptr;
        for (const auto& input : page->inputs) {
            if (input.kind != medcalc::InputKind::Text) continue;
            if (input.name == name) {
                box = &input;
                break;
            }
            ++text;
        }
        const medcalc::QuantityUnits* units = box == nullptr ? nullptr : medcalc::UnitsOf(box->quantity);
        const std::optional<std::size_t> unit = units == nullptr ? std::nullopt : medcalc::FindUnit(*units, spelling);
        if (!unit) {
            run.error = "input " + name + " has no unit " + spelling;
            return run;
        }
        inputs.units.resize(std::max(inputs.units.size(), text + 1), 0);
        inputs.units[text] = static_cast<std::uint8_t>(*unit);
    }
    std::set<std::string> stated;
    for (const auto& [box, text] : example.boxes) stated.insert(box);
    for (const std::string_view box : page->results) {
        if (!stated.contains(std::string(box))) {
            run.error = "result box " + std::string(box) + " not stated";
            return run;
        }
        run.boxes[std::string(box)] = u"";
    }
    const medcalc::Outcome outcome = page->Calculate(inputs, example.separator);
    for (const auto& write : outcome.writes) run.boxes[std::string(write.box)] = write.text;
    run.beep = outcome.beep;
    run.errorBox = outcome.error;
    return run;
}

const char* const kDocuments[] = {"Medcalc_ru.htm", "Medcalc_en.htm"};

Parsed LoadDocument(const std::string& name) {
    std::string error;
    const std::string html = ReadDocument(std::string(MEDCALC_HELP_DIR) + "/" + name, error);
    if (!error.empty()) return {{}, {error}};
    return ParseExamples(html, name);
}

TEST(HelpExamples, EveryExampleShowsWhatTheCalculationGives) {
    for (const char* document : kDocuments) {
        const Parsed parsed = LoadDocument(document);
        for (const std::string& error : parsed.errors) ADD_FAILURE() << error;
        for (const Example& example : parsed.examples) {
            SCOPED_TRACE(example.where);
            const ExampleRun run = RunExample(example);
            ASSERT_EQ(run.error, "");
            for (const auto& [box, text] : example.boxes) {
                ASSERT_TRUE(run.boxes.contains(box)) << "page " << example.page << " has no result box " << box;
                EXPECT_EQ(medcalc::ToUtf8(run.boxes.at(box)), text) << box;
            }
            EXPECT_EQ(run.beep, example.beep) << "beep";
            EXPECT_EQ(run.errorBox, "") << "an example that shows the error box";
        }
    }
}

TEST(HelpExamples, EveryPageHasAnExampleInEachLanguage) {
    for (const char* document : kDocuments) {
        const Parsed parsed = LoadDocument(document);
        for (const Page& page : medcalc::Pages()) {
            bool found = false;
            for (const Example& example : parsed.examples) found = found || example.page == page.name;
            EXPECT_TRUE(found) << document << " has no example for " << page.name;
        }
    }
}

TEST(HelpExamples, BothLanguagesGiveTheSameExamplesInTheSameOrder) {
    const Parsed russian = LoadDocument(kDocuments[0]);
    const Parsed english = LoadDocument(kDocuments[1]);
    ASSERT_EQ(russian.examples.size(), english.examples.size());
    for (std::size_t i = 0; i < russian.examples.size(); ++i) {
        EXPECT_TRUE(SameContent(russian.examples[i], english.examples[i]))
            << russian.examples[i].where << "\n  differs from\n"
            << english.examples[i].where;
    }
}

// The reader itself: markup it cannot check is reported, never skipped.
TEST(HelpExamples, MarkupThatCannotBeCheckedIsReported) {
    struct Case {
        const char* html;
        const char* error;  // a part of the one expected message
    };
    const Case cases[] = {
        {R"(<p class="example">Рост 175</p>)", "not a marked table"},
        {R"(<table class="example"><tr data-box="IBM"><td><span class="scr">1</span></td></tr></table>)",
         "without data-page"},
        {R"(<table class="example" data-page="bmi"><tr data-box="IBM"><td>22,9</td></tr></table>)",
         "box IBM shows no plain screen text"},
        {R"(<table class="example" data-page="bmi"><tr data-input="IBMHeight"><td><span class="scr"><b>1</b></span></td></tr></table>)",
         "input IBMHeight shows no plain screen text"},
        {R"(<table class="example" data-page="bmi"><tr data-box="IBM"><td><span class="scr">&nbsp;1</span></td></tr></table>)",
         "box IBM shows no plain screen text"},
        {R"(<table class="example" data-page="bmi" data-separator=";"></table>)", "data-separator"},
        {R"(<table class="example" data-page="bmi"><tr data-input="IBMHeight"><td><span class="scr">1</span></td></tr><tr data-input="IBMHeight"><td><span class="scr">2</span></td></tr></table>)",
         "given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const Parsed parsed = ParseExamples(c.html, "fixture");
        EXPECT_TRUE(parsed.examples.empty());
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_NE(parsed.errors[0].find(c.error), std::string::npos) << parsed.errors[0];
    }
}

// An example the calculation would contradict fails; a stated box that the
// page lacks, a missing input, an unstated result box and a unit the box
// does not take fail too; a stated unit is read as the page reads it.
TEST(HelpExamples, AWrongExampleFails) {
    const auto runOf = [](const char* html) {
        const Parsed parsed = ParseExamples(html, "fixture");
        EXPECT_EQ(parsed.errors.size(), 0u);
        EXPECT_EQ(parsed.examples.size(), 1u);
        return parsed.examples.empty() ? ExampleRun{} : RunExample(parsed.examples[0]);
    };
    const ExampleRun right = runOf(
        R"(<table class="example" data-page="homa"><tr data-input="Insulin"><td><span class="scr">10</span></td></tr>)"
        R"(<tr data-input="Glucose"><td><span class="scr">5,5</span></td></tr>)"
        R"(<tr data-box="HOMAIndex"><td><span class="scr"> 2,44</span></td></tr></table>)");
    EXPECT_EQ(right.error, "");
    EXPECT_EQ(right.boxes.at("HOMAIndex"), u" 2,44");
    // 60 pmol/L stated is 60 / 6 = 10 µIU/mL: the same index.
    const ExampleRun stated = runOf(
        R"(<table class="example" data-page="homa"><tr data-input="Insulin" data-unit="pmol/L"><td><span class="scr">60</span></td></tr>)"
        R"(<tr data-input="Glucose"><td><span class="scr">5,5</span></td></tr>)"
        R"(<tr data-box="HOMAIndex"><td><span class="scr"> 2,44</span></td></tr></table>)");
    EXPECT_EQ(stated.error, "");
    EXPECT_EQ(stated.boxes.at("HOMAIndex"), u" 2,44");
    EXPECT_EQ(
        runOf(
            R"(<table class="example" data-page="homa"><tr data-input="Insulin"><td><span class="scr">10</span></td></tr>)"
            R"(<tr data-input="Glucose" data-unit="g/L"><td><span class="scr">5,5</span></td></tr>)"
            R"(<tr data-box="HOMAIndex"><td><span class="scr"> 2,44</span></td></tr></table>)")
            .error,
        "input Glucose has no unit g/L");

    EXPECT_EQ(
        runOf(
            R"(<table class="example" data-page="homa"><tr data-input="Insulin"><td><span class="scr">10</span></td></tr>)"
            R"(<tr data-box="HOMAIndex"><td><span class="scr"> 2,44</span></td></tr></table>)")
            .error,
        "input Glucose missing");
    EXPECT_EQ(
        runOf(
            R"(<table class="example" data-page="homa"><tr data-input="Insulin"><td><span class="scr">10</span></td></tr>)"
            R"(<tr data-input="Glucose"><td><span class="scr">5,5</span></td></tr></table>)")
            .error,
        "result box HOMAIndex not stated");
    EXPECT_EQ(runOf(R"(<table class="example" data-page="child-pugh">)"
                    R"(<tr data-input="ctpBilirubin"><td><span class="scr">1</span></td></tr>)"
                    R"(<tr data-input="ctpSerumAlbumin"><td><span class="scr">1</span></td></tr>)"
                    R"(<tr data-input="ctpPTime"><td><span class="scr">1</span></td></tr>)"
                    R"(<tr data-input="ctpAscites" data-value="3"><td></td></tr>)"
                    R"(<tr data-input="ctpHepaticEncephalopathy" data-value="0"><td></td></tr></table>)")
                  .error.find("ctpAscites"),
              0u);
}

}  // namespace
