// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing an outcome.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Outcome.h"
#include "Pages.h"
#include "Plausibility.h"

namespace medcalc::cli {

// The final text of every box the outcome wrote or emptied, in the order
// each box was first written.
std::vector<std::pair<std::string_view, std::u16string>> FinalTexts(const Outcome& outcome);

// One line per box: "IBM: 22,9".
std::string PlainText(const Outcome& outcome);

// {"page":"bmi","outcome":"result","boxes":{"IBMResult":"…",…},"beep":false,"error":null,"warnings":[]}
std::string JsonText(std::string_view page, const Outcome& outcome, const std::vector<PlausibilityWarning>& warnings);

}  // namespace medcalc::cli
