// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordReader.h"

#include <array>
#include <cstring>

#include "Utf8Check.h"

namespace medcalc::cli {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// The bytes that end a run of plain field text.
std::array<bool, 256> SpecialBytes(const Dialect& dialect) {
    std::array<bool, 256> special{};
    special[static_cast<unsigned char>('\n')] = true;
    special[static_cast<unsigned char>('\r')] = true;
    special[static_cast<unsigned char>(dialect.delimiter)] = true;
    if (dialect.format == Format::Csv) special[static_cast<unsigned char>('"')] = true;
    return special;
}

}  // namespace

RecordReader::RecordReader(ByteSource& source, Dialect dialect, bool byteOrderMark)
    : source_(source),
      dialect_(dialect),
      special_(SpecialBytes(dialect)),
      skipByteOrderMark_(byteOrderMark),
      buffer_(kBufferSize) {}

bool RecordReader::Fill() {
    if (ended_) return false;
    position_ = 0;
    end_ = 0;
    // At the start, read until a byte-order mark can be told apart.
    const std::size_t want = started_ ? 1 : kByteOrderMark.size();
    while (end_ < want) {
        const std::size_t n = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
        if (n == 0) {
            ended_ = true;
            break;
        }
        end_ += n;
        bytesRead_ += n;
    }
    if (!started_) {
        started_ = true;
        if (skipByteOrderMark_ && std::string_view(buffer_.data(), end_).starts_with(kByteOrderMark)) {
            hadByteOrderMark_ = true;
            position_ = kByteOrderMark.size();
            if (position_ == end_) return Fill();  // the mark was all that came
        }
    }
    return position_ < end_;
}

bool RecordReader::NextLine(Record& record) {
    const char* const start = buffer_.data() + position_;
    const std::size_t available = end_ - position_;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    if (lf == nullptr) return false;
    const auto length = static_cast<std::size_t>(lf - start);
    if (length > kMaxRecordBytes || std::memchr(start, '\r', length) != nullptr) return false;
    std::string& text = record.text_;
    std::vector<std::uint32_t>& ends = record.ends_;
    // The line as it is, its LF turned into the last field's tab.
    text.assign(start, length + 1);
    text.back() = '\t';
    ends.clear();
    for (std::size_t i = 0; i < length; ++i) {
        if (start[i] == '\t') ends.push_back(static_cast<std::uint32_t>(i));
    }
    ends.push_back(static_cast<std::uint32_t>(length));
    record.tooLong = false;
    record.lineEnd = LineEnd::Lf;
    record.problem.clear();
    record.line = lines_ + 1;
    ++lines_;
    position_ += length + 1;
    return true;
}

bool RecordReader::Next(Record& record) {
    if (dialect_.format == Format::Tsv && position_ < end_ && NextLine(record)) return true;
    const std::array<bool, 256>& special = special_;
    std::string& text = record.text_;
    std::vector<std::uint32_t>& ends = record.ends_;
    text.clear();
    ends.clear();
    record.tooLong = false;
    record.lineEnd = LineEnd::None;
    record.problem.clear();
    record.line = lines_ + 1;

    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    State state = State::FieldStart;
    const bool csv = dialect_.format == Format::Csv;
    const char delimiter = dialect_.delimiter;
    std::size_t recordBytes = 0;
    std::size_t quoteLine = 0;  // where the open quote of the current field is
    bool any = false;

    const auto problem = [&](std::string_view what) {
        if (record.problem.empty() && !record.tooLong) {
            record.problem = std::string(what) + " in field " + std::to_string(ends.size() + 1);
        }
    };
    const auto endField = [&] {
        if (record.tooLong) return;
        ends.push_back(static_cast<std::uint32_t>(text.size()));
        text += '\t';
    };
    const auto append = [&](char c) {
        if (!record.tooLong) text += c;
    };
    const auto count = [&](std::size_t n) {
        recordBytes += n;
        if (recordBytes > kMaxRecordBytes && !record.tooLong) {
            record.tooLong = true;
            record.problem.clear();
            text.clear();
            ends.clear();
        }
    };

    for (;;) {
        if (position_ == end_ && !Fill()) {
            if (!any) return false;
            if (state == State::Quoted) {
                // Everything after the quote was taken as its text: say
                // where it opened, not where the input ended.
                record.problem = "the quote opened on line " + std::to_string(quoteLine) + " in field " +
                                 std::to_string(ends.size() + 1) + " is not closed by the end of the input (line " +
                                 std::to_string(lines_ + 1) + ")";
            }
            endField();
            return true;
        }
        any = true;

        // A run of plain text, taken at once; the byte that ends it is
        // handled below, unless it is still to be read.
        if (state == State::FieldStart || state == State::Unquoted || state == State::Quoted) {
            std::size_t stop = position_;
            if (state == State::Quoted) {
                const void* quote = std::memchr(buffer_.data() + position_, '"', end_ - position_);
                stop = quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - buffer_.data()) : end_;
                // Line ends inside quotes still count as lines.
                for (std::size_t i = position_; i < stop; ++i) lines_ += buffer_[i] == '\n';
            } else {
                while (stop < end_ && !special[static_cast<unsigned char>(buffer_[stop])]) ++stop;
            }
            if (stop > position_) {
                const std::size_t n = stop - position_;
                count(n);
                if (!record.tooLong) text.append(buffer_.data() + position_, n);
                if (state == State::FieldStart) state = State::Unquoted;
                position_ = stop;
                if (position_ == end_) continue;
            }
        }

        const char c = buffer_[position_++];
        if ((c == '\n' || c == '\r') && state != State::Quoted) {
            // LF, CR LF and a CR alone all end the record.
            ++lines_;
            record.lineEnd = LineEnd::Lf;
            if (c == '\r') {
                record.lineEnd = LineEnd::Cr;
                if ((position_ < end_ || Fill()) && buffer_[position_] == '\n') {
                    ++position_;
                    record.lineEnd = LineEnd::CrLf;
                }
            }
            endField();
            return true;
        }
        count(1);

        switch (state) {
        case State::FieldStart:
        case State::Unquoted:
            if (c == delimiter) {
                endField();
                state = State::FieldStart;
            } else if (c == '"' && csv) {
                if (state == State::FieldStart) {
                    state = State::Quoted;
                    quoteLine = lines_ + 1;
                } else {
                    problem("a quote inside an unquoted field");
                    append(c);
                }
            } else {
                append(c);
                state = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                state = State::QuoteInQuoted;
            } else {
                if (c == '\n') ++lines_;
                append(c);
            }
            break;
        case State::QuoteInQuoted:
            if (c == '"') {
                append(c);
                state = State::Quoted;
            } else if (c == delimiter) {
                endField();
                state = State::FieldStart;
            } else {
                problem("text after the closing quote");
                append(c);
                state = State::Unquoted;
            }
            break;
        }
    }
}

bool Record::FieldsUtf8() const {
    // A tab between the fields ends any sequence: the joined text is UTF-8
    // when each field is, and only then.
    return FirstInvalidUtf8(Joined()) == std::string_view::npos;
}

}  // namespace medcalc::cli
