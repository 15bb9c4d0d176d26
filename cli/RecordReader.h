// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Splitting a byte stream into records of fields: tab-separated lines, or
// CSV with quoted fields (quotes doubled inside, delimiters and line breaks
// allowed inside). Memory is bounded: a record is held only up to
// kMaxRecordBytes, and a longer one is read to its end and dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Io.h"

namespace medcalc::cli {

// The UTF-8 byte-order mark: taken off the start of the input, and written
// back at the start of the output when it came.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Format { Tsv, Csv };

struct Dialect {
    Format format = Format::Tsv;
    char delimiter = '\t';  // for CSV: ',' or ';' (any one byte but a quote, CR or LF)
};

// How a record's line ended: LF, CR LF, a CR alone, or the end of the input.
enum class LineEnd { None, Lf, CrLf, Cr };

// The longest record held, counted in input bytes without its line end.
constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

// One record; its field texts stay valid until the next call of Next.
class Record {
public:
    std::size_t FieldCount() const { return ends_.size(); }
    // The field's text: for CSV without its quotes and with doubled quotes
    // made single; in the input's encoding.
    std::string_view Field(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    // Every field's text, each but the first after a tab: for TSV the
    // record as the input has it, without its line end. In CSV a field may
    // hold a tab itself, so there only Field tells the fields apart.
    std::string_view Joined() const {
        return ends_.empty() ? std::string_view() : std::string_view(text_).substr(0, ends_.back());
    }
    // Whether every field is UTF-8 (FirstInvalidUtf8), judged over the
    // joined text at once.
    bool FieldsUtf8() const;

    std::size_t line = 0;  // the line the record starts on, from 1
    bool tooLong = false;  // longer than kMaxRecordBytes: no fields are held
    LineEnd lineEnd = LineEnd::None;
    // A quoting fault, empty for a well-formed record; for a quote never
    // closed, also when the record is too long.
    std::string problem;

private:
    friend class RecordReader;
    std::string text_;                 // all field texts, each followed by a tab
    std::vector<std::uint32_t> ends_;  // where each field's text ends in text_ (at its tab)
};

class RecordReader {
public:
    // With `byteOrderMark`, a UTF-8 byte-order mark at the very start is
    // skipped and remembered.
    RecordReader(ByteSource& source, Dialect dialect, bool byteOrderMark);

    // The next record; false at the end of the input. A last line without
    // a line end is a record; an empty input has none; an empty line is a
    // record of one empty field. LF, CR LF and a CR alone end a record
    // (inside quotes they are part of the text). Throws IoError.
    //   TSV "a\tb\r\n"        -> {"a", "b"}, CrLf
    //   TSV "a\rb\n"          -> {"a"}, Cr, then {"b"}, Lf
    //   CSV ',' ",\"x,\"\"y\"\n" -> {"", "x,\"y"}
    //   CSV ';' "\"a\nb\";1\r\n" -> {"a\nb", "1"}, line 1, CrLf (the next record starts on line 3)
    bool Next(Record& record);

    bool HadByteOrderMark() const { return hadByteOrderMark_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    // Lines finished so far (line ends read).
    std::size_t LinesRead() const { return lines_; }

private:
    bool Fill();  // false at the end of the input
    // A TSV record whose line end is in the buffer, taken at once: false,
    // with nothing read, when the slow way must take it (no LF in the
    // buffer, or a CR before it).
    bool NextLine(Record& record);

    ByteSource& source_;
    Dialect dialect_;
    std::array<bool, 256> special_;  // the bytes that end a run of plain text
    bool skipByteOrderMark_;
    bool hadByteOrderMark_ = false;
    bool started_ = false;
    bool ended_ = false;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::size_t lines_ = 0;
};

}  // namespace medcalc::cli
