// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers shared by the core's tests.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "Outcome.h"
#include "Utf.h"

namespace medcalc::test {

// The separators every table runs with.
inline constexpr char16_t kSeparators[] = {u',', u'.'};

// An expected text written with "," as the separator, for the separator
// under test.
inline std::u16string WithSeparator(std::u16string_view text, char16_t separator) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c == u',') c = separator;
    }
    return out;
}

inline std::u16string U16(std::string_view utf8) { return FromUtf8(utf8); }

// A text as a test's name shows it: in quotes, printable ASCII as it is and
// every other byte as \xNN, so each case has a readable name that stays the
// same from build to build (`ctest -R` picks it) and no two rows collide.
inline std::string Quoted(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out + '"';
}

// An extended value with all its digits, for the names of table rows (the
// tests run in the C locale: the point is always ".").
inline std::string PrintedExtended(long double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

}  // namespace medcalc::test

// Readable failure messages for box writes.
namespace medcalc {
inline void PrintTo(const BoxWrite& write, std::ostream* os) {
    *os << write.box << ": \"" << ToUtf8(write.text) << '"';
}
}  // namespace medcalc
