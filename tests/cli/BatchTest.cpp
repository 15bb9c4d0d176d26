// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch runs in memory: the dialects a cohort file comes in, the run's
// width, chosen columns, warnings and the exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Batch.h"
#include "BatchPage.h"
#include "Io.h"
#include "Pages.h"

namespace medcalc::cli {
namespace {

class RecordingReport : public BatchReport {
public:
    void Message(std::string_view text) override { messages.emplace_back(text); }
    void Tick(const BatchCounts&, std::uint64_t) override {}
    void Finish(const BatchCounts& counts) override { summary = SummaryText(counts); }
    std::vector<std::string> messages;
    std::string summary;
};

struct BatchRun {
    int status;
    std::string out;
    std::vector<std::string> messages;
    std::string summary;
};

BatchRun RunPage(std::string_view pageName, const BatchOptions& options, std::string_view input) {
    const BatchPage page = MakeBatchPage(*FindPage(pageName));
    StringSource in(input, 7);  // small pieces: records and marks cross reads
    StringSink out;
    RecordingReport report;
    const int status = RunBatch(page, options, in, out, report);
    return {status, out.text, report.messages, report.summary};
}

BatchOptions Options(Format format, char delimiter, bool header, std::vector<ColumnChoice> columns = {},
                     Encoding encoding = Encoding::Utf8) {
    BatchOptions options;
    options.dialect = {format, delimiter};
    options.header = header;
    options.columns = std::move(columns);
    options.encoding = encoding;
    options.separator = u',';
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
        DialectRow{"TsvCommentLineCopied", Options(Format::Tsv, '\t', false), "# height\tweight\n175\t70\n",
                   "# height\tweight\n175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n"},
        DialectRow{"CsvCommaQuotedHeaderAndDecimals",
                   Options(Format::Csv, ',', true, {Name("Height, m"), Name("Weight")}),
                   "Weight,ID,\"Height, m\"\n"
                   "\"95,5\",\"Smith, J\",\"1,82\"\n",
                   "Weight,ID,\"Height, m\",IBMResult,IBM,NormalWeight,outcome,beep,error,warnings\n"
                   "\"95,5\",\"Smith, J\",\"1,82\",Ожирение 1-й степени,\"28,8\", 65  -  82,result,0,,\n"},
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
        DialectRow{"ByteOrderMarkBeforeCommentLine", Options(Format::Tsv, '\t', false), "\xEF\xBB\xBF# h\tw\n175\t70\n",
                   "\xEF\xBB\xBF# h\tw\n175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n"},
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
                                 "e,16,12,50\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "id,pt,norm,bili,Index_Medrei,outcome,beep,error,warnings\n"
              "a,20,12,100,\" 42,6\",result,0,,\n"
              "b,20,12,,,bad-input,0,\"expected 4 fields, found 3\",\n"
              "\"c\nd\",20,12,100,,bad-input,0,\"expected 4 fields, found 6; fields 5 to 6 are left out of this "
              "row\",\n"
              "e,16,12,50,\" 21,3\",result,0,,\n");
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{"line 3: expected 4 fields, found 3",
                                        "line 4: expected 4 fields, found 6; fields 5 to 6 are left out of this row"}));
    EXPECT_EQ(run.summary, "4 records read, 2 computed, 2 bad, 0 with warnings");
}

// Without a header the first record sets the width, but never below the
// last column the page reads; extra columns pass through.
TEST(BatchWidth, FirstRecordSetsTheWidthWithoutAHeader) {
    BatchRun run = RunPage("homa", Options(Format::Tsv, '\t', false), "10\t5,5\tid-1\n10\t5,5\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "10\t5,5\tid-1\t 2,44\tresult\t0\t\t\n"
              "10\t5,5\t\t\tbad-input\t0\texpected 3 fields, found 2\t\n");

    run = RunPage("homa", Options(Format::Tsv, '\t', false), "10\n10\t5,5\n");
    EXPECT_EQ(run.out,
              "10\t\t\tbad-input\t0\texpected 2 fields, found 1\t\n"
              "10\t5,5\t 2,44\tresult\t0\t\t\n");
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
    EXPECT_EQ(run.messages, std::vector<std::string>{"line 2: record longer than 1 MiB"});
}

