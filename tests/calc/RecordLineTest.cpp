// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The record line of a page: one patient per page (the help's worked
// examples, whose results the help test checks against the pages), a
// page without a result, a partial page, a stated other unit and a
// warning; and the record's terms against the page table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordLine.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::U16;

constexpr RecordDate kDate{2026, 12, 14};

struct RecordCase {
    const char* name;  // the test's name
    const char* page;
    std::vector<const char*> texts;
    std::vector<int> positions;
    std::vector<bool> checks;
    std::vector<std::uint8_t> units;
    char16_t separator;
    const char* line;    // the expected line, empty for none
    const char* reason;  // the expected reason when there is no line
};

std::ostream& operator<<(std::ostream& out, const RecordCase& c) { return out << c.name; }

PageInputs InputsOf(const RecordCase& c) {
    PageInputs inputs;
    for (const char* text : c.texts) inputs.texts.push_back(U16(text));
    inputs.positions = c.positions;
    inputs.checks = c.checks;
    inputs.units = c.units;
    return inputs;
}

const RecordCase kCases[] = {
    // The help's examples, one per page.
    {"BmiCentimetres",
     "bmi",
     {"175", "70"},
     {},
     {},
     {},
     u',',
     "ИМТ = 22,9 кг/м², «Нормальный вес», нормальный вес 60 - 76 кг: рост 175 см, вес 70 кг; 14.12.2026",
     ""},
    {"BmiMetres",
     "bmi",
     {"1,75", "70"},
     {},
     {},
     {},
     u',',
     "ИМТ = 22,9 кг/м², «Нормальный вес», нормальный вес 60 - 76 кг: рост 1,75 м, вес 70 кг; 14.12.2026",
     ""},
    // The tab's own results, then the absolute count it hosts.
    {"NeutrophilsWithHostedAnc",
     "neutrophils",
     {"2", "5", "60", "8"},
     {},
     {},
     {},
     u',',
     "Нейтрофилы с эозинофилами = 67,00 %, абс. 5,36 ·10^9/л; АЧН (CTCAE v5.0, 2017) = 5,20 ·10^9/л, степень 0: "
     "эозинофилы 2 %, палочкоядерные 5 %, сегментоядерные 60 %, лейкоциты 8 ·10^9/л; 14.12.2026",
     ""},
    {"Anc",
     "anc",
     {"1,0", "5", "35"},
     {},
     {},
     {},
     u',',
     "АЧН (CTCAE v5.0, 2017) = 0,40 ·10^9/л, степень 4: лейкоциты 1,0 ·10^9/л, палочкоядерные 5 %, "
     "сегментоядерные 35 %; 14.12.2026",
     ""},
    {"HomaInsulinInPmol",
     "homa",
     {"90", "5,0"},
     {},
     {},
     {1, 0},
     u',',
     "HOMA-IR (Matthews 1985) = 3,33: инсулин 90 пмоль/л, глюкоза 5,0 ммоль/л; 14.12.2026",
     ""},
    {"Maddrey",
     "maddrey",
     {"20", "12", "100"},
     {},
     {},
     {},
     u',',
     "Индекс Мэддрея (Maddrey 1978) = 42,6: протромбиновое время 20 с, контроль 12 с, билирубин 100 мкмоль/л; "
     "14.12.2026",
     ""},
    {"ChildPugh",
     "child-pugh",
     {"34", "35", "4"},
     {0, 0},
     {},
     {},
     u',',
     "Child-Turcotte-Pugh (Pugh 1973) = 8 баллов, класс B, выживаемость 1 год 81%, 2 года 57%: билирубин 34 "
     "мкмоль/л, альбумин 35 г/л, удлинение ПВ 4 с, асцит «Нет», печёночная энцефалопатия «Нет»; 14.12.2026",
     ""},
    {"Meld",
     "meld",
     {"150", "50", "1,5"},
     {},
     {false},
     {},
     u',',
     "MELD (Kamath 2001) = 20,1, смертность за 3 мес. 19.6%: креатинин 150 мкмоль/л, билирубин 50 мкмоль/л, "
     "МНО 1,5; 14.12.2026",
     ""},
    {"MeldBilirubinInMgDl",
     "meld",
     {"150", "12", "1,5"},
     {},
     {false},
     {0, 1},
     u',',
     "MELD (Kamath 2001) = 25,4, смертность за 3 мес. 19.6%: креатинин 150 мкмоль/л, билирубин 12 мг/дл, "
     "МНО 1,5; 14.12.2026",
     ""},
    {"MeldAlcoholTicked",
     "meld",
     {"150", "50", "1,5"},
     {},
     {true},
     {},
     u',',
     "MELD (Kamath 2001) = 13,7, смертность за 3 мес. 6.0%: креатинин 150 мкмоль/л, билирубин 50 мкмоль/л, "
     "МНО 1,5, алкогольная или холестатическая этиология; 14.12.2026",
     ""},
    {"LiverFemale",
     "liver",
     {"106,1", "34,2", "1,5", "130", "30"},
     {0, 0},
     {true, false},
     {},
     u',',
     "MELD (Wiesner 2003) = 15; MELD-Na (OPTN 2016) = 21; MELD 3.0 (Kim 2021) = 22; Child-Pugh по МНО "
     "(Pugh 1973) = 7 баллов, класс B: креатинин 106,1 мкмоль/л, билирубин 34,2 мкмоль/л, МНО 1,5, натрий 130 "
     "ммоль/л, альбумин 30 г/л, женский пол, асцит «Нет», печёночная энцефалопатия «Нет»; 14.12.2026",
     ""},
    // The same patient on dialysis, with the point as the separator: every
    // entry's decimal mark is the separator, whichever was typed.
    // Independently (60 digits): MELD(i) 2.7 with creatinine 4.0, MELD-Na
    // 30.003, MELD 3.0 29.58 with creatinine 3.0.
    {"LiverPoint",
     "liver",
     {"106,1", "34.2", "1,5", "130", "30"},
     {0, 0},
     {false, true},
     {},
     u'.',
     "MELD (Wiesner 2003) = 27; MELD-Na (OPTN 2016) = 30; MELD 3.0 (Kim 2021) = 30; Child-Pugh по МНО "
     "(Pugh 1973) = 7 баллов, класс B: креатинин 106.1 мкмоль/л, билирубин 34.2 мкмоль/л, МНО 1.5, натрий 130 "
     "ммоль/л, альбумин 30 г/л, мужской пол, диализ ≥ 2 раз за 7 дней или ≥ 24 ч ЗПТ, асцит «Нет», печёночная "
     "энцефалопатия «Нет»; 14.12.2026",
     ""},
    {"Lille",
     "lille",
     {"50", "30", "300", "200", "100", "16"},
     {},
     {},
     {},
     u',',
     "Модель Лилля (Louvet 2007) = 0,1094, «ответ есть»: возраст 50 лет, альбумин 30 "
     "г/л, билирубин день 0 300 мкмоль/л, билирубин день 7 200 мкмоль/л, креатинин 100 мкмоль/л, протромбиновое "
     "время 16 с; 14.12.2026",
     ""},
    // The help's second fibrosis example with the upper limit of normal
    // left empty: APRI reads its default, 40 U/L.
    {"Fibrosis",
     "fibrosis",
     {"60", "80", "50", "", "120", "35", "34"},
     {},
     {true},
     {},
     u',',
     "FIB-4 (Sterling 2006) = 5,66, «выраженный фиброз вероятен»; APRI (Wai 2003) = 1,67, «неопределённая зона»; "
     "Шкала фиброза NAFLD (Angulo 2007) = 2,59, «выраженный фиброз вероятен»: возраст 60 лет, АСТ 80 Ед/л, АЛТ 50 "
     "Ед/л, верхняя граница нормы АСТ 40 Ед/л (по умолчанию), тромбоциты 120 ·10^9/л, альбумин 35 г/л, ИМТ 34 кг/м², "
     "диабет или "
     "нарушенная гликемия натощак; 14.12.2026",
     ""},
    // Stated units: the help's patient with a form in mg/dL and g/dL.
    {"LiverInMgDl",
     "liver",
     {"1,2", "2", "1,5", "130", "3,0"},
     {0, 0},
     {false, false},
     {1, 1, 0, 0, 1},
     u',',
     "MELD (Wiesner 2003) = 15; MELD-Na (OPTN 2016) = 21; MELD 3.0 (Kim 2021) = 20; Child-Pugh по МНО "
     "(Pugh 1973) = 7 баллов, класс B: креатинин 1,2 мг/дл, билирубин 2 мг/дл, МНО 1,5, натрий 130 ммоль/л, "
     "альбумин 3,0 г/дл, мужской пол, асцит «Нет», печёночная энцефалопатия «Нет»; 14.12.2026",
     ""},
    // Partial: the scores without sodium are named, the others written.
    {"LiverWithoutSodium",
     "liver",
     {"176,8", "51,3", "1,6", "", "30"},
     {1, 0},
     {false, false},
     {},
     u',',
     "MELD (Wiesner 2003) = 22; MELD-Na (OPTN 2016) = — (нет: натрий); MELD 3.0 (Kim 2021) = — (нет: натрий); "
     "Child-Pugh по МНО (Pugh 1973) = 8 баллов, класс B: креатинин 176,8 мкмоль/л, билирубин 51,3 мкмоль/л, МНО "
     "1,6, натрий —, альбумин 30 г/л, мужской пол, асцит «Эпизодически», печёночная энцефалопатия «Нет»; "
     "14.12.2026",
     ""},
    // A warning shown: creatinine in mg/dL typed into the µmol/L box (taken
    // as 1.0 mg/dL by every score; MELD 3.0 18.35 independently).
    {"LiverWarning",
     "liver",
     {"1,9", "34,2", "1,5", "130", "30"},
     {0, 0},
     {false, false},
     {},
     u',',
     "MELD (Wiesner 2003) = 14; MELD-Na (OPTN 2016) = 20; MELD 3.0 (Kim 2021) = 18; Child-Pugh по МНО "
     "(Pugh 1973) = 7 баллов, класс B: креатинин 1,9 мкмоль/л, билирубин 34,2 мкмоль/л, МНО 1,5, натрий 130 "
     "ммоль/л, альбумин 30 г/л, мужской пол, асцит «Нет», печёночная энцефалопатия «Нет»; предупреждения: "
     "«Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4»; 14.12.2026",
     ""},
    // A lenient page counts an empty box as 0: the line shows it empty.
    {"NeutrophilsWithoutEosinophils",
     "neutrophils",
     {"", "5", "60", "8"},
     {},
     {},
     {},
     u',',
     "Нейтрофилы с эозинофилами = 65,00 %, абс. 5,20 ·10^9/л; АЧН (CTCAE v5.0, 2017) = 5,20 ·10^9/л, степень 0: "
     "эозинофилы —, палочкоядерные 5 %, сегментоядерные 60 %, лейкоциты 8 ·10^9/л; 14.12.2026",
     ""},
    // The hosted count without a grade (cells per µL typed as 10^9/L).
    {"NeutrophilsLeukocytesPerMicrolitre",
     "neutrophils",
     {"0", "5", "40", "400"},
     {},
     {},
     {},
     u',',
     "Нейтрофилы с эозинофилами = 45,00 %, абс. 180,00 ·10^9/л; АЧН (CTCAE v5.0, 2017) = 180,00 ·10^9/л, степень "
     "—: эозинофилы 0 %, палочкоядерные 5 %, сегментоядерные 40 %, лейкоциты 400 ·10^9/л; предупреждения: "
     "«Лейкоциты вне диапазона 0,1–100 ·10^9/л: если это клетки в мкл, разделите на 1000»; 14.12.2026",
     ""},

    // No result: no line, and why.
    {"BmiEmpty", "bmi", {"", ""}, {}, {}, {}, u',', "", "Нет результата: значения не введены"},
    {"LiverEmpty",
     "liver",
     {"", " ", "", "", ""},
     {0, 0},
     {true, false},
     {},
     u',',
     "",
     "Нет результата: значения не введены"},
    {"MaddreyWithoutBilirubin",
     "maddrey",
     {"20", "12", ""},
     {},
     {},
     {},
     u',',
     "",
     "Нет результата: не заполнено: билирубин"},
    {"LiverWithoutBilirubin",
     "liver",
     {"106,1", "", "1,5", "130", "30"},
     {0, 0},
     {},
     {},
     u',',
     "",
     "Нет результата: не заполнено: билирубин"},
    {"MaddreyInvalid", "maddrey", {"20", "12", "1,5,"}, {}, {}, {}, u',', "", "Нет результата: недопустимое значение"},
    {"BmiZeroHeight", "bmi", {"00", "70"}, {}, {}, {}, u',', "", "Нет результата для этих значений"},
    {"MeldScoreBelowZero", "meld", {"88,4", "17,1", "1"}, {}, {true}, {}, u',', "", "Нет результата для этих значений"},
    {"HomaOverflow", "homa", {"9e99", "5"}, {}, {}, {}, u',', "", "Нет результата: Invalid floating point operation"},
};

class RecordLineTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordLineTest, LineOrReason) {
    const RecordCase& c = GetParam();
    const Page* page = FindPage(c.page);
    ASSERT_NE(page, nullptr);
    const RecordLine record = RecordPage(*page, InputsOf(c), c.separator, kDate);
    EXPECT_EQ(ToUtf8(record.text), c.line);
    EXPECT_EQ(ToUtf8(record.reason), c.reason);
}

INSTANTIATE_TEST_SUITE_P(Pages, RecordLineTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(RecordLine, EveryPageHasALineAmongTheCases) {
    // One patient per page at least, the ninth page's too.
    for (const Page& page : Pages()) {
        bool found = false;
        for (const RecordCase& c : kCases) found |= c.page == page.name && *c.line != '\0';
        EXPECT_TRUE(found) << page.name << " has no record line among the cases";
    }
}

TEST(RecordTerms, EveryRowOfThePageTableHasItsTerms) {
    for (const Page& page : Pages()) {
        std::string missing;
        for (const std::string& name : MissingRecordTerms(page)) missing += " " + name;
        EXPECT_EQ(missing, "") << page.name << " lacks record terms";
    }
}

TEST(RecordTerms, ARowWithoutTermsIsNamed) {
    Page page{"sketch",
              {{"SketchAge", InputKind::Text},
               {"SketchGrade", InputKind::ListPosition},
               {"LiverFemale", InputKind::CheckBox, 0, false, Reading::Lenient, "", "--female"}},
              {"SketchScore"},
              nullptr};
    page.inputs[2].caption = "&женский пол";
    const std::vector<std::string> expected = {"sketch", "SketchScore", "SketchAge", "SketchGrade", "SketchGrade"};
    EXPECT_EQ(MissingRecordTerms(page), expected);
    // Nothing is written for it: a missing term is no guess.
    const PageInputs inputs{{u"50"}, {0}, {}, {}};
    Outcome outcome;
    outcome.kind = OutcomeKind::Result;
    outcome.Write("SketchScore", u"1,5");
    const RecordedRow rows[] = {{&page, &inputs, &outcome}};
    EXPECT_THROW(MakeRecordLine(rows, {}, u',', kDate), std::logic_error);
}

TEST(RecordTerms, EveryTermNamesARowOfThePageTable) {
    // A term left behind by a renamed box would describe nothing.
    const auto inTable = [](auto&& has) {
        for (const Page& page : Pages()) {
            if (has(page)) return true;
        }
        return false;
    };
    for (const RecordScore& score : RecordScores()) {
        EXPECT_TRUE(inTable([&](const Page& page) {
            if (page.name != score.page) return false;
            if (score.score.empty()) return page.scores.empty();
            for (const PageScore& each : page.scores) {
                if (each.name == score.score) return true;
            }
            return false;
        })) << score.page
            << " " << score.score;
    }
    for (const RecordBox& box : RecordBoxes()) {
        EXPECT_TRUE(inTable([&](const Page& page) { return page.ResultIndex(box.box) != std::string_view::npos; }))
            << box.box;
    }
    for (const RecordEntry& entry : RecordEntries()) {
        EXPECT_TRUE(inTable([&](const Page& page) {
            for (const PageInput& input : page.inputs) {
                if (input.name == entry.input) return input.kind != InputKind::CheckBox;
            }
            return false;
        })) << entry.input;
    }
}

TEST(RecordTerms, EveryListHasAnItemForEachPosition) {
    for (const Page& page : Pages()) {
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::ListPosition) {
                EXPECT_EQ(ListItems(input.scale).size(), 3U) << input.name;
            }
        }
    }
    EXPECT_TRUE(ListItems(ListScale::None).empty());
}

