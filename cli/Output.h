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

namespace medcalc::cli {

// The final text of every box the outcome wrote or emptied, in the order
// each box was first written.
std::vector<std::pair<std::string_view, std::u16string>> FinalTexts(const Outcome& outcome);

// One line per box: "IBM: 22,9".
std::string PlainText(const Outcome& outcome);

// Why the outcome has no result, for the user: the error box's message
// when there is one, else what the page's rule leaves empty; empty for a
// result.
//   meld, Empty -> "the score is 0 or below: the page shows no score"
std::string NoResultReason(const Page& page, const Outcome& outcome);

// {"page":"bmi","outcome":"result","boxes":{"IBMResult":"…",…},"beep":false,"error":null,
//  "message":null,"warnings":[]}; "message" is NoResultReason, null for a result.
std::string JsonText(const Page& page, const Outcome& outcome, const std::vector<std::string>& warnings);

// The JSON for entries the page was not given: outcome "missing" or
// "invalid", no boxes, the message naming each entry.
std::string JsonFaultText(const Page& page, std::string_view outcome, std::string_view message);

}  // namespace medcalc::cli
