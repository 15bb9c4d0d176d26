// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A page's inputs as the command line gives them: UTF-8 values decoded
// into the texts, list positions and check state of the page table.
#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

#include "Pages.h"

namespace medcalc::cli {

// An input that is not one its page takes (a list position of 3, say).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes the UTF-8 values of the page's inputs, in order; the check box is
// among them only when `withCheckBox` (batch mode), else `checked` is used.
// Throws InputError for a list position or check state out of range.
//   (meld, {"50", "10", "1", "1"}, true, false) -> texts {"50", "10", "1"}, checked
//   (child-pugh, {"1", "2", "3", "3", "0"}, ...) -> InputError "ctpAscites must be 0, 1 or 2, not \"3\""
PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBox, bool checked);

}  // namespace medcalc::cli
