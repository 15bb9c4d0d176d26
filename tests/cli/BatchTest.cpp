// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch runs in memory: the dialects a cohort file comes in, the run's
// width, chosen columns, warnings and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Batch.h"
#include "BatchPage.h"
#include "ChildPugh.h"
#include "Encoding.h"
#include "Inputs.h"
#include "Io.h"
#include "Pages.h"
#include "Plausibility.h"
#include "ResultColumns.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

using namespace std::string_literals;

class RecordingReport : public BatchReport {
public:
    void Message(std::string_view text) override { messages.emplace_back(text); }
    void Tick(const BatchCounts&, std::uint64_t) override {}
    void Finish(const BatchCounts& counts) override {
        summary = SummaryText(counts);
        lines = SummaryLines(counts);
    }
    std::vector<std::string> messages;
    std::string summary;
    std::vector<std::string> lines;  // SummaryLines
};

struct BatchRun {
    int status;
    std::string out;
    std::vector<std::string> messages;
    std::string summary;
    std::vector<std::string> lines;
};

BatchRun RunPage(std::string_view pageName, const BatchOptions& options, std::string_view input) {
    const BatchPage page = MakeBatchPage(*FindPage(pageName));
    StringSource in(input, 7);  // small pieces: records and marks cross reads
    StringSink out;
    RecordingReport report;
    const int status = RunBatch(page, options, in, out, report);
    return {status, out.text, report.messages, report.summary, report.lines};
}

BatchOptions Options(Format format, char delimiter, bool header, std::vector<ColumnChoice> columns = {},
                     Encoding encoding = Encoding::Utf8) {
    BatchOptions options;
    options.dialect = {format, delimiter};
    options.header = header;
    options.columns = std::move(columns);
    options.encoding = encoding;
    // A decimal comma cannot be the delimiter too.
    options.separator = format == Format::Csv && delimiter == ',' ? u'.' : u',';
    return options;
}

ColumnChoice Number(std::size_t n) { return {n, ""}; }
ColumnChoice Name(std::string name) { return {0, std::move(name)}; }

struct DialectRow {
    const char* name;
    BatchOptions options;
    std::string input;
    std::string output;
};

std::ostream& operator<<(std::ostream& os, const DialectRow& row) { return os << row.name; }

class Dialects : public testing::TestWithParam<DialectRow> {};

// Every record echoed as it came, the results in the same columns of every
// row, and the same texts as the single-patient command (bmi 175 70 and
// bmi 1,82 95,5).
TEST_P(Dialects, EchoesIdsAndAlignsResults) {
    const BatchRun run = RunPage("bmi", GetParam().options, GetParam().input);
    EXPECT_EQ(run.status, kExitComputed);
    EXPECT_EQ(run.out, GetParam().output);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cohorts, Dialects,
    testing::Values(
        DialectRow{"TsvIdColumnByNumber", Options(Format::Tsv, '\t', false, {Number(2), Number(3)}),
                   "P-1\t175\t70\tx\n"
                   "P-2\t1,82\t95,5\t\n",
                   "P-1\t175\t70\tx\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n"
                   "P-2\t1,82\t95,5\t\tОжирение 1-й степени\t28,8\t 65  -  82\tresult\t0\t\t\n"},
        // A first field starting with "#" is an ID like any other, not a comment.
        DialectRow{"TsvHashIdIsARecord", Options(Format::Tsv, '\t', false, {Number(2), Number(3)}),
                   "#001\t175\t70\n#002\t1,82\t95,5\n",
                   "#001\t175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n"
                   "#002\t1,82\t95,5\tОжирение 1-й степени\t28,8\t 65  -  82\tresult\t0\t\t\n"},
        // A header that names a column by its own number is no ambiguity.
        DialectRow{"HeaderNamesColumnsByTheirNumbers", Options(Format::Tsv, '\t', true, {Number(1), Number(2)}),
                   "1\t2\n175\t70\n",
                   "1\t2\tIBMResult\tIBM\tNormalWeight\toutcome\tbeep\terror\twarnings\n"
                   "175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n"},
        DialectRow{"CsvCommaQuotedHeaderAndDecimals",
                   Options(Format::Csv, ',', true, {Name("Height, m"), Name("Weight")}),
                   "Weight,ID,\"Height, m\"\n"
                   "\"95,5\",\"Smith, J\",\"1,82\"\n",
                   "Weight,ID,\"Height, m\",IBMResult,IBM,NormalWeight,outcome,beep,error,warnings\n"
                   "\"95,5\",\"Smith, J\",\"1,82\",Ожирение 1-й степени,28.8, 65  -  82,result,0,,\n"},
        DialectRow{"CsvSemicolonRussianSpreadsheet", Options(Format::Csv, ';', true, {Name("Рост"), Name("Вес")}),
                   "\xEF\xBB\xBF"
                   "Код;Рост;Вес;Примечание\r\n"
                   "\"А;1\";175;70;\"сказал \"\"да\"\"\"\r\n",
                   "\xEF\xBB\xBF"
                   "Код;Рост;Вес;Примечание;IBMResult;IBM;NormalWeight;outcome;beep;error;warnings\r\n"
                   "\"А;1\";175;70;\"сказал \"\"да\"\"\";Нормальный вес;22,9; 60  -  76;result;0;;\r\n"},
        DialectRow{"CsvLineBreakInsideQuotes", Options(Format::Csv, ';', false, {Number(2), Number(3)}),
                   "\"first\nsecond\";175;70\n"
                   "x;1,82;95,5\n",
                   "\"first\nsecond\";175;70;Нормальный вес;22,9; 60  -  76;result;0;;\n"
                   "x;1,82;95,5;Ожирение 1-й степени;28,8; 65  -  82;result;0;;\n"},
        DialectRow{"ByteOrderMarkBeforeHashId", Options(Format::Tsv, '\t', false, {Number(2), Number(3)}),
                   "\xEF\xBB\xBF#1\t175\t70\n",
                   "\xEF\xBB\xBF#1\t175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n"},
        DialectRow{"Windows1251HeaderAndIds",
                   Options(Format::Csv, ';', true, {Name("Рост"), Name("Вес")}, Encoding::Windows1251),
                   "\xD4\xC8\xCE;\xD0\xEE\xF1\xF2;\xC2\xE5\xF1\r\n"  // ФИО;Рост;Вес
                   "\xC8\xE2\xE0\xED\xEE\xE2 \xC8.;175;70\r\n",      // Иванов И.
                   "\xD4\xC8\xCE;\xD0\xEE\xF1\xF2;\xC2\xE5\xF1;IBMResult;IBM;NormalWeight;outcome;beep;error;"
                   "warnings\r\n"
                   "\xC8\xE2\xE0\xED\xEE\xE2 \xC8.;175;70;"
                   "\xCD\xEE\xF0\xEC\xE0\xEB\xFC\xED\xFB\xE9 \xE2\xE5\xF1;22,9; 60  -  76;result;0;;\r\n"},
        DialectRow{"CrLfTsv", Options(Format::Tsv, '\t', false), "175\t70\r\n",
                   "175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\r\n"}),
    [](const testing::TestParamInfo<DialectRow>& info) { return std::string(info.param.name); });

// The run's width is the header's: a short record is padded, a long one
// cut, both answered bad-input with the line it starts on; the good rows
// around them keep their results in the same columns.
TEST(BatchWidth, HeaderFixesTheWidthOfEveryRow) {
    const BatchRun run = RunPage("maddrey", Options(Format::Csv, ',', true, {Number(2), Number(3), Number(4)}),
                                 "id,pt,norm,bili\n"
                                 "a,20,12,100\n"
                                 "b,20,12\n"
                                 "\"c\nd\",20,12,100,extra,more\n"
                                 "e,16,12,60\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "id,pt,norm,bili,Index_Medrei,outcome,beep,error,warnings (units: bili=umol/L)\n"
              "a,20,12,100, 42.6,result,0,,\n"
              "b,20,12,,,bad-input,0,\"expected 4 fields, found 3\",\n"
              "\"c\nd\",20,12,100,,bad-input,0,\"expected 4 fields, found 6; fields 5 to 6 are left out of this "
              "row\",\n"
              "e,16,12,60, 21.9,result,0,,\n");
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{
                  "record 2 (row 3, line 3): expected 4 fields, found 3",
                  "record 3 (row 4, line 4): expected 4 fields, found 6; fields 5 to 6 are left out of this row"}));
    EXPECT_EQ(run.summary, "4 records written: 2 result, 2 bad-input; 0 with warnings");
}

// Without a header the first record sets the width; extra columns pass
// through. A column beyond the first record is a mistake in the columns,
// not a reason to pad every row.
TEST(BatchWidth, FirstRecordSetsTheWidthWithoutAHeader) {
    BatchRun run = RunPage("homa", Options(Format::Tsv, '\t', false), "10\t5,5\tid-1\n10\t5,5\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "10\t5,5\tid-1\t 2,44\tresult\t0\t\t\n"
              "10\t5,5\t\t\tbad-input\t0\texpected 3 fields, found 2\t\n");

    run = RunPage("homa", Options(Format::Tsv, '\t', false), "10\n10\t5,5\n");
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.messages, std::vector<std::string>{"column 2 is beyond the first record's 1 fields (line 1)"});

    run = RunPage("bmi", Options(Format::Tsv, '\t', false, {Number(999999), Number(1)}), "175\t70\n");
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
}

