// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultColumns.h"

#include <span>

#include "Bmi.h"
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
    {"MeldOptn", "MELD"},
    {"MeldNa", "MELD-Na"},
    {"Meld3", "MELD 3.0"},
    {"CtpInrPoints", "Child-Pugh по МНО"},
    {"CtpInrClass", "Класс"},
    {"LilleScore", "Модель Лилля"},
    {"LilleInfo", "Ответ на кортикостероиды"},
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

// The result boxes that hold a range "low - high".
bool IsRange(std::string_view box) { return box == kNormalWeight; }

}  // namespace

std::vector<ResultColumn> ResultColumnsOf(const BatchPage& page, const ColumnStyle& style) {
    std::vector<ResultColumn> columns;
    for (const std::string_view box : page.results) {
        if (style.numbers && IsRange(box)) {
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
    if (!style.numbers || text.empty()) {
        out += text;
        return;
    }
    if (column.box == kIBMResult) {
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
    if (column.part >= 0) {
        const std::size_t dash = text.find('-', text.find_first_not_of(' ') + 1);
        if (dash == std::string_view::npos) return;
        text = column.part == 0 ? text.substr(0, dash) : text.substr(dash + 1);
    }
    for (const char c : text) {
        if (c == ' ' || c == '%') continue;
        if (c == '.' || c == ',') {
            out += static_cast<char>(separator);
        } else {
            out += c;
        }
    }
}

}  // namespace medcalc::cli
