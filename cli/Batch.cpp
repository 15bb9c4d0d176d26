// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Batch.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "Inputs.h"
#include "Output.h"
#include "RecordWriter.h"
#include "Utf.h"
#include "Utf8Check.h"

namespace medcalc::cli {
namespace {

// A usage fault found only once the header or first record is read.
class ColumnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A --columns name the header lacks.
class NameNotFound : public ColumnError {
public:
    using ColumnError::ColumnError;
};

// Input that cannot be read as the run was told to: the run stops.
class StopRun : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string HexByte(unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

std::size_t InputCount(std::span<const BatchPage> pages) {
    std::size_t count = 0;
    for (const BatchPage& page : pages) count += page.inputs.size();
    return count;
}

// With a header a number is a column's place; when the header also names
// another column with that number, which one is meant cannot be told:
// the fault, else empty. Either column can still be chosen, one by its
// name, the other by its number.
//   "3", header {"id", "2", "w", "3"} -> "--columns: 3 is column 3 (\"w\") and also the name of column 4; ..."
std::string NumberAlsoAName(std::string_view option, std::size_t number, const std::vector<std::string>& headerNames) {
    if (number > headerNames.size()) return {};  // no such place: that fault is told on its own
    const std::string text = std::to_string(number);
    for (std::size_t i = 0; i < headerNames.size(); ++i) {
        if (headerNames[i] != text || i + 1 == number) continue;
        return std::string(option) + ": " + text + " is column " + text + " (\"" + ShownText(headerNames[number - 1]) +
               "\") and also the name of column " + std::to_string(i + 1) +
               " in the header; give the one by its name, the other by its number";
    }
    return {};
}

// The 0-based field of each input of each page, the pages one after the other.
std::vector<std::size_t> ResolveColumns(std::span<const BatchPage> pages, const BatchOptions& options,
                                        const std::vector<std::string>& headerNames) {
    std::vector<std::size_t> columns;
    if (options.columns.empty()) {
        // The first columns, the pages' inputs one after the other.
        const std::size_t count = InputCount(pages);
        if (options.header && headerNames.size() < count) {
            throw ColumnError("the header has " + std::to_string(headerNames.size()) + " fields; " +
                              (pages.size() == 1 ? "page " + std::string(pages[0].name) : std::string("the pages")) +
                              " read" + (pages.size() == 1 ? "s" : "") + " the first " + std::to_string(count));
        }
        for (std::size_t i = 0; i < count; ++i) columns.push_back(i);
        return columns;
    }
    for (const ColumnChoice& choice : options.columns) {
        if (choice.number > 0) {
            if (options.header) {
                if (std::string fault = NumberAlsoAName("--columns", choice.number, headerNames); !fault.empty()) {
                    throw ColumnError(fault);
                }
            }
            if (options.header && choice.number > headerNames.size()) {
                throw ColumnError("column " + std::to_string(choice.number) + " is beyond the header's " +
                                  std::to_string(headerNames.size()) + " fields");
            }
            columns.push_back(choice.number - 1);
            continue;
        }
        const auto first = std::find(headerNames.begin(), headerNames.end(), choice.name);
        if (first == headerNames.end()) {
            throw NameNotFound("column \"" + choice.name + "\" is not in the header");
        }
        if (std::find(first + 1, headerNames.end(), choice.name) != headerNames.end()) {
            throw ColumnError("column \"" + choice.name + "\" appears twice in the header");
        }
        columns.push_back(static_cast<std::size_t>(first - headerNames.begin()));
    }
    // One column may feed several pages, but not two inputs of one page.
    std::size_t base = 0;
    for (const BatchPage& page : pages) {
        for (std::size_t i = 0; i < page.inputs.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (columns[base + i] == columns[base + j]) {
                    throw ColumnError("column " + std::to_string(columns[base + i] + 1) + " is chosen for both " +
                                      std::string(page.inputs[j].name) + " and " + std::string(page.inputs[i].name));
                }
            }
        }
        base += page.inputs.size();
    }
    return columns;
}

Answer AnswerOf(OutcomeKind kind) {
    switch (kind) {
    case OutcomeKind::Result: return Answer::Result;
    case OutcomeKind::Empty: return Answer::Empty;
    case OutcomeKind::Unchanged: return Answer::Unchanged;
    case OutcomeKind::Failure: return Answer::Failure;
    }
    return Answer::Failure;
}

class Run {
public:
    Run(std::span<const BatchPage> pages, const BatchOptions& options, ByteSource& in, ByteSink& out,
        BatchReport& report, TextCodec& codec)
        : pages_(pages),
          options_(options),
          out_(out),
          report_(report),
          codec_(codec),
          reader_(in, options.dialect, options.encoding == Encoding::Utf8),
          writer_(out, options.dialect, codec),
          values_(InputCount(pages)),
          views_(InputCount(pages)) {
        style_.russian = options.russian;
        style_.numbers = options.numbers;
        style_.prefixed = pages.size() > 1;
        for (const BatchPage& page : pages) resultColumns_.push_back(ResultColumnsOf(page, style_));
    }

