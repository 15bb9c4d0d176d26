// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch mode: one calculation per record of a TSV or CSV stream, each
// record echoed with the page's results after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BatchPage.h"
#include "Encoding.h"
#include "Io.h"
#include "RecordReader.h"

namespace medcalc::cli {

// Exit statuses of medcalc-cli.
constexpr int kExitComputed = 0;  // every record computed
constexpr int kExitBadInput = 1;  // some records were bad input
constexpr int kExitUsage = 2;     // bad usage (also a --columns name the header lacks)
constexpr int kExitIo = 3;        // a read or write failed; the run ended there

// A column the page reads: by 1-based number, or by its header name.
struct ColumnChoice {
    std::size_t number = 0;  // 0 when chosen by name
    std::string name;
    friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

struct BatchOptions {
    Dialect dialect;
    Encoding encoding = Encoding::Utf8;
    bool header = false;
    // One per page input, in the page's order; empty: the first columns.
    std::vector<ColumnChoice> columns;
    char16_t separator = u',';
};

struct BatchCounts {
    std::uint64_t records = 0;   // data records read (not the header)
    std::uint64_t computed = 0;  // given to the page's calculation
    std::uint64_t bad = 0;       // answered "bad-input"
    std::uint64_t warned = 0;    // computed with a non-empty warnings field
};

// Where messages, progress and the summary go.
class BatchReport {
public:
    virtual ~BatchReport() = default;
    // One message line, "line 3: expected 3 fields, found 2".
    virtual void Message(std::string_view text) = 0;
    // After each record.
    virtual void Tick(const BatchCounts& counts, std::uint64_t bytesRead) = 0;
    // At the end of every run that got past its options.
    virtual void Finish(const BatchCounts& counts) = 0;
};

// "5 records read, 4 computed, 1 bad, 2 with warnings"
std::string SummaryText(const BatchCounts& counts);

// Runs the page over every record of `in` and writes one row per record
// to `out`. The row is the record's fields echoed, padded with empty
// fields or cut to the run's width, then the final text of each result
// box, the outcome, the beep flag (0/1), the error message and the
// warnings. The run's width is the header's field count with a header;
// otherwise the first record's, and at least the last column the page
// reads. A record of another width, longer than kMaxRecordBytes, with a
// quoting fault, with a byte that is not of the input's encoding, or with
// a list position or check state out of range is answered "bad-input" and
// reported through `report`; the run goes on. Reading or writing stops at
// the first failure (reported, status kExitIo).
// Returns kExitComputed, kExitBadInput, kExitUsage or kExitIo.
//   maddrey, TSV, ',': "20\t12\t100\n" -> "20\t12\t100\t 42,6\tresult\t0\t\t\n"
int RunBatch(const BatchPage& page, const BatchOptions& options, ByteSource& in, ByteSink& out, BatchReport& report);

}  // namespace medcalc::cli
