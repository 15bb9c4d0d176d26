// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Splitting records, writing fields, escaping for the terminal and the
// windows-1251 conversion, each on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Encoding.h"
#include "Io.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "Terminal.h"
#include "Utf8Check.h"

namespace medcalc::cli {
namespace {

struct ReadRecord {
    std::vector<std::string> fields;
    std::size_t line;
    std::string problem;
    bool tooLong = false;
    friend bool operator==(const ReadRecord&, const ReadRecord&) = default;
};

std::ostream& operator<<(std::ostream& os, const ReadRecord& r) {
    os << "{line " << r.line << (r.tooLong ? " too long" : "") << " [";
    for (const std::string& f : r.fields) os << '"' << EscapeForTerminal(f) << "\" ";
    return os << "] " << r.problem << "}";
}

// Reads all of `text`, handed over `piece` bytes at a time.
std::vector<ReadRecord> ReadAll(std::string_view text, Dialect dialect, std::size_t piece = 4096) {
    StringSource source(text, piece);
    RecordReader reader(source, dialect, true);
    Record record;
    std::vector<ReadRecord> records;
    while (reader.Next(record)) {
        ReadRecord r{{}, record.line, record.problem, record.tooLong};
        for (std::size_t i = 0; i < record.FieldCount(); ++i) r.fields.emplace_back(record.Field(i));
        records.push_back(std::move(r));
    }
    return records;
}

const Dialect kTsv{Format::Tsv, '\t'};
const Dialect kComma{Format::Csv, ','};
const Dialect kSemicolon{Format::Csv, ';'};

struct SplitRow {
    const char* name;
    Dialect dialect;
    std::string input;
    std::vector<ReadRecord> records;
};

std::ostream& operator<<(std::ostream& os, const SplitRow& row) { return os << row.name; }

class Split : public testing::TestWithParam<SplitRow> {};

// The same records whether the input arrives whole, one byte at a time or
// in pieces that cut lines (a TSV line whole in the buffer is taken at once,
// one cut the slow way).
TEST_P(Split, GivesTheRecords) {
    EXPECT_EQ(ReadAll(GetParam().input, GetParam().dialect), GetParam().records);
    EXPECT_EQ(ReadAll(GetParam().input, GetParam().dialect, 1), GetParam().records);
    EXPECT_EQ(ReadAll(GetParam().input, GetParam().dialect, 3), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, Split,
    testing::Values(
        SplitRow{"TsvLines", kTsv, "a\tb\nc\n", {{{"a", "b"}, 1, ""}, {{"c"}, 2, ""}}},
        SplitRow{"TsvLastLineWithoutEnd", kTsv, "a\nb", {{{"a"}, 1, ""}, {{"b"}, 2, ""}}},
        SplitRow{"EmptyInputHasNoRecord", kTsv, "", {}},
        SplitRow{"EmptyLineIsOneEmptyField", kTsv, "\n\t\n", {{{""}, 1, ""}, {{"", ""}, 2, ""}}},
        // A spreadsheet may end its lines with any of the three.
        SplitRow{"LfCrLfAndCrAloneEachEndARecord",
                 kTsv,
                 "a\r\nb\rc\nd\r",
                 {{{"a"}, 1, ""}, {{"b"}, 2, ""}, {{"c"}, 3, ""}, {{"d"}, 4, ""}}},
        SplitRow{"CrBeforeCrLfIsAnEmptyRecord", kTsv, "a\r\r\nb", {{{"a"}, 1, ""}, {{""}, 2, ""}, {{"b"}, 3, ""}}},
        SplitRow{"CsvBareCrLines",
                 kSemicolon,
                 "h;w\r175;\"7\r0\"\r1;2",
                 {{{"h", "w"}, 1, ""}, {{"175", "7\r0"}, 2, ""}, {{"1", "2"}, 3, ""}}},
        SplitRow{"TsvQuotesAreText", kTsv, "\"a\tb\"\n", {{{"\"a", "b\""}, 1, ""}}},
        SplitRow{"ByteOrderMarkSkipped", kTsv, "\xEF\xBB\xBF#x\ty\n", {{{"#x", "y"}, 1, ""}}},
        SplitRow{"ByteOrderMarkOnlyAtTheStart",
                 kTsv,
                 "a\n\xEF\xBB\xBF"
                 "b\n",
                 {{{"a"}, 1, ""},
                  {{"\xEF\xBB\xBF"
                    "b"},
                   2,
                   ""}}},
        SplitRow{"CsvPlain", kComma, "a,b,\n", {{{"a", "b", ""}, 1, ""}}},
        SplitRow{
            "CsvQuotedDelimiterAndQuote", kComma, "\"a,b\",\"say \"\"hi\"\"\"\n", {{{"a,b", "say \"hi\""}, 1, ""}}},
        SplitRow{"CsvLineBreakInsideQuotesKeepsTheFirstLineNumber",
                 kSemicolon,
                 "\"x\r\ny\";1\r\n2;\"\"\r\n",
                 {{{"x\r\ny", "1"}, 1, ""}, {{"2", ""}, 3, ""}}},
        SplitRow{"CsvSemicolonLeavesCommasAlone", kSemicolon, "1,5;\"2;5\"\n", {{{"1,5", "2;5"}, 1, ""}}},
        SplitRow{"CsvQuoteInsideUnquotedField",
                 kComma,
                 "ab\"c,d\n",
                 {{{"ab\"c", "d"}, 1, "a quote inside an unquoted field in field 1"}}},
        SplitRow{"CsvTextAfterClosingQuote",
                 kComma,
                 "x,\"a\"b\n",
                 {{{"x", "ab"}, 1, "text after the closing quote in field 2"}}},
        SplitRow{"CsvCrAfterClosingQuoteEndsTheLine", kComma, "\"a\"\rb\n", {{{"a"}, 1, ""}, {{"b"}, 2, ""}}},
        // Named where it opened, not where the input ran out.
        SplitRow{"CsvQuoteNotClosed",
                 kComma,
                 "1,2\na,\"b\nc\nd",
                 {{{"1", "2"}, 1, ""},
                  {{"a", "b\nc\nd"},
                   2,
                   "the quote opened on line 2 in field 2 is not closed by the end of the input (line 4)"}}}),
    [](const testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

// A record beyond 1 MiB is read to its end and dropped; the next record is
// whole and keeps its line number, also when the long one spans lines in
// quotes. A record of exactly 1 MiB is kept, with or without CR LF.
TEST(RecordLimit, LongRecordIsSkippedToItsEnd) {
    const std::string atLimit(kMaxRecordBytes, 'x');
    const std::string overLimit(kMaxRecordBytes + 1, 'x');

    auto records = ReadAll(atLimit + "\r\n" + overLimit + "\na\n", kTsv, 1000);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_FALSE(records[0].tooLong);
    EXPECT_EQ(records[0].fields, std::vector<std::string>{atLimit});
    EXPECT_TRUE(records[1].tooLong);
    EXPECT_TRUE(records[1].fields.empty());
    EXPECT_EQ(records[2], (ReadRecord{{"a"}, 3, ""}));

    records = ReadAll("\"" + overLimit + "\n\"\"" + overLimit + "\",z\nb,c\n", kComma, 70000);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].tooLong);
    EXPECT_EQ(records[0].problem, "");
    EXPECT_EQ(records[1], (ReadRecord{{"b", "c"}, 3, ""}));
}

struct WriteRow {
    Dialect dialect;
    std::vector<std::string> fields;
    std::string row;
};

// Fields are quoted only when they need it, and read back the same.
TEST(RecordWriter, QuotesOnlyWhenNeededAndReadsBack) {
    const std::vector<WriteRow> rows = {
        {kComma, {"a", "1,5", "say \"hi\"", "", "x\ny"}, "a,\"1,5\",\"say \"\"hi\"\"\",,\"x\ny\"\n"},
        {kSemicolon, {"1,5", "a;b", "c\rd"}, "1,5;\"a;b\";\"c\rd\"\n"},
        {kTsv, {"a b", "\"q\"", ""}, "a b\t\"q\"\t\n"},
        // U+FEFF opening the output would read back as a byte-order mark.
        {kComma,
         {"\xEF\xBB\xBF"
          "1",
          "\xEF\xBB\xBF"},
         "\"\xEF\xBB\xBF"
         "1\",\xEF\xBB\xBF\n"},
    };
    for (const WriteRow& row : rows) {
        StringSink sink;
        TextCodec codec(Encoding::Utf8);
        RecordWriter writer(sink, row.dialect, codec);
        for (const std::string& field : row.fields) writer.Echo(field);
        writer.EndRow();
        EXPECT_EQ(sink.text, row.row);
        const auto back = ReadAll(sink.text, row.dialect);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].fields, row.fields);
    }
}

// Only the output's first bytes can pass for a byte-order mark: after a
// mark, or in a later row, U+FEFF is plain text.
TEST(RecordWriter, QuotesALeadingMarkOnlyAtTheStart) {
    const std::string feff = "\xEF\xBB\xBF";
    const std::vector<std::pair<bool, std::string>> rows = {
        {false, "\"" + feff + "a\";b\n" + feff + "a;b\n"},
        {true, feff + feff + "a;b\n" + feff + "a;b\n"},
    };
    for (const auto& [mark, expected] : rows) {
        StringSink sink;
        TextCodec codec(Encoding::Utf8);
        RecordWriter writer(sink, kSemicolon, codec);
        if (mark) writer.Raw(feff);
        for (int row = 0; row < 2; ++row) {
            writer.Echo(feff + "a");
            writer.Echo("b");
            writer.EndRow();
        }
        EXPECT_EQ(sink.text, expected);
        const auto back = ReadAll(sink.text, kSemicolon);
        ASSERT_EQ(back.size(), 2u);
        for (const ReadRecord& record : back) EXPECT_EQ(record.fields, (std::vector<std::string>{feff + "a", "b"}));
    }
}

// A record's fields are UTF-8, judged at once, exactly when each is on its
// own: also when the bytes of one character are split over two fields.
TEST(Record, FieldsUtf8AsEachField) {
    const std::string rows[] = {
        "",
        "\t\t\n",
        "1,5\t\xd0\x92\xd0\xb5\xd1\x81\t\n",
        "a\xd0\t\x92\n",         // one character in two fields
        "\xd0\t\x92\xd0\x92\n",  // and a whole one after
        "a\t\t\x92\n",           // a continuation byte after an empty field
        "a\t\xff\n",
        "\xe2\x82\n",      // cut short at the record's end
        "\xed\xa0\x80\n",  // a surrogate
        "\xf0\x9f\x98\x80\tb\n",
        "12345678\t9abcdefghijk\xff\n",  // past eight ASCII bytes at a time
        "123456789012345\xd0\x92\t\xd0\n",
    };
    for (const std::string& text : rows) {
        for (const std::size_t piece : {4096, 1}) {  // the line taken whole, or the slow way
            StringSource source(text, piece);
            RecordReader reader(source, kTsv, true);
            Record record;
            while (reader.Next(record)) {
                bool each = true;
                for (std::size_t i = 0; i < record.FieldCount(); ++i) {
                    each = each && FirstInvalidUtf8(record.Field(i)) == std::string_view::npos;
                }
                EXPECT_EQ(record.FieldsUtf8(), each) << EscapeForTerminal(text) << " piece " << piece;
            }
        }
    }
}

// A TSV record's joined text is its line without the line end, however the
// input arrives; a CSV record's is its field texts with a tab between.
TEST(Record, JoinedIsTheFieldsWithATabBetween) {
    const struct {
        Dialect dialect;
        std::string input;
        std::vector<std::string> joined;
    } cases[] = {
        {kTsv, "a\tb\t\tc\r\nx\n\n\t\n", {"a\tb\t\tc", "x", "", "\t"}},
        {kTsv, "last\tline", {"last\tline"}},
        {kSemicolon, "\"a;b\";1\r\n;\n", {"a;b\t1", "\t"}},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {4096, 3, 1}) {
            StringSource source(c.input, piece);
            RecordReader reader(source, c.dialect, true);
            Record record;
            std::vector<std::string> joined;
            while (reader.Next(record)) joined.emplace_back(record.Joined());
            EXPECT_EQ(joined, c.joined) << EscapeForTerminal(c.input) << " piece " << piece;
        }
    }
}

