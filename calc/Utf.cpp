// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf.h"

namespace medcalc {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    // Into room made at once, then cut to what was written, as AppendUtf16
    // does; a byte at a time cost batch mode a tenth of its time.
    const std::size_t at = out.size();
    out.resize(at + kMaxUtf8PerUnit * text.size());
    out.resize(static_cast<std::size_t>(EncodeUtf8(out.data() + at, text) - out.data()));
}

char* EncodeUtf8(char* out, std::u16string_view text) {
    const auto put = [&](char32_t byte) { *out++ = static_cast<char>(byte); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {  // ASCII, the most of any result
            put(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    AppendUtf16(out, text);
    return out;
}

void AssignUtf16(std::u16string& out, std::string_view text) {
    // An ASCII text, the most of any entry: written over the string's
    // units, which grow (or shrink) by the difference alone; a text with
    // another byte is decoded anew.
    out.resize(text.size());
    char16_t* const units = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            out.clear();
            AppendUtf16(out, text);
            return;
        }
        units[i] = byte;
    }
}

void AppendUtf16(std::u16string& out, std::string_view text) {
    // At most one UTF-16 unit per byte (a four-byte sequence gives two):
    // write into room made at once, then cut to what was written.
    std::size_t at = out.size();
    out.resize(at + text.size());
    char16_t* const units = out.data();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {  // ASCII, the most of any number
            units[at++] = lead;
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        }
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(b);
            c = (c << 6) | (b & 0x3F);
        }
        valid = valid && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            units[at++] = kReplacement;  // one invalid byte, one character
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            units[at++] = static_cast<char16_t>(0xD800 + (c >> 10));
            units[at++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units[at++] = static_cast<char16_t>(c);
        }
        i += length;
    }
    out.resize(at);
}

}  // namespace medcalc
