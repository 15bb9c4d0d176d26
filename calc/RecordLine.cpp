// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordLine.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "Anc.h"
#include "Bmi.h"
#include "ChildPugh.h"
#include "DecimalText.h"
#include "Fibrosis.h"
#include "Homa.h"
#include "Lille.h"
#include "Liver.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"
#include "Utf.h"

namespace medcalc {
namespace {

// The sources are those the help cites for each score; the body-mass
// categories are the program's own scale and the neutrophil sum plain
// arithmetic, so those two name none.
constexpr auto kScores = std::to_array<RecordScore>({
    {"bmi", "", u"ИМТ", u""},
    {"neutrophils", "", u"Нейтрофилы с эозинофилами", u""},
    {"homa", "", u"HOMA-IR", u"Matthews 1985"},
    {"maddrey", "", u"Индекс Мэддрея", u"Maddrey 1978"},
    {"child-pugh", "", u"Child-Turcotte-Pugh", u"Pugh 1973"},
    {"meld", "", u"MELD", u"Kamath 2001"},
    {"liver", "MeldOptn", u"MELD", u"Wiesner 2003"},
    {"liver", "MeldNa", u"MELD-Na", u"OPTN 2016"},
    {"liver", "Meld3", u"MELD 3.0", u"Kim 2021"},
    {"liver", "CtpInr", u"Child-Pugh по МНО", u"Pugh 1973"},
    {"lille", "", u"Модель Лилля", u"Louvet 2007"},
    {"fibrosis", "Fib4", u"FIB-4", u"Sterling 2006"},
    {"fibrosis", "Apri", u"APRI", u"Wai 2003"},
    {"fibrosis", "Nfs", u"Шкала фиброза NAFLD", u"Angulo 2007"},
    {"anc", "", u"АЧН", u"CTCAE v5.0, 2017"},
});

// The leukocytes' unit: the neutrophil counts are in it whatever unit the
// leukocytes are stated in.
constexpr std::u16string_view kPerLitre = u"·10^9/л";

constexpr auto kBoxes = std::to_array<RecordBox>({
    {kIBM, u"", u"кг/м²"},
    {kIBMResult, u"", u"", true},
    {kNormalWeight, u"нормальный вес", u"кг"},
    {kNeutrophil, u"", u"%"},
    {kNeutrAbsolute, u"абс.", kPerLitre},
    {kHOMAIndex, u"", u""},
    {kIndexMedrei, u"", u""},
    // Every total is 5 to 15 points: "баллов" fits them all.
    {kCtpPoints, u"", u"баллов"},
    {kCtpClass, u"класс", u""},
    {kCtpOneYearSurvival, u"выживаемость 1 год", u""},
    {kCtpTwoYearSurvival, u"2 года", u""},
    {kMeldIndex, u"", u""},
    {kMeldInfo, u"смертность за 3 мес.", u""},
    {kMeldOptn, u"", u""},
    {kMeldNa, u"", u""},
    {kMeld3, u"", u""},
    {kCtpInrPoints, u"", u"баллов"},
    {kCtpInrClass, u"класс", u""},
    {kLilleScore, u"", u""},
    {kLilleInfo, u"", u"", true},
    {kFib4, u"", u""},
    {kFib4Info, u"", u"", true},
    {kApri, u"", u""},
    {kApriInfo, u"", u"", true},
    {kNfs, u"", u""},
    {kNfsInfo, u"", u"", true},
    {kAnc, u"", kPerLitre},
    {kAncGrade, u"степень", u""},
});

constexpr auto kEntries = std::to_array<RecordEntry>({
    {"IBMHeight", u"рост", u"см", u"м", 3.0L},
    {"IBMWeight", u"вес", u"кг"},
    {"Eosinophil", u"эозинофилы", u"%"},
    {"StabNeutrophil", u"палочкоядерные", u"%"},
    {"SegLeukocyte", u"сегментоядерные", u"%"},
    {"Leucocyte", u"лейкоциты"},
    {"Insulin", u"инсулин"},
    {"Glucose", u"глюкоза"},
    {"PT_Patient", u"протромбиновое время", u"с"},
    {"PT_Norm", u"контроль", u"с"},
    {"Bilirubin", u"билирубин"},
    {"ctpBilirubin", u"билирубин"},
    {"ctpSerumAlbumin", u"альбумин"},
    {"ctpPTime", u"удлинение ПВ", u"с"},
    {"ctpAscites", u"асцит"},
    {"ctpHepaticEncephalopathy", u"печёночная энцефалопатия"},
    {"MeldCreatinine", u"креатинин"},
    {"MeldBilirubin", u"билирубин"},
    {"MeldINR", u"МНО"},
    {"LiverCreatinine", u"креатинин"},
    {"LiverBilirubin", u"билирубин"},
    {"LiverINR", u"МНО"},
    {"LiverSodium", u"натрий", u"ммоль/л"},
    {"LiverAlbumin", u"альбумин"},
    {"LiverAscites", u"асцит"},
    {"LiverEncephalopathy", u"печёночная энцефалопатия"},
    {"LilleAge", u"возраст", u"лет"},
    {"LilleAlbumin", u"альбумин"},
    {"LilleBilirubin0", u"билирубин день 0"},
    {"LilleBilirubin7", u"билирубин день 7"},
    {"LilleCreatinine", u"креатинин"},
    {"LilleProthrombin", u"протромбиновое время", u"с"},
    {"FibrosisAge", u"возраст", u"лет"},
    {"FibrosisAst", u"АСТ"},
    {"FibrosisAlt", u"АЛТ"},
    {"FibrosisAstUln", u"верхняя граница нормы АСТ"},
    {"FibrosisPlatelets", u"тромбоциты", kPerLitre},
    {"FibrosisAlbumin", u"альбумин"},
    {"FibrosisBmi", u"ИМТ", u"кг/м²"},
});

// An unticked box that ticks for a female patient still says the sex.
constexpr std::u16string_view kMale = u"мужской пол";
constexpr std::u16string_view kDash = u"—";

const RecordScore* FindScore(std::string_view page, std::string_view score) {
    for (const RecordScore& row : kScores) {
        if (row.page == page && row.score == score) return &row;
    }
    return nullptr;
}

const RecordBox* FindBox(std::string_view box) {
    for (const RecordBox& row : kBoxes) {
        if (row.box == box) return &row;
    }
    return nullptr;
}

const RecordEntry* FindEntry(std::string_view input) {
    for (const RecordEntry& row : kEntries) {
        if (row.input == input) return &row;
    }
    return nullptr;
}

template <typename T>
const T& Required(const T* row, std::string_view what, std::string_view name) {
    if (row == nullptr) throw std::logic_error("the record has no " + std::string(what) + " " + std::string(name));
    return *row;
}

bool IsBlank(char16_t c) { return c == u' '; }

// Trimmed, every run of blanks one blank.
std::u16string Collapsed(std::u16string_view text) {
    std::u16string out;
    bool blank = false;
    for (const char16_t c : text) {
        if (IsBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

// A caption without its "&" shortcut mark and a closing colon.
std::u16string Plain(std::string_view caption) {
    std::u16string text = FromUtf8(caption);
    std::erase(text, u'&');
    text = Collapsed(text);
    if (text.ends_with(u':')) text = Collapsed(text.substr(0, text.size() - 1));
    return text;
}

void AppendQuoted(std::u16string& out, std::u16string_view text) {
    out += u'«';
    out += text;
    out += u'»';
}

// The final text of every result box the outcome wrote.
std::u16string FinalText(const Outcome& outcome, std::string_view box) {
    for (auto it = outcome.writes.rbegin(); it != outcome.writes.rend(); ++it) {
        if (it->box == box) return Collapsed(it->text);
    }
    return {};
}

// One score's boxes, in the order of kBoxes.
void AppendBoxes(std::u16string& out, const Outcome& outcome, std::span<const std::string_view> boxes) {
    bool first = true;
    for (const RecordBox& row : kBoxes) {
        if (std::find(boxes.begin(), boxes.end(), row.box) == boxes.end()) continue;
        if (!first) out += u", ";
        first = false;
        if (!row.label.empty()) {
            out += row.label;
            out += u' ';
        }
        const std::u16string text = FinalText(outcome, row.box);
        if (text.empty()) {
            out += kDash;
            continue;
        }
        if (row.quoted) {
            AppendQuoted(out, text);
        } else {
            out += text;
        }
        if (!row.unit.empty()) {
            out += u' ';
            out += row.unit;
        }
    }
}

void AppendScoreName(std::u16string& out, const RecordScore& score) {
    out += score.name;
    if (!score.source.empty()) {
        out += u" (";
        out += score.source;
        out += u')';
    }
    out += u" = ";
}

// The names of the entry texts set in `bits` (bit i for text i), joined by ", ".
std::u16string EntryNames(const Page& page, std::uint64_t bits) {
    std::u16string names;
    for (std::size_t text = 0; const PageInput* input = page.TextInput(text); ++text) {
        if ((bits >> text & 1U) == 0) continue;
        if (!names.empty()) names += u", ";
        names += Required(FindEntry(input->name), "entry", input->name).name;
    }
    return names;
}

void AppendRow(std::u16string& out, const RecordedRow& row) {
    const Page& page = *row.page;
    const Outcome& outcome = *row.outcome;
    const bool result = outcome.kind == OutcomeKind::Result;
    if (page.scores.empty()) {
        if (!out.empty()) out += u"; ";
        AppendScoreName(out, Required(FindScore(page.name, ""), "score of page", page.name));
        if (result) {
            AppendBoxes(out, outcome, page.results);
        } else {
            out += kDash;
        }
        return;
    }
    for (const PageScore& score : page.scores) {
        if (!out.empty()) out += u"; ";
        AppendScoreName(out, Required(FindScore(page.name, score.name), "score", score.name));
        const std::size_t first = score.results.empty() ? std::string_view::npos : page.ResultIndex(score.results[0]);
        const std::uint8_t lacking = first < outcome.lacking.size() ? outcome.lacking[first] : 0;
        if (lacking != 0) {
            out += kDash;
            out += u" (нет: " + EntryNames(page, lacking) + u")";
        } else if (result) {
            AppendBoxes(out, outcome, score.results);
        } else {
            out += kDash;
        }
    }
}

// An entry text as the record writes it: trimmed, and a number's decimal
// mark the separator; nullopt value for a text that is not a number.
std::u16string EntryTextOf(std::u16string_view typed, char16_t separator, bool number) {
    std::u16string text = Collapsed(typed);
    if (number) {
        for (char16_t& c : text) {
            if (c == u',' || c == u'.') c = separator;
        }
    }
    return text;
}

void AppendInputs(std::u16string& out, const Page& page, const PageInputs& inputs, char16_t separator) {
    std::size_t text = 0;
    std::size_t position = 0;
    std::size_t check = 0;
    bool first = true;
    const auto next = [&] {
        if (!first) out += u", ";
        first = false;
    };
    for (const PageInput& input : page.inputs) {
        switch (input.kind) {
        case InputKind::Text: {
            const RecordEntry& entry = Required(FindEntry(input.name), "entry", input.name);
            const std::size_t place = text++;
            const std::u16string_view typed =
                place < inputs.texts.size() ? std::u16string_view(inputs.texts[place]) : std::u16string_view();
            next();
            out += entry.name;
            out += u' ';
            const std::optional<long double> value = TryReadEntry(EntryText(typed), separator);
            const std::u16string shown = EntryTextOf(typed, separator, value.has_value());
            if (shown.empty() && !input.defaultText.empty()) {
                // An empty box with a default: the value the page read, in
                // the page's unit, marked as the default.
                out += EntryTextOf(input.defaultText, separator, true);
                const Unit* own = UnitAt(input.quantity, 0);
                const std::u16string_view unit = own != nullptr ? own->text : entry.unit;
                if (!unit.empty()) {
                    out += u' ';
                    out += unit;
                }
                out += u" (по умолчанию)";
                break;
            }
            if (shown.empty()) {
                out += kDash;
                break;
            }
            if (!value) {
                AppendQuoted(out, shown);
                break;
            }
            out += shown;
            std::u16string_view unit = entry.unit;
            if (input.quantity != Quantity::None) {
                const std::uint8_t index = place < inputs.units.size() ? inputs.units[place] : 0;
                const Unit* stated = UnitAt(input.quantity, index);
                if (stated == nullptr) stated = UnitAt(input.quantity, 0);
                unit = stated->text;
            } else if (!entry.lowUnit.empty() && *value <= entry.lowUpTo) {
                unit = entry.lowUnit;
            }
            if (!unit.empty()) {
                out += u' ';
                out += unit;
            }
            break;
        }
        case InputKind::ListPosition: {
            const RecordEntry& entry = Required(FindEntry(input.name), "list", input.name);
            const int at = position < inputs.positions.size() ? inputs.positions[position] : 0;
            ++position;
            const std::span<const std::u16string_view> items = ListItems(input.scale);
            if (at < 0 || static_cast<std::size_t>(at) >= items.size()) {
                throw std::logic_error("list " + std::string(input.name) + " has no item " + std::to_string(at));
            }
            next();
            out += entry.name;
            out += u' ';
            AppendQuoted(out, items[static_cast<std::size_t>(at)]);
            break;
        }
        case InputKind::CheckBox: {
            const bool ticked = check < inputs.checks.size() && inputs.checks[check];
            ++check;
            if (ticked) {
                next();
                out += Plain(input.caption);
            } else if (input.forms == CheckForms::Sex) {
                next();
                out += kMale;
            }
            break;
        }
        }
    }
}

void AppendTwoDigits(std::u16string& out, int value) {
    out += static_cast<char16_t>(u'0' + value / 10);
    out += static_cast<char16_t>(u'0' + value % 10);
}

}  // namespace

std::span<const RecordScore> RecordScores() { return kScores; }
std::span<const RecordBox> RecordBoxes() { return kBoxes; }
std::span<const RecordEntry> RecordEntries() { return kEntries; }

std::span<const std::u16string_view> ListItems(ListScale scale) {
    switch (scale) {
    case ListScale::Ascites: return kAscitesItems;
    case ListScale::Encephalopathy: return kEncephalopathyItems;
    case ListScale::None: break;
    }
    return {};
}

std::vector<std::string> MissingRecordTerms(const Page& page) {
    std::vector<std::string> missing;
    const auto lacks = [&](bool found, std::string_view name) {
        if (!found) missing.emplace_back(name);
    };
    if (page.scores.empty()) {
        lacks(FindScore(page.name, "") != nullptr, page.name);
    } else {
        for (const PageScore& score : page.scores) lacks(FindScore(page.name, score.name) != nullptr, score.name);
    }
    for (const std::string_view box : page.results) lacks(FindBox(box) != nullptr, box);
    for (const PageInput& input : page.inputs) {
        if (input.kind == InputKind::CheckBox) {
            lacks(!Plain(input.caption).empty(), input.name);
            continue;
        }
        lacks(FindEntry(input.name) != nullptr, input.name);
        if (input.kind == InputKind::ListPosition) lacks(!ListItems(input.scale).empty(), input.name);
    }
    return missing;
}

bool IsValidDate(const RecordDate& date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = kDays[static_cast<std::size_t>(date.month - 1)] + (date.month == 2 && leap ? 1 : 0);
    return date.day <= days;
}

RecordLine MakeRecordLine(std::span<const RecordedRow> rows, std::span<const PlausibilityWarning> warnings,
                          char16_t separator, const RecordDate& date) {
    if (rows.empty()) throw std::logic_error("a record needs a page");
    if (!IsValidDate(date)) throw std::logic_error("a record needs a valid date");
    const RecordedRow& main = rows.front();
    const Page& page = *main.page;
    const PageInputs& inputs = *main.inputs;

    // No line: why, by the entries or the error.
    std::uint64_t empty = 0;
    std::size_t texts = 0;
    for (std::size_t text = 0; page.TextInput(text) != nullptr; ++text, ++texts) {
        if (text >= inputs.texts.size() || Collapsed(inputs.texts[text]).empty()) empty |= std::uint64_t{1} << text;
    }
    if (texts > 0 && empty == (texts >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << texts) - 1)) {
        return {{}, u"Нет результата: значения не введены"};
    }
    if (main.outcome->kind != OutcomeKind::Result) {
        if (main.outcome->kind == OutcomeKind::Failure) {
            return {{},
                    main.outcome->error.empty() ? std::u16string(u"Нет результата: недопустимое значение")
                                                : u"Нет результата: " + FromUtf8(main.outcome->error)};
        }
        if (empty != 0) return {{}, u"Нет результата: не заполнено: " + EntryNames(page, empty)};
        return {{}, u"Нет результата для этих значений"};
    }

    std::u16string line;
    for (const RecordedRow& row : rows) AppendRow(line, row);
    line += u": ";
    AppendInputs(line, page, inputs, separator);
    if (!warnings.empty()) {
        line += u"; предупреждения: ";
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            if (i > 0) line += u", ";
            AppendQuoted(line, warnings[i].text);
        }
    }
    line += u"; ";
    AppendTwoDigits(line, date.day);
    line += u'.';
    AppendTwoDigits(line, date.month);
    line += u'.';
    AppendTwoDigits(line, date.year / 100);
    AppendTwoDigits(line, date.year % 100);
    return {line, {}};
}

std::vector<const Page*> RecordRows(const Page& page) {
    std::vector<const Page*> rows = {&page};
    for (const Page& other : Pages()) {
        if (other.host == page.name) rows.push_back(&other);
    }
    return rows;
}

PageInputs HostedInputs(const Page& row, const Page& host, const PageInputs& hostInputs) {
    PageInputs inputs;
    for (std::size_t text = 0; const PageInput* input = row.TextInput(text); ++text) {
        const std::size_t at = host.TextIndex(input->name);
        inputs.texts.push_back(at < hostInputs.texts.size() ? hostInputs.texts[at] : std::u16string());
        inputs.units.push_back(at < hostInputs.units.size() ? hostInputs.units[at] : 0);
    }
    return inputs;
}

RecordLine RecordPage(const Page& page, const PageInputs& inputs, char16_t separator, const RecordDate& date) {
    const std::vector<const Page*> pages = RecordRows(page);
    std::vector<PageInputs> rowInputs;
    std::vector<Outcome> outcomes;
    rowInputs.reserve(pages.size());
    outcomes.reserve(pages.size());
    for (const Page* row : pages) {
        rowInputs.push_back(row == &page ? inputs : HostedInputs(*row, page, inputs));
        outcomes.push_back(row->Calculate(rowInputs.back(), separator));
    }
    std::vector<RecordedRow> rows;
    for (std::size_t i = 0; i < pages.size(); ++i) rows.push_back({pages[i], &rowInputs[i], &outcomes[i]});
    return MakeRecordLine(rows, PlausibilityWarnings(page, inputs, separator), separator, date);
}

}  // namespace medcalc
