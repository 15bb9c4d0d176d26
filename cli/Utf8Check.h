// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Telling UTF-8 input from windows-1251 input, so that a file read in the
// wrong encoding is refused instead of being written back valid in neither.
#pragma once

#include <cstddef>
#include <string_view>

namespace medcalc::cli {

// Where the first byte that does not belong to a valid, shortest-form
// UTF-8 sequence is; npos when there is none.
//   "Вес" -> npos   "\xC2\xE5\xF1" -> 0   "ab\xE2\x82" -> 2   "\xED\xA0\x80" (a surrogate) -> 0
std::size_t FirstInvalidUtf8(std::string_view text);

// Whether bytes that are not UTF-8 read as Russian text in windows-1251:
// most of their bytes from 0x80 on are its letters (0xC0 to 0xFF, Ё, ё).
//   "\xC2\xE5\xF1" ("Вес") -> true   "\x80\x81\x82" -> false
bool LooksLikeWindows1251(std::string_view text);

// Whether the text holds UTF-8 beyond ASCII: a file read as windows-1251
// that is UTF-8 after all.
//   "Вес" -> true   "abc" -> false   "\xC2\xE5\xF1" -> false
bool LooksLikeUtf8(std::string_view text);

}  // namespace medcalc::cli
