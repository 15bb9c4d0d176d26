// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The character encodings of batch input and output, through iconv.
// Records are split on their raw bytes (both encodings keep ASCII as it
// is), so only field texts are converted.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace medcalc::cli {

enum class Encoding { Utf8, Windows1251 };

// "utf-8" or "windows-1251", as --encoding takes them.
std::string_view EncodingName(Encoding encoding);

// A text that cannot be converted: a byte that is no character of the
// input encoding, or a character the output encoding cannot hold.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts between an encoding and UTF-8. For UTF-8 itself both directions
// copy the bytes unchanged. Never substitutes "?" for a character.
class TextCodec {
public:
    // Throws std::runtime_error when the system's iconv lacks the encoding.
    explicit TextCodec(Encoding encoding);
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    Encoding encoding() const { return encoding_; }

    // Input text to UTF-8, appended to `utf8`. Throws EncodingError.
    //   windows-1251 "\xC2\xE5\xF1" -> "Вес"     "\x98" -> EncodingError
    void Decode(std::string_view text, std::string& utf8);
    // UTF-8 to the encoding, appended to `text`. Throws EncodingError.
    //   windows-1251 "Нормальный вес" -> "\xCD\xEE\xF0..."   "ü" -> EncodingError
    void Encode(std::string_view utf8, std::string& text);

private:
    static void Convert(iconv_t cd, std::string_view in, std::string& out, std::size_t growth, std::string_view what);

    Encoding encoding_;
    iconv_t toUtf8_ = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf8_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace medcalc::cli