    const BatchCounts& Counts() const { return counts_; }

    int Go() {
        if (!ReadNext()) return Finish(kExitComputed);
        if (reader_.HadByteOrderMark()) writer_.Raw(kByteOrderMark);
        writer_.UseLineEnd(record_.lineEnd);

        std::vector<std::string> headerNames;
        if (options_.header) {
            if (record_.tooLong) {
                report_.Message("line 1: the header is longer than 1 MiB");
                return Finish(kExitBadInput);
            }
            if (const std::string fault = NotUtf8(); !fault.empty()) {
                report_.Message("line 1: the header " + fault);
                return kExitUsage;  // no rows, no summary
            }
            width_ = record_.FieldCount();
            for (std::size_t i = 0; i < width_; ++i) {
                // A name that is not text of the input's encoding matches
                // no --columns name (those are never empty).
                std::string name;
                try {
                    codec_.Decode(record_.Field(i), name);
                } catch (const EncodingError&) {
                    name.clear();
                }
                headerNames.push_back(std::move(name));
            }
            if (!ResolveOrReport(headerNames)) return kExitUsage;  // no rows, no summary
            if (!ResolveKeep(headerNames)) return kExitUsage;
            if (!ResolveUnits(headerNames)) return kExitUsage;
            for (const std::size_t i : keep_) writer_.Echo(record_.Field(i));
            std::size_t firstInput = 0;
            for (std::size_t p = 0; p < pages_.size(); ++p) {
                for (const ResultColumn& column : resultColumns_[p]) {
                    writer_.Text(ResultCaption(pages_[p], column, style_));
                }
                std::vector<std::string> captions = StatusCaptions(pages_[p], style_);
                // The units the warnings are judged in, and the entries read in.
                const std::string units = UnitsNote(p, firstInput, headerNames);
                if (!units.empty()) captions.back() += (style_.russian ? " (единицы: " : " (units: ") + units + ")";
                for (const std::string& caption : captions) writer_.Text(caption);
                firstInput += pages_[p].inputs.size();
            }
            writer_.EndRow();
            preambleRows_ = 1;
            if (!ReadNext()) return Finish(kExitComputed);
        } else {
            // Every line is a record, "#001" too: a names line takes --header.
            if (!ResolveOrReport(headerNames)) return kExitUsage;  // no rows, no summary
            // No padding past what the first record holds: a column
            // beyond it is a mistake in --columns, not a short record.
            const std::size_t needed = *std::max_element(columns_.begin(), columns_.end()) + 1;
            if (!record_.tooLong && needed > record_.FieldCount()) {
                report_.Message("column " + std::to_string(needed) + " is beyond the first record's " +
                                std::to_string(record_.FieldCount()) + " fields (line " + std::to_string(record_.line) +
                                ")");
                return kExitUsage;  // no rows, no summary
            }
            width_ = record_.tooLong ? needed : record_.FieldCount();
            if (!ResolveKeep(headerNames)) return kExitUsage;
            if (!ResolveUnits(headerNames)) return kExitUsage;
            // No header to name them in: the units stated go to standard error.
            if (!options_.units.empty()) {
                std::string line;
                std::size_t firstInput = 0;
                for (std::size_t p = 0; p < pages_.size(); ++p) {
                    const std::string units = UnitsNote(p, firstInput, headerNames);
                    firstInput += pages_[p].inputs.size();
                    if (units.empty()) continue;
                    if (!line.empty()) line += "; ";
                    if (pages_.size() > 1) line += std::string(pages_[p].name) + ": ";
                    line += units;
                }
                report_.Message("units: " + line);
            }
        }

        do {
            AnswerRecord();
        } while (ReadNext());
        return Finish(kExitComputed);
    }

