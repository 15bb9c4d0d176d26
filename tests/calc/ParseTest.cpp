// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "DecimalText.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::U16;

// Either separator reads as the separator, whichever the user's is; a
// text with both holds two separators; other characters stay what they are.
TEST(ReadEntry, CommaAndPointAreBothTheSeparator) {
    EXPECT_EQ(TryReadEntry(u"1.5", u','), 1.5L);
    EXPECT_EQ(TryReadEntry(u"1,5", u'.'), 1.5L);
    EXPECT_EQ(TryReadEntry(u"1,2.3", u','), std::nullopt);
    EXPECT_EQ(TryReadEntry(u"", u','), std::nullopt);
    EXPECT_EQ(TryReadEntry(u"\u0417,7", u'.'), std::nullopt);
    EXPECT_EQ(TryReadEntry(u",7", u'.'), 0.7L);
}

struct ParseRow {
    const char* text;                  // UTF-8, any separator
    std::optional<long double> value;  // nullopt: not a valid number
};

void PrintTo(const ParseRow& row, std::ostream* os) { *os << test::Quoted(row.text); }

class ParseTable : public testing::TestWithParam<std::tuple<ParseRow, char16_t>> {};

// The three readers the pages use, on the row's text as typed.
TEST_P(ParseTable, GivesTheValueOrNotANumber) {
    const auto& [row, separator] = GetParam();
    const std::u16string text = U16(row.text);
    const std::optional<long double> value = TryReadEntry(text, separator);
    ASSERT_EQ(value.has_value(), row.value.has_value());
    if (row.value) {
        EXPECT_EQ(*value, *row.value);
        EXPECT_EQ(ReadEntry(text, separator), *row.value);
        EXPECT_EQ(ReadEntryOrZero(text, separator), *row.value);
    } else {
        EXPECT_EQ(ReadEntryOrZero(text, separator), 0.0L);
        EXPECT_THROW(ReadEntry(text, separator), ConversionError);
    }
}

const ParseRow kValid[] = {
    {"1.5", 1.5L},
    {"1,5", 1.5L},
    {",5", 0.5L},
    {"5,", 5.0L},
    {",", 0.0L},
    {"-,", 0.0L},
    {" 12 ", 12.0L},
    {"+5", 5.0L},
    {"-5", -5.0L},
    {"1e3", 1000.0L},
    {"1E-2", 0.01L},
    {"1e", 1.0L},
    {"1e+", 1.0L},
    {"1e-", 1.0L},
    {",e5", 0.0L},
    {"1e-4999", 0.0L},
    {"0e4999", 0.0L},
    {"0,1", 0.1L},
    {"17,1", 17.1L},
    {"9999,99", 9999.99L},
    {"0,00001", 0.00001L},
    {"007", 7.0L},
    {"1e500", 1e500L},          // the exponent stops at 500, nothing is left over
    {"2e0000000003", 2000.0L},  // zeros keep the exponent below 500
    {"1234567890123456789e27", 1234567890123456789e27L},
    {"1234567890123456789e-27", 1234567890123456789e-27L},
    {"  -12,5e1  ", -125.0L},
};
INSTANTIATE_TEST_SUITE_P(Valid, ParseTable,
                         testing::Combine(testing::ValuesIn(kValid), testing::ValuesIn(kSeparators)));

const ParseRow kInvalid[] = {
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"e5", std::nullopt},
    {"1 2", std::nullopt},
    {"12\t", std::nullopt},
    {"\t12", std::nullopt},
    {"- 5", std::nullopt},
    {"12a", std::nullopt},
    {"1,2,3", std::nullopt},
    {"1.2.3", std::nullopt},
    {",,", std::nullopt},
    {"1e4999", std::nullopt},   // overflow while scaling
    {"1e49999", std::nullopt},  // the fifth exponent digit is left over
    {"1e-50000", std::nullopt},
    {"1e 5", std::nullopt},
    {"--5", std::nullopt},
    {"1\xC2\xA0"
     "2",
     std::nullopt},  // no-break space is not a blank
    {"1\xD0\xB5"
     "5",
     std::nullopt},                  // Cyrillic "е" is not an exponent marker
    {"\xEF\xBC\x91", std::nullopt},  // fullwidth digit one
};
INSTANTIATE_TEST_SUITE_P(Invalid, ParseTable,
                         testing::Combine(testing::ValuesIn(kInvalid), testing::ValuesIn(kSeparators)));

TEST(ReadEntry, DenormalResultIsKeptSilently) {
    const long double v = ReadEntryOrZero(u"1e-4940", u',');
    EXPECT_GT(v, 0.0L);
    EXPECT_LT(v, LDBL_MIN);
}

TEST(ReadEntry, ConversionErrorNamesTheText) {
    try {
        ReadEntry(u"1,2,3", u',');
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'1,2,3' is not a valid floating point value");
    }
}

// Long texts go through the same grammar; no counter overflows.
TEST(ReadEntry, LongTexts) {
    const std::u16string manyZeros = u"0," + std::u16string(6000, u'0') + u"1";
    EXPECT_EQ(TryReadEntry(manyZeros, u','), 0.0L);  // underflows to zero

    const std::u16string manyDigits(6000, u'1');  // the integer leaves the range
    EXPECT_EQ(TryReadEntry(manyDigits, u','), std::nullopt);

    const std::u16string longFraction = u"0," + std::u16string(6000, u'1');
    EXPECT_EQ(TryReadEntry(longFraction, u','), std::nullopt);

    const std::u16string padded = std::u16string(100000, u' ') + u"2,5" + std::u16string(100000, u' ');
    EXPECT_EQ(TryReadEntry(padded, u','), 2.5L);

    const std::u16string longExponent = u"1e" + std::u16string(100000, u'0') + u"3";
    EXPECT_EQ(TryReadEntry(longExponent, u','), 1000.0L);
}