// A record over 1 MiB keeps its row, all its fields empty.
TEST(BatchWidth, TooLongRecordKeepsItsRow) {
    const std::string input = "10\t5,5\n" + std::string(kMaxRecordBytes + 10, '1') + "\t2\n10\t5,5\n";
    const BatchRun run = RunPage("homa", Options(Format::Tsv, '\t', false), input);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "10\t5,5\t 2,44\tresult\t0\t\t\n"
              "\t\t\tbad-input\t0\trecord longer than 1 MiB\t\n"
              "10\t5,5\t 2,44\tresult\t0\t\t\n");
    EXPECT_EQ(run.messages, std::vector<std::string>{"record 2 (row 2, line 2): record longer than 1 MiB"});
}

// An ascites digit of no coding the run was given.
const std::string kAscitesFour =
    "ctpAscites must be 0, 1, 2 (list positions 0 to 2) or a word of the list (see --help), not \"4\"; if the file "
    "codes ascites otherwise, say how (Child-Pugh points 1 to 3: --digits ascites=points; International Ascites Club "
    "grades 0 to 3: --digits ascites=iac)";

struct EntryRow {
    const char* page;
    std::string input;
    std::string answer;  // the outcome, beep and message fields
    std::string message;
};

// Missing is not zero: an empty entry on any page is "missing", an
// unreadable one "invalid", and the page is not run (the window would read
// a lenient page's entry as 0). Each is named with record, row and line.
TEST(BatchEntries, MissingOrUnreadableEntryOnEveryPageHasNoResult) {
    const std::vector<EntryRow> rows = {
        {"bmi", "175\t\n", "missing\t0\tIBMWeight is empty", "IBMWeight is empty"},
        {"bmi", "175\t7O\n", "invalid\t0\tIBMWeight: \"7O\" is not a number", "IBMWeight: \"7O\" is not a number"},
        {"neutrophils", "2\t5\t\t8\n", "missing\t0\tSegLeukocyte is empty", "SegLeukocyte is empty"},
        {"neutrophils", "x\t \t60\t8,0.\n",
         "invalid\t0\tEosinophil: \"x\" is not a number; StabNeutrophil is empty; Leucocyte: \"8,0.\" is not a "
         "number",
         "Eosinophil: \"x\" is not a number; StabNeutrophil is empty; Leucocyte: \"8,0.\" is not a number"},
        {"homa", "12,6\t\n", "missing\t0\tGlucose is empty", "Glucose is empty"},
        {"homa", "н/д\t5\n", "invalid\t0\tInsulin: \"н/д\" is not a number", "Insulin: \"н/д\" is not a number"},
        {"maddrey", "14,1\t\t177\n", "missing\t0\tPT_Norm is empty", "PT_Norm is empty"},
        {"maddrey", "2O\t12\t100\n", "invalid\t0\tPT_Patient: \"2O\" is not a number",
         "PT_Patient: \"2O\" is not a number"},
        {"child-pugh", "10\t\t1\t0\t0\n", "missing\t0\tctpSerumAlbumin is empty", "ctpSerumAlbumin is empty"},
        {"child-pugh", "10\t45\t1\t4\t0\n", "invalid\t0\t" + kAscitesFour, kAscitesFour},
        {"meld", "\t500\t4\t1\n", "missing\t0\tMeldCreatinine is empty", "MeldCreatinine is empty"},
        {"meld", "400\t500\t4\t2\n", "invalid\t0\tAlcoholFactor must be 0 or 1 (or да/нет, yes/no), not \"2\"",
         "AlcoholFactor must be 0 or 1 (or да/нет, yes/no), not \"2\""},
        // A NUL byte in an entry: the message goes on past it.
        {"bmi", "175\t7\0O\n"s, "invalid\t0\tIBMWeight: \"7\0O\" is not a number"s,
         "IBMWeight: \"7\0O\" is not a number"s},
        {"child-pugh", "10\t45\t1\t\0\t0\n"s,
         "invalid\t0\tctpAscites must be 0, 1, 2 (list positions 0 to 2) or a word of the list (see --help), not \"\0\""s,
         "ctpAscites must be 0, 1, 2 (list positions 0 to 2) or a word of the list (see --help), not \"\0\""s},
    };
    for (const EntryRow& row : rows) {
        const BatchRun run = RunPage(row.page, Options(Format::Tsv, '\t', false), row.input);
        const std::size_t results = FindPage(row.page)->results.size();
        const std::string echoed = row.input.substr(0, row.input.size() - 1);
        EXPECT_EQ(run.status, kExitBadInput) << row.input;
        EXPECT_EQ(run.out, echoed + std::string(results + 1, '\t') + row.answer + "\t\n");
        EXPECT_EQ(run.messages, std::vector<std::string>{"record 1 (row 1, line 1): " + row.message});
        EXPECT_EQ(run.summary, "1 records written: 0 result, 1 " + row.answer.substr(0, row.answer.find('\t')) +
                                   "; 0 with warnings");
    }
}

// Once every entry is a number, a page that leaves its results empty says
// why, and the run still counts it as a record without a result.
TEST(BatchEntries, NoResultFromThePageSaysWhy) {
    // The message field here holds the warnings column: a value out of its
    // plausible range says so beside the page's own reason.
    const std::vector<EntryRow> rows = {
        {"meld", "88,4\t17,1\t1\t1\n", "empty\t0\tthe score is 0 or below: the page shows no score", ""},
        {"meld", "0\t17,1\t1\t0\n",
         "failure\t1\tcreatinine, bilirubin and INR must be above 0 (the score takes their logarithms)",
         "Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4"},
        {"bmi", "2\t70\n", "empty\t0\theight and weight need 2 characters or more: the page shows no result", ""},
        {"bmi", "-175\t70\n", "unchanged\t0\theight or weight is 0 or below: the page shows no result",
         "Рост вне диапазона 0,4–2,5 м"},
        {"homa", "9e99\t5\n", "failure\t0\tInvalid floating point operation",
         "Инсулин вне диапазона 0,2–50 мкЕД/мл: если это пмоль/л, разделите на 6"},
    };
    for (const EntryRow& row : rows) {
        const BatchRun run = RunPage(row.page, Options(Format::Tsv, '\t', false), row.input);
        EXPECT_EQ(run.status, kExitBadInput) << row.input;
        EXPECT_TRUE(run.out.ends_with(row.answer + "\t" + row.message + "\n")) << run.out;
        const std::string message = row.answer.substr(row.answer.rfind('\t') + 1);
        EXPECT_EQ(run.messages, std::vector<std::string>{"record 1 (row 1, line 1): " + message});
    }
}

// A zero that is a real value is a result (neutrophils, an absolute count of

// Batch mode writes the warnings column in the input's encoding: every
// warning, below and above each range and for the differential's sum, can
// be written in windows-1251.
TEST(BatchWarnings, EveryWarningFitsWindows1251) {
    const TextCodec codec(Encoding::Windows1251);
    std::size_t seen = 0;
    for (const Page& page : Pages()) {
        std::size_t entries = 0;
        for (const PageInput& input : page.inputs) entries += input.kind == InputKind::Text ? 1 : 0;
        for (std::size_t tried = 0; tried <= entries; ++tried) {
            for (const std::u16string value : {u"-5", u"2,7", u"3,5", u"1e5", u"60"}) {
                PageInputs inputs;
                for (std::size_t i = 0; i < entries; ++i)
                    inputs.texts.push_back(i == tried || tried == entries ? value : u"50");
                inputs.positions.assign(2, 0);
                for (const char16_t separator : {u',', u'.'}) {
                    for (const PlausibilityWarning& warning : PlausibilityWarnings(page, inputs, separator)) {
                        std::string encoded;
                        EXPECT_NO_THROW(codec.Encode(ToUtf8(warning.text), encoded)) << ToUtf8(warning.text);
                        ++seen;
                    }
                }
            }
        }
    }
    EXPECT_GT(seen, PlausibleRanges().size());
}

// 0), with the warning that no blood has no leukocytes.
TEST(BatchEntries, ZeroTypedIsAResult) {
    const BatchRun run = RunPage("neutrophils", Options(Format::Tsv, '\t', false), "0\t0\t65\t0\n");
    EXPECT_EQ(run.status, kExitComputed);
    EXPECT_EQ(run.out, "0\t0\t65\t0\t65,00\t 0,00\tresult\t0\t\tЛейкоциты вне диапазона 0,1–100 ·10^9/л\n");
}

struct TrapRow {
    const char* name;
    BatchOptions options;
    std::string input;
    int status;
    std::string out;
    std::vector<std::string> messages;
};

std::ostream& operator<<(std::ostream& os, const TrapRow& row) { return os << row.name; }

BatchOptions GivenEncoding(BatchOptions options) {
    options.encodingGiven = true;
    return options;
}

BatchOptions WithSeparator(BatchOptions options, char16_t separator) {
    options.separator = separator;
    return options;
}

class DialectTraps : public testing::TestWithParam<TrapRow> {};