    // After input the run cannot go on with: the rows so far are kept.
    int Stop() {
        Finish(kExitComputed);
        return kExitUsage;
    }

    // After a failed write: the rows that reached the output are counted,
    // and the message names the first record that did not.
    std::string LostFrom() {
        Confirm();
        if (pendingHead_ == pending_.size()) return {};
        const Pending& first = pending_[pendingHead_];
        return "; records from " + std::to_string(counts_.records + 1) + " (row " +
               std::to_string(counts_.records + 1 + preambleRows_) + ", line " + std::to_string(first.line) +
               ") on were not written";
    }

private:
    // A row handed to the output whose bytes may not have reached it yet.
    struct Pending {
        std::uint64_t end;   // the output's byte count at the row's end
        std::size_t line;    // the record's first line
        std::size_t answer;  // its first answer in answers_
    };
    struct PendingAnswer {
        Answer answer;
        bool warned;
    };

    bool ResolveOrReport(const std::vector<std::string>& headerNames) {
        try {
            columns_ = ResolveColumns(pages_, options_, headerNames);
            return true;
        } catch (const NameNotFound& error) {
            report_.Message(error.what() + HeaderHint(headerNames));
            return false;
        } catch (const ColumnError& error) {
            report_.Message(error.what());
            return false;
        }
    }

    // Each page's entry units from --unit (BatchUnits).
    bool ResolveUnits(const std::vector<std::string>& headerNames) {
        std::vector<const Page*> pages;
        for (const BatchPage& page : pages_) pages.push_back(page.page);
        try {
            units_ = BatchUnits(pages, options_.units, columns_, headerNames);
            return true;
        } catch (const UnitError& error) {
            report_.Message(error.what());
            return false;
        }
    }

    // The unit of each input column of page p with a quantity, as the
    // header names the column (else by its number and its box), in the
    // page's order, as --unit takes them: "bili=mg/dL; column 5
    // (MeldCreatinine)=umol/L"; with Russian captions the Russian
    // units. Empty for a page without such columns.
    std::string UnitsNote(std::size_t p, std::size_t firstInput, const std::vector<std::string>& headerNames) const {
        std::string note;
        const Page& page = *pages_[p].page;
        for (const StatedUnit& stated : page.StatedUnits(units_[p])) {
            const std::size_t field =
                columns_[firstInput + static_cast<std::size_t>(stated.input - page.inputs.data())];
            if (!note.empty()) note += "; ";
            if (field < headerNames.size() && !headerNames[field].empty()) {
                note += headerNames[field];
            } else {
                note += "column " + std::to_string(field + 1) + " (" + std::string(stated.input->name) + ")";
            }
            note += '=';
            note += style_.russian ? ToUtf8(stated.unit->text) : std::string(stated.unit->ascii);
        }
        return note;
    }

    // The input columns written back (--keep), each within the run's width.
    bool ResolveKeep(const std::vector<std::string>& headerNames) {
        keep_.clear();
        if (options_.keep.empty()) {
            for (std::size_t i = 0; i < width_; ++i) keep_.push_back(i);
            return true;
        }
        for (const ColumnChoice& choice : options_.keep) {
            std::size_t index = choice.number - 1;
            if (choice.number == 0) {
                const auto found = std::find(headerNames.begin(), headerNames.end(), choice.name);
                if (found == headerNames.end()) {
                    report_.Message("--keep: column \"" + choice.name + "\" is not in the header" +
                                    HeaderHint(headerNames));
                    return false;
                }
                index = static_cast<std::size_t>(found - headerNames.begin());
            } else if (std::string fault = options_.header ? NumberAlsoAName("--keep", choice.number, headerNames) : "";
                       !fault.empty()) {
                report_.Message(fault);
                return false;
            } else if (index >= width_) {
                report_.Message("--keep: column " + std::to_string(choice.number) + " is beyond the " +
                                std::to_string(width_) + " fields of " +
                                (options_.header ? "the header" : "the first record"));
                return false;
            }
            keep_.push_back(index);
        }
        return true;
    }