// A text made by the program cannot break a TSV row.
TEST(RecordWriter, TsvTextKeepsItsField) {
    StringSink sink;
    TextCodec codec(Encoding::Utf8);
    RecordWriter writer(sink, kTsv, codec);
    writer.UseLineEnd(LineEnd::CrLf);
    writer.Text("a\tb\nc");
    writer.Text("d");
    writer.EndRow();
    EXPECT_EQ(sink.text, "a\\tb\\nc\td\r\n");
}

// A result box's UTF-16 text, converted in place as a rule, is written as
// its UTF-8 text would be: escaped in TSV, quoted in CSV (a tab is not),
// in the output's encoding, a field of its own after one taken the slow way.
TEST(RecordWriter, Utf16TextAsItsUtf8) {
    struct Row {
        Dialect dialect;
        Encoding encoding;
        std::string expected;
    };
    const Row rows[] = {
        {kTsv, Encoding::Utf8, "\xd0\x92\\t1\t\xd0\x92\t\t2;3\n"},
        {kSemicolon, Encoding::Utf8, "\xd0\x92\t1;\xd0\x92;;\"2;3\"\n"},
        {kTsv, Encoding::Windows1251, "\xc2\\t1\t\xc2\t\t2;3\n"},
    };
    for (const Row& row : rows) {
        StringSink sink;
        TextCodec codec(row.encoding);
        RecordWriter writer(sink, row.dialect, codec);
        writer.Text(u"\u0412\t1");
        writer.Text(u"\u0412");
        writer.Text(std::u16string_view());
        writer.Text(u"2;3");
        writer.EndRow();
        EXPECT_EQ(sink.text, row.expected) << row.expected;
    }
}

