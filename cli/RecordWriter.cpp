// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordWriter.h"

namespace medcalc::cli {
namespace {

// Whether the text holds one of the bytes a, b, c or d: one pass, where
// find_first_of would search the set once per byte of the text.
bool HoldsAny(std::string_view text, char a, char b, char c, char d) {
    for (const char x : text) {
        if (x == a || x == b || x == c || x == d) return true;
    }
    return false;
}

}  // namespace

void RecordWriter::Separate() {
    if (rowStarted_) row_ += dialect_.delimiter;
    rowStarted_ = true;
}

void RecordWriter::Echo(std::string_view field) {
    Separate();
    if (dialect_.format == Format::Csv && NeedsQuotes(field)) {
        AppendQuoted(field);
    } else {
        row_ += field;
    }
}

bool RecordWriter::NeedsQuotes(std::string_view field) const {
    // A UTF-8 field that opens the output with the bytes of a byte-order
    // mark would be taken for one, and lose them, by whoever reads it back.
    const bool looksLikeMark =
        !wroteAny_ && row_.empty() && codec_.encoding() == Encoding::Utf8 && field.starts_with(kByteOrderMark);
    return looksLikeMark || HoldsAny(field, dialect_.delimiter, '"', '\n', '\r');
}

void RecordWriter::AppendQuoted(std::string_view field) {
    row_ += '"';
    for (;;) {  // each quote doubled
        const std::size_t quote = field.find('"');
        if (quote == std::string_view::npos) break;
        row_.append(field.substr(0, quote + 1));
        row_ += '"';
        field.remove_prefix(quote + 1);
    }
    row_ += field;
    row_ += '"';
}

void RecordWriter::Text(std::string_view utf8) {
    const bool escape = dialect_.format == Format::Tsv && HoldsAny(utf8, '\t', '\n', '\r', '\n');
    if (!escape && codec_.encoding() == Encoding::Utf8) {
        Echo(utf8);
        return;
    }
    EchoConverted(utf8, escape);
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
    row_ += lineEnd_;
    rowStarted_ = false;
    wroteAny_ = true;
    handed_ += row_.size();
    sink_.Write(row_);
    row_.clear();
}

}  // namespace medcalc::cli