    // What the header holds, and the option that would most likely make
    // the name match: another delimiter or encoding.
    std::string HeaderHint(const std::vector<std::string>& headerNames) const {
        constexpr std::size_t kMaxNames = 20;
        std::string hint = "; the header's fields are";
        for (std::size_t i = 0; i < headerNames.size() && i < kMaxNames; ++i) {
            hint += (i == 0 ? " \"" : ", \"") + ShownText(headerNames[i]) + "\"";
        }
        if (headerNames.size() > kMaxNames) hint += ", …";
        const std::string_view single = headerNames.size() == 1 ? std::string_view(headerNames[0]) : "";
        const bool csv = options_.dialect.format == Format::Csv;
        for (const char delimiter : {';', ',', '\t'}) {
            if (single.find(delimiter) == std::string_view::npos || (csv && delimiter == options_.dialect.delimiter)) {
                continue;
            }
            if (delimiter == '\t') return hint + " (tab-separated? leave out --format csv)";
            return hint + " (is the delimiter \"" + delimiter + "\"? --format csv --delimiter '" + delimiter + "')";
        }
        if (options_.encoding == Encoding::Windows1251) {
            for (std::size_t i = 0; i < record_.FieldCount(); ++i) {
                if (LooksLikeUtf8(record_.Field(i))) return hint + " (the header reads as UTF-8: leave out --encoding)";
            }
        }
        return hint;
    }

    // Empty when the record is UTF-8 or the run was told the encoding;
    // else what is wrong and what to do.
    std::string NotUtf8() const {
        if (options_.encoding != Encoding::Utf8 || options_.encodingGiven || record_.tooLong) return {};
        for (std::size_t i = 0; i < record_.FieldCount(); ++i) {
            const std::string_view field = record_.Field(i);
            const std::size_t at = FirstInvalidUtf8(field);
            if (at == std::string_view::npos) continue;
            std::string fault = "is not UTF-8: field " + std::to_string(i + 1) + " has byte " +
                                HexByte(static_cast<unsigned char>(field[at]));
            // UTF-16 (as Windows programs save "Unicode text") starts with
            // its byte-order mark.
            if (record_.line == 1 && i == 0 && (field.starts_with("\xFF\xFE") || field.starts_with("\xFE\xFF"))) {
                return fault + "; it is UTF-16 (byte-order mark " + HexByte(static_cast<unsigned char>(field[0])) +
                       " " + HexByte(static_cast<unsigned char>(field[1])) +
                       "): convert it to UTF-8 first (iconv -f UTF-16 -t UTF-8, or save it as \"CSV UTF-8\")";
            }
            if (LooksLikeWindows1251(field)) {
                return fault + "; it looks like windows-1251: run again with --encoding windows-1251";
            }
            return fault + "; give --encoding windows-1251 if the file is in that encoding";
        }
        return {};
    }

    bool ReadNext() {
        try {
            return reader_.Next(record_);
        } catch (const IoError& error) {
            // Rows already answered are kept.
            const std::size_t line = reader_.LinesRead();
            std::string where = line == 0 ? " (before the first line)" : " (after line " + std::to_string(line) + ")";
            try {
                out_.Flush();
            } catch (const IoError&) {
            }
            throw IoError(error.what() + where);
        }
    }

    // The status is kExitBadInput also when a row written has no result.
    int Finish(int status) {
        out_.Flush();
        Confirm();
        report_.Finish(counts_);
        return status == kExitComputed && counts_.WithoutResult() > 0 ? kExitBadInput : status;
    }

    // Counts the rows whose bytes the output has taken.
    void Confirm() {
        const std::uint64_t written = out_.Written();
        while (pendingHead_ < pending_.size() && pending_[pendingHead_].end <= written) {
            const Pending& row = pending_[pendingHead_];
            ++counts_.records;
            const std::size_t last =
                pendingHead_ + 1 < pending_.size() ? pending_[pendingHead_ + 1].answer : answers_.size();
            for (std::size_t i = row.answer; i < last; ++i) {
                ++counts_.answers[static_cast<std::size_t>(answers_[i].answer)];
                if (answers_[i].warned) ++counts_.warned;
            }
            ++pendingHead_;
        }
        // The output keeps the last row back until the next one comes, so
        // the list is rarely empty: drop the counted rows from its front
        // now and then, which keeps it as short as the output's buffer.
        if (pendingHead_ == pending_.size()) {
            pending_.clear();
            answers_.clear();
            pendingHead_ = 0;
        } else if (pendingHead_ >= 1024) {
            const std::size_t firstAnswer = pending_[pendingHead_].answer;
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingHead_));
            answers_.erase(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(firstAnswer));
            for (Pending& row : pending_) row.answer -= firstAnswer;
            pendingHead_ = 0;
        }
    }

