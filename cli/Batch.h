// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch mode: one calculation per record of a TSV or CSV stream, each
// record echoed with the page's results after it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BatchPage.h"
#include "Encoding.h"
#include "Io.h"
#include "RecordReader.h"
#include "ResultColumns.h"
#include "UnitOptions.h"

namespace medcalc::cli {

// Exit statuses of medcalc-cli.
constexpr int kExitComputed = 0;  // every record has a result on every page
constexpr int kExitBadInput = 1;  // some record has no result on some page
constexpr int kExitUsage = 2;     // bad usage (also a --columns name the header lacks)
constexpr int kExitIo = 3;        // a read or write failed; the run ended there

// A column the run reads: by 1-based number, or by its header name.
struct ColumnChoice {
    std::size_t number = 0;  // 0 when chosen by name
    std::string name;
    friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

struct BatchOptions {
    Dialect dialect;
    Encoding encoding = Encoding::Utf8;
    // --encoding given: UTF-8 input is then not checked for windows-1251.
    bool encodingGiven = false;
    bool header = false;
    // One per input of every page, the pages one after the other, each in
    // its page's order; empty: each page reads the first columns.
    std::vector<ColumnChoice> columns;
    // --columns auto: each input is the header column of its name or
    // label (HeaderColumns.h); needs `header`, and `columns` is empty.
    bool autoColumns = false;
    // The input columns written back, in this order; empty: all of them.
    std::vector<ColumnChoice> keep;
    // The --unit options as given: a quantity's name, or an input column's
    // header name or number (UnitOptions.h); checked against the header
    // and the columns when the run starts.
    std::vector<UnitOption> units;
    bool russian = false;  // the window's Russian labels as result captions
    bool numbers = false;  // results as bare numbers and category codes
    char16_t separator = u',';
};

// What a record's answer on one page was: the page's own outcome when it
// was given the entries, else why it was not.
enum class Answer : std::uint8_t {
    Result,     // result texts written
    Empty,      // the page emptied its results (MELD at or below 0, say)
    Unchanged,  // the page wrote nothing (a body-mass entry at or below 0)
    Failure,    // the calculation failed (a beep or an error message)
    Missing,    // an entry is empty: the page was not run
    Invalid,    // an entry is not a number, a list or check value not taken: the page was not run
    BadInput,   // the record itself is faulty (width, quoting, encoding, length)
};
constexpr std::size_t kAnswerKinds = 7;

// "result", "empty", "unchanged", "failure", "missing", "invalid", "bad-input"
std::string_view AnswerName(Answer answer);

struct BatchCounts {
    std::uint64_t records = 0;  // data records written (not the header)
    // Answers written, by kind: one per record and page.
    std::array<std::uint64_t, kAnswerKinds> answers{};
    std::uint64_t warned = 0;  // answers with a non-empty warnings field

    std::uint64_t Of(Answer answer) const { return answers[static_cast<std::size_t>(answer)]; }
    // Answers written that are not Result.
    std::uint64_t WithoutResult() const;
};

// Where messages, progress and the summary go.
class BatchReport {
public:
    virtual ~BatchReport() = default;
    // One message line, "record 2 (row 3, line 3): expected 3 fields, found 2".
    virtual void Message(std::string_view text) = 0;
    // After each record.
    virtual void Tick(const BatchCounts& counts, std::uint64_t bytesRead) = 0;
    // At the end of every run that got past its options.
    virtual void Finish(const BatchCounts& counts) = 0;
};

// Every kind that occurred, result always; the answers are counted when
// there are more than records (several pages):
// "5 records written: 2 result, 1 missing, 2 bad-input; 0 with warnings"
// "2 records written, 6 answers: 5 result, 1 missing; 0 with warnings"
std::string SummaryText(const BatchCounts& counts);

// Runs the pages over every record of `in` and writes one row per record
// to `out`. The row is the record's fields echoed, padded with empty
// fields or cut to the run's width, then for each page the final text of
// each result box, the answer (AnswerName), the beep flag (0/1), the
// message (the error box's, or why there is no result) and the warnings.
// With several pages the result columns' names start with the page's
// name and a dot. Each entry is read in its unit from options.units; with
// a header, each page's warnings caption names the unit of every input
// column with a quantity ("warnings (units: bili=mg/dL)"), and without one
// a run given units names them through `report` before the first row. The
// warnings are those of every entry read, whatever the answer. The run's width is the header's field count with a
// header; otherwise the first record's, and at least the last column read.
// A record of another width, longer than kMaxRecordBytes, with a quoting
// fault or a byte that is not of the input's encoding is answered
// "bad-input" on every page; an empty entry "missing", an entry that is no
// number or a list or check value out of range "invalid" on its page.
// Every answer without a result is reported through `report` with its
// record number, spreadsheet row (the header counted) and line. Reading or
// writing stops at the first failure (reported with the first record not
// written, status kExitIo; the counts are of the rows written).
// Returns kExitComputed, kExitBadInput, kExitUsage or kExitIo.
//   maddrey, TSV, ',': "20\t12\t100\n" -> "20\t12\t100\t 42,6\tresult\t0\t\t\n"
int RunBatch(std::span<const BatchPage> pages, const BatchOptions& options, ByteSource& in, ByteSink& out,
             BatchReport& report);
inline int RunBatch(const BatchPage& page, const BatchOptions& options, ByteSource& in, ByteSink& out,
                    BatchReport& report) {
    return RunBatch(std::span<const BatchPage>(&page, 1), options, in, out, report);
}

}  // namespace medcalc::cli