// Every valid text of up to seven characters without an exponent is the
// decimal number correctly rounded: glibc's strtold (in the "C" locale of
// this test) rounds correctly, so it serves as the reference.
TEST(ReadEntry, SevenCharacterTextsAreCorrectlyRounded) {
    const char* const shapes[] = {"%07d", "%d", "%d.%d", "0.%05d", "%03d.%03d", "%05d.%d", ".%06d"};
    for (int i = 0; i < 1000000; i += 7919) {
        for (const char* shape : shapes) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, shape, i, i % 1000);
            buffer[7] = '\0';
            const long double expected = std::strtold(buffer, nullptr);
            std::u16string text = U16(buffer);
            ASSERT_EQ(ReadEntryOrZero(text, u','), expected) << buffer;
        }
    }
}

// A valid text with blanks around it has the same value.
TEST(ReadEntry, BlanksAroundDoNotChangeTheValue) {
    for (const ParseRow& row : kValid) {
        EXPECT_EQ(TryReadEntry(u"   " + U16(row.text) + u"  ", u','), row.value) << row.text;
    }
}

// The difference of two times, in decimal: the expected texts are worked by
// hand, and each reads as the value typed as that text.
struct DifferenceRow {
    const char16_t* minuend;
    const char16_t* subtrahend;
    char16_t separator;
    const char16_t* expected;  // nullptr: no difference
};

class DifferenceTable : public ::testing::TestWithParam<DifferenceRow> {};

TEST_P(DifferenceTable, WorkedInDecimal) {
    const DifferenceRow& row = GetParam();
    const std::optional<std::u16string> difference = DecimalDifference(row.minuend, row.subtrahend, row.separator);
    if (row.expected == nullptr) {
        EXPECT_FALSE(difference.has_value());
        return;
    }
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(*difference, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DifferenceTable,
    ::testing::Values(DifferenceRow{u"18,5", u"13", u',', u"5,5"}, DifferenceRow{u"18.5", u"13", u',', u"5,5"},
                      DifferenceRow{u"12", u"13,25", u',', u"-1,25"}, DifferenceRow{u"14.0", u"14", u'.', u"0.0"},
                      DifferenceRow{u" 16,1 ", u"12,35", u',', u"3,75"}, DifferenceRow{u"1e1", u"2", u',', u"8"},
                      DifferenceRow{u"0,3", u"0,1", u',', u"0,2"}, DifferenceRow{u"-2", u"-5", u',', u"3"},
                      DifferenceRow{u"20", u"0,05", u'.', u"19.95"},
                      DifferenceRow{u"999999999999999999", u"-999999999999999999", u',', u"1999999999999999998"},
                      DifferenceRow{u"9e18", u"-9e18", u',', nullptr}, DifferenceRow{u"", u"13", u',', nullptr},
                      DifferenceRow{u"18", u" ", u',', nullptr}, DifferenceRow{u"1,2,3", u"1", u',', nullptr},
                      DifferenceRow{u"1e-19", u"1", u',', nullptr},
                      DifferenceRow{u"1234567890123456789", u"1", u',', nullptr}));

// A text read as its exact digits and power of ten, for comparisons at a
// decimal edge; as DecimalDifference, nothing beyond 18 digits.
struct ExactRow {
    const char16_t* text;
    char16_t separator;
    std::optional<ExactDecimal> expected;
};

class ExactDecimalTable : public ::testing::TestWithParam<ExactRow> {};

TEST_P(ExactDecimalTable, DigitsAndPowerOfTen) {
    const ExactRow& row = GetParam();
    EXPECT_EQ(TryReadExactDecimal(row.text, row.separator), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactDecimalTable,
    ::testing::Values(ExactRow{u"0,495", u',', ExactDecimal{495, -3}}, ExactRow{u"0.495", u',', ExactDecimal{495, -3}},
                      ExactRow{u" -2,50 ", u'.', ExactDecimal{-250, -2}}, ExactRow{u"5e-1", u',', ExactDecimal{5, -1}},
                      ExactRow{u"12", u',', ExactDecimal{12, 0}}, ExactRow{u"1,5e2", u',', ExactDecimal{15, 1}},
                      ExactRow{u",", u',', ExactDecimal{0, 0}},
                      ExactRow{u"999999999999999999", u',', ExactDecimal{999999999999999999, 0}},
                      ExactRow{u"1234567890123456789", u',', std::nullopt}, ExactRow{u"1e-19", u',', std::nullopt},
                      ExactRow{u"1,2,3", u',', std::nullopt}, ExactRow{u"", u',', std::nullopt}));

// 0.3 - 0.1 in binary is not the value of "0,2"; the decimal difference is.
TEST(DecimalDifference, ReadsAsTheTypedDifferenceWhereBinarySubtractionMissesIt) {
    const long double binary = ReadEntry(u"0,3", u',') - ReadEntry(u"0,1", u',');
    EXPECT_NE(binary, ReadEntry(u"0,2", u','));
    EXPECT_EQ(ReadEntry(*DecimalDifference(u"0,3", u"0,1", u','), u','), ReadEntry(u"0,2", u','));
}

}  // namespace
}  // namespace medcalc
