// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Output.h"

#include <algorithm>

#include "Batch.h"
#include "UnitOptions.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

std::string JsonString(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// ,"warnings":[…],"units":{…}}
std::string JsonTail(const Page& page, const std::vector<std::string>& warnings, std::span<const std::uint8_t> units) {
    std::string out = ",\"warnings\":[";
    for (std::size_t i = 0; i < warnings.size(); ++i) out += (i ? "," : "") + JsonString(warnings[i]);
    out += "],\"units\":{";
    bool first = true;
    for (const StatedUnit& stated : page.StatedUnits(units)) {
        if (!first) out += ",";
        first = false;
        out += JsonString(stated.input->name) + ":" + JsonString(stated.unit->ascii);
    }
    return out + "}}\n";
}

}  // namespace

std::vector<std::pair<std::string_view, std::u16string>> FinalTexts(const Outcome& outcome) {
    std::vector<std::pair<std::string_view, std::u16string>> boxes;
    for (const BoxWrite& write : outcome.writes) {
        auto it = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == write.box; });
        if (it == boxes.end()) {
            boxes.emplace_back(write.box, write.text);
        } else {
            it->second = write.text;
        }
    }
    return boxes;
}

std::string PlainText(const Outcome& outcome) {
    std::string out;
    for (const auto& [box, text] : FinalTexts(outcome)) out += std::string(box) + ": " + ToUtf8(text) + "\n";
    return out;
}

std::string NoResultReason(const Page& page, const Outcome& outcome) {
    if (outcome.kind == OutcomeKind::Result) return {};
    if (!outcome.error.empty()) return outcome.error;
    // What each page's rule leaves without a result once every entry is a
    // number; a page without a row here gets the general text.
    struct Reason {
        std::string_view page;
        OutcomeKind kind;
        std::string_view text;
    };
    static constexpr Reason kReasons[] = {
        {"bmi", OutcomeKind::Empty, "height and weight need 2 characters or more: the page shows no result"},
        {"bmi", OutcomeKind::Unchanged, "height or weight is 0 or below: the page shows no result"},
        {"maddrey", OutcomeKind::Failure, "the index is out of the calculation's range for these values"},
        {"meld", OutcomeKind::Empty, "the score is 0 or below: the page shows no score"},
        {"meld", OutcomeKind::Failure,
         "creatinine, bilirubin and INR must be above 0 (the score takes their logarithms)"},
    };
    for (const Reason& reason : kReasons) {
        if (reason.page == page.name && reason.kind == outcome.kind) return std::string(reason.text);
    }
    return "the page gives no result for these values (" + std::string(OutcomeKindName(outcome.kind)) + ")";
}

std::string LackingText(const Page& page, const Outcome& outcome,
                        const std::function<std::string(std::string_view box)>& boxName) {
    const std::vector<LackingScore> lacking = page.LackingScores(outcome);
    std::vector<bool> told(lacking.size(), false);
    std::string text;
    for (std::size_t i = 0; i < lacking.size(); ++i) {
        if (told[i]) continue;
        if (!text.empty()) text += "; ";
        bool firstBox = true;
        for (std::size_t j = i; j < lacking.size(); ++j) {
            if (told[j] || lacking[j].lacking != lacking[i].lacking) continue;
            told[j] = true;
            for (const std::string_view box : lacking[j].score->results) {
                if (!firstBox) text += ", ";
                firstBox = false;
                text += boxName ? boxName(box) : std::string(box);
            }
        }
        text += ": ";
        int count = 0;
        for (std::size_t entry = 0; entry < kMaxLackingEntries; ++entry) {
            if ((lacking[i].lacking >> entry & 1U) == 0) continue;
            const PageInput* input = page.TextInput(entry);
            if (count++ > 0) text += ", ";
            text += input != nullptr ? std::string(input->name) : "entry " + std::to_string(entry + 1);
        }
        text += count == 1 ? " is empty" : " are empty";
    }
    return text;
}

std::string JsonFaultText(const Page& page, std::string_view outcome, std::string_view message,
                          const std::vector<std::string>& warnings, std::span<const std::uint8_t> units) {
    return "{\"page\":" + JsonString(page.name) + ",\"outcome\":" + JsonString(outcome) +
           ",\"boxes\":{},\"beep\":false,\"error\":null,\"message\":" + JsonString(message) +
           JsonTail(page, warnings, units);
}

std::string JsonText(const Page& page, const Outcome& outcome, const std::vector<std::string>& warnings,
                     std::span<const std::uint8_t> units) {
    const bool partial = outcome.kind == OutcomeKind::Result && outcome.Lacks();
    std::string out = "{\"page\":" + JsonString(page.name) + ",\"outcome\":" +
                      JsonString(partial ? AnswerName(Answer::Partial) : OutcomeKindName(outcome.kind)) +
                      ",\"boxes\":{";
    bool first = true;
    for (const auto& [box, text] : FinalTexts(outcome)) {
        if (!first) out += ",";
        first = false;
        out += JsonString(box) + ":" + JsonString(ToUtf8(text));
    }
    out += "},\"beep\":";
    out += outcome.beep ? "true" : "false";
    out += ",\"error\":";
    out += outcome.error.empty() ? "null" : JsonString(outcome.error);
    const std::string reason = partial ? LackingText(page, outcome) : NoResultReason(page, outcome);
    out += ",\"message\":";
    out += reason.empty() ? "null" : JsonString(reason);
    if (partial) {
        out += ",\"lacking\":{";
        bool firstScore = true;
        for (const LackingScore& score : page.LackingScores(outcome)) {
            if (!firstScore) out += ",";
            firstScore = false;
            out += JsonString(score.score->name) + ":[";
            bool firstEntry = true;
            for (std::size_t entry = 0; entry < kMaxLackingEntries; ++entry) {
                const PageInput* input = page.TextInput(entry);
                if ((score.lacking >> entry & 1U) == 0 || input == nullptr) continue;
                if (!firstEntry) out += ",";
                firstEntry = false;
                out += JsonString(input->name);
            }
            out += "]";
        }
        out += "}";
    }
    return out + JsonTail(page, warnings, units);
}

std::string PlainUnitsLine(const Page& page, std::span<const std::uint8_t> units) {
    if (!AnyOtherUnit(units)) return {};
    return "units: " + PageUnitsText(page, units) + "\n";
}

}  // namespace medcalc::cli
