// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A page as one line of Russian text for the case notes: its scores with
// their sources and results, the entries with their units, the lists and
// check boxes, the warnings shown and the date. The window copies it to
// the clipboard and medcalc-cli --record prints it, both from here.
//
//   MELD (Wiesner 2003) = 15; MELD-Na (OPTN 2016) = 21; MELD 3.0 (Kim 2021) = 20;
//   Child-Pugh по МНО (Pugh 1973) = 7 баллов, класс B: креатинин 106,1 мкмоль/л,
//   билирубин 34,2 мкмоль/л, МНО 1,5, натрий 130 ммоль/л, альбумин 30 г/л,
//   мужской пол, асцит «Нет», печёночная энцефалопатия «Нет»; 14.12.2026
//
// (one line; broken here to fit). The parts:
// - each score: its name, its source in brackets, " = " and its result
//   boxes, each as "label text unit" (a box's label and unit from
//   RecordBoxes(); a sentence or category in «»), joined by ", "; scores
//   joined by "; ". A score whose boxes are all empty for want of entries
//   is "= — (нет: натрий)", naming them as the window's note does; an
//   empty box within a score "—". A page without scores (Page::scores)
//   is one score of all its result boxes; the rows it hosts
//   (Page::host) follow as scores of their own:
//     Нейтрофилы с эозинофилами = 67,00 %, абс. 5,36 ·10^9/л;
//     АЧН (CTCAE v5.0, 2017) = 5,20 ·10^9/л, степень 0: ...
// - then ": " and every input in the page's order: an entry box as its
//   name, its text (trimmed, the decimal mark `separator`) and its unit
//   (the stated one for a box with two units: "билирубин 4,5 мг/дл"), "—"
//   for an empty box, its default for an empty box with one ("верхняя
//   граница нормы АСТ 40 Ед/л (по умолчанию)", in the page's unit); a list as its name and the window's item text
//   («Эпизодически»); a ticked check box as its own caption ("женский
//   пол"), an unticked one left out but the sex box ("мужской пол");
// - the warnings shown, "; предупреждения: «…», «…»";
// - "; " and the date, dd.mm.yyyy.
// A result text is trimmed and its runs of blanks made one blank
// (" 60  -  76" -> "60 - 76"); its characters are otherwise the box's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"
#include "Pages.h"
#include "Plausibility.h"

namespace medcalc {

// How a record names a score: the page's one score (score empty) or one
// of Page::scores (score its PageScore::name), with the primary source's
// first author or body and year; a source is empty only for plain
// arithmetic with none.
//   {"liver", "Meld3", u"MELD 3.0", u"Kim 2021"}
struct RecordScore {
    std::string_view page;
    std::string_view score;
    std::u16string_view name;
    std::u16string_view source;
};

// How a record writes a result box: a label before its text, a unit after
// it (both may be empty), the text in «» when it is a sentence or a
// category. A score writes its boxes in the order of these rows.
//   {"ctpClass", u"класс", u""} -> "класс B"   {"IBM", u"", u"кг/м²"} -> "22,9 кг/м²"
struct RecordBox {
    std::string_view box;
    std::u16string_view label;
    std::u16string_view unit;
    bool quoted = false;
};

// How a record names an entry box or a list, by the control's name, and
// the unit of an entry box with one unit (a box whose quantity has two
// takes its stated unit's text from Units.h). A box whose unit depends on
// the value (the height: metres at 3 and below) names that unit in
// lowUnit, for values up to lowUpTo.
//   {"LiverSodium", u"натрий", u"ммоль/л"}   {"IBMHeight", u"рост", u"см", u"м", 3}
struct RecordEntry {
    std::string_view input;
    std::u16string_view name;
    std::u16string_view unit = {};
    std::u16string_view lowUnit = {};
    long double lowUpTo = 0.0L;
};

std::span<const RecordScore> RecordScores();
std::span<const RecordBox> RecordBoxes();
std::span<const RecordEntry> RecordEntries();

// What a record lacks for a row of the page table: each score, result box,
// entry box or list without its row above, and each list whose scale has no
// item texts, by name; empty when the row can be recorded.
//   a new page "fibrosis" without rows -> {"fibrosis", "FibrosisScore", "FibrosisAge", ...}
std::vector<std::string> MissingRecordTerms(const Page& page);

// The window's item texts of a list of that grading, in position order;
// empty for ListScale::None.
//   Ascites -> {u"Нет", u"Эпизодически", u"Рефрактерный"}
std::span<const std::u16string_view> ListItems(ListScale scale);

struct RecordDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// A day of the Gregorian calendar in the years 1 to 9999.
//   {2026, 12, 14} -> true   {2026, 2, 29} -> false   {2028, 2, 29} -> true
bool IsValidDate(const RecordDate& date);

// One row of a page with its inputs and the outcome of those inputs.
struct RecordedRow {
    const Page* page;
    const PageInputs* inputs;
    const Outcome* outcome;
};

// The line, or why there is none: exactly one of the two is non-empty.
struct RecordLine {
    std::u16string text;
    std::u16string reason;
};

// The record of a page (rows[0]) and the rows it hosts (the others, which
// read its boxes), with the warnings shown for its entries. No line when
// rows[0] has no result (an outcome other than Result: a failure, a box
// left empty, the boxes left unchanged) or when every entry box is empty;
// the reason names the empty boxes, or the error:
//   every box empty -> u"Нет результата: значения не введены"
//   maddrey, bilirubin empty -> u"Нет результата: не заполнено: билирубин"
//   bmi ("00", "70") -> u"Нет результата для этих значений"
// A result whose scores lack entries is a line that names them.
// A page or box without its terms (MissingRecordTerms) and a date that is
// not valid are programming errors: std::logic_error.
RecordLine MakeRecordLine(std::span<const RecordedRow> rows, std::span<const PlausibilityWarning> warnings,
                          char16_t separator, const RecordDate& date);

// The rows a page's record covers: the page, then the rows it hosts, in
// the table's order.
//   neutrophils -> {neutrophils, anc}   anc -> {anc}   bmi -> {bmi}
std::vector<const Page*> RecordRows(const Page& page);

// The inputs of a hosted row from its host's: each of its entry boxes' text
// and unit, by the control's name (a box the host lacks is empty).
//   (anc, neutrophils, {"2", "5", "60", "8"}) -> {"8", "5", "60"}
PageInputs HostedInputs(const Page& row, const Page& host, const PageInputs& hostInputs);

// MakeRecordLine for a page and its inputs: the page's rows computed, and
// the warnings of its entries (PlausibilityWarnings), as the window shows
// them.
//   liver ("106,1", "34,2", "1,5", "130", "30"), ',', {2026, 12, 14} -> the line above
RecordLine RecordPage(const Page& page, const PageInputs& inputs, char16_t separator, const RecordDate& date);

}  // namespace medcalc
