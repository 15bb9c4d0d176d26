// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Encoding.h"

#include <cerrno>
#include <cstring>

namespace medcalc::cli {
namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

}  // namespace

std::string_view EncodingName(Encoding encoding) { return encoding == Encoding::Utf8 ? "utf-8" : "windows-1251"; }

TextCodec::TextCodec(Encoding encoding) : encoding_(encoding) {
    if (encoding == Encoding::Utf8) return;
    toUtf8_ = iconv_open("UTF-8", "WINDOWS-1251");
    fromUtf8_ = iconv_open("WINDOWS-1251", "UTF-8");
    if (toUtf8_ == kNoConversion || fromUtf8_ == kNoConversion) {
        const int error = errno;
        if (toUtf8_ != kNoConversion) iconv_close(toUtf8_);
        if (fromUtf8_ != kNoConversion) iconv_close(fromUtf8_);
        throw std::runtime_error("iconv cannot convert windows-1251: " + std::string(std::strerror(error)));
    }
}

TextCodec::~TextCodec() {
    if (toUtf8_ != kNoConversion) iconv_close(toUtf8_);
    if (fromUtf8_ != kNoConversion) iconv_close(fromUtf8_);
}

void TextCodec::Convert(iconv_t cd, std::string_view in, std::string& out, std::size_t growth, std::string_view what) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each text
    const std::size_t start = out.size();
    out.resize(start + in.size() * growth + 4);
    char* inPointer = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPointer = out.data() + start;
    std::size_t outLeft = out.size() - start;
    while (inLeft > 0) {
        if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1)) continue;
        const int error = errno;
        if (error == E2BIG) {  // cannot happen with the sizes above; grow and go on all the same
            const std::size_t used = static_cast<std::size_t>(outPointer - out.data());
            out.resize(out.size() * 2);
            outPointer = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        const std::size_t at = in.size() - inLeft;
        std::string shown;
        if (error == EILSEQ || error == EINVAL) {
            // The offending character: one byte of windows-1251, or one UTF-8 sequence.
            std::size_t length = 1;
            if (what == "windows-1251 text") {
                shown = "byte 0x";
                constexpr char kHex[] = "0123456789abcdef";
                const auto byte = static_cast<unsigned char>(in[at]);
                shown += kHex[byte >> 4];
                shown += kHex[byte & 0xF];
            } else {
                while (at + length < in.size() && (static_cast<unsigned char>(in[at + length]) & 0xC0) == 0x80) {
                    ++length;
                }
                shown = "\"" + std::string(in.substr(at, length)) + "\"";
            }
            out.resize(start);
            throw EncodingError(what == "windows-1251 text" ? shown + " is not a windows-1251 character"
                                                            : shown + " cannot be written in windows-1251");
        }
        out.resize(start);
        throw EncodingError("iconv failed: " + std::string(std::strerror(error)));
    }
    out.resize(static_cast<std::size_t>(outPointer - out.data()));
}

void TextCodec::Decode(std::string_view text, std::string& utf8) {
    if (encoding_ == Encoding::Utf8) {
        utf8 += text;
        return;
    }
    Convert(toUtf8_, text, utf8, 3, "windows-1251 text");
}

void TextCodec::Encode(std::string_view utf8, std::string& text) {
    if (encoding_ == Encoding::Utf8) {
        text += utf8;
        return;
    }
    Convert(fromUtf8_, utf8, text, 1, "UTF-8 text");
}

}  // namespace medcalc::cli
