// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Encoding.h"

#include <array>
#include <cstdint>

namespace medcalc::cli {
namespace {

// The characters of windows-1251's bytes 0x80 to 0xFF; 0 for 0x98, which
// has none. Bytes below 0x80 are ASCII.
// clang-format off
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

// The byte of `code` in windows-1251, -1 when it has none.
int ByteOf(std::uint32_t code) {
    if (code < 0x80) return static_cast<int>(code);
    if (code >= 0x0410 && code <= 0x044F) return static_cast<int>(code - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < 0x40; ++i) {  // the rest lies in 0x80..0xBF
        if (kUpperHalf[i] == code) return static_cast<int>(0x80 + i);
    }
    return -1;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The code point of the valid, shortest-form UTF-8 sequence at the start
// of `text` and its length; length 0 when there is none.
struct Sequence {
    std::uint32_t code = 0;
    std::size_t length = 0;
};

Sequence NextSequence(std::string_view text) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (b(i) & 0xC0) == 0x80; };
    const std::uint32_t lead = b(0);
    if (lead < 0x80) return {lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (!continuation(1)) return {};
        return {((lead & 0x1F) << 6) | (b(1) & 0x3F), 2};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return {};
        const std::uint32_t code = ((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return {};  // overlong or a surrogate
        return {code, 3};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return {};
        const std::uint32_t code = ((lead & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        if (code < 0x10000 || code > 0x10FFFF) return {};
        return {code, 4};
    }
    return {};
}

}  // namespace

std::string_view EncodingName(Encoding encoding) { return encoding == Encoding::Utf8 ? "utf-8" : "windows-1251"; }

void TextCodec::Decode(std::string_view text, std::string& utf8) const {
    if (encoding_ == Encoding::Utf8) {
        utf8 += text;
        return;
    }
    const std::size_t start = utf8.size();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        const char16_t code = kUpperHalf[byte - 0x80];
        if (code == 0) {
            utf8.resize(start);
            constexpr char kHex[] = "0123456789abcdef";
            throw EncodingError(std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF] +
                                " is not a windows-1251 character");
        }
        AppendUtf8(code, utf8);
    }
}

void TextCodec::Encode(std::string_view utf8, std::string& text) const {
    if (encoding_ == Encoding::Utf8) {
        text += utf8;
        return;
    }
    const std::size_t start = text.size();
    for (std::size_t at = 0; at < utf8.size();) {
        const Sequence sequence = NextSequence(utf8.substr(at));
        const int byte = sequence.length == 0 ? -1 : ByteOf(sequence.code);
        if (byte < 0) {
            // The offending character: its lead byte and the continuation bytes after it.
            std::size_t length = 1;
            while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80) {
                ++length;
            }
            text.resize(start);
            throw EncodingError("\"" + std::string(utf8.substr(at, length)) + "\" cannot be written in windows-1251");
        }
        text += static_cast<char>(byte);
        at += sequence.length;
    }
}

}  // namespace medcalc::cli