// A file read in the wrong dialect is refused with what to change, never
// scored silently wrong.
TEST_P(DialectTraps, AreRefusedWithWhatToChange) {
    const BatchRun run = RunPage("bmi", GetParam().options, GetParam().input);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cohorts, DialectTraps,
    testing::Values(
        // "175,70,5" would be height 175, weight 70 and a stray 5.
        TrapRow{"DecimalCommaIsTheDelimiter",
                WithSeparator(Options(Format::Csv, ',', false), u','),
                "175,70,5\n",
                kExitUsage,
                "",
                {"the decimal separator \",\" is also the CSV delimiter, so 70,5 would be read as two fields: use "
                 "--delimiter ';' (as a Russian spreadsheet saves CSV) or --separator ."}},
        TrapRow{"DecimalPointIsTheDelimiter",
                WithSeparator(Options(Format::Csv, '.', false), u'.'),
                "175.70\n",
                kExitUsage,
                "",
                {"the decimal separator \".\" is also the CSV delimiter, so 70.5 would be read as two fields: use "
                 "--delimiter ';' (as a Russian spreadsheet saves CSV)"}},
        // A comma delimiter with a decimal point is fine.
        TrapRow{"DecimalPointWithCommas",
                WithSeparator(Options(Format::Csv, ',', false), u'.'),
                "175,70.5\n",
                kExitComputed,
                "175,70.5,Нормальный вес,23, 60  -  76,result,0,,\n",
                {}},
        TrapRow{"Windows1251HeaderReadAsUtf8",
                Options(Format::Csv, ';', true, {Name("Рост"), Name("Вес")}),
                "\xD0\xEE\xF1\xF2;\xC2\xE5\xF1\r\n175;70\r\n",
                kExitUsage,
                "",
                {"line 1: the header is not UTF-8: field 1 has byte 0xd0; it looks like windows-1251: run again "
                 "with --encoding windows-1251"}},
        // Rows before it are kept; the run stops at the first such record.
        TrapRow{"Windows1251RecordReadAsUtf8",
                Options(Format::Tsv, '\t', false, {Number(2), Number(3)}),
                "P1\t175\t70\n\xC8\xE2\xE0\xED\xEE\xE2\t180\t80\nP3\t175\t70\n",
                kExitUsage,
                "P1\t175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n",
                {"record 2 (row 2, line 2): the record is not UTF-8: field 1 has byte 0xc8; it looks like "
                 "windows-1251: run again with --encoding windows-1251",
                 "the run stopped at record 2"}},
        TrapRow{"OtherBytesReadAsUtf8",
                Options(Format::Tsv, '\t', false),
                "175\t70\x80\n",
                kExitUsage,
                "",
                {"record 1 (row 1, line 1): the record is not UTF-8: field 2 has byte 0x80; give --encoding "
                 "windows-1251 if the file is in that encoding",
                 "the run stopped at record 1"}},
        // UTF-16, as Windows saves "Unicode text": named, with how to convert it.
        TrapRow{"Utf16LittleEndianHeader",
                Options(Format::Tsv, '\t', true, {Name("h"), Name("w")}),
                "\xFF\xFEh\0\t\0w\0\n\0"s,
                kExitUsage,
                "",
                {"line 1: the header is not UTF-8: field 1 has byte 0xff; it is UTF-16 (byte-order mark 0xff 0xfe): "
                 "convert it to UTF-8 first (iconv -f UTF-16 -t UTF-8, or save it as \"CSV UTF-8\")"}},
        TrapRow{"Utf16BigEndianRecords",
                Options(Format::Tsv, '\t', false),
                "\xFE\xFF\0P\0\t\0x\0\n"s,
                kExitUsage,
                "",
                {"record 1 (row 1, line 1): the record is not UTF-8: field 1 has byte 0xfe; it is UTF-16 (byte-order "
                 "mark 0xfe 0xff): convert it to UTF-8 first (iconv -f UTF-16 -t UTF-8, or save it as \"CSV UTF-8\")",
                 "the run stopped at record 1"}},
        // Told the encoding, the run takes it: the byte is no number there.
        TrapRow{"Utf8Given",
                GivenEncoding(Options(Format::Tsv, '\t', false)),
                "175\t70\x80\n",
                kExitBadInput,
                "175\t70\x80\t\t\t\tinvalid\t0\tIBMWeight: \"70\xEF\xBF\xBD\" is not a number\t\n",
                {"record 1 (row 1, line 1): IBMWeight: \"70\xEF\xBF\xBD\" is not a number"}},
        TrapRow{"HeaderSplitOnAnotherDelimiter",
                Options(Format::Csv, ',', true, {Name("Рост"), Name("Вес")}),
                "Рост;Вес\n175;70\n",
                kExitUsage,
                "",
                {"column \"Рост\" is not in the header; the header's fields are \"Рост;Вес\" (is the delimiter "
                 "\";\"? --format csv --delimiter ';')"}},
        TrapRow{"HeaderTabSeparated",
                Options(Format::Csv, ';', true, {Name("Рост"), Name("Вес")}),
                "Рост\tВес\n175\t70\n",
                kExitUsage,
                "",
                {"column \"Рост\" is not in the header; the header's fields are \"Рост\tВес\" (tab-separated? "
                 "leave out --format csv)"}},
        TrapRow{"Utf8HeaderReadAsWindows1251",
                Options(Format::Csv, ';', true, {Name("Рост"), Name("Вес")}, Encoding::Windows1251),
                "Рост;Вес\n175;70\n",
                kExitUsage,
                "",
                {"column \"Рост\" is not in the header; the header's fields are \"Р\xC2\xA0РѕСЃС‚\", \"Р’РµСЃ\" (the "
                 "header reads as UTF-8: leave out --encoding)"}},
        TrapRow{"NameMisspelt",
                Options(Format::Csv, ';', true, {Name("Рост"), Name("Вес")}),
                "Рост;Вес, кг\n175;70\n",
                kExitUsage,
                "",
                {"column \"Вес\" is not in the header; the header's fields are \"Рост\", \"Вес, кг\""}},
        // A file saved with CR line ends is as many records as it has lines.
        TrapRow{"BareCrLineEnds",
                Options(Format::Csv, ';', true),
                "h;w\r175;70\r180;\r",
                kExitBadInput,
                "h;w;IBMResult;IBM;NormalWeight;outcome;beep;error;warnings\r"
                "175;70;Нормальный вес;22,9; 60  -  76;result;0;;\r"
                "180;;;;;missing;0;IBMWeight is empty;\r",
                {"record 2 (row 3, line 3): IBMWeight is empty"}}),
    [](const testing::TestParamInfo<TrapRow>& info) { return std::string(info.param.name); });

// A quote left open on line 3 of 200,000 is reported at line 3, not as a
// record too long at the end.
TEST(BatchQuotes, UnclosedQuoteIsNamedWhereItOpened) {
    std::string input = "id;h;w\n1;175;70\n\"2;175;70\n";
    for (int i = 4; i <= 200000; ++i) input += std::to_string(i) + ";175;70\n";
    const BatchRun run = RunPage("bmi", Options(Format::Csv, ';', true, {Number(2), Number(3)}), input);
    EXPECT_EQ(run.status, kExitBadInput);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0],
              "record 2 (row 3, line 3): the quote opened on line 3 in field 1 is not closed by the end of the input "
              "(line 200001)");
    EXPECT_EQ(run.summary, "2 records written: 1 result, 1 bad-input; 0 with warnings");
}

BatchOptions WithKeep(BatchOptions options, std::vector<ColumnChoice> keep) {
    options.keep = std::move(keep);
    return options;
}

struct ColumnFault {
    BatchOptions options;
    std::string input;
    std::string message;
};

// A column the header cannot supply is bad usage, found before any row.
TEST(BatchColumns, FaultsStopBeforeAnyRow) {
    const std::vector<ColumnFault> rows = {
        {Options(Format::Csv, ',', true, {Name("h"), Name("weight")}), "h,w\n175,70\n",
         "column \"weight\" is not in the header; the header's fields are \"h\", \"w\""},
        {Options(Format::Csv, ',', true, {Name("h"), Name("w")}), "h,w,w\n175,70,1\n",
         "column \"w\" appears twice in the header"},
        {Options(Format::Csv, ',', true, {Number(1), Number(3)}), "h,w\n175,70\n",
         "column 3 is beyond the header's 2 fields"},
        {Options(Format::Tsv, '\t', false, {Number(2), Number(2)}), "175\t70\n",
         "column 2 is chosen for both IBMHeight and IBMWeight"},
        {Options(Format::Csv, ';', true), "h,w\n175,70\n", "the header has 1 fields; page bmi reads the first 2"},
        // A number that the header also has as another column's name.
        {Options(Format::Tsv, '\t', true, {Number(3), Number(2)}), "id\t2\tw\t3\n175\t70\t80\t90\n",
         "--columns: 3 is column 3 (\"w\") and also the name of column 4 in the header; give the one by its name, the "
         "other by its number"},
        // A number is a place, never a name: beyond the header it is refused as such.
        {Options(Format::Tsv, '\t', true, {Number(1), Number(9)}), "h\t9\n175\t70\n",
         "column 9 is beyond the header's 2 fields"},
        {WithKeep(Options(Format::Tsv, '\t', true, {Name("h"), Name("w")}), {Number(1)}), "h\tw\t1\n175\t70\tx\n",
         "--keep: 1 is column 1 (\"h\") and also the name of column 3 in the header; give the one by its name, the "
         "other by its number"},
    };
    for (const ColumnFault& row : rows) {
        const BatchRun run = RunPage("bmi", row.options, row.input);
        EXPECT_EQ(run.status, kExitUsage) << row.message;
        EXPECT_EQ(run.out, "") << row.message;
        EXPECT_EQ(run.messages, std::vector<std::string>{row.message});
    }
}