    // "record 2 (row 3, line 3): TEXT"
    void Report(std::string_view pageName, std::string_view text) {
        std::string message = "record " + std::to_string(recordNumber_) + " (row " +
                              std::to_string(recordNumber_ + preambleRows_) + ", line " + std::to_string(record_.line) +
                              "): ";
        if (pages_.size() > 1 && !pageName.empty()) {
            message += pageName;
            message += ": ";
        }
        message += text;
        report_.Message(message);
    }

    // The record's fields in input order (all pages), as UTF-8; empty when
    // they are fine, else the fault.
    std::string GatherInputs() {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string_view field = record_.Field(columns_[i]);
            if (codec_.encoding() == Encoding::Utf8) {
                views_[i] = field;
                continue;
            }
            values_[i].clear();
            try {
                codec_.Decode(field, values_[i]);
            } catch (const EncodingError& error) {
                return "field " + std::to_string(columns_[i] + 1) + ": " + error.what();
            }
            views_[i] = values_[i];
        }
        return {};
    }

    void WriteFault(std::size_t p, Answer answer, std::string_view message) {
        const BatchPage& page = pages_[p];
        for (std::size_t i = 0; i < resultColumns_[p].size(); ++i) writer_.Echo({});
        writer_.Text(AnswerName(answer));
        writer_.Text("0");
        writer_.Text(message);
        WriteWarnings();
        answers_.push_back({answer, !joined_.empty()});
        Report(page.name, message);
    }

    // The warnings column from warnings_, joined into joined_.
    void WriteWarnings() {
        joined_.clear();
        for (const std::string& warning : warnings_) {
            if (!joined_.empty()) joined_ += "; ";
            joined_ += warning;
        }
        writer_.Text(joined_);
    }

    void AnswerPage(std::size_t p, std::size_t firstInput) {
        const BatchPage& page = pages_[p];
        const std::span<const std::string_view> fields(views_.data() + firstInput, page.inputs.size());
        std::optional<Outcome> outcome;
        try {
            outcome = page.calculate(fields, options_.separator, units_[p], warnings_);
        } catch (const EntryError& error) {
            WriteFault(p, error.fault == EntryFault::Missing ? Answer::Missing : Answer::Invalid, error.Text());
            return;
        }
        for (const ResultColumn& column : resultColumns_[p]) {
            // The last write to the box is its final text.
            text_.clear();
            for (auto it = outcome->writes.rbegin(); it != outcome->writes.rend(); ++it) {
                if (it->box == column.box) {
                    AppendUtf8(text_, it->text);
                    break;
                }
            }
            if (style_.numbers) {
                field_.clear();
                AppendResultField(column, text_, style_, options_.separator, field_);
                writer_.Text(field_);
            } else {
                writer_.Text(text_);
            }
        }
        const Answer answer = AnswerOf(outcome->kind);
        const std::string reason = NoResultReason(*page.page, *outcome);
        writer_.Text(AnswerName(answer));
        writer_.Text(outcome->beep ? "1" : "0");
        writer_.Text(reason);
        WriteWarnings();
        answers_.push_back({answer, !joined_.empty()});
        if (answer != Answer::Result) Report(page.name, reason);
    }

    void AnswerRecord() {
        recordNumber_ = recordsRead_ + 1;
        ++recordsRead_;
        const std::size_t found = record_.tooLong ? 0 : record_.FieldCount();
        std::string problem;
        if (record_.tooLong) {
            problem = record_.problem.empty() ? "record longer than 1 MiB" : record_.problem;
        } else if (!record_.problem.empty()) {
            problem = record_.problem;
        } else if (const std::string fault = NotUtf8(); !fault.empty()) {
            // Every later record would be written back valid in neither
            // encoding: stop here.
            Report({}, "the record " + fault);
            throw StopRun("the run stopped at record " + std::to_string(recordNumber_));
        } else if (found != width_) {
            problem = "expected " + std::to_string(width_) + " fields, found " + std::to_string(found);
            if (found > width_) {
                problem += "; fields " + std::to_string(width_ + 1) + " to " + std::to_string(found) +
                           " are left out of this row";
            }
        } else {
            problem = GatherInputs();
        }

        pending_.push_back({UINT64_MAX, record_.line, answers_.size()});
        for (const std::size_t i : keep_) writer_.Echo(i < found ? record_.Field(i) : std::string_view());
        if (!problem.empty()) {
            for (std::size_t p = 0; p < pages_.size(); ++p) {
                for (std::size_t i = 0; i < resultColumns_[p].size(); ++i) writer_.Echo({});
                writer_.Text(AnswerName(Answer::BadInput));
                writer_.Text("0");
                writer_.Text(problem);
                writer_.Echo({});
                answers_.push_back({Answer::BadInput, false});
            }
            Report({}, problem);
        } else {
            std::size_t firstInput = 0;
            for (std::size_t p = 0; p < pages_.size(); ++p) {
                AnswerPage(p, firstInput);
                firstInput += pages_[p].inputs.size();
            }
        }
        writer_.EndRow();
        pending_.back().end = writer_.BytesHanded();
        Confirm();
        report_.Tick(counts_, reader_.BytesRead());
    }

    std::span<const BatchPage> pages_;
    const BatchOptions& options_;
    ByteSink& out_;
    BatchReport& report_;
    TextCodec& codec_;
    RecordReader reader_;
    RecordWriter writer_;
    Record record_;
    std::vector<std::size_t> columns_;
    std::vector<std::size_t> keep_;  // the input columns written back
    // Per page, the unit of each entry text (PageInputs::units).
    std::vector<std::vector<std::uint8_t>> units_;
    ColumnStyle style_;
    std::vector<std::vector<ResultColumn>> resultColumns_;  // per page
    std::size_t width_ = 0;
    std::uint64_t preambleRows_ = 0;  // the header's row
    std::uint64_t recordsRead_ = 0;
    std::uint64_t recordNumber_ = 0;
    BatchCounts counts_;
    std::vector<Pending> pending_;
    std::vector<PendingAnswer> answers_;
    std::size_t pendingHead_ = 0;
    std::vector<std::string> values_;
    std::vector<std::string_view> views_;
    std::vector<std::string> warnings_;
    std::string joined_;
    std::string text_;
    std::string field_;
};

}  // namespace

