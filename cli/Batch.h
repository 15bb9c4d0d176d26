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
constexpr int kExitComputed = 0;  // every record has a result on every page it applies to
constexpr int kExitBadInput = 1;  // some record has no result on some page it applies to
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
    // Charted forms. child-pugh reads the patient's and the control's
    // prothrombin time (two columns, named as the maddrey page names them)
    // in place of the prolongation, which is their difference, worked out
    // exactly in decimal (DecimalDifference).
    bool prothrombinTimes = false;
    // Check boxes the file has no column for, unticked in every record, by
    // control name ("AlcoholFactor").
    std::vector<std::string> unticked;
    bool russian = false;  // the window's Russian labels as result captions
    bool numbers = false;  // results as bare numbers and category codes
    // --require: a page whose entries are all empty is missing, not
    // not-applicable.
    bool require = false;
    char16_t separator = u',';
};

// The inputs the pages read from columns, in column order, by name: each
// page's inputs but its unticked check boxes, and with prothrombinTimes
// child-pugh's kPatientTime and kControlTime in place of its prolongation.
//   liver -> LiverCreatinine ... LiverAlbumin, LiverFemale, LiverDialysis, LiverAscites, LiverEncephalopathy
//   meld, unticked {AlcoholFactor} -> MeldCreatinine, MeldBilirubin, MeldINR
std::vector<std::string_view> ColumnInputs(std::span<const Page* const> pages, const BatchOptions& options);
inline constexpr std::string_view kProlongation = "ctpPTime";
// The prolongation text from the patient's and the control's prothrombin
// time (UTF-8): their exact decimal difference with `separator`; empty
// when either is blank (missing); the two texts joined, "18,5x - 13",
// when either is not a number (an entry that is none).
//   ("18,5", "13", ',') -> "5,5"   ("18,5", "", ',') -> ""
std::string ProlongationText(std::string_view patient, std::string_view control, char16_t separator);
inline constexpr std::string_view kPatientTime = "PT_Patient";
inline constexpr std::string_view kControlTime = "PT_Norm";

// What a record's answer on one page was: the page's own outcome when it
// was given the entries, else why it was not.
enum class Answer : std::uint8_t {
    Result,     // result texts written
    Partial,    // some scores written, the others lack an empty entry (Page::scores)
    Empty,      // the page emptied its results (MELD at or below 0, say)
    Unchanged,  // the page wrote nothing (a body-mass entry at or below 0)
    Failure,    // the calculation failed (a beep or an error message)
    Missing,    // an entry is empty: the page was not run
    // Every entry of the page is empty (its list and check-box fields not
    // judged): the page does not apply to the record. Not run, not
    // reported, no effect on the exit status.
    NotApplicable,
    Invalid,   // an entry is not a number, a list or check value not taken: the page was not run
    BadInput,  // the record itself is faulty (width, quoting, encoding, length)
};
constexpr std::size_t kAnswerKinds = 9;

// "result", "partial", "empty", "unchanged", "failure", "missing",
// "not-applicable", "invalid", "bad-input"
std::string_view AnswerName(Answer answer);

// Why a record is bad-input.
enum class BadInputKind : std::uint8_t {
    Width,     // another field count than the run's width
    Quoting,   // a quote left open or a stray one
    Encoding,  // a byte not of the input's encoding
    Length,    // longer than kMaxRecordBytes
};
constexpr std::size_t kBadInputKinds = 4;

// "width", "quoting", "encoding", "length"
std::string_view BadInputKindName(BadInputKind kind);

// One page's answers without a result, by cause: the answer and the
// inputs at fault (a bit per input of the page, in its order) for missing
// and invalid, the message for empty, unchanged and failure.
struct PageTally {
    struct Cause {
        Answer answer;
        std::uint64_t inputs = 0;
        std::string reason;
        std::uint64_t count = 0;
    };
    // The most causes kept per page; others are counted by answer alone,
    // so memory stays small whatever the file holds.
    static constexpr std::size_t kMaxCauses = 32;

    std::string_view page;
    std::vector<std::string_view> inputNames;  // the page's inputs, in order
    std::vector<Cause> causes;                 // in the order first met
    std::uint64_t notApplicable = 0;
    // Answers whose cause found no place in `causes`, by answer.
    std::array<std::uint64_t, kAnswerKinds> other{};

    // The index in `causes` of this cause, added when new; kMaxCauses when
    // there is no room left.
    std::size_t Find(Answer answer, std::uint64_t inputs, std::string_view reason);
};

struct BatchCounts {
    std::uint64_t records = 0;  // data records written (not the header)
    // Answers written, by kind: one per record and page.
    std::array<std::uint64_t, kAnswerKinds> answers{};
    std::uint64_t warned = 0;  // records with a warning on any page
    // Bad-input records, by BadInputKind.
    std::array<std::uint64_t, kBadInputKinds> badInput{};
    std::vector<PageTally> pages;  // one per page of the run, in its order

    std::uint64_t Of(Answer answer) const { return answers[static_cast<std::size_t>(answer)]; }
    // Answers written that are neither Result nor NotApplicable: the
    // records the exit status 1 is about.
    std::uint64_t WithoutResult() const;
};

// Where messages, progress and the summary go.
class BatchReport {
public:
    virtual ~BatchReport() = default;
    // A fault of the run, its usage or its streams: "column \"bili\" is not
    // in the header", "cannot write standard output: ...".
    virtual void Message(std::string_view text) = 0;
    // What the rows say too: one record's answer without a result, "record
    // 2 (row 3, line 3): expected 3 fields, found 2", or the units a run
    // without a header reads. --quiet leaves these out.
    virtual void RecordMessage(std::string_view text) { Message(text); }
    // After each record.
    virtual void Tick(const BatchCounts& counts, std::uint64_t bytesRead) = 0;
    // At the end of every run that got past its options.
    virtual void Finish(const BatchCounts& counts) = 0;
};

// Every kind that occurred, result always; the answers are counted when
// there are more than records (several pages); the records with a
// warning on any page:
// "5 records written: 2 result, 1 missing, 2 bad-input; 0 with warnings"
// "2 records written, 6 answers: 5 result, 1 missing; 0 with warnings"
std::string SummaryText(const BatchCounts& counts);

// SummaryText, then the bad-input records by kind and, for each page with
// answers other than result, each cause, the inputs named:
//   "9 records written: 2 result, 3 missing, 2 not-applicable, 1 invalid, 1 bad-input; 1 with warnings"
//   "bad input: 1 width"
//   "lille: 2 not applicable, 2 missing LilleBilirubin7, 1 missing LilleAge+LilleAlbumin,
//    1 invalid LilleAge"
//   "meld: 1 empty (the score is 0 or below: the page shows no score)"
std::vector<std::string> SummaryLines(const BatchCounts& counts);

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
// number or a list or check value out of range "invalid" on its page; a
// page whose entries are all empty "not-applicable" (unless
// options.require: then "missing"), its lists and check boxes unread.
// Every answer without a result but not-applicable is reported through
// `report` (RecordMessage) with its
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
