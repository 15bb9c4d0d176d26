// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Output.h"

#include <algorithm>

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

std::string JsonText(std::string_view page, const Outcome& outcome, const std::vector<PlausibilityWarning>& warnings) {
    std::string out =
        "{\"page\":" + JsonString(page) + ",\"outcome\":" + JsonString(OutcomeKindName(outcome.kind)) + ",\"boxes\":{";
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
    out += ",\"warnings\":[";
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0) out += ",";
        out += JsonString(ToUtf8(warnings[i].text));
    }
    return out + "]}\n";
}

}  // namespace medcalc::cli
