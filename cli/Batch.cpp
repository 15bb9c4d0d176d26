// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Batch.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "DecimalText.h"
#include "HeaderColumns.h"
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

// A page input that reads no column.
constexpr std::size_t kNoColumn = SIZE_MAX;

bool IsUnticked(const BatchOptions& options, std::string_view input) {
    return std::find(options.unticked.begin(), options.unticked.end(), input) != options.unticked.end();
}

// Whether the input is child-pugh's prolongation read as two times.
bool IsTimes(const BatchOptions& options, std::string_view page, std::string_view input) {
    return options.prothrombinTimes && page == "child-pugh" && input == kProlongation;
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

// The 0-based field of each input of each page, the pages one after the
// other (kNoColumn for an unticked check box), and for child-pugh's
// prolongation read as two times the control time's field in `controls`
// (else kNoColumn).
std::vector<std::size_t> ResolveColumns(std::span<const BatchPage> pages, const BatchOptions& options,
                                        const std::vector<std::string>& headerNames,
                                        std::vector<std::size_t>& controls) {
    std::vector<const Page*> tablePages;
    for (const BatchPage& page : pages) tablePages.push_back(page.page);
    const std::vector<std::string_view> names = ColumnInputs(tablePages, options);
    std::vector<std::size_t> fields;  // one per entry of `names`
    if (options.columns.empty()) {
        // The first columns, the pages' inputs one after the other.
        const std::size_t count = names.size();
        if (options.header && headerNames.size() < count) {
            throw ColumnError("the header has " + std::to_string(headerNames.size()) + " fields; " +
                              (pages.size() == 1 ? "page " + std::string(pages[0].name) : std::string("the pages")) +
                              " read" + (pages.size() == 1 ? "s" : "") + " the first " + std::to_string(count));
        }
        for (std::size_t i = 0; i < count; ++i) fields.push_back(i);
    } else {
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
                fields.push_back(choice.number - 1);
                continue;
            }
            const auto first = std::find(headerNames.begin(), headerNames.end(), choice.name);
            if (first == headerNames.end()) {
                throw NameNotFound("column \"" + choice.name + "\" is not in the header");
            }
            if (std::find(first + 1, headerNames.end(), choice.name) != headerNames.end()) {
                throw ColumnError("column \"" + choice.name + "\" appears twice in the header");
            }
            fields.push_back(static_cast<std::size_t>(first - headerNames.begin()));
        }
    }
    // One column may feed several pages, but not two inputs of one page.
    std::size_t base = 0;
    for (const BatchPage& page : pages) {
        std::size_t count = 0;
        for (const BatchInput& input : page.inputs)
            count += IsUnticked(options, input.name) ? 0 : IsTimes(options, page.name, input.name) ? 2 : 1;
        for (std::size_t i = base; i < base + count; ++i) {
            for (std::size_t j = base; j < i; ++j) {
                if (fields[i] == fields[j]) {
                    throw ColumnError("column " + std::to_string(fields[i] + 1) + " is chosen for both " +
                                      std::string(names[j]) + " and " + std::string(names[i]));
                }
            }
        }
        base += count;
    }
    // Each page input's column.
    std::vector<std::size_t> columns;
    controls.clear();
    std::size_t next = 0;
    for (const BatchPage& page : pages) {
        for (const BatchInput& input : page.inputs) {
            if (IsUnticked(options, input.name)) {
                columns.push_back(kNoColumn);
                controls.push_back(kNoColumn);
                continue;
            }
            columns.push_back(fields[next++]);
            controls.push_back(IsTimes(options, page.name, input.name) ? fields[next++] : kNoColumn);
        }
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
        for (const BatchPage& page : pages) {
            resultColumns_.push_back(ResultColumnsOf(page, style_));
            PageTally tally;
            tally.page = page.name;
            for (const BatchInput& input : page.inputs) tally.inputNames.push_back(input.name);
            counts_.pages.push_back(std::move(tally));
        }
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
            SetPlainColumns();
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
            std::size_t needed = 0;
            for (const std::vector<std::size_t>* list : {&columns_, &controls_}) {
                for (const std::size_t column : *list) {
                    if (column != kNoColumn) needed = std::max(needed, column + 1);
                }
            }
            if (!record_.tooLong && needed > record_.FieldCount()) {
                report_.Message("column " + std::to_string(needed) + " is beyond the first record's " +
                                std::to_string(record_.FieldCount()) + " fields (line " + std::to_string(record_.line) +
                                ")");
                return kExitUsage;  // no rows, no summary
            }
            width_ = record_.tooLong ? needed : record_.FieldCount();
            if (!ResolveKeep(headerNames)) return kExitUsage;
            if (!ResolveUnits(headerNames)) return kExitUsage;
            SetPlainColumns();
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
                report_.RecordMessage("units: " + line);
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
        std::size_t answer;  // its first answer in answers_, one per page
        bool warned = false;
        BadInputKind badInput = BadInputKind::Width;  // when its answers are BadInput
    };
    struct PendingAnswer {
        Answer answer;
        // Its place in its page's PageTally::causes; kNoCause for Result,
        // NotApplicable and BadInput, PageTally::kMaxCauses when not kept.
        std::uint16_t cause;
    };
    static constexpr std::uint16_t kNoCause = UINT16_MAX;

    bool ResolveOrReport(const std::vector<std::string>& headerNames) {
        try {
            if (options_.autoColumns) {
                // Each input by its name or label; the run says which column feeds it.
                headerColumns_ = MatchHeader(PageRows(), headerNames);
                columns_.clear();
                controls_.clear();
                for (const HeaderColumn& column : headerColumns_) {
                    columns_.push_back(column.field);
                    controls_.push_back(kNoColumn);
                }
                for (const std::string& line : HeaderColumnLines(PageRows(), headerColumns_, headerNames)) {
                    report_.Message("columns: " + line);
                }
                return true;
            }
            columns_ = ResolveColumns(pages_, options_, headerNames, controls_);
            return true;
        } catch (const NameNotFound& error) {
            report_.Message(error.what() + HeaderHint(headerNames));
            return false;
        } catch (const ColumnError& error) {
            report_.Message(error.what());
            return false;
        } catch (const HeaderColumnError& error) {
            report_.Message(error.what() + HeaderHint(headerNames));
            return false;
        }
    }

    std::vector<const Page*> PageRows() const {
        std::vector<const Page*> pages;
        for (const BatchPage& page : pages_) pages.push_back(page.page);
        return pages;
    }

    // Each page's entry units from --unit (BatchUnits).
    bool ResolveUnits(const std::vector<std::string>& headerNames) {
        std::vector<const Page*> pages;
        for (const BatchPage& page : pages_) pages.push_back(page.page);
        try {
            units_ = BatchUnits(pages, options_.units, columns_, headerNames);
            // A unit the header names must be the one the entries are read in.
            if (options_.autoColumns) CheckHeaderUnits(pages, headerColumns_, units_, headerNames);
            return true;
        } catch (const UnitError& error) {
            report_.Message(error.what());
            return false;
        } catch (const HeaderColumnError& error) {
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
            SetEchoJoined();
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
        SetEchoJoined();
        return true;
    }

    // Whether every input's field is read as it is (GatherInputs).
    void SetPlainColumns() {
        plainColumns_ = codec_.encoding() == Encoding::Utf8 &&
                        std::all_of(controls_.begin(), controls_.end(), [](std::size_t c) { return c == kNoColumn; });
    }

    // Whether a TSV record of the run's width is written back whole, each
    // field in its place, so that its joined text can be echoed at once.
    void SetEchoJoined() {
        echoJoined_ = options_.dialect.format == Format::Tsv && !keep_.empty() && keep_.size() == width_;
        for (std::size_t i = 0; echoJoined_ && i < keep_.size(); ++i) echoJoined_ = keep_[i] == i;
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
        if (record_.FieldsUtf8()) return {};  // the usual case, judged at once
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

    // The status is kExitBadInput also when a row written has no result
    // on a page that applies to it.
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
            if (row.warned) ++counts_.warned;
            const std::size_t last =
                pendingHead_ + 1 < pending_.size() ? pending_[pendingHead_ + 1].answer : answers_.size();
            if (last > row.answer && answers_[row.answer].answer == Answer::BadInput) {
                ++counts_.badInput[static_cast<std::size_t>(row.badInput)];
            }
            for (std::size_t i = row.answer; i < last; ++i) {
                const PendingAnswer& answer = answers_[i];
                ++counts_.answers[static_cast<std::size_t>(answer.answer)];
                PageTally& tally = counts_.pages[i - row.answer];
                if (answer.answer == Answer::NotApplicable) ++tally.notApplicable;
                if (answer.cause == kNoCause) continue;
                if (answer.cause < tally.causes.size()) {
                    ++tally.causes[answer.cause].count;
                } else {
                    ++tally.other[static_cast<std::size_t>(answer.answer)];
                }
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

    // "record 2 (row 3, line 3): TEXT"; a fault of the run when
    // `runFault`, else a record's message (RecordMessage).
    void Report(std::string_view pageName, std::string_view text, bool runFault = false) {
        std::string message = "record " + std::to_string(recordNumber_) + " (row " +
                              std::to_string(recordNumber_ + preambleRows_) + ", line " + std::to_string(record_.line) +
                              "): ";
        if (pages_.size() > 1 && !pageName.empty()) {
            message += pageName;
            message += ": ";
        }
        message += text;
        if (runFault) {
            report_.Message(message);
        } else {
            report_.RecordMessage(message);
        }
    }

    // The record's fields in input order (all pages), as UTF-8; empty when
    // they are fine, else the fault.
    std::string GatherInputs() {
        if (plainColumns_) {  // UTF-8 input, no column read as two times
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                views_[i] = columns_[i] == kNoColumn ? std::string_view("0") : record_.Field(columns_[i]);
            }
            return {};
        }
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i] == kNoColumn) {  // an unticked check box without a column
                views_[i] = "0";
                continue;
            }
            if (controls_[i] == kNoColumn && codec_.encoding() == Encoding::Utf8) {
                views_[i] = record_.Field(columns_[i]);  // Decoded's own way, without its fault string
                continue;
            }
            if (const std::string fault = Decoded(columns_[i], values_[i], views_[i]); !fault.empty()) return fault;
            if (controls_[i] == kNoColumn) continue;
            // The prolongation from the patient's and the control's times.
            if (const std::string fault = Decoded(controls_[i], control_, controlView_); !fault.empty()) return fault;
            values_[i] = ProlongationText(views_[i], controlView_, options_.separator);
            views_[i] = values_[i];
        }
        return {};
    }

    // The field as UTF-8 in `view` (decoded into `storage` when the input
    // is in another encoding); empty when it is fine, else the fault.
    std::string Decoded(std::size_t column, std::string& storage, std::string_view& view) {
        const std::string_view field = record_.Field(column);
        if (codec_.encoding() == Encoding::Utf8) {
            view = field;
            return {};
        }
        storage.clear();
        try {
            codec_.Decode(field, storage);
        } catch (const EncodingError& error) {
            return "field " + std::to_string(column + 1) + ": " + error.what();
        }
        view = storage;
        return {};
    }

    // The cause's place in page p's tally, as PendingAnswer::cause takes it.
    std::uint16_t CauseOf(std::size_t p, Answer answer, std::uint64_t inputs, std::string_view reason) {
        return static_cast<std::uint16_t>(counts_.pages[p].Find(answer, inputs, reason));
    }

    // An answer of page p with no result columns: missing, invalid or
    // not-applicable (no message, no cause).
    void WriteFault(std::size_t p, Answer answer, std::string_view message, std::uint64_t inputs) {
        const BatchPage& page = pages_[p];
        for (std::size_t i = 0; i < resultColumns_[p].size(); ++i) writer_.Echo({});
        writer_.Text(AnswerName(answer));
        writer_.Text("0");
        writer_.Text(message);
        if (answer == Answer::NotApplicable) {
            writer_.Echo({});
            answers_.push_back({answer, kNoCause});
            return;
        }
        WriteWarnings();
        if (!joined_.empty()) pending_.back().warned = true;
        answers_.push_back({answer, CauseOf(p, answer, inputs, {})});
        Report(page.name, message);
    }

    // Whether page p's entry fields are all empty or blanks; never for a
    // page without entry boxes.
    bool NoEntries(std::size_t p, std::span<const std::string_view> fields) const {
        const std::vector<PageInput>& inputs = pages_[p].page->inputs;
        bool any = false;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (inputs[i].kind != InputKind::Text) continue;
            any = true;
            if (fields[i].find_first_not_of(' ') != std::string_view::npos) return false;
        }
        return any;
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
        if (!options_.require && NoEntries(p, fields)) {
            WriteFault(p, Answer::NotApplicable, {}, 0);
            return;
        }
        const std::optional<Outcome> outcome = page.calculate(fields, options_.separator, units_[p], warnings_, error_);
        if (!outcome) {
            WriteFault(p, error_.fault == EntryFault::Missing ? Answer::Missing : Answer::Invalid, error_.message,
                       error_.inputs);
            return;
        }
        for (const ResultColumn& column : resultColumns_[p]) {
            // The last write to the box is its final text.
            std::u16string_view text;
            for (auto it = outcome->writes.rbegin(); it != outcome->writes.rend(); ++it) {
                // The page writes its boxes by the names its row gives them:
                // the same text at the same place, as a rule, seen without
                // comparing its bytes.
                const std::string_view box = it->box;
                if (box.size() == column.box.size() && (box.data() == column.box.data() || box == column.box)) {
                    text = it->text;
                    break;
                }
            }
            if (style_.numbers) {
                text_.clear();
                AppendUtf8(text_, text);
                field_.clear();
                AppendResultField(column, text_, style_, options_.separator, field_);
                writer_.Text(field_);
            } else {
                writer_.Text(text);
            }
        }
        // Some scores written, the others lacking an entry: each named by
        // its result columns.
        const bool partial = outcome->kind == OutcomeKind::Result && outcome->Lacks();
        const Answer answer = partial ? Answer::Partial : AnswerOf(outcome->kind);
        const std::string reason =
            partial ? LackingText(*page.page, *outcome,
                                  [&](std::string_view box) { return ResultCaption(page, {box}, style_); })
                    : NoResultReason(*page.page, *outcome);
        writer_.Text(AnswerName(answer));
        writer_.Text(outcome->beep ? "1" : "0");
        writer_.Text(reason);
        WriteWarnings();
        if (!joined_.empty()) pending_.back().warned = true;
        if (answer == Answer::Result) {
            answers_.push_back({answer, kNoCause});
        } else {
            answers_.push_back({answer, CauseOf(p, answer, 0, reason)});
            Report(page.name, reason);
        }
    }

    void AnswerRecord() {
        recordNumber_ = recordsRead_ + 1;
        ++recordsRead_;
        const std::size_t found = record_.tooLong ? 0 : record_.FieldCount();
        std::string problem;
        BadInputKind kind = BadInputKind::Width;
        if (record_.tooLong) {
            problem = record_.problem.empty() ? "record longer than 1 MiB" : record_.problem;
            kind = BadInputKind::Length;
        } else if (!record_.problem.empty()) {
            problem = record_.problem;
            kind = BadInputKind::Quoting;
        } else if (const std::string fault = NotUtf8(); !fault.empty()) {
            // Every later record would be written back valid in neither
            // encoding: stop here.
            Report({}, "the record " + fault, true);
            throw StopRun("the run stopped at record " + std::to_string(recordNumber_));
        } else if (found != width_) {
            problem = "expected " + std::to_string(width_) + " fields, found " + std::to_string(found);
            if (found > width_) {
                problem += "; fields " + std::to_string(width_ + 1) + " to " + std::to_string(found) +
                           " are left out of this row";
            }
        } else {
            problem = GatherInputs();
            kind = BadInputKind::Encoding;
        }

        pending_.push_back({UINT64_MAX, record_.line, answers_.size(), false, kind});
        if (echoJoined_ && found == width_) {
            writer_.Echo(record_.Joined());  // in TSV the fields as they came, tab-separated
        } else {
            for (const std::size_t i : keep_) writer_.Echo(i < found ? record_.Field(i) : std::string_view());
        }
        if (!problem.empty()) {
            for (std::size_t p = 0; p < pages_.size(); ++p) {
                for (std::size_t i = 0; i < resultColumns_[p].size(); ++i) writer_.Echo({});
                writer_.Text(AnswerName(Answer::BadInput));
                writer_.Text("0");
                writer_.Text(problem);
                writer_.Echo({});
                answers_.push_back({Answer::BadInput, kNoCause});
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
    std::vector<std::size_t> columns_;   // per page input, kNoColumn for an unticked check box
    std::vector<std::size_t> controls_;  // per page input, the control time's column or kNoColumn
    std::string control_;                // the control time, decoded
    std::string_view controlView_;
    std::vector<HeaderColumn> headerColumns_;  // --columns auto: each input's column and the unit it names
    std::vector<std::size_t> keep_;            // the input columns written back
    bool plainColumns_ = false;                // UTF-8 input, no input from two columns (SetPlainColumns)
    bool echoJoined_ = false;                  // keep_ is every column in order, in TSV (SetEchoJoined)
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
    EntryError error_;  // why a page was not run, its storage kept
    std::string joined_;
    std::string text_;
    std::string field_;
};

}  // namespace

std::string ProlongationText(std::string_view patient, std::string_view control, char16_t separator) {
    const auto blank = [](std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; };
    if (blank(patient) || blank(control)) return {};
    const std::optional<std::u16string> difference = DecimalDifference(FromUtf8(patient), FromUtf8(control), separator);
    if (!difference) return std::string(patient) + " - " + std::string(control);
    return ToUtf8(*difference);
}

std::vector<std::string_view> ColumnInputs(std::span<const Page* const> pages, const BatchOptions& options) {
    std::vector<std::string_view> names;
    for (const Page* page : pages) {
        for (const PageInput& input : page->inputs) {
            if (IsUnticked(options, input.name)) continue;
            if (IsTimes(options, page->name, input.name)) {
                names.push_back(kPatientTime);
                names.push_back(kControlTime);
                continue;
            }
            names.push_back(input.name);
        }
    }
    return names;
}

std::string_view AnswerName(Answer answer) {
    switch (answer) {
    case Answer::Result: return "result";
    case Answer::Partial: return "partial";
    case Answer::Empty: return "empty";
    case Answer::Unchanged: return "unchanged";
    case Answer::Failure: return "failure";
    case Answer::Missing: return "missing";
    case Answer::NotApplicable: return "not-applicable";
    case Answer::Invalid: return "invalid";
    case Answer::BadInput: return "bad-input";
    }
    return "failure";
}

std::string_view BadInputKindName(BadInputKind kind) {
    switch (kind) {
    case BadInputKind::Width: return "width";
    case BadInputKind::Quoting: return "quoting";
    case BadInputKind::Encoding: return "encoding";
    case BadInputKind::Length: return "length";
    }
    return "width";
}

std::size_t PageTally::Find(Answer answer, std::uint64_t inputs, std::string_view reason) {
    for (std::size_t i = 0; i < causes.size(); ++i) {
        const Cause& cause = causes[i];
        if (cause.answer == answer && cause.inputs == inputs && cause.reason == reason) return i;
    }
    if (causes.size() == kMaxCauses) return kMaxCauses;
    causes.push_back({answer, inputs, std::string(reason), 0});
    return causes.size() - 1;
}

std::uint64_t BatchCounts::WithoutResult() const {
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < kAnswerKinds; ++i) {
        const auto answer = static_cast<Answer>(i);
        if (answer != Answer::Result && answer != Answer::NotApplicable) total += answers[i];
    }
    return total;
}