// Entries a lenient page reads as zero are named; the results are what
// the page gives for them all the same.
TEST(BatchWarnings, NameEachEntryReadAsZero) {
    BatchRun run = RunPage("neutrophils", Options(Format::Tsv, '\t', false),
                           "2\t5\t6O\t8\n"
                           "2\t5\t60\t8\n"
                           "x\t\t60\t8,0.\n");
    EXPECT_EQ(run.status, kExitComputed);
    EXPECT_EQ(run.out,
              "2\t5\t6O\t8\t 7,00\t 0,56\tresult\t0\t\tSegLeukocyte: \"6O\" read as 0\n"
              "2\t5\t60\t8\t67,00\t 5,36\tresult\t0\t\t\n"
              "x\t\t60\t8,0.\t60,00\t 0,00\tresult\t0\t\tEosinophil: \"x\" read as 0; Leucocyte: \"8,0.\" read as 0\n");
    EXPECT_EQ(run.summary, "3 records read, 3 computed, 0 bad, 2 with warnings");

    // A body-mass entry shorter than two characters is not read at all.
    run = RunPage("bmi", Options(Format::Tsv, '\t', false), "O\t70\n1O\t70\n");
    EXPECT_EQ(run.out,
              "O\t70\t\t\t\tempty\t0\t\t\n"
              "1O\t70\t\t\t\tunchanged\t0\t\tIBMHeight: \"1O\" read as 0\n");

    // The strict pages never read an entry as zero: no warnings there.
    run = RunPage("maddrey", Options(Format::Tsv, '\t', false), "2O\t12\t100\n");
    EXPECT_EQ(run.out, "2O\t12\t100\t\tfailure\t1\t\t\n");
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
         "column \"weight\" is not in the header"},
        {Options(Format::Csv, ',', true, {Name("h"), Name("w")}), "h,w,w\n175,70,1\n",
         "column \"w\" appears twice in the header"},
        {Options(Format::Csv, ',', true, {Number(1), Number(3)}), "h,w\n175,70\n",
         "column 3 is beyond the header's 2 fields"},
        {Options(Format::Tsv, '\t', false, {Number(2), Number(2)}), "# h\tw\n175\t70\n",
         "column 2 is chosen for both IBMHeight and IBMWeight"},
        {Options(Format::Csv, ';', true), "h,w\n175,70\n", "the header has 1 fields; page bmi reads the first 2"},
    };
    for (const ColumnFault& row : rows) {
        const BatchRun run = RunPage("bmi", row.options, row.input);
        EXPECT_EQ(run.status, kExitUsage) << row.message;
        EXPECT_EQ(run.out, "") << row.message;
        EXPECT_EQ(run.messages, std::vector<std::string>{row.message});
    }
}

// Bad list or check values and undecodable bytes are bad input of their
// record only.
TEST(BatchInputs, BadValuesAreBadInputOfTheirRecord) {
    BatchRun run = RunPage("meld", Options(Format::Tsv, '\t', false), "400\t500\t4\t2\n400\t500\t4\t1\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out,
              "400\t500\t4\t2\t\t\tbad-input\t0\tAlcoholFactor must be 0 or 1, not \"2\"\t\n"
              "400\t500\t4\t1\t 42,7\t71.3%\tresult\t0\t\t\n");

    run = RunPage("homa", Options(Format::Tsv, '\t', false, {}, Encoding::Windows1251), "1\x98\t5\n10\t5,5\n");
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.messages, std::vector<std::string>{"line 1: field 1: byte 0x98 is not a windows-1251 character"});
    EXPECT_EQ(run.out,
              "1\x98\t5\t\tbad-input\t0\tfield 1: byte 0x98 is not a windows-1251 character\t\n"
              "10\t5,5\t 2,44\tresult\t0\t\t\n");
}

TEST(BatchInputs, EmptyInputWritesNothing) {
    for (const bool header : {false, true}) {
        const BatchRun run = RunPage("bmi", Options(Format::Csv, ',', header), "");
        EXPECT_EQ(run.status, kExitComputed);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.summary, "0 records read, 0 computed, 0 bad, 0 with warnings");
    }
}

}  // namespace
}  // namespace medcalc::cli
