// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf8Check.h"

#include <cstdint>
#include <cstring>

namespace medcalc::cli {

std::size_t FirstInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Eight ASCII bytes at a time, the most of any cohort file.
        std::uint64_t eight = 0;
        if (size - i >= sizeof eight) {
            std::memcpy(&eight, bytes + i, sizeof eight);
            if ((eight & 0x8080808080808080U) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t lowest = 0;
        std::uint32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            lowest = 0x80;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            lowest = 0x800;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            lowest = 0x10000;
            code = c & 0x07;
        } else {
            return i;
        }
        if (size - i < length) return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

bool LooksLikeWindows1251(std::string_view text) {
    std::size_t high = 0;
    std::size_t letters = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) continue;
        ++high;
        letters += c >= 0xC0 || c == 0xA8 || c == 0xB8;
    }
    return high > 0 && letters * 10 >= high * 8;
}

bool LooksLikeUtf8(std::string_view text) {
    bool beyondAscii = false;
    for (const char ch : text) beyondAscii = beyondAscii || static_cast<unsigned char>(ch) >= 0x80;
    return beyondAscii && FirstInvalidUtf8(text) == std::string_view::npos;
}

}  // namespace medcalc::cli
