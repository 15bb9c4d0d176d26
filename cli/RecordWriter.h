// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing rows of fields in the run's dialect and encoding. CSV fields are
// quoted only when they need it (a delimiter, a quote, CR or LF in them, or
// UTF-8 output that would open with the bytes of a byte-order mark), with
// quotes doubled; TSV fields are written as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Encoding.h"
#include "Io.h"
#include "RecordReader.h"

namespace medcalc::cli {

class RecordWriter {
public:
    RecordWriter(ByteSink& sink, Dialect dialect, TextCodec& codec);

    // Rows end as the input's first record did (LF when it had no line end).
    void UseLineEnd(LineEnd end) { lineEnd_ = end == LineEnd::CrLf ? "\r\n" : end == LineEnd::Cr ? "\r" : "\n"; }
    // Bytes handed to the sink so far.
    std::uint64_t BytesHanded() const { return handed_; }

    // A field already in the output's encoding (an echoed input field).
    //   CSV ';': "a;b" -> "\"a;b\""   "x\"y" -> "\"x\"\"y\""   "1,5" -> "1,5"
    void Echo(std::string_view field) {
        Separate();
        if (dialect_.format == Format::Csv && NeedsQuotes(field)) {
            AppendQuoted(field);
        } else {
            Append(field);
        }
    }
    // A field of UTF-8 text made by the program (a result, a message),
    // converted to the output's encoding; throws EncodingError. In TSV a
    // tab, CR or LF in it is written as "\t", "\r" or "\n" so that the row
    // keeps its fields.
    void Text(std::string_view utf8) {
        const bool escape = dialect_.format == Format::Tsv && HoldsAny(escaped_, utf8);
        if (!escape && codec_.encoding() == Encoding::Utf8) {
            Echo(utf8);
            return;
        }
        EchoConverted(utf8, escape);
    }
    // Text of UTF-16 text (a result box's), written into the row as it is
    // converted when no escape or other encoding is needed.
    void Text(std::u16string_view text);
    // Ends the row and hands it to the sink (which may throw IoError).
    void EndRow();
    // Bytes written as they are, outside any row (the byte-order mark).
    void Raw(std::string_view bytes) { Append(bytes); }

private:
    // One flag per byte value: a byte set looked up once per byte of a
    // field, where comparing each byte with every member cost the writer a
    // third of its time.
    using ByteSet = std::array<bool, 256>;
    static bool HoldsAny(const ByteSet& set, std::string_view text) {
        for (const char x : text) {
            if (set[static_cast<unsigned char>(x)]) return true;
        }
        return false;
    }
    // Room for `count` more bytes at the row's end (used_ not moved).
    char* Room(std::size_t count) {
        if (row_.size() - used_ < count) Grow(count);
        return row_.data() + used_;
    }
    void Grow(std::size_t count);
    void Append(std::string_view bytes) {
        if (!bytes.empty()) std::char_traits<char>::copy(Room(bytes.size()), bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void Append(char c) {
        *Room(1) = c;
        ++used_;
    }
    void Separate() {
        if (rowStarted_) Append(dialect_.delimiter);
        rowStarted_ = true;
    }
    // Whether a CSV field is written in quotes.
    bool NeedsQuotes(std::string_view field) const;
    // The field in quotes, each quote in it doubled.
    void AppendQuoted(std::string_view field);
    // Text's field when it is escaped or converted to another encoding.
    void EchoConverted(std::string_view utf8, bool escape);

    ByteSink& sink_;
    Dialect dialect_;
    TextCodec& codec_;
    ByteSet quoted_{};   // CSV: the bytes that put a field in quotes
    ByteSet escaped_{};  // TSV: the bytes Text writes as escapes
    std::string_view lineEnd_ = "\n";
    // The row so far: its first used_ bytes; the rest is room kept from
    // row to row, so that appending a field is a copy and no check of a
    // string's size and capacity each time.
    std::string row_;
    std::size_t used_ = 0;
    std::string converted_;
    std::string utf8_;  // Text's UTF-16 text converted, when it takes the slow way
    bool rowStarted_ = false;
    bool wroteAny_ = false;  // a row has gone to the sink
    std::uint64_t handed_ = 0;
};

}  // namespace medcalc::cli
