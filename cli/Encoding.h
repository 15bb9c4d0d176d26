// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The character encodings of batch input and output. Records are split on
// their raw bytes (both encodings keep ASCII as it is), so only field texts
// are converted. windows-1251 goes through the program's own table, so that
// every system converts it the same way. It agrees with glibc's iconv
// (byte 0x98 has no character), except that iconv drops the language tags
// U+E0000 to U+E007F without a word, where the table refuses them.
#pragma once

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
    explicit TextCodec(Encoding encoding) : encoding_(encoding) {}

    Encoding encoding() const { return encoding_; }

    // Input text to UTF-8, appended to `utf8`. Throws EncodingError and then
    // leaves `utf8` as it was.
    //   windows-1251 "\xC2\xE5\xF1" -> "Вес"     "\x98" -> EncodingError
    void Decode(std::string_view text, std::string& utf8) const;
    // UTF-8 to the encoding, appended to `text`. Throws EncodingError (for a
    // character windows-1251 lacks or a byte that is not valid UTF-8) and
    // then leaves `text` as it was.
    //   windows-1251 "Нормальный вес" -> "\xCD\xEE\xF0..."   "ü" -> EncodingError
    void Encode(std::string_view utf8, std::string& text) const;

private:
    Encoding encoding_;
};

}  // namespace medcalc::cli
