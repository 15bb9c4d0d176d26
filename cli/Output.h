// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing an outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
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

// What the scores an outcome left empty for want of entries lack: the
// scores that lack the same entries together, in the page's order of
// scores, each by the names of its result boxes (`boxName` of the box;
// the box's own name without it); empty when no score lacks an entry.
//   liver, sodium empty -> "MeldNa, Meld3: LiverSodium is empty"
//   liver, sodium and albumin empty -> "MeldNa: LiverSodium is empty; Meld3:
//     LiverSodium, LiverAlbumin are empty; CtpInrPoints, CtpInrClass: LiverAlbumin is empty"
std::string LackingText(const Page& page, const Outcome& outcome,
                        const std::function<std::string(std::string_view box)>& boxName = {});

// {"page":"bmi","outcome":"result","boxes":{"IBMResult":"…",…},"beep":false,"error":null,
//  "message":null,"warnings":[],"units":{}}; "message" is NoResultReason, null for a
// result. A result some of whose scores lack entries is "outcome":"partial",
// its "message" LackingText, and "lacking" names each such score's
// entries: {"MeldNa":["LiverSodium"],"Meld3":["LiverSodium"]}. "units" names the unit of every entry box with a
// quantity, its page's own included: {"Bilirubin":"mg/dL"} on maddrey with units {0, 0, 1}.
std::string JsonText(const Page& page, const Outcome& outcome, const std::vector<std::string>& warnings,
                     std::span<const std::uint8_t> units);

// The JSON for entries the page was not given: outcome "missing" or
// "invalid", no boxes, the message naming each entry, the warnings of the
// entries read.
std::string JsonFaultText(const Page& page, std::string_view outcome, std::string_view message,
                          const std::vector<std::string>& warnings, std::span<const std::uint8_t> units);

// The plain output's line for stated units, when a unit other than the
// page's own is stated: "units: Bilirubin mg/dL\n" naming every entry box
// with a quantity, so that a pasted result carries its units; else empty.
std::string PlainUnitsLine(const Page& page, std::span<const std::uint8_t> units);

}  // namespace medcalc::cli
