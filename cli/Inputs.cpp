// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Inputs.h"

#include <string>

#include "Utf.h"

namespace medcalc::cli {
namespace {

constexpr auto kText = InputKind::Text;
constexpr auto kList = InputKind::ListPosition;
constexpr auto kCheck = InputKind::CheckBox;

// "0".."max" exactly, else InputError naming the input.
int DecodeSmallNumber(const PageInput& input, std::string_view value, int max) {
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '0' + max) return value[0] - '0';
    std::string allowed = "0";
    for (int i = 1; i <= max; ++i) allowed += (i == max ? " or " : ", ") + std::to_string(i);
    throw InputError(std::string(input.name) + " must be " + allowed + ", not \"" + std::string(value) + "\"");
}

}  // namespace

PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBox, bool checked) {
    PageInputs decoded;
    decoded.checked = checked;
    std::size_t next = 0;
    for (const PageInput& input : page.inputs) {
        if (input.kind == kCheck && !withCheckBox) continue;
        const std::string_view value = values[next++];
        switch (input.kind) {
        case kText: decoded.texts.push_back(FromUtf8(value)); break;
        case kList: decoded.positions.push_back(DecodeSmallNumber(input, value, 2)); break;
        case kCheck: decoded.checked = DecodeSmallNumber(input, value, 1) == 1; break;
        }
    }
    return decoded;
}

}  // namespace medcalc::cli
