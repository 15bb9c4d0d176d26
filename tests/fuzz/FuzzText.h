// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Turning fuzz input into entry texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace medcalc::fuzz {

// The bytes as UTF-16 units, two bytes a unit (an odd last byte is one
// unit): every unit, lone surrogates included, can reach an entry box.
inline std::u16string Utf16Units(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size; i += 2) {
        text += static_cast<char16_t>(data[i] | (i + 1 < size ? data[i + 1] << 8 : 0));
    }
    return text;
}

// The bytes cut into `count` texts at 0xFF bytes (missing texts are empty),
// each read as Latin-1, so the small grammar characters are likely.
inline std::vector<std::u16string> SplitTexts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::u16string> texts(count);
    std::size_t current = 0;
    for (std::size_t i = 0; i < size && current < count; ++i) {
        if (data[i] == 0xFF) {
            ++current;
        } else {
            texts[current] += static_cast<char16_t>(data[i]);
        }
    }
    return texts;
}

}  // namespace medcalc::fuzz

// A property that must hold: abort, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (false)
