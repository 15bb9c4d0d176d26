// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The result and status columns batch mode writes for a page: their
// captions (the window's control names, or the Russian labels beside the
// boxes) and, for a statistician's tools, the result texts as bare numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BatchPage.h"

namespace medcalc::cli {

struct ColumnStyle {
    bool russian = false;   // the window's labels instead of control names
    bool numbers = false;   // bare numbers and category codes
    bool prefixed = false;  // several pages: each caption starts with its page
};

// One output column of a result box: the whole text, or one bound of a
// range ("NormalWeight" " 60  -  76" as 60 and 76 with numbers).
struct ResultColumn {
    std::string_view box;
    int part = -1;  // -1: the whole text; 0, 1: the range's lower, upper bound
};

std::vector<ResultColumn> ResultColumnsOf(const BatchPage& page, const ColumnStyle& style);

// "IBM", "bmi.IBM", "Индекс массы тела", "ИМТ: Индекс массы тела",
// "NormalWeight.low", "Диапазон нормального веса, кг (от)".
std::string ResultCaption(const BatchPage& page, const ResultColumn& column, const ColumnStyle& style);

// The four status columns: "outcome", "beep", "error", "warnings" (or
// "Исход", "Сигнал", "Сообщение", "Предупреждения"), prefixed likewise.
std::vector<std::string> StatusCaptions(const BatchPage& page, const ColumnStyle& style);

// The field of `column` for a box's final UTF-8 text. Without numbers the
// text itself; with numbers, in a box that holds a number, blanks and the
// percent sign left out and the decimal mark made `separator`, a
// body-mass category as its row (0 for "Излишняя худоба" to 6 for
// "Ожирение 4-й степени"), a range's bound; a box that holds a text (a
// class letter, the Lille response) and a box not known here keep it.
//   numbers, ',': "  6,4" -> "6,4"   "71.3%" -> "71,3"   "Нормальный вес" -> "1"   " 60  -  76" part 1 -> "76"
//   "ответ есть" -> the same   "B" -> "B"
void AppendResultField(const ResultColumn& column, std::string_view text, const ColumnStyle& style, char16_t separator,
                       std::string& out);

}  // namespace medcalc::cli
