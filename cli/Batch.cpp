// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Batch.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "DecimalText.h"
#include "Plausibility.h"
#include "RecordWriter.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

constexpr std::string_view kBadInput = "bad-input";
constexpr std::string_view kTrailingColumns[] = {"outcome", "beep", "error", "warnings"};

// A usage fault found only once the header or first record is read.
class ColumnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The 0-based field of each page input.
std::vector<std::size_t> ResolveColumns(const BatchPage& page, const BatchOptions& options,
                                        const std::vector<std::string>& headerNames) {
    std::vector<std::size_t> columns;
    if (options.columns.empty()) {
        if (options.header && headerNames.size() < page.inputs.size()) {
            throw ColumnError("the header has " + std::to_string(headerNames.size()) + " fields; page " +
                              std::string(page.name) + " reads the first " + std::to_string(page.inputs.size()));
        }
        for (std::size_t i = 0; i < page.inputs.size(); ++i) columns.push_back(i);
        return columns;
    }
    for (const ColumnChoice& choice : options.columns) {
        if (choice.number > 0) {
            if (options.header && choice.number > headerNames.size()) {
                throw ColumnError("column " + std::to_string(choice.number) + " is beyond the header's " +
                                  std::to_string(headerNames.size()) + " fields");
            }
            columns.push_back(choice.number - 1);
            continue;
        }
        const auto first = std::find(headerNames.begin(), headerNames.end(), choice.name);
        if (first == headerNames.end()) {
            throw ColumnError("column \"" + choice.name + "\" is not in the header");
        }
        if (std::find(first + 1, headerNames.end(), choice.name) != headerNames.end()) {
            throw ColumnError("column \"" + choice.name + "\" appears twice in the header");
        }
        columns.push_back(static_cast<std::size_t>(first - headerNames.begin()));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (columns[i] == columns[j]) {
                throw ColumnError("column " + std::to_string(columns[i] + 1) + " is chosen for both " +
                                  std::string(page.inputs[j].name) + " and " + std::string(page.inputs[i].name));
            }
        }
    }
    return columns;
}

class Run {
public:
    Run(const BatchPage& page, const BatchOptions& options, ByteSource& in, ByteSink& out, BatchReport& report,
        TextCodec& codec)
        : page_(page),
          options_(options),
          out_(out),
          report_(report),
          codec_(codec),
          reader_(in, options.dialect, options.encoding == Encoding::Utf8),
          writer_(out, options.dialect, codec),
          values_(page.inputs.size()),
          views_(page.inputs.size()) {}

    const BatchCounts& Counts() const { return counts_; }