// A check box takes да as 1; undecodable bytes are bad input of their
// record only.
TEST(BatchInputs, BadValuesAreBadInputOfTheirRecord) {
    BatchRun run = RunPage("meld", Options(Format::Tsv, '\t', false), "400\t500\t4\tда\n400\t500\t4\t1\n");
    EXPECT_EQ(run.status, kExitComputed);
    EXPECT_EQ(run.out,
              "400\t500\t4\tда\t 42,7\t71.3%\tresult\t0\t\t\n"
              "400\t500\t4\t1\t 42,7\t71.3%\tresult\t0\t\t\n");

    run = RunPage("homa", Options(Format::Tsv, '\t', false, {}, Encoding::Windows1251), "1\x98\t5\n10\t5,5\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.messages,
              std::vector<std::string>{"record 1 (row 1, line 1): field 1: byte 0x98 is not a windows-1251 character"});
    EXPECT_EQ(run.out,
              "1\x98\t5\t\tbad-input\t0\tfield 1: byte 0x98 is not a windows-1251 character\t\n"
              "10\t5,5\t 2,44\tresult\t0\t\t\n");
}

// Keeps rows in a buffer of `buffer` bytes, as the standard output does,
// and takes at most `capacity` bytes in all, the last part of a write
// that does not fit included: a disk that fills up.
class FullDiskSink : public ByteSink {
public:
    FullDiskSink(std::size_t buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void Write(std::string_view bytes) override {
        kept_ += bytes;
        if (kept_.size() >= buffer_) Flush();
    }
    void Flush() override {
        if (disk.size() + kept_.size() > capacity_) {
            disk += kept_.substr(0, capacity_ - disk.size());
            throw IoError("cannot write standard output: No space left on device");
        }
        disk += kept_;
        kept_.clear();
    }
    std::uint64_t Written() const override { return disk.size(); }
    std::string disk;

private:
    std::size_t buffer_;
    std::size_t capacity_;
    std::string kept_;
};

// A full disk after the first row: the run stops, names the first record
// that did not reach the output, and counts only the row that did.
TEST(BatchOutput, WriteFailureStopsTheRunAndCountsOnlyWhatWasWritten) {
    const std::string header = "h\tw\tIBMResult\tIBM\tNormalWeight\toutcome\tbeep\terror\twarnings\n";
    const std::string first = "175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n";
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{200}}) {
        StringSource in("h\tw\n175\t70\n175\t\n180\t80\n180\t80\n", 5);
        FullDiskSink out(buffer, header.size() + first.size() + 10);
        RecordingReport report;
        const int status = RunBatch(MakeBatchPage(*FindPage("bmi")), Options(Format::Tsv, '\t', true), in, out, report);
        EXPECT_EQ(status, kExitIo);
        EXPECT_EQ(out.disk, header + first + "175\t\t\t\t\tmi") << buffer;
        ASSERT_FALSE(report.messages.empty());
        EXPECT_EQ(report.messages.back(),
                  "cannot write standard output: No space left on device; records from 2 (row 3, line 3) on were "
                  "not written");
        EXPECT_EQ(report.summary, "1 records written: 1 result; 0 with warnings") << buffer;
    }
}

BatchRun RunPages(const std::vector<std::string_view>& names, const BatchOptions& options, std::string_view input) {
    std::vector<BatchPage> pages;
    for (const std::string_view name : names) pages.push_back(MakeBatchPage(*FindPage(name)));
    StringSource in(input, 7);
    StringSink out;
    RecordingReport report;
    const int status = RunBatch(pages, options, in, out, report);
    return {status, out.text, report.messages, report.summary, report.lines};
}

// Several pages in one pass: each reads its own columns (one column may
// feed two pages), its results and status columns carry its name, and a
// missing entry costs only the page that reads it.
TEST(BatchPages, SeveralPagesInOnePass) {
    const std::string input =
        "id;h;w;bili;cr;inr;alc\r\n"
        "P1;175;70;17,1;88,4;1;0\r\n"
        "P2;180;;500;400;4;да\r\n";
    const BatchRun run = RunPages(
        {"bmi", "meld"},
        Options(Format::Csv, ';', true, {Name("h"), Name("w"), Name("cr"), Name("bili"), Name("inr"), Name("alc")}),
        input);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "id;h;w;bili;cr;inr;alc;bmi.IBMResult;bmi.IBM;bmi.NormalWeight;bmi.outcome;bmi.beep;bmi.error;"
              "bmi.warnings;meld.MeldIndex;meld.MeldInfo;meld.outcome;meld.beep;meld.error;"
              "\"meld.warnings (units: cr=umol/L; bili=umol/L)\"\r\n"
              "P1;175;70;17,1;88,4;1;0;Нормальный вес;22,9; 60  -  76;result;0;;;  6,4;1.9%;result;0;;\r\n"
              "P2;180;;500;400;4;да;;;;missing;0;IBMWeight is empty;; 42,7;71.3%;result;0;;\r\n");
    EXPECT_EQ(run.messages, std::vector<std::string>{"record 2 (row 3, line 3): bmi: IBMWeight is empty"});
    EXPECT_EQ(run.summary, "2 records written, 4 answers: 3 result, 1 missing; 0 with warnings");
}

// Every page at once, its inputs in the first columns one page after the
// other; each check box is its own page's column only: ticking it changes
// that page's results and nothing else.
TEST(BatchPages, AllPagesWithEachCheckBoxOnItsPageOnly) {
    std::vector<std::string> fields;
    std::vector<std::string_view> names;
    std::vector<std::pair<std::size_t, std::size_t>> checks;  // (page, input column)
    for (std::size_t p = 0; p < Pages().size(); ++p) {
        const Page& page = Pages()[p];
        names.push_back(page.name);
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::CheckBox) checks.emplace_back(p, fields.size());
            fields.push_back(input.kind == InputKind::Text ? "20" : input.kind == InputKind::ListPosition ? "1" : "0");
        }
    }
    ASSERT_FALSE(checks.empty());
    const auto join = [](const std::vector<std::string>& cells) {
        std::string row;
        for (const std::string& cell : cells) row += (row.empty() ? "" : "\t") + cell;
        return row;
    };
    const auto split = [](const std::string& row) {
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = row.find('\t', from);
            cells.push_back(row.substr(from, tab - from));
            if (tab == std::string::npos) return cells;
            from = tab + 1;
        }
    };
    // A page's output columns: its results, outcome, beep, error and warnings.
    std::vector<std::size_t> firstColumn;
    std::size_t column = fields.size();
    for (const Page& page : Pages()) {
        firstColumn.push_back(column);
        column += page.results.size() + 4;
    }
    for (const auto& [page, at] : checks) {
        std::vector<std::string> ticked = fields;
        ticked[at] = "1";
        const BatchRun run =
            RunPages(names, Options(Format::Tsv, '\t', false), join(fields) + "\n" + join(ticked) + "\n");
        EXPECT_EQ(run.status, kExitComputed) << run.out;
        const std::vector<std::string> first = split(run.out.substr(0, run.out.find('\n')));
        std::string rest = run.out.substr(run.out.find('\n') + 1);
        const std::vector<std::string> second = split(rest.substr(0, rest.find('\n')));
        ASSERT_EQ(first.size(), column);
        ASSERT_EQ(second.size(), column);
        bool differs = false;
        for (std::size_t i = 0; i < column; ++i) {
            const bool ownResult = i >= firstColumn[page] && i < firstColumn[page] + Pages()[page].results.size();
            if (i == at || ownResult) {
                differs = differs || first[i] != second[i];
            } else {
                EXPECT_EQ(first[i], second[i]) << Pages()[page].name << " column " << i;
            }
        }
        EXPECT_TRUE(differs) << Pages()[page].name << " column " << at;
    }
}

// For a statistician: the window's Russian labels, numbers without padding
// or percent sign in the chosen decimal mark, the weight category as its
// code, the range as two numbers, and only the ID passed through.
TEST(BatchPages, RussianCaptionsNumbersAndTheIdOnly) {
    BatchOptions options = Options(Format::Csv, ';', true,
                                   {Name("h"), Name("w"), Name("b"), Name("a"), Name("pt"), Name("asc"), Name("enc"),
                                    Name("cr"), Name("b"), Name("inr"), Name("alc")});
    options.keep = {Name("id")};
    options.russian = true;
    options.numbers = true;
    const BatchRun run = RunPages({"bmi", "child-pugh", "meld"}, options,
                                  "id;h;w;b;a;pt;asc;enc;cr;inr;alc;note\n"
                                  "P1;182;95,5;30;40;2;нет;нет;88,4;1;нет;x\n");
    EXPECT_EQ(run.status, kExitComputed) << run.messages.front();
    EXPECT_EQ(run.out,
              "id;ИМТ: Результат;ИМТ: Индекс массы тела;ИМТ: Диапазон нормального веса, кг (от);"
              "ИМТ: Диапазон нормального веса, кг (до);ИМТ: Исход;ИМТ: Сигнал;ИМТ: Сообщение;ИМТ: Предупреждения;"
              "Child-Turcotte-Pugh: Баллы;Child-Turcotte-Pugh: Класс;Child-Turcotte-Pugh: Выживаемость один год;"
              "Child-Turcotte-Pugh: Выживаемость два года;Child-Turcotte-Pugh: Исход;Child-Turcotte-Pugh: Сигнал;"
              "Child-Turcotte-Pugh: Сообщение;\"Child-Turcotte-Pugh: Предупреждения (единицы: b=мкмоль/л; a=г/л)\";"
              "MELD: Индекс MELD;MELD: Оценка смертности;MELD: Исход;MELD: Сигнал;MELD: Сообщение;"
              "\"MELD: Предупреждения (единицы: cr=мкмоль/л; b=мкмоль/л)\"\n"
              "P1;3;28,8;65;82;result;0;;;5;A;100;85;result;0;;;8,6;1,9;result;0;;\n");
}

