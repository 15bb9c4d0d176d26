// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The date of a record line (--record): today's, or one given with --date.
#pragma once

#include <optional>
#include <string_view>

#include "RecordLine.h"

namespace medcalc::cli {

// A date written YYYY-MM-DD, four, two and two digits, that is a day of
// the calendar; nullopt for anything else.
//   "2026-12-14" -> {2026, 12, 14}   "2028-02-29" -> {2028, 2, 29}
//   "2026-02-29", "2026-1-5", "14.12.2026", "2026-12-14 " -> nullopt
std::optional<RecordDate> ParseIsoDate(std::string_view text);

// Today in the system's local time zone, by the system clock; nullopt
// when the clock gives no date.
std::optional<RecordDate> Today();

}  // namespace medcalc::cli
