// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 <-> UTF-16 at the edges (command line, messages, output).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace medcalc {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// ToUtf8, appended to `out`.
void AppendUtf8(std::string& out, std::u16string_view text);

// The most bytes ToUtf8 makes of one UTF-16 unit (a surrogate pair's two
// units give four).
constexpr std::size_t kMaxUtf8PerUnit = 3;

// ToUtf8 written at `out`, which has room for kMaxUtf8PerUnit bytes per
// unit of `text`; returns the end of what was written.
char* EncodeUtf8(char* out, std::u16string_view text);

// UTF-8 to UTF-16. Every byte that does not start a valid, shortest-form
// sequence becomes one U+FFFD, so it counts as one character, as a pasted
// character counts in an entry box.
//   "\xD0\x9F" -> u"\u041F"   "1\xFF" -> u"1\uFFFD"   "\xE2\x82" -> u"\uFFFD\uFFFD"
std::u16string FromUtf8(std::string_view text);

// FromUtf8, appended to `out` (which keeps its storage from call to call).
void AppendUtf16(std::u16string& out, std::string_view text);
// FromUtf8 into `out`, in place of its text (keeping its storage).
void AssignUtf16(std::u16string& out, std::string_view text);

}  // namespace medcalc