// Every page of the table, and every result box, has its Russian caption
// (cli/ResultColumns.cpp): one left out would keep its control name in
// --captions ru, "bmi: IBMResult", unnoticed.
TEST(BatchPages, EveryPageAndResultHasItsRussianCaption) {
    for (const Page& page : Pages()) {
        const BatchPage batch = MakeBatchPage(page);
        const ColumnStyle style{.russian = true, .numbers = false, .prefixed = true};
        for (const ResultColumn& column : ResultColumnsOf(batch, style)) {
            const std::string caption = ResultCaption(batch, column, style);
            const std::size_t colon = caption.find(": ");
            ASSERT_NE(colon, std::string::npos) << caption;
            EXPECT_NE(caption.substr(0, colon), page.name) << page.name << " has no Russian caption";
            EXPECT_FALSE(caption.substr(colon + 2).starts_with(column.box))
                << page.name << "." << column.box << " has no Russian caption";
        }
    }
}

TEST(BatchPages, KeptColumnOutsideTheRecordIsRefused) {
    BatchOptions options = Options(Format::Tsv, '\t', false);
    options.keep = {Number(3)};
    const BatchRun run = RunPage("bmi", options, "175\t70\n");
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.messages, std::vector<std::string>{"--keep: column 3 is beyond the 2 fields of the first record"});
}

// Batch mode keeps its buffers from record to record: a row is the same
// whether its record comes alone or after others with longer texts,
// warnings, faults or no result.
TEST(BatchPages, EachRowIsItsRecordsAlone) {
    // liver (9 inputs), neutrophils (4), anc (3).
    const std::vector<std::string> records = {
        "1,9\t4,2\t1,2\t135\t32\t0\t0\t0\t0\t40\t30\t50\t6\t6\t30\t50\n",
        "132,5\t40\t1,4\t135\t32\t1\t1\t2\t2\t4\t3\t50\t6\t6\t3\t50\n",
        "\t40\t1,4\t135\t32\t1\t0\tx\t0\t4\t3\t50\t6000\t6000\t3\t50\n",
        "90\t20\t1\t1400\t3,2\t0\t1\tнет\tIII\t\t3\t50\t6\t6\t\t50\n",
        "1e3\t7O\t1,4\t135\t32\t0\t0\t0\t0\t1,2,3\t3\t50\t6\t6\t3\t50\n",
        "0\t40\t1,4\t135\t32\t0\t0\t0\t0\t4\t3\t50\t6\t6\t3\t50\n",
        "132,5\t40\t1,4\t135\t32\t1\t1\t2\t2\t4\t3\t50\t6\t6\t3\t50\n",
    };
    const std::vector<std::string_view> pages = {"liver", "neutrophils", "anc"};
    const BatchOptions options = Options(Format::Tsv, '\t', false);
    std::string all;
    std::string alone;
    for (const std::string& record : records) {
        all += record;
        alone += RunPages(pages, options, record).out;
    }
    const BatchRun run = RunPages(pages, options, all);
    EXPECT_EQ(run.out, alone);
    // The records hold warnings, faults and results on every page.
    for (const char* text : {"вне диапазона", "\tinvalid\t", "\tmissing\t", "\tresult\t", "\tfailure\t"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

TEST(BatchInputs, EmptyInputWritesNothing) {
    for (const bool header : {false, true}) {
        const BatchRun run = RunPage("bmi", Options(Format::Csv, ',', header), "");
        EXPECT_EQ(run.status, kExitComputed);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.summary, "0 records written: 0 result; 0 with warnings");
    }
}

}  // namespace
// --unit in batch mode: by quantity, by column name or number (a column's
// unit wins over its quantity's), and a header column named like a
// quantity is that column. Lille's day-0 bilirubin 25 mg/dL is 427,5
// µmol/L, day 7 22 mg/dL 376,2: 0,6630 either way, as for the single patient
// (lille 55 26 427,5 376,2 100 21).
struct UnitRow {
    const char* name;
    const char* page;
    bool header;
    std::vector<UnitOption> units;
    std::string input;
    std::string output;
    std::vector<std::string> messages;
};

std::ostream& operator<<(std::ostream& os, const UnitRow& row) { return os << row.name; }

class BatchUnitRows : public testing::TestWithParam<UnitRow> {};

TEST_P(BatchUnitRows, EachColumnInItsStatedUnit) {
    const UnitRow& row = GetParam();
    BatchOptions options = Options(Format::Tsv, '\t', row.header);
    options.units = row.units;
    const BatchRun run = RunPage(row.page, options, row.input);
    EXPECT_EQ(run.status, kExitComputed);
    EXPECT_EQ(run.out, row.output);
    EXPECT_EQ(run.messages, row.messages);
}

const std::string kLilleResult = "0,6630\tответа нет\tresult\t0\t\t\n";

INSTANTIATE_TEST_SUITE_P(
    Units, BatchUnitRows,
    testing::Values(
        // 4,6 x (17 - 12) + 12 x 17,1 / 17,1 = 35,0
        UnitRow{"QuantityWithoutHeaderNamedOnStandardError",
                "maddrey",
                false,
                {{"bilirubin", "mg/dL"}},
                "17\t12\t12\n",
                "17\t12\t12\t 35,0\tresult\t0\t\t\n",
                {"units: column 3 (Bilirubin)=mg/dL"}},
        UnitRow{"ColumnByNameInTheWarningsCaption",
                "maddrey",
                true,
                {{"bili", "мг/дл"}},
                "pt\tctl\tbili\n17\t12\t12\n",
                "pt\tctl\tbili\tIndex_Medrei\toutcome\tbeep\terror\twarnings (units: bili=mg/dL)\n"
                "17\t12\t12\t 35,0\tresult\t0\t\t\n",
                {}},
        UnitRow{
            "QuantityOnEveryBoxOfIt",
            "lille",
            false,
            {{"bilirubin", "mg/dL"}},
            "55\t26\t25\t22\t100\t21\n",
            "55\t26\t25\t22\t100\t21\t" + kLilleResult,
            {"units: column 2 (LilleAlbumin)=g/L; column 3 (LilleBilirubin0)=mg/dL; column 4 (LilleBilirubin7)=mg/dL; "
             "column 5 (LilleCreatinine)=umol/L"}},
        UnitRow{
            "ColumnByNumber",
            "lille",
            false,
            {{"3", "mg/dL"}},
            "55\t26\t25\t376,2\t100\t21\n",
            "55\t26\t25\t376,2\t100\t21\t" + kLilleResult,
            {"units: column 2 (LilleAlbumin)=g/L; column 3 (LilleBilirubin0)=mg/dL; column 4 (LilleBilirubin7)=umol/L; "
             "column 5 (LilleCreatinine)=umol/L"}},
        UnitRow{
            "ColumnWinsOverItsQuantity",
            "lille",
            false,
            {{"bilirubin", "mg/dL"}, {"4", "umol/L"}},
            "55\t26\t25\t376,2\t100\t21\n",
            "55\t26\t25\t376,2\t100\t21\t" + kLilleResult,
            {"units: column 2 (LilleAlbumin)=g/L; column 3 (LilleBilirubin0)=mg/dL; column 4 (LilleBilirubin7)=umol/L; "
             "column 5 (LilleCreatinine)=umol/L"}},
        // A name quoted as --columns quotes it; digits are a number, as there.
        UnitRow{"QuotedHeaderName",
                "maddrey",
                true,
                {{"\"Билирубин, \"\"мг\"\"\"", "mg/dL"}},
                "pt\tctl\tБилирубин, \"мг\"\n17\t12\t12\n",
                "pt\tctl\tБилирубин, \"мг\"\tIndex_Medrei\toutcome\tbeep\terror\t"
                "warnings (units: Билирубин, \"мг\"=mg/dL)\n17\t12\t12\t 35,0\tresult\t0\t\t\n",
                {}},
        UnitRow{"DigitsAreANumberAsInColumns",
                "maddrey",
                true,
                {{"3", "mg/dL"}},
                "3\tctl\tbili\n17\t12\t12\n",
                "3\tctl\tbili\tIndex_Medrei\toutcome\tbeep\terror\twarnings (units: bili=mg/dL)\n"
                "17\t12\t12\t 35,0\tresult\t0\t\t\n",
                {}},
        // The header's "bilirubin" is day 0 alone; day 7 keeps µmol/L.
        UnitRow{"HeaderNameBeforeQuantityName",
                "lille",
                true,
                {{"bilirubin", "mg/dL"}},
                "age\talb\tbilirubin\tb7\tcr\tpt\n55\t26\t25\t376,2\t100\t21\n",
                "age\talb\tbilirubin\tb7\tcr\tpt\tLilleScore\tLilleInfo\toutcome\tbeep\terror\t"
                "warnings (units: alb=g/L; bilirubin=mg/dL; b7=umol/L; cr=umol/L)\n"
                "55\t26\t25\t376,2\t100\t21\t" +
                    kLilleResult,
                {}}),
    [](const testing::TestParamInfo<UnitRow>& info) { return std::string(info.param.name); });

// A --unit the run cannot apply stops it before any row, with what the
// column feeds or what the quantity takes.
TEST(BatchUnits, UnitThatFitsNoBoxIsRefused) {
    std::string quantities;  // as the message lists them, from the table of units
    for (const QuantityUnits& quantity : Quantities())
        quantities += (quantities.empty() ? "" : ", ") + std::string(quantity.name);
    struct Row {
        const char* page;
        bool header;
        std::vector<UnitOption> units;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"maddrey", false, {{"1", "mg/dL"}}, "--unit 1: column 1 feeds no entry box with a unit (it feeds PT_Patient)"},
        {"maddrey", false, {{"9", "mg/dL"}}, "--unit 9: column 9 feeds no entry box with a unit (no input reads it)"},
        {"maddrey",
         false,
         {{"3", "g/dL"}},
         "--unit 3: column 3 feeds Bilirubin (bilirubin), which takes umol/L (мкмоль/л) or mg/dL (мг/дл), not "
         "\"g/dL\""},
        {"maddrey", false, {{"creatinine", "mg/dL"}}, "--unit creatinine: page maddrey has no creatinine entry"},
        {"maddrey",
         true,
         {{"bilirubin7", "mg/dL"}},
         "--unit bilirubin7: no such quantity (" + quantities + ") or header column"},
        {"maddrey",
         true,
         {{"bili", "mg/dL"}, {"3", "umol/L"}},
         "--unit: column 3 is given two units: mg/dL and umol/L"},
        {"maddrey",
         true,
         {{"pt", "mg/dL"}},
         "--unit pt: column 1 feeds no entry box with a unit (it feeds PT_Patient)"},
    };
    for (const Row& row : rows) {
        BatchOptions options = Options(Format::Tsv, '\t', row.header);
        options.units = row.units;
        const BatchRun run = RunPage(row.page, options, row.header ? "pt\tctl\tbili\n17\t12\t12\n" : "17\t12\t12\n");
        EXPECT_EQ(run.status, kExitUsage) << row.message;
        EXPECT_EQ(run.out, "") << row.message;
        EXPECT_EQ(run.messages, std::vector<std::string>{row.message});
        EXPECT_EQ(run.summary, "") << row.message;
    }
}

