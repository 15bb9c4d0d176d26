// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The batch reader and writer on arbitrary streams. The first byte picks
// the page and the dialect; the rest is the input. Checked against a
// separate, plain reading of the same input:
// - one output row per input record (a header or "#" line included);
// - every row of the run has the same number of fields;
// - each record's fields, up to the run's width, come back unchanged;
// - the exit status agrees with the rows: 1 exactly when a row has no
//   "result", and no status but 0, 1 or 2; with 2 (a usage fault, or input
//   that is not UTF-8 when the encoding was not given) the rows written
//   are a prefix of the full run's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Batch.h"
#include "BatchPage.h"
#include "FuzzText.h"
#include "Io.h"
#include "Pages.h"
#include "RecordReader.h"

using namespace medcalc;
using namespace medcalc::cli;

namespace {

class QuietReport : public BatchReport {
public:
    void Message(std::string_view) override {}
    void Tick(const BatchCounts&, std::uint64_t) override {}
    void Finish(const BatchCounts&) override {}
};

using Fields = std::vector<std::string>;

// A plain reading of the same grammar, byte by byte, without limits: a
// quote opens a quoted field only at a field's start; CR LF and a CR alone
// outside quotes end a line as LF does.
std::vector<Fields> PlainRecords(std::string_view text, const Dialect& dialect) {
    const bool csv = dialect.format == Format::Csv;
    std::vector<Fields> records;
    Fields fields;
    std::string field;
    bool quoted = false, atStart = true, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        any = true;
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            fields.push_back(field);
            records.push_back(fields);
            fields.clear();
            field.clear();
            atStart = true;
            any = false;
            continue;
        }
        if (c == dialect.delimiter) {
            fields.push_back(field);
            field.clear();
            atStart = true;
        } else if (csv && c == '"' && atStart) {
            quoted = true;
            atStart = false;
        } else {
            field += c;
            atStart = false;
        }
    }
    if (any) {
        fields.push_back(field);
        records.push_back(fields);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t pick = data[0];
    const std::size_t piece = 1 + data[1] % 64;
    const bool encodingGiven = (data[1] & 0x80) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

    const Page& pageRow = Pages()[pick % Pages().size()];
    const BatchPage page = MakeBatchPage(pageRow);
    BatchOptions options;
    options.dialect = (pick & 0x08) ? Dialect{Format::Csv, (pick & 0x10) ? ';' : ','} : Dialect{Format::Tsv, '\t'};
    options.header = (pick & 0x20) != 0;
    options.encoding = (pick & 0x40) ? Encoding::Windows1251 : Encoding::Utf8;
    options.encodingGiven = encodingGiven;
    // A decimal comma that is the delimiter too is refused before any row.
    options.separator = options.dialect.delimiter == ',' ? u'.' : u',';
    if (pick & 0x80) {  // the inputs from the last columns, backwards: every other column passes through
        for (std::size_t i = 0; i < page.inputs.size(); ++i)
            options.columns.push_back({page.inputs.size() * 2 - i, ""});
    }

    StringSource in(input, piece);
    StringSink out;
    QuietReport report;
    const int status = RunBatch(page, options, in, out, report);
    FUZZ_CHECK(status == kExitComputed || status == kExitBadInput || status == kExitUsage);
    // Only input read as UTF-8 without being told so can stop a run part way.
    const bool mayStop = options.encoding == Encoding::Utf8 && !encodingGiven;
    if (status == kExitUsage && !mayStop) FUZZ_CHECK(out.text.empty());

    // The input as a plain reading sees it.
    std::string_view body = input;
    const bool mark = options.encoding == Encoding::Utf8 && body.starts_with("\xEF\xBB\xBF");
    if (mark) body.remove_prefix(3);
    std::vector<Fields> records = PlainRecords(body, options.dialect);
    // Every line is a record, one that starts with "#" too; only --header
    // takes the first one apart.
    Fields header;
    if (!records.empty() && options.header) {
        header = records.front();
        records.erase(records.begin());
    }
    std::size_t width = header.size();
    if (!options.header && !records.empty()) width = records.front().size();
    const std::size_t rowWidth = width + page.results.size() + 4;

    // The output, read back.
    std::string_view written = out.text;
    if (!body.size() && !mark) FUZZ_CHECK(written.empty());
    // A byte-order mark goes back when one came (in windows-1251 those
    // bytes are ordinary text).
    if (options.encoding == Encoding::Utf8) {
        const bool anyRow = !(status == kExitUsage && written.empty());
        FUZZ_CHECK(written.starts_with("\xEF\xBB\xBF") == (mark && !body.empty() && anyRow));
        if (mark) written.remove_prefix(std::min<std::size_t>(3, written.size()));
    }
    const std::vector<Fields> rows = PlainRecords(written, options.dialect);
    const std::size_t headerRows = options.header && !header.empty() && !rows.empty() ? 1 : 0;
    if (status == kExitUsage) {
        FUZZ_CHECK(rows.size() <= records.size() + headerRows);
        records.resize(rows.size() - headerRows);
    } else {
        FUZZ_CHECK(rows.size() == records.size() + headerRows);
    }

    if (headerRows) {
        FUZZ_CHECK(rows[0].size() == rowWidth);
        FUZZ_CHECK(Fields(rows[0].begin(), rows[0].begin() + static_cast<std::ptrdiff_t>(width)) == header);
    }
    bool anyWithoutResult = false;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const Fields& row = rows[r + headerRows];
        const Fields& record = records[r];
        FUZZ_CHECK(row.size() == rowWidth);
        for (std::size_t i = 0; i < std::min(width, record.size()); ++i) FUZZ_CHECK(row[i] == record[i]);
        for (std::size_t i = record.size(); i < width; ++i) FUZZ_CHECK(row[i].empty());
        const std::string& outcome = row[width + page.results.size()];
        FUZZ_CHECK(outcome == "result" || outcome == "partial" || outcome == "empty" || outcome == "unchanged" ||
                   outcome == "failure" || outcome == "missing" || outcome == "not-applicable" ||
                   outcome == "invalid" || outcome == "bad-input");
        if (record.size() != width) FUZZ_CHECK(outcome == "bad-input");
        // Missing is never a result: a page's empty entry gives no numbers,
        // unless it has a default.
        if (outcome == "result") {
            for (std::size_t i = 0; i < page.inputs.size(); ++i) {
                if (!page.page->inputs[i].defaultText.empty()) continue;
                FUZZ_CHECK(!record[options.columns.empty() ? i : options.columns[i].number - 1].empty());
            }
        }
        // Not applicable only when every entry of the page is empty or blanks.
        if (outcome == "not-applicable") {
            for (std::size_t i = 0; i < page.inputs.size(); ++i) {
                if (page.page->inputs[i].kind != InputKind::Text) continue;
                const std::string& field = record[options.columns.empty() ? i : options.columns[i].number - 1];
                FUZZ_CHECK(field.find_first_not_of(' ') == std::string::npos);
            }
        }
        // Partial only on a page with scores, for an empty entry, with a
        // message; each score's columns are all written or all empty.
        if (outcome == "partial") {
            FUZZ_CHECK(!pageRow.scores.empty());
            FUZZ_CHECK(!row[width + page.results.size() + 2].empty());
            bool anyEmpty = false;
            for (std::size_t i = 0; i < page.inputs.size(); ++i) {
                anyEmpty = anyEmpty || record[options.columns.empty() ? i : options.columns[i].number - 1].empty();
            }
            FUZZ_CHECK(anyEmpty);
            for (const PageScore& score : pageRow.scores) {
                std::size_t written = 0;
                for (const std::string_view box : score.results)
                    written += !row[width + pageRow.ResultIndex(box)].empty();
                FUZZ_CHECK(written == 0 || written == score.results.size());
            }
        }
        anyWithoutResult = anyWithoutResult || (outcome != "result" && outcome != "not-applicable");
    }
    if (status != kExitUsage) FUZZ_CHECK((status == kExitBadInput) == anyWithoutResult);
    return 0;
}
