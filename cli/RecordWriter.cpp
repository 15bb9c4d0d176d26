// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordWriter.h"

#include <algorithm>

#include "Utf.h"

namespace medcalc::cli {
RecordWriter::RecordWriter(ByteSink& sink, Dialect dialect, TextCodec& codec)
    : sink_(sink), dialect_(dialect), codec_(codec) {
    for (const char c : {dialect.delimiter, '"', '\n', '\r'}) quoted_[static_cast<unsigned char>(c)] = true;
    for (const char c : {'\t', '\n', '\r'}) escaped_[static_cast<unsigned char>(c)] = true;
}

void RecordWriter::Grow(std::size_t count) { row_.resize(std::max(2 * row_.size(), used_ + count)); }

bool RecordWriter::NeedsQuotes(std::string_view field) const {
    // A UTF-8 field that opens the output with the bytes of a byte-order
    // mark would be taken for one, and lose them, by whoever reads it back.
    const bool looksLikeMark =
        !wroteAny_ && used_ == 0 && codec_.encoding() == Encoding::Utf8 && field.starts_with(kByteOrderMark);
    return looksLikeMark || HoldsAny(quoted_, field);
}

void RecordWriter::AppendQuoted(std::string_view field) {
    Append('"');
    for (;;) {  // each quote doubled
        const std::size_t quote = field.find('"');
        if (quote == std::string_view::npos) break;
        Append(field.substr(0, quote + 1));
        Append('"');
        field.remove_prefix(quote + 1);
    }
    Append(field);
    Append('"');
}

void RecordWriter::Text(std::u16string_view text) {
    // A tab, CR or LF, the bytes escaped, is one unit below 0x20 in
    // UTF-16: judged there, before any conversion, in fewer steps than
    // over the UTF-8 bytes (a Russian result has twice as many).
    const auto escaped = [&] {
        for (const char16_t c : text) {
            if (c < 0x20 && escaped_[c]) return true;
        }
        return false;
    };
    if (dialect_.format == Format::Tsv && codec_.encoding() == Encoding::Utf8 && !escaped()) {
        // Converted in place.
        Separate();
        char* const start = Room(kMaxUtf8PerUnit * text.size());
        used_ = static_cast<std::size_t>(EncodeUtf8(start, text) - row_.data());
        return;
    }
    utf8_.clear();
    AppendUtf8(utf8_, text);
    Text(utf8_);
}

void RecordWriter::EchoConverted(std::string_view utf8, bool escape) {
    converted_.clear();
    if (escape) {
        for (const char c : utf8) {
            switch (c) {
            case '\t': converted_ += "\\t"; break;
            case '\n': converted_ += "\\n"; break;
            case '\r': converted_ += "\\r"; break;
            default: converted_ += c;
            }
        }
        if (codec_.encoding() == Encoding::Utf8) {
            Echo(converted_);
            return;
        }
        std::string escaped;
        escaped.swap(converted_);
        codec_.Encode(escaped, converted_);
        Echo(converted_);
        return;
    }
    codec_.Encode(utf8, converted_);
    Echo(converted_);
}

void RecordWriter::EndRow() {
    Append(lineEnd_);
    rowStarted_ = false;
    wroteAny_ = true;
    handed_ += used_;
    sink_.Write(std::string_view(row_.data(), used_));
    used_ = 0;
}

}  // namespace medcalc::cli