std::string_view AnswerName(Answer answer) {
    static constexpr std::string_view kNames[kAnswerKinds] = {"result",  "empty",   "unchanged", "failure",
                                                              "missing", "invalid", "bad-input"};
    return kNames[static_cast<std::size_t>(answer)];
}

std::uint64_t BatchCounts::WithoutResult() const {
    std::uint64_t total = 0;
    for (std::size_t i = 1; i < kAnswerKinds; ++i) total += answers[i];
    return total;
}

std::string SummaryText(const BatchCounts& counts) {
    std::uint64_t answers = 0;
    for (const std::uint64_t count : counts.answers) answers += count;
    std::string text = std::to_string(counts.records) + " records written";
    // With several pages each record has an answer on each.
    if (answers != counts.records) text += ", " + std::to_string(answers) + " answers";
    text += ": " + std::to_string(counts.Of(Answer::Result)) + " result";
    for (std::size_t i = 1; i < kAnswerKinds; ++i) {
        if (counts.answers[i] == 0) continue;
        text += ", " + std::to_string(counts.answers[i]) + " " + std::string(AnswerName(static_cast<Answer>(i)));
    }
    return text + "; " + std::to_string(counts.warned) + " with warnings";
}

int RunBatch(std::span<const BatchPage> pages, const BatchOptions& options, ByteSource& in, ByteSink& out,
             BatchReport& report) {
    std::unique_ptr<TextCodec> codec;
    try {
        codec = std::make_unique<TextCodec>(options.encoding);
    } catch (const std::runtime_error& error) {
        report.Message(error.what());
        return kExitIo;
    }
    if (options.dialect.format == Format::Csv &&
        static_cast<char16_t>(options.dialect.delimiter) == options.separator) {
        const char mark = options.dialect.delimiter;
        report.Message(std::string("the decimal separator \"") + mark + "\" is also the CSV delimiter, so 70" + mark +
                       "5 would be read as two fields: use --delimiter ';' (as a Russian spreadsheet saves CSV)" +
                       (mark == ',' ? " or --separator ." : ""));
        return kExitUsage;
    }
    Run run(pages, options, in, out, report, *codec);
    try {
        return run.Go();
    } catch (const StopRun& error) {
        report.Message(error.what());
        return run.Stop();
    } catch (const IoError& error) {
        report.Message(error.what() + run.LostFrom());
    } catch (const EncodingError& error) {
        report.Message(std::string("cannot write the output in ") + std::string(EncodingName(options.encoding)) + ": " +
                       error.what() + run.LostFrom());
    }
    report.Finish(run.Counts());
    return kExitIo;
}

}  // namespace medcalc::cli
