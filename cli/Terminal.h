// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts from outside (arguments, input fields) made safe for a terminal.
#pragma once

#include <string>
#include <string_view>

namespace medcalc::cli {

// Control characters shown escaped, everything else unchanged: the C0
// controls and DEL as "\t", "\n", "\r" or "\xNN", the C1 controls (U+0080
// to U+009F) as "\u0085", a byte that is not part of valid UTF-8 as "\xNN",
// and a backslash doubled so that the escapes cannot be forged.
//   "a\tb" -> "a\\tb"   "\x1b[2J" -> "\\x1b[2J"   "Вес" -> "Вес"   "\xff" -> "\\xff"
std::string EscapeForTerminal(std::string_view text);
// EscapeForTerminal appended to `out`.
void AppendEscapedForTerminal(std::string& out, std::string_view text);

}  // namespace medcalc::cli