struct DateCase {
    RecordDate date;
    bool valid;
    const char* text;  // the line's end, for a valid date
};

TEST(RecordLine, DateIsDayMonthYear) {
    const DateCase cases[] = {
        {{2026, 12, 14}, true, "; 14.12.2026"},
        {{2026, 1, 5}, true, "; 05.01.2026"},
        {{2028, 2, 29}, true, "; 29.02.2028"},
        {{2000, 2, 29}, true, "; 29.02.2000"},
        {{1, 1, 1}, true, "; 01.01.0001"},
        {{9999, 12, 31}, true, "; 31.12.9999"},
        {{2026, 2, 29}, false, ""},
        {{1900, 2, 29}, false, ""},
        {{2026, 4, 31}, false, ""},
        {{2026, 13, 1}, false, ""},
        {{2026, 0, 1}, false, ""},
        {{2026, 1, 0}, false, ""},
        {{0, 1, 1}, false, ""},
        {{10000, 1, 1}, false, ""},
    };
    const Page& page = *FindPage("maddrey");
    const PageInputs inputs{{u"20", u"12", u"100"}, {}, {}, {}};
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                     std::to_string(c.date.day));
        EXPECT_EQ(IsValidDate(c.date), c.valid);
        if (c.valid) {
            EXPECT_TRUE(ToUtf8(RecordPage(page, inputs, u',', c.date).text).ends_with(c.text));
        } else {
            EXPECT_THROW(RecordPage(page, inputs, u',', c.date), std::logic_error);
        }
    }
}

TEST(RecordLine, HostedInputsAreTheHostsBoxesByName) {
    const Page& neutrophils = *FindPage("neutrophils");
    const Page& anc = *FindPage("anc");
    const PageInputs host{{u"2", u"5", u"60", u"8"}, {}, {}, {0, 0, 0, 1}};
    const PageInputs hosted = HostedInputs(anc, neutrophils, host);
    EXPECT_EQ(hosted.texts, (std::vector<std::u16string>{u"8", u"5", u"60"}));
    EXPECT_EQ(hosted.units, (std::vector<std::uint8_t>{1, 0, 0}));
    const std::vector<const Page*> rows = {&neutrophils, &anc};
    EXPECT_EQ(RecordRows(neutrophils), rows);
    EXPECT_EQ(RecordRows(anc), std::vector<const Page*>{&anc});
}

}  // namespace
}  // namespace medcalc