    int Go() {
        if (!ReadNext()) return Finish(kExitComputed);
        if (reader_.HadByteOrderMark()) writer_.Raw(kByteOrderMark);
        writer_.UseCrLf(record_.crlf);

        std::vector<std::string> headerNames;
        if (options_.header) {
            if (record_.tooLong) {
                report_.Message("line 1: the header is longer than 1 MiB");
                return Finish(kExitBadInput);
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
            for (std::size_t i = 0; i < width_; ++i) writer_.Echo(record_.Field(i));
            for (const std::string_view box : page_.results) writer_.Text(box);
            for (const std::string_view name : kTrailingColumns) writer_.Text(name);
            writer_.EndRow();
            if (!ReadNext()) return Finish(kExitComputed);
        } else {
            if (!ResolveOrReport(headerNames)) return kExitUsage;  // no rows, no summary
            if (options_.dialect.format == Format::Tsv && !record_.tooLong && record_.Field(0).starts_with('#')) {
                for (std::size_t i = 0; i < record_.FieldCount(); ++i) writer_.Echo(record_.Field(i));
                writer_.EndRow();
                if (!ReadNext()) return Finish(kExitComputed);
            }
            const std::size_t needed = *std::max_element(columns_.begin(), columns_.end()) + 1;
            width_ = std::max(record_.tooLong ? 0 : record_.FieldCount(), needed);
        }

        do {
            Answer();
        } while (ReadNext());
        return Finish(counts_.bad > 0 ? kExitBadInput : kExitComputed);
    }

private:
    bool ResolveOrReport(const std::vector<std::string>& headerNames) {
        try {
            columns_ = ResolveColumns(page_, options_, headerNames);
            return true;
        } catch (const ColumnError& error) {
            report_.Message(error.what());
            return false;
        }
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

    int Finish(int status) {
        out_.Flush();
        report_.Finish(counts_);
        return status;
    }

    // The record's fields in the page's input order, as UTF-8; empty when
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

    // The page's lenient entries that are neither empty nor a number.
    void CollectWarnings() {
        warnings_.clear();
        for (std::size_t i = 0; i < page_.inputs.size(); ++i) {
            if (!page_.inputs[i].lenient || views_[i].empty()) continue;
            if (TryReadEntry(FromUtf8(views_[i]), options_.separator)) continue;
            if (!warnings_.empty()) warnings_ += "; ";
            warnings_ += page_.inputs[i].name;
            warnings_ += ": \"";
            warnings_ += views_[i];
            warnings_ += "\" read as 0";
        }
    }

    void Answer() {
        ++counts_.records;
        const std::size_t found = record_.tooLong ? 0 : record_.FieldCount();
        std::string problem;
        if (record_.tooLong) {
            problem = "record longer than 1 MiB";
        } else if (!record_.problem.empty()) {
            problem = record_.problem;
        } else if (found != width_) {
            problem = "expected " + std::to_string(width_) + " fields, found " + std::to_string(found);
            if (found > width_) {
                problem += "; fields " + std::to_string(width_ + 1) + " to " + std::to_string(found) +
                           " are left out of this row";
            }
        } else {
            problem = GatherInputs();
        }

        std::optional<Outcome> outcome;
        if (problem.empty()) {
            try {
                outcome = page_.calculate(views_, options_.separator, plausibility_);
            } catch (const InputError& error) {
                problem = error.what();
            }
        }

        for (std::size_t i = 0; i < width_; ++i) writer_.Echo(i < found ? record_.Field(i) : std::string_view());
        if (!outcome) {
            ++counts_.bad;
            report_.Message("line " + std::to_string(record_.line) + ": " + problem);
            for (std::size_t i = 0; i < page_.results.size(); ++i) writer_.Echo({});
            writer_.Text(kBadInput);
            writer_.Text("0");
            writer_.Text(problem);
            writer_.Echo({});
        } else {
            ++counts_.computed;
            // The lenient pages read nothing when they answer "empty".
            if (outcome->kind == OutcomeKind::Empty) {
                warnings_.clear();
            } else {
                CollectWarnings();
            }
            // Values outside their plausible range, whatever the outcome.
            if (!plausibility_.empty()) {
                if (!warnings_.empty()) warnings_ += "; ";
                warnings_ += JoinWarnings(plausibility_);
            }
            if (!warnings_.empty()) ++counts_.warned;
            for (const std::string_view box : page_.results) {
                // The last write to the box is its final text.
                text_.clear();
                for (auto it = outcome->writes.rbegin(); it != outcome->writes.rend(); ++it) {
                    if (it->box == box) {
                        AppendUtf8(text_, it->text);
                        break;
                    }
                }
                writer_.Text(text_);
            }
            writer_.Text(OutcomeKindName(outcome->kind));
            writer_.Text(outcome->beep ? "1" : "0");
            writer_.Text(outcome->error);
            writer_.Text(warnings_);
        }
        writer_.EndRow();
        report_.Tick(counts_, reader_.BytesRead());
    }

    const BatchPage& page_;
    const BatchOptions& options_;
    ByteSink& out_;
    BatchReport& report_;
    TextCodec& codec_;
    RecordReader reader_;
    RecordWriter writer_;
    Record record_;
    std::vector<std::size_t> columns_;
    std::size_t width_ = 0;
    BatchCounts counts_;
    std::vector<std::string> values_;
    std::vector<std::string_view> views_;
    std::string warnings_;
    std::vector<PlausibilityWarning> plausibility_;
    std::string text_;
};

}  // namespace

std::string SummaryText(const BatchCounts& counts) {
    return std::to_string(counts.records) + " records read, " + std::to_string(counts.computed) + " computed, " +
           std::to_string(counts.bad) + " bad, " + std::to_string(counts.warned) + " with warnings";
}

int RunBatch(const BatchPage& page, const BatchOptions& options, ByteSource& in, ByteSink& out, BatchReport& report) {
    std::unique_ptr<TextCodec> codec;
    try {
        codec = std::make_unique<TextCodec>(options.encoding);
    } catch (const std::runtime_error& error) {
        report.Message(error.what());
        return kExitIo;
    }
    Run run(page, options, in, out, report, *codec);
    try {
        return run.Go();
    } catch (const IoError& error) {
        report.Message(error.what());
    } catch (const EncodingError& error) {
        report.Message(std::string("cannot write the output in ") + std::string(EncodingName(options.encoding)) + ": " +
                       error.what());
    }
    report.Finish(run.Counts());
    return kExitIo;
}

}  // namespace medcalc::cli
