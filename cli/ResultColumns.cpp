// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultColumns.h"

#include <span>

#include "Anc.h"
#include "Bmi.h"
#include "ChildPugh.h"
#include "Fibrosis.h"
#include "Homa.h"
#include "Lille.h"
#include "Liver.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

// The window's page tabs and the labels beside its result boxes, without
// the accelerator and the colon.
struct Caption {
    std::string_view name;
    std::string_view russian;
};

constexpr Caption kPageCaptions[] = {
    {"bmi", "ИМТ"},
    {"neutrophils", "Нейтрофилы"},
    {"homa", "HOMA"},
    {"maddrey", "Мэддрей"},
    {"child-pugh", "Child-Turcotte-Pugh"},
    {"meld", "MELD"},
    {"liver", "MELD 3.0"},
    {"lille", "Лилль"},
    {"fibrosis", "Фиброз"},
    {"anc", "АЧН"},
};

constexpr Caption kBoxCaptions[] = {
    {"IBMResult", "Результат"},
    {"IBM", "Индекс массы тела"},
    {"NormalWeight", "Диапазон нормального веса, кг"},
    {"Neutrophil", "Нейтр. %"},
    {"Neutr_a", "Нейтр. абс."},
    {"HOMAIndex", "НОМА-индекс"},
    {"Index_Medrei", "Индекс Мэддрея"},
    {"ctpPoints", "Баллы"},
    {"ctpClass", "Класс"},
    {"ctpOneYearSurvival", "Выживаемость один год"},
    {"ctpTwoYearSurvival", "Выживаемость два года"},
    {"MeldIndex", "Индекс MELD"},
    {"MeldInfo", "Оценка смертности"},
    {"MeldOptn", "MELD (OPTN)"},
    {"MeldNa", "MELD-Na"},
    {"Meld3", "MELD 3.0"},
    {"CtpInrPoints", "Child-Pugh по МНО"},
    {"CtpInrClass", "Класс"},
    {"LilleScore", "Модель Лилля"},
    {"LilleInfo", "Ответ на кортикостероиды"},
    {"Fib4", "FIB-4"},
    {"Fib4Info", "Заключение FIB-4"},
    {"Apri", "APRI"},
    {"ApriInfo", "Заключение APRI"},
    {"Nfs", "NAFLD"},
    {"NfsInfo", "Заключение NAFLD"},
    {"Anc", "АЧН"},
    {"AncGrade", "Степень"},
};

// A name without a Russian caption keeps its own.
std::string_view Russian(std::span<const Caption> captions, std::string_view name) {
    for (const Caption& caption : captions) {
        if (caption.name == name) return caption.russian;
    }
    return name;
}

std::string Prefix(const BatchPage& page, const ColumnStyle& style) {
    if (!style.prefixed) return {};
    if (style.russian) return std::string(Russian(kPageCaptions, page.name)) + ": ";
    return std::string(page.name) + ".";
}

// What a result box holds, for --numbers.
enum class BoxKind {
    Number,    // a number, maybe padded or with a percent sign: written bare
    Range,     // "low - high": two bare numbers
    Category,  // a body-mass category: written as its row
    Text,      // a class letter or a sentence: written as it is
};

struct BoxKindRow {
    std::string_view box;
    BoxKind kind;
};

constexpr BoxKindRow kBoxKinds[] = {
    {kIBMResult, BoxKind::Category},
    {kIBM, BoxKind::Number},
    {kNormalWeight, BoxKind::Range},
    {kNeutrophil, BoxKind::Number},
    {kNeutrAbsolute, BoxKind::Number},
    {kHOMAIndex, BoxKind::Number},
    {kIndexMedrei, BoxKind::Number},
    {kCtpPoints, BoxKind::Number},
    {kCtpClass, BoxKind::Text},
    {kCtpOneYearSurvival, BoxKind::Number},
    {kCtpTwoYearSurvival, BoxKind::Number},
    {kMeldIndex, BoxKind::Number},
    {kMeldInfo, BoxKind::Number},
    {kMeldOptn, BoxKind::Number},
    {kMeldNa, BoxKind::Number},
    {kMeld3, BoxKind::Number},
    {kCtpInrPoints, BoxKind::Number},
    {kCtpInrClass, BoxKind::Text},
    {kLilleScore, BoxKind::Number},
    {kLilleInfo, BoxKind::Text},
    {kFib4, BoxKind::Number},
    {kFib4Info, BoxKind::Text},
    {kApri, BoxKind::Number},
    {kApriInfo, BoxKind::Text},
    {kNfs, BoxKind::Number},
    {kNfsInfo, BoxKind::Text},
    {kAnc, BoxKind::Number},
    {kAncGrade, BoxKind::Number},
};

// A box not listed is text: written as it is, never cut down to digits.
BoxKind KindOf(std::string_view box) {
    for (const BoxKindRow& row : kBoxKinds) {
        if (row.box == box) return row.kind;
    }
    return BoxKind::Text;
}

// "12" "-0,5" "71.3": digits with at most one decimal mark between them.
bool IsBareNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    bool digit = false;
    bool mark = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !mark && digit && i + 1 < text.size()) {
            mark = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

std::vector<ResultColumn> ResultColumnsOf(const BatchPage& page, const ColumnStyle& style) {
    std::vector<ResultColumn> columns;
    for (const std::string_view box : page.results) {
        if (style.numbers && KindOf(box) == BoxKind::Range) {
            columns.push_back({box, 0});
            columns.push_back({box, 1});
        } else {
            columns.push_back({box, -1});
        }
    }
    return columns;
}

std::string ResultCaption(const BatchPage& page, const ResultColumn& column, const ColumnStyle& style) {
    std::string caption = Prefix(page, style);
    caption += style.russian ? Russian(kBoxCaptions, column.box) : column.box;
    if (column.part == 0) caption += style.russian ? " (от)" : ".low";
    if (column.part == 1) caption += style.russian ? " (до)" : ".high";
    return caption;
}

std::vector<std::string> StatusCaptions(const BatchPage& page, const ColumnStyle& style) {
    static constexpr std::string_view kNames[] = {"outcome", "beep", "error", "warnings"};
    static constexpr std::string_view kRussian[] = {"Исход", "Сигнал", "Сообщение", "Предупреждения"};
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < 4; ++i) {
        captions.push_back(Prefix(page, style) + std::string(style.russian ? kRussian[i] : kNames[i]));
    }
    return captions;
}

void AppendResultField(const ResultColumn& column, std::string_view text, const ColumnStyle& style, char16_t separator,
                       std::string& out) {
    const BoxKind kind = KindOf(column.box);
    if (!style.numbers || text.empty() || kind == BoxKind::Text) {
        out += text;
        return;
    }
    if (kind == BoxKind::Category) {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> utf8;
            for (const std::u16string_view name : BmiCategoryNames) utf8.push_back(ToUtf8(name));
            return utf8;
        }();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                out += static_cast<char>('0' + i);
                return;
            }
        }
        out += text;  // not a category: left as it is
        return;
    }
    std::string_view number = text;
    if (column.part >= 0) {
        const std::size_t dash = text.find('-', text.find_first_not_of(' ') + 1);
        if (dash == std::string_view::npos) return;
        number = column.part == 0 ? text.substr(0, dash) : text.substr(dash + 1);
    }
    std::string bare;
    for (const char c : number) {
        if (c == ' ' || c == '%') continue;
        bare += c == '.' || c == ',' ? static_cast<char>(separator) : c;
    }
    // Anything but a number in a number's box is written as it is.
    out += IsBareNumber(bare) ? std::string_view(bare) : text;
}

}  // namespace medcalc::cli