// Every entry that is a number is judged, whatever the answer: a missing
// entry, an unreadable one or a list value not taken elsewhere on the page
// hides none of the others' warnings, and the summary counts the record.
TEST(BatchWarnings, WrittenBesideAMissingOrUnreadableEntry) {
    const std::string bilirubinLow = "Билирубин вне диапазона 2–1000 мкмоль/л: если это мг/дл, умножьте на 17,1";
    const std::vector<EntryRow> rows = {
        {"maddrey", "14,1\t\t1,9\n", "missing\t0\tPT_Norm is empty", bilirubinLow},
        {"maddrey", "14,1\tx\t1,9\n", "invalid\t0\tPT_Norm: \"x\" is not a number", bilirubinLow},
        {"child-pugh", "1,9\t45\t1\t4\t0\n", "invalid\t0\t" + kAscitesFour, bilirubinLow},
        {"meld", "1,9\t\t1\t0\n", "missing\t0\tMeldBilirubin is empty",
         "Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4"},
    };
    for (const EntryRow& row : rows) {
        const BatchRun run = RunPage(row.page, Options(Format::Tsv, '\t', false), row.input);
        EXPECT_EQ(run.status, kExitBadInput) << row.input;
        EXPECT_TRUE(run.out.ends_with("\t" + row.answer + "\t" + row.message + "\n")) << run.out;
        EXPECT_TRUE(run.summary.ends_with("; 1 with warnings")) << run.summary;
    }

    // Judged in the stated unit: 1 mg/dL is 17,1 µmol/L, in range, but
    // below the threshold of alcoholic hepatitis.
    BatchOptions options = Options(Format::Tsv, '\t', false);
    options.units = {{"bilirubin", "mg/dL"}};
    const BatchRun run = RunPage("maddrey", options, "14,1\t\t1\n");
    const Page& maddrey = *FindPage("maddrey");
    const std::string expected =
        JoinWarnings(PlausibilityWarnings(maddrey, PageInputs{{u"14,1", u"", u"1"}, {}, {}, {0, 0, 1}}, u','));
    ASSERT_NE(expected, "");
    EXPECT_EQ(expected.find("2–1000"), std::string::npos) << expected;
    EXPECT_EQ(run.out, "14,1\t\t1\t\tmissing\t0\tPT_Norm is empty\t" + expected + "\n");

    // A record that cannot be read has no entries to judge.
    const BatchRun bad = RunPage("maddrey", Options(Format::Tsv, '\t', false), "14,1\t12\t1,9\n14,1\t1,9\n");
    EXPECT_TRUE(bad.out.ends_with("\tbad-input\t0\texpected 3 fields, found 2\t\n")) << bad.out;
    EXPECT_TRUE(bad.summary.ends_with("; 1 with warnings")) << bad.summary;
}

}  // namespace medcalc::cli

