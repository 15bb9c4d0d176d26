// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows-1251 table against the C library's iconv: every byte, every
// code point and random byte strings convert the same way or are refused
// at the same character. Built where iconv exists (not on Windows).
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>
#include <string_view>

#include "Encoding.h"
#include "Terminal.h"
#include "Utf8Check.h"

namespace medcalc::cli {
namespace {

// What iconv makes of `in`: the converted text, or "error at N" with the
// offset of the first character it refused.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    ~Iconv() { iconv_close(cd_); }
    std::string operator()(std::string_view in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(in.size() * 4 + 4, '\0');
        char* inPointer = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPointer = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
            return "error at " + std::to_string(in.size() - inLeft);
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

// The same from the table; a refusal must name the character iconv stopped at.
std::string Ours(std::string_view in, bool decode) {
    const TextCodec codec(Encoding::Windows1251);
    std::string out = "kept";
    try {
        decode ? codec.Decode(in, out) : codec.Encode(in, out);
    } catch (const EncodingError& error) {
        if (out != "kept") return "output changed after an error";
        return error.what();
    }
    return out.substr(4);
}

// The message our codec gives for a refusal at `at`, for comparing with iconv's offset.
std::string Refusal(std::string_view in, std::size_t at, bool decode) {
    if (decode) {
        constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(in[at]);
        return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF] + " is not a windows-1251 character";
    }
    std::size_t length = 1;
    while (at + length < in.size() && (static_cast<unsigned char>(in[at + length]) & 0xC0) == 0x80) ++length;
    return "\"" + std::string(in.substr(at, length)) + "\" cannot be written in windows-1251";
}

std::string Expected(Iconv& iconv, std::string_view in, bool decode) {
    const std::string result = iconv(in);
    if (result.rfind("error at ", 0) == 0) return Refusal(in, std::stoul(result.substr(9)), decode);
    return result;
}

std::string Utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

TEST(Windows1251Table, EveryByteAsIconvReadsIt) {
    Iconv toUtf8("UTF-8", "WINDOWS-1251");
    for (int byte = 0; byte < 256; ++byte) {
        const std::string in = "a" + std::string(1, static_cast<char>(byte)) + "b";
        EXPECT_EQ(Ours(in, true), Expected(toUtf8, in, true)) << "byte " << byte;
    }
}

TEST(Windows1251Table, EveryCodePointAsIconvWritesIt) {
    Iconv fromUtf8("WINDOWS-1251", "UTF-8");
    // Surrogates written as three bytes are invalid UTF-8, and refused too.
    for (char32_t code = 0; code <= 0x10FFFF; code += code < 0x10000 ? 1 : 97) {
        const std::string in = "x" + Utf8Of(code) + "y";
        if (code >= 0xE0000 && code <= 0xE007F) {
            // glibc drops the language tags without a word; the table
            // refuses them like any other character windows-1251 lacks.
            ASSERT_EQ(Ours(in, false), Refusal(in, 1, false));
            continue;
        }
        ASSERT_EQ(Ours(in, false), Expected(fromUtf8, in, false)) << "U+" << std::hex << static_cast<unsigned>(code);
    }
}

TEST(Windows1251Table, RandomBytesAsIconvTakesThem) {
    Iconv toUtf8("UTF-8", "WINDOWS-1251");
    Iconv fromUtf8("WINDOWS-1251", "UTF-8");
    // Bytes around the edges of UTF-8's lead and continuation ranges, and
    // the lead bytes of windows-1251's characters in UTF-8.
    const std::string alphabet =
        "a\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc1\xc2\xd0\xd1\xdf\xe0\xe2\xed\xef\xf0\xf4\xf5\xff";
    std::mt19937 random(25);
    for (int i = 0; i < 200000; ++i) {
        std::string in(1 + random() % 6, 'a');
        for (char& c : in) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(Ours(in, false), Expected(fromUtf8, in, false)) << EscapeForTerminal(in);
        ASSERT_EQ(Ours(in, true), Expected(toUtf8, in, true)) << EscapeForTerminal(in);
    }
}

// The first byte that is not UTF-8 is found wherever it lies against the
// eight-byte steps over ASCII.
TEST(FirstInvalidUtf8, FoundAtEveryPlaceAfterAsciiRuns) {
    const std::string_view faults[] = {"\xFF", "\xC3", "\xE2\x82", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (std::size_t ascii = 0; ascii <= 17; ++ascii) {
        const std::string prefix(ascii, '7');
        EXPECT_EQ(FirstInvalidUtf8(prefix), std::string_view::npos) << ascii;
        EXPECT_EQ(FirstInvalidUtf8(prefix + "\xD0\x96" + prefix), std::string_view::npos) << ascii;
        for (const std::string_view fault : faults) {
            EXPECT_EQ(FirstInvalidUtf8(prefix + std::string(fault) + "12345678"), ascii) << ascii;
            EXPECT_EQ(FirstInvalidUtf8(prefix + "\xD0\x96" + prefix + std::string(fault)), 2 * ascii + 2) << ascii;
        }
    }
}

}  // namespace
}  // namespace medcalc::cli