TEST(Terminal, ControlCharactersAreEscaped) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"plain", "plain"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"back\\slash", "back\\\\slash"},
        {"Нормальный вес", "Нормальный вес"},
        {"\xC2\x9B"
         "1m",
         "\\u009b1m"},               // C1 control sequence introducer
        {"\xFF\xD0", "\\xff\\xd0"},  // not UTF-8
        {"\xE2\x82", "\\xe2\\x82"},  // cut short
    };
    for (const auto& [text, shown] : rows) EXPECT_EQ(EscapeForTerminal(text), shown) << shown;
}

TEST(Windows1251, RoundTripAndRefusals) {
    TextCodec codec(Encoding::Windows1251);
    std::string utf8;
    codec.Decode("\xCD\xEE\xF0\xEC\xE0\xEB\xFC\xED\xFB\xE9 \xE2\xE5\xF1", utf8);
    EXPECT_EQ(utf8, "Нормальный вес");
    std::string back;
    codec.Encode(utf8, back);
    EXPECT_EQ(back, "\xCD\xEE\xF0\xEC\xE0\xEB\xFC\xED\xFB\xE9 \xE2\xE5\xF1");

    // A character windows-1251 has no place for is an error, never a "?".
    std::string out = "kept";
    try {
        codec.Encode("ab\xC3\xBC", out);
        ADD_FAILURE() << "no error for \"ü\"";
    } catch (const EncodingError& error) {
        EXPECT_STREQ(error.what(), "\"\xC3\xBC\" cannot be written in windows-1251");
    }
    EXPECT_EQ(out, "kept");
    // 0x98 is the one byte windows-1251 leaves undefined.
    std::string in;
    EXPECT_THROW(codec.Decode("a\x98", in), EncodingError);
}

}  // namespace
}  // namespace medcalc::cli
