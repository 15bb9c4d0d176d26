// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The keystroke filter of the numeric entry boxes.
#pragma once

namespace medcalc {

// Does this keystroke insert a character the filter has to judge? Not for
// control characters (codes below 32: Backspace, Enter, Ctrl+C, Ctrl+V...)
// nor for anything typed while Ctrl is down.
//   ('7', false) -> true   (8, false) -> false   ('a', true) -> false
bool IsTypedCharacter(char16_t code, bool ctrlDown);

// Characters the numeric boxes accept from the keyboard: the digits, ","
// and ".".
bool IsNumericCharacter(char16_t code);

}  // namespace medcalc