std::string SummaryText(const BatchCounts& counts) {
    std::uint64_t answers = 0;
    for (const std::uint64_t count : counts.answers) answers += count;
    std::string text = std::to_string(counts.records) + " records written";
    // With several pages each record has an answer on each.
    if (answers != counts.records) text += ", " + std::to_string(answers) + " answers";
    text += ": " + std::to_string(counts.Of(Answer::Result)) + " result";
    for (std::size_t i = 0; i < kAnswerKinds; ++i) {
        if (counts.answers[i] == 0 || static_cast<Answer>(i) == Answer::Result) continue;
        text += ", " + std::to_string(counts.answers[i]) + " " + std::string(AnswerName(static_cast<Answer>(i)));
    }
    return text + "; " + std::to_string(counts.warned) + " with warnings";
}

std::vector<std::string> SummaryLines(const BatchCounts& counts) {
    std::vector<std::string> lines = {SummaryText(counts)};
    std::string bad;
    for (std::size_t i = 0; i < kBadInputKinds; ++i) {
        if (counts.badInput[i] == 0) continue;
        bad += (bad.empty() ? "bad input: " : ", ") + std::to_string(counts.badInput[i]) + " " +
               std::string(BadInputKindName(static_cast<BadInputKind>(i)));
    }
    if (!bad.empty()) lines.push_back(std::move(bad));
    for (const PageTally& tally : counts.pages) {
        std::string line;
        const auto add = [&](std::uint64_t count, std::string_view what) {
            if (count == 0) return;
            line += (line.empty() ? std::string(tally.page) + ": " : std::string(", ")) + std::to_string(count) + " ";
            line += what;
        };
        add(tally.notApplicable, "not applicable");
        for (const PageTally::Cause& cause : tally.causes) {
            std::string what(AnswerName(cause.answer));
            if (cause.inputs != 0) {
                std::string names;
                for (std::size_t i = 0; i < tally.inputNames.size(); ++i) {
                    if ((cause.inputs >> i & 1U) == 0) continue;
                    names += (names.empty() ? "" : "+") + std::string(tally.inputNames[i]);
                }
                what += " " + names;
            } else if (!cause.reason.empty()) {
                what += " (" + cause.reason + ")";
            }
            add(cause.count, what);
        }
        for (std::size_t i = 0; i < kAnswerKinds; ++i) {
            add(tally.other[i], std::string(AnswerName(static_cast<Answer>(i))) + " (other causes)");
        }
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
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
