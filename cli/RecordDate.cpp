// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordDate.h"

#include <ctime>

namespace medcalc::cli {
namespace {

// The value of `count` digits at `at`, or -1 where one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<RecordDate> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const RecordDate date{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

std::optional<RecordDate> Today() {
    // std::localtime is ISO C on every system the program is built for;
    // its one shared result is read at once, and the program has one thread.
    const std::time_t now = std::time(nullptr);
    const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
    if (local == nullptr) return std::nullopt;
    const RecordDate date{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace medcalc::cli