namespace medcalc::cli {
namespace {

// Every word a list takes names one position, and every digit means what
// the run's coding of it says; a word or digit that names no one grade is
// refused with what to write instead. Each row is read on the child-pugh
// page and on the liver page, which show the same lists.
TEST(ListWords, EachTakesOnePositionOrIsRefused) {
    constexpr int kRefused = -1;
    const struct {
        const char* list;    // "ascites" or "encephalopathy"
        const char* digits;  // the --digits coding, "" for none
        const char* value;
        int position;           // kRefused: InputError
        const char* says = "";  // in the refusal
    } rows[] = {
        // Ascites words (Pugh: absent / slight / moderate or severe;
        // International Ascites Club: 1 mild, 2 moderate, 3 large or tense).
        {"ascites", "", "Нет", 0},
        {"ascites", "", "нет", 0},
        {"ascites", "", "no", 0},
        {"ascites", "", "None", 0},
        {"ascites", "", "absent", 0},
        {"ascites", "", "отсутствует", 0},
        {"ascites", "", "Эпизодически", 1},
        {"ascites", "", "slight", 1},
        {"ascites", "", "mild", 1},
        {"ascites", "", "episodic", 1},
        {"ascites", "", "Небольшой", 1},
        {"ascites", "", "Рефрактерный", 2},
        {"ascites", "", "severe", 2},
        {"ascites", "", "tense", 2},
        {"ascites", "", "refractory", 2},
        {"ascites", "", "выраженный", 2},
        {"ascites", "", "напряжённый", 2},
        {"ascites", "", "напряженный", 2},
        {"ascites", "", "умеренный", kRefused, "names no one Child-Pugh grade"},
        {"ascites", "", "Умеренный", kRefused, "write 1 (slight"},
        {"ascites", "", "умеренная", kRefused, "write 1 (slight"},
        {"ascites", "", "умеренное", kRefused, "names no one Child-Pugh grade"},
        {"ascites", "", "moderate", kRefused, "or 2 (tense"},
        {"ascites", "", "Moderate", kRefused, "names no one Child-Pugh grade"},
        {"ascites", "points", "moderate", kRefused, "write 2 (slight"},
        {"ascites", "", "I-II", kRefused, "a word of the list"},
        {"ascites", "", "", kRefused, "a word of the list"},
        // Encephalopathy words (West Haven grades; the list's items call
        // both I-II and III-IV "Умеренная").
        {"encephalopathy", "", "Нет", 0},
        {"encephalopathy", "", "none", 0},
        {"encephalopathy", "", "absent", 0},
        {"encephalopathy", "", "no", 0},
        {"encephalopathy", "", "отсутствует", 0},
        {"encephalopathy", "", "I - II (Небольшая / Умеренная)", 1},
        {"encephalopathy", "", "I-II", 1},
        {"encephalopathy", "", "1-2", 1},
        {"encephalopathy", "", "grade 1-2", 1},
        {"encephalopathy", "", "I", 1},
        {"encephalopathy", "", "II", 1},
        {"encephalopathy", "", "III - IV (Умеренная / Выраженная)", 2},
        {"encephalopathy", "", "III-IV", 2},
        {"encephalopathy", "", "3-4", 2},
        {"encephalopathy", "", "Grade 3-4", 2},
        {"encephalopathy", "", "III", 2},
        {"encephalopathy", "", "iv", 2},
        {"encephalopathy", "", "умеренная", kRefused, "names no one grade"},
        {"encephalopathy", "", "Умеренный", kRefused, "write 1 (grade I-II) or 2 (grade III-IV)"},
        {"encephalopathy", "", "moderate", kRefused, "--digits encephalopathy=west-haven"},
        {"encephalopathy", "west-haven", "moderate", kRefused, "write 1 (grade I-II) or 3 (grade III-IV)"},
        {"encephalopathy", "", "mild", kRefused, "a word of the list"},
        {"encephalopathy", "", "episodic", kRefused, "a word of the list"},
        // Digits as list positions, the default.
        {"ascites", "", "0", 0},
        {"ascites", "", "1", 1},
        {"ascites", "", "2", 2},
        {"ascites", "", "3", kRefused, "--digits ascites=iac"},
        {"ascites", "positions", "2", 2},
        {"encephalopathy", "", "0", 0},
        {"encephalopathy", "", "1", 1},
        {"encephalopathy", "", "2", 2},
        {"encephalopathy", "", "3", kRefused, "--digits encephalopathy=west-haven"},
        {"encephalopathy", "", "4", kRefused, "--digits encephalopathy=points"},
        {"encephalopathy", "", "02", kRefused, "must be 0, 1, 2 (list positions 0 to 2)"},
        {"encephalopathy", "", "-1", kRefused, "must be 0, 1, 2"},
        // Child-Pugh points.
        {"ascites", "points", "0", kRefused, "must be 1, 2, 3 (Child-Pugh points 1 to 3)"},
        {"ascites", "points", "1", 0},
        {"ascites", "points", "2", 1},
        {"ascites", "points", "3", 2},
        {"ascites", "points", "4", kRefused, "Child-Pugh points"},
        {"ascites", "points", "Рефрактерный", 2},
        {"encephalopathy", "points", "0", kRefused, "Child-Pugh points"},
        {"encephalopathy", "points", "1", 0},
        {"encephalopathy", "points", "2", 1},
        {"encephalopathy", "points", "3", 2},
        {"encephalopathy", "points", "III", 2},
        // International Ascites Club grades: grade 2 is moderate ascites.
        {"ascites", "iac", "0", 0},
        {"ascites", "iac", "1", 1},
        {"ascites", "iac", "2", kRefused, "International Ascites Club grade 2, moderate"},
        {"ascites", "iac", "3", 2},
        {"ascites", "iac", "4", kRefused, "must be 0, 1, 3 (International Ascites Club grades 0 to 3)"},
        {"ascites", "iac", "mild", 1},
        // West Haven grades: I and II are the list's I-II, III and IV its III-IV.
        {"encephalopathy", "west-haven", "0", 0},
        {"encephalopathy", "west-haven", "1", 1},
        {"encephalopathy", "west-haven", "2", 1},
        {"encephalopathy", "west-haven", "3", 2},
        {"encephalopathy", "west-haven", "4", 2},
        {"encephalopathy", "west-haven", "5", kRefused, "West Haven grades 0 to 4"},
        {"encephalopathy", "west-haven", "II", 1},
    };
    for (const auto& row : rows) {
        const std::string list = row.list;
        DigitCodings codings;
        if (*row.digits != '\0') {
            std::vector<ListScale> given;
            ParseDigitsOption(list + "=" + row.digits, codings, given);
        }
        const bool ascites = list == "ascites";
        // The other list holds a word every coding takes for its position 0.
        const std::string_view childPugh[] = {"40", "30", "2", ascites ? row.value : "Нет",
                                              ascites ? "Нет" : row.value};
        const std::string_view liver[] = {
            "100", "50", "1,5", "135", "35", ascites ? row.value : "Нет", ascites ? "Нет" : row.value};
        for (const auto& [page, values] :
             {std::pair{FindPage("child-pugh"), std::span<const std::string_view>(childPugh)},
              std::pair{FindPage("liver"), std::span<const std::string_view>(liver)}}) {
            const std::string where =
                std::string(page->name) + " " + list + " " + row.digits + " \"" + row.value + "\"";
            if (row.position == kRefused) {
                try {
                    DecodeInputs(*page, values, false, {}, codings);
                    ADD_FAILURE() << where << " was taken";
                } catch (const InputError& error) {
                    EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos)
                        << where << ": " << error.what();
                }
                continue;
            }
            const PageInputs inputs = DecodeInputs(*page, values, false, {}, codings);
            EXPECT_EQ(inputs.positions,
                      ascites ? (std::vector<int>{row.position, 0}) : (std::vector<int>{0, row.position}))
                << where;
        }
    }
}

// The same file read with and without the coding its digits are in: a
// West Haven "2" (grade II, the list's I-II) is class A; read as position
// 2 (III-IV) it would be B. 20 umol/L, 40 g/L, 2 s and no ascites give a
// point each; grade I-II two more: 6, A.
TEST(ListWords, DigitsCodingChangesTheClassOnlyAsTold) {
    const BatchPage asTold =
        MakeBatchPage(*FindPage("child-pugh"), DigitCodings{.encephalopathy = DigitCoding::WestHaven});
    const BatchPage positions = MakeBatchPage(*FindPage("child-pugh"));
    const std::string_view fields[] = {"20", "40", "2", "0", "2"};
    std::vector<std::string> warnings;
    const auto points = [&](const BatchPage& page) {
        EntryError error;
        const std::optional<Outcome> outcome = page.calculate(fields, u',', {}, warnings, error);
        if (!outcome) return "no outcome: " + error.message;
        for (auto it = outcome->writes.rbegin(); it != outcome->writes.rend(); ++it) {
            if (it->box == kCtpClass) return ToUtf8(it->text);
        }
        return std::string();
    };
    EXPECT_EQ(points(asTold), "A");
    EXPECT_EQ(points(positions), "B");
}

TEST(ListWords, DigitsOptionNamesAListAndOneOfItsCodings) {
    const struct {
        const char* value;
        const char* says;  // empty: taken
    } rows[] = {
        {"ascites=points", ""},
        {"ascites=iac", ""},
        {"ascites=positions", ""},
        {"encephalopathy=west-haven", ""},
        {"encephalopathy=points", ""},
        {"ascites=west-haven", "--digits takes ascites=positions|points|iac, not \"west-haven\""},
        {"encephalopathy=iac", "--digits takes encephalopathy=positions|points|west-haven"},
        {"LiverAscites=points", "--digits takes LIST=CODING"},
        {"ascites", "--digits takes LIST=CODING"},
        {"ascites=", "not \"\""},
    };
    for (const auto& row : rows) {
        DigitCodings codings;
        std::vector<ListScale> given;
        if (*row.says == '\0') {
            EXPECT_NO_THROW(ParseDigitsOption(row.value, codings, given)) << row.value;
            continue;
        }
        try {
            ParseDigitsOption(row.value, codings, given);
            ADD_FAILURE() << row.value << " was taken";
        } catch (const InputError& error) {
            EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos) << error.what();
        }
    }
    // One list, one coding.
    DigitCodings codings;
    std::vector<ListScale> given;
    ParseDigitsOption("ascites=iac", codings, given);
    ParseDigitsOption("ascites=iac", codings, given);
    EXPECT_EQ(codings.ascites, DigitCoding::AscitesClub);
    EXPECT_THROW(ParseDigitsOption("ascites=points", codings, given), InputError);
}

// Each check box's column takes 0, 1 and the words of its forms; the
// female box no yes/no word, which would read a misplaced "нет" as male.
TEST(CheckBoxWords, EachBoxTakesItsFormsOnly) {
    constexpr int kRefused = -1;
    const struct {
        const char* input;
        const char* value;
        int state;
        const char* says = "";
    } rows[] = {
        {"LiverDialysis", "0", 0},
        {"LiverDialysis", "1", 1},
        {"LiverDialysis", "да", 1},
        {"LiverDialysis", "Да", 1},
        {"LiverDialysis", "yes", 1},
        {"LiverDialysis", "YES", 1},
        {"LiverDialysis", "нет", 0},
        {"LiverDialysis", "no", 0},
        {"LiverDialysis", "ж", kRefused, "must be 0 or 1 (or да/нет, yes/no)"},
        {"LiverDialysis", "2", kRefused, "must be 0 or 1"},
        {"LiverDialysis", "", kRefused, "must be 0 or 1"},
        {"LiverFemale", "0", 0},
        {"LiverFemale", "1", 1},
        {"LiverFemale", "ж", 1},
        {"LiverFemale", "Ж", 1},
        {"LiverFemale", "f", 1},
        {"LiverFemale", "F", 1},
        {"LiverFemale", "female", 1},
        {"LiverFemale", "жен", 1},
        {"LiverFemale", "женский", 1},
        {"LiverFemale", "м", 0},
        {"LiverFemale", "M", 0},
        {"LiverFemale", "male", 0},
        {"LiverFemale", "муж", 0},
        {"LiverFemale", "Мужской", 0},
        {"LiverFemale", "нет", kRefused, "a yes/no word says nothing of the patient's sex"},
        {"LiverFemale", "да", kRefused, "a yes/no word says nothing of the patient's sex"},
        {"LiverFemale", "yes", kRefused, "(or ж/м, f/m, female/male, жен/муж, женский/мужской; 1 female, 0 male)"},
        {"LiverFemale", "no", kRefused, "is this another column?"},
        {"LiverFemale", "w", kRefused, "LiverFemale must be 0 or 1"},
    };
    const Page& liver = *FindPage("liver");
    for (const auto& row : rows) {
        const bool female = std::string_view(row.input) == "LiverFemale";
        const std::string_view values[] = {
            "100", "50", "1,5", "135", "35", female ? row.value : "0", female ? "0" : row.value, "0", "0"};
        if (row.state == kRefused) {
            try {
                DecodeInputs(liver, values, true);
                ADD_FAILURE() << row.input << " took \"" << row.value << "\"";
            } catch (const InputError& error) {
                EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos) << error.what();
            }
            continue;
        }
        const PageInputs inputs = DecodeInputs(liver, values, true);
        EXPECT_EQ(inputs.checks,
                  female ? (std::vector<bool>{row.state == 1, false}) : (std::vector<bool>{false, row.state == 1}))
            << row.input << " \"" << row.value << "\"";
    }
}

// The prolongation from two charted times is their decimal difference: a
// band's edge lands in its band, where the binary difference of 17,3 and
// 13,3 falls below 4 s and that of 19,7 and 13,7 above 6 s.
struct TimesRow {
    const char* patient;
    const char* control;
    const char* typed;  // the prolongation as a clinician would type it
};

class ProthrombinTimes : public testing::TestWithParam<TimesRow> {};

TEST_P(ProthrombinTimes, ScoreAsTheTypedProlongation) {
    const TimesRow& row = GetParam();
    BatchOptions times = Options(Format::Tsv, '\t', false);
    times.prothrombinTimes = true;
    const std::string charted = std::string("40\t30\t") + row.patient + "\t" + row.control + "\t1\t0\n";
    const std::string typed = std::string("40\t30\t") + row.typed + "\t1\t0\n";
    const BatchRun fromTimes = RunPage("child-pugh", times, charted);
    const BatchRun fromTyped = RunPage("child-pugh", Options(Format::Tsv, '\t', false), typed);
    // The results after the echoed fields, which differ by one column.
    const auto results = [](const std::string& out, int echoed) {
        std::size_t at = 0;
        for (int i = 0; i < echoed; ++i) at = out.find('\t', at) + 1;
        return out.substr(at);
    };
    EXPECT_EQ(fromTimes.status, kExitComputed);
    EXPECT_EQ(results(fromTimes.out, 6), results(fromTyped.out, 5));
}

INSTANTIATE_TEST_SUITE_P(Table, ProthrombinTimes,
                         testing::Values(TimesRow{"17,3", "13,3", "4"}, TimesRow{"19,7", "13,7", "6"},
                                         TimesRow{"18,5", "13", "5,5"}, TimesRow{"12,5", "13", "-0,5"},
                                         TimesRow{"16.25", "12,1", "4,15"}));

TEST(ProthrombinTimes, MissingOrUnreadableTimeHasNoResult) {
    BatchOptions times = Options(Format::Tsv, '\t', false);
    times.prothrombinTimes = true;
    const BatchRun run = RunPage("child-pugh", times, "40\t30\t\t13\t0\t0\n40\t30\t18,5x\t13\t0\t0\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{"record 1 (row 1, line 1): ctpPTime is empty",
                                        "record 2 (row 2, line 2): ctpPTime: \"18,5x - 13\" is not a number"}));
}

// Without its column the aetiology box is unticked only when the run says so.
TEST(UntickedBox, ReadsNoColumnAndScoresAsUnticked) {
    BatchOptions unticked = Options(Format::Tsv, '\t', false);
    unticked.unticked = {"AlcoholFactor"};
    const BatchRun run = RunPage("meld", unticked, "100\t40\t2\n");
    const BatchRun full = RunPage("meld", Options(Format::Tsv, '\t', false), "100\t40\t2\t0\n");
    EXPECT_EQ(run.status, kExitComputed);
    EXPECT_EQ(run.out.substr(run.out.find("\t", run.out.find("\t", run.out.find('\t') + 1) + 1)),
              full.out.substr(
                  full.out.find("\t", full.out.find("\t", full.out.find("\t", full.out.find('\t') + 1) + 1) + 1)));
    // Without the option the three columns are a record one field short.
    EXPECT_EQ(RunPage("meld", Options(Format::Tsv, '\t', false), "100\t40\t2\n").status, kExitUsage);
}

}  // namespace
}  // namespace medcalc::cli

namespace medcalc::cli {
namespace {

struct ApplicableRow {
    const char* page;
    bool require;
    std::string input;   // one record
    std::string answer;  // the outcome, beep and message fields
    int status;
    std::vector<std::string> messages;
};

// A page whose entries are all empty (or blanks) does not apply to the
// record: not-applicable, no message, exit status 0, its lists and check
// boxes not judged. One entry given makes the others missing; --require
// makes every empty page missing.
TEST(BatchNotApplicable, OnlyWhenEveryEntryIsEmpty) {
    const std::string lilleAll =
        "LilleAge is empty; LilleAlbumin is empty; LilleBilirubin0 is empty; LilleBilirubin7 is empty; "
        "LilleCreatinine is empty; LilleProthrombin is empty";
    const std::vector<ApplicableRow> rows = {
        {"lille", false, "\t\t\t\t\t\n", "not-applicable\t0\t", 0, {}},
        {"lille", false, " \t  \t\t\t \t\n", "not-applicable\t0\t", 0, {}},
        {"lille", true, "\t\t\t\t\t\n", "missing\t0\t" + lilleAll, 1, {"record 1 (row 1, line 1): " + lilleAll}},
        {"lille",
         false,
         "50\t30\t200\t\t90\t15\n",
         "missing\t0\tLilleBilirubin7 is empty",
         1,
         {"record 1 (row 1, line 1): LilleBilirubin7 is empty"}},
        {"lille",
         false,
         "\t\t\t\t\tx\n",
         "invalid\t0\t" + lilleAll.substr(0, lilleAll.rfind("; ")) + "; LilleProthrombin: \"x\" is not a number",
         1,
         {}},
        // The lists and the check boxes are not read: 9 is no ascites grade.
        {"liver", false, "\t\t\t\t\t1\t0\t9\t0\n", "not-applicable\t0\t", 0, {}},
        {"meld", false, "\t\t\tда\n", "not-applicable\t0\t", 0, {}},
        {"meld",
         true,
         "\t\t\tда\n",
         "missing\t0\tMeldCreatinine is empty; MeldBilirubin is empty; MeldINR is empty",
         1,
         {"record 1 (row 1, line 1): MeldCreatinine is empty; MeldBilirubin is empty; MeldINR is empty"}},
    };
    for (const ApplicableRow& row : rows) {
        BatchOptions options = Options(Format::Tsv, '\t', false);
        options.require = row.require;
        const BatchRun run = RunPage(row.page, options, row.input);
        const std::size_t results = FindPage(row.page)->results.size();
        const std::string echoed = row.input.substr(0, row.input.size() - 1);
        EXPECT_EQ(run.status, row.status) << row.page << " " << row.input;
        EXPECT_EQ(run.out, echoed + std::string(results + 1, '\t') + row.answer + "\t\n") << row.input;
        if (row.status == 0 || !row.messages.empty()) {
            EXPECT_EQ(run.messages, row.messages) << row.input;
        }
    }
}

// The summary names, per page, each cause by the inputs at fault (not by
// the message's words), the not-applicable count and the bad-input records
// by kind; "with warnings" counts records, whatever the number of pages.
TEST(BatchSummary, CountsEachCausePerPage) {
    // bmi: height, weight; homa: insulin, glucose. Record 3 has a warning
    // on both pages (a height of 3 m, an insulin of 90).
    const std::string input =
        "175;70;10;5\n"
        "175;;;\n"
        "300;70;90;5\n"
        ";;;5\n"
        ";;;6\n"
        "x;;<2;5\n"  // invalid wins over missing on bmi
        "175;70\n"
        "175;7\"0;10;5\n"
        "175;70;н/д;5\n";
    const BatchRun run = RunPages({"bmi", "homa"}, Options(Format::Csv, ';', false), input);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{
                  "9 records written, 18 answers: 5 result, 3 missing, 3 not-applicable, 3 invalid, 4 bad-input; "
                  "1 with warnings",
                  "bad input: 1 width, 1 quoting",
                  "bmi: 2 not applicable, 1 missing IBMWeight, 1 invalid IBMHeight",
                  "homa: 1 not applicable, 2 missing Insulin, 2 invalid Insulin",
              }));
    // Not-applicable answers are not messages; the others are, a
    // bad-input record once.
    EXPECT_EQ(run.messages.size(), 8U);

    // Every page not applicable to every record: a run that succeeded.
    const BatchRun none = RunPages({"bmi", "homa"}, Options(Format::Tsv, '\t', false), "\t\t\t\n\t\t\t\n");
    EXPECT_EQ(none.status, kExitComputed);
    EXPECT_TRUE(none.messages.empty());
    EXPECT_EQ(none.lines,
              (std::vector<std::string>{"2 records written, 4 answers: 0 result, 4 not-applicable; 0 with warnings",
                                        "bmi: 2 not applicable", "homa: 2 not applicable"}));
}

// A file of ever new causes keeps a bounded tally: the causes past
// kMaxCauses are counted by their answer alone.
TEST(BatchSummary, CausesPastTheLimitAreCountedTogether) {
    PageTally tally;
    tally.page = "p";
    tally.inputNames = {"A"};
    for (std::size_t i = 0; i < PageTally::kMaxCauses + 5; ++i) {
        const std::size_t place = tally.Find(Answer::Failure, 0, "reason " + std::to_string(i));
        EXPECT_EQ(place, std::min(i, PageTally::kMaxCauses)) << i;
    }
    EXPECT_EQ(tally.causes.size(), PageTally::kMaxCauses);
    EXPECT_EQ(tally.Find(Answer::Failure, 0, "reason 3"), 3U);

    BatchCounts counts;
    counts.records = 3;
    counts.answers[static_cast<std::size_t>(Answer::Failure)] = 3;
    tally.causes[0].count = 1;
    tally.other[static_cast<std::size_t>(Answer::Failure)] = 2;
    counts.pages.push_back(tally);
    EXPECT_EQ(SummaryLines(counts).back(), "p: 1 failure (reason 0), 2 failure (other causes)");
}

}  // namespace
}  // namespace medcalc::cli
