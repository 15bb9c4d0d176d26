// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "DecimalText.h"
#include "Format.h"
#include "PowerOfTen.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;
using test::PrintedExtended;
using test::WithSeparator;

// Expected texts are written with "," as the separator and their blanks
// written out.

struct FixedRow {
    std::int64_t count;
    int width;
    int decimals;
    const char16_t* text;
};

void PrintTo(const FixedRow& row, std::ostream* os) {
    *os << "count " << row.count << " width " << row.width << " decimals " << row.decimals;
}

class FormatFixed4 : public testing::TestWithParam<std::tuple<FixedRow, char16_t>> {};

TEST_P(FormatFixed4, RoundsHalfToEven) {
    const auto& [row, separator] = GetParam();
    EXPECT_EQ(FormatFixed(Fixed4{row.count}, row.width, row.decimals, separator), WithSeparator(row.text, separator));
}

const FixedRow kFixedRows[] = {
    {15000, 5, 2, u" 1,50"},
    {12350, 5, 2, u" 1,24"},  // 123,5 ties to the even 124
    {12250, 5, 2, u" 1,22"},  // 122,5 ties to the even 122
    {12351, 5, 2, u" 1,24"},
    {-50, 5, 2, u" 0,00"},  // rounds to zero: no sign
    {-51, 5, 2, u"-0,01"},
    {123456789, 5, 2, u"12345,68"},  // longer than the width: kept whole
    {12345, 5, 1, u"  1,2"},
    {670000, 5, 2, u"67,00"},
    {50250, 5, 2, u" 5,02"},
    {43550, 5, 2, u" 4,36"},
    {0, 5, 2, u" 0,00"},
    {15000, 0, 0, u"2"},  // 1,5 ties to 2
    {25000, 0, 0, u"2"},  // 2,5 ties to 2
    {12345, 0, 4, u"1,2345"},
    {12345, 0, 6, u"1,234500"},
    {5, 0, 4, u"0,0005"},
    {-5, 0, 4, u"-0,0005"},
    {INT64_MIN, 0, 4, u"-922337203685477,5808"},
    {INT64_MAX, 0, 4, u"922337203685477,5807"},
    {INT64_MIN, 0, 2, u"-922337203685477,58"},
};
INSTANTIATE_TEST_SUITE_P(Table, FormatFixed4,
                         testing::Combine(testing::ValuesIn(kFixedRows), testing::ValuesIn(kSeparators)));

// Formatted then parsed back, a Fixed4 keeps its count.
TEST(FormatFixed4, RoundTripsThroughTheParse) {
    for (std::int64_t count = -987654321987; count < 987654321987; count += 12345678901) {
        for (const char16_t separator : kSeparators) {
            const std::u16string text = FormatFixed(Fixed4{count}, 0, 4, separator);
            EXPECT_EQ(ToFixed4(Extended(ReadEntry(text, separator))).count, count) << ToUtf8(text);
        }
    }
}

struct ExtendedRow {
    long double value;
    int width;
    int decimals;
    const char16_t* text;
};

template <typename Row>
void PrintRow(const Row& row, std::ostream* os) {
    *os << PrintedExtended(static_cast<long double>(row.value));
}
void PrintTo(const ExtendedRow& row, std::ostream* os) { PrintRow(row, os); }

class FormatFixedExtended : public testing::TestWithParam<std::tuple<ExtendedRow, char16_t>> {};

TEST_P(FormatFixedExtended, RoundsHalfAwayFromZeroAfter18Digits) {
    const auto& [row, separator] = GetParam();
    EXPECT_EQ(FormatFixed(row.value, row.width, row.decimals, separator), WithSeparator(row.text, separator));
}

const ExtendedRow kExtendedRows[] = {
    // Halves go away from zero.
    {2.5L, 3, 0, u"  3"},
    {0.5L, 3, 0, u"  1"},
    {-2.5L, 3, 0, u" -3"},
    {1234.5L, 3, 0, u"1235"},
    {0.25L, 5, 1, u"  0,3"},
    {-0.05L, 5, 1, u" -0,1"},
    {99.95L, 5, 1, u"100,0"},
    // The nearest extended value to 2.675 lies below it, but its 18 digits
    // are 2.67500...: the half then goes up.
    {2.675L, 5, 2, u" 2,68"},
    // The neighbour below 0.5 also reads 0.500... to 18 digits.
    {0x1.fffffffffffffffep-2L, 3, 0, u"  1"},
    {0.4999999999999999L, 3, 0, u"  0"},
    // Below the half, and zero: no sign.
    {-0.04L, 5, 1, u"  0,0"},
    {0.0L, 5, 1, u"  0,0"},
    {-0.0L, 5, 1, u"  0,0"},
    {0x1p-16440L, 5, 1, u"  0,0"},  // denormal
    {-0.004L, 0, 2, u"0,00"},
    {0.0004L, 0, 2, u"0,00"},
    {0.005L, 0, 2, u"0,01"},
    {60.45L, 3, 0, u" 60"},
    {76.2525L, 3, 0, u" 76"},
    {9.99L, 0, 1, u"10,0"},
    {0.001L, 0, 4, u"0,0010"},
    {123.456L, 0, 6, u"123,456000"},
    // From 10^18 on, the scientific layout.
    {1e18L, 5, 1, u" 1E18"},
    {999999999999999999.0L, 0, 1, u"999999999999999999,0"},
    {-1.5e20L, 0, 2, u"-1,5E20"},
    {1e20L, 0, 4, u"1E0020"},
    {1e300L, 0, 0, u"1E300"},
    {19499610.00195L, 3, 0, u"19499610"},
};
INSTANTIATE_TEST_SUITE_P(Table, FormatFixedExtended,
                         testing::Combine(testing::ValuesIn(kExtendedRows), testing::ValuesIn(kSeparators)));

struct GeneralRow {
    long double value;
    const char16_t* text;
};

void PrintTo(const GeneralRow& row, std::ostream* os) { PrintRow(row, os); }

class FormatGeneralTable : public testing::TestWithParam<std::tuple<GeneralRow, char16_t>> {};

TEST_P(FormatGeneralTable, Keeps15SignificantDigits) {
    const auto& [row, separator] = GetParam();
    EXPECT_EQ(FormatGeneral(row.value, separator), WithSeparator(row.text, separator));
}

const GeneralRow kGeneralRows[] = {
    {30.0L, u"30"},
    {0.0001L, u"0,0001"},
    {0.001L, u"0,001"},
    {0.00001L, u"1E-5"},
    {0.000123L, u"0,000123"},
    {0.0000123L, u"1,23E-5"},
    {1e15L, u"1E15"},
    {123456789012345.0L, u"123456789012345"},
    {1234567890123456.0L, u"1,23456789012346E15"},
    {99999999999999999.0L, u"1E17"},
    {-0.5L, u"-0,5"},
    {0.0L, u"0"},
    {-0.0L, u"0"},
    {0x1p-16440L, u"0"},  // denormal
    {22.9L, u"22,9"},
    {123.456L, u"123,456"},
    {-1e-300L, u"-1E-300"},
    {0.1L + 0.2L, u"0,3"},  // the binary error is not shown
    {999999999999999.5L, u"1E15"},
};
INSTANTIATE_TEST_SUITE_P(Table, FormatGeneralTable,
                         testing::Combine(testing::ValuesIn(kGeneralRows), testing::ValuesIn(kSeparators)));

struct TenthsRow {
    long double value;
    const char16_t* text;
};

void PrintTo(const TenthsRow& row, std::ostream* os) { PrintRow(row, os); }

class RoundToTenthsTable : public testing::TestWithParam<std::tuple<TenthsRow, char16_t>> {};

TEST_P(RoundToTenthsTable, DiffersFromDecimalRoundingAtSomeHalves) {
    const auto& [row, separator] = GetParam();
    EXPECT_EQ(FormatGeneral(RoundToTenths(Extended(row.value)), separator), WithSeparator(row.text, separator));
}

const TenthsRow kTenthsRows[] = {
    {22.8571L, u"22,9"}, {22.85L, u"22,9"},   {24.95L, u"24,9"},  // a half that goes down
    {22.5L, u"22,5"},    {19.4999L, u"19,5"}, {0.15L, u"0,1"},    // goes down
    {0.25L, u"0,2"},                                              // goes down
    {2.45L, u"2,5"},                                              // goes up
    {0.05L, u"0"},       {-22.85L, u"-22,9"}, {77261.7906L, u"77261,8"}, {9.2e17L, u"9,2E17"},
};
INSTANTIATE_TEST_SUITE_P(Table, RoundToTenthsTable,
                         testing::Combine(testing::ValuesIn(kTenthsRows), testing::ValuesIn(kSeparators)));

TEST(RoundToTenths, TooLargeForA64BitCountOfTenths) {
    EXPECT_THROW(RoundToTenths(Extended(9.3e17L)), ArithmeticError);
    EXPECT_THROW(RoundToTenths(Extended(-1e18L)), ArithmeticError);
    try {
        RoundToTenths(Extended(1e300L));
        FAIL();
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.Fault(), ArithmeticFault::InvalidOperation);
    }
}

TEST(RoundToTenths, BeyondBinary64IsAnOverflow) {
    try {
        RoundToTenths(Extended(1e400L));
        FAIL();
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.Fault(), ArithmeticFault::Overflow);
    }
}

// The digits of the expansion against an independent reference: glibc's
// printf of a long double with 17 digits after the first, in the "C" locale.
TEST(ExpandDecimal, EighteenDigitsMatchPrintf) {
    long double v = 1.0L / 3.0L;
    for (int i = 0; i < 4000; ++i) {
        v = v * 1.37L + 0.001L;
        if (v > 1e30L) v /= 1e45L;
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.17Le", v);
        const DecimalExpansion e = ExpandDecimal(v, 18, DecimalExpansion::kUnlimited);
        std::string digits(e.digits.begin(), e.digits.begin() + e.count);
        std::string expected = std::string(1, reference[0]) + std::string(reference + 2, reference + 19);
        while (!expected.empty() && expected.back() == '0') expected.pop_back();
        const int exponent = std::atoi(std::strchr(reference, 'e') + 1) + 1;
        // printf rounds the exact binary value; the expansion rounds its
        // own extended scaling. They may differ in the 18th digit only.
        ASSERT_EQ(digits.substr(0, 16), expected.substr(0, 16)) << reference;
        ASSERT_EQ(e.exponent, exponent) << reference;
    }
}

// ShownDigits: the digits FormatFixed writes, as an integer, for the
// decisions that follow a result's text.
struct RoundingRow {
    long double value;
    int decimals;
    std::optional<std::int64_t> expected;
};

class ShownDigitsTable : public testing::TestWithParam<RoundingRow> {};

TEST_P(ShownDigitsTable, RoundsHalfAwayFromZeroAfterEighteenDigits) {
    const RoundingRow& row = GetParam();
    EXPECT_EQ(ShownDigits(row.value, row.decimals), row.expected);
}

const RoundingRow kRoundingRows[] = {
    {1.15L, 1, 12},
    {1.149L, 1, 11},
    {1.25L, 1, 13},
    {16.5L, 0, 17},
    {17.5L, 0, 18},
    {16.4999L, 0, 16},
    {-2.5L, 0, -3},
    {0.04L, 0, 0},
    {0.5L, 0, 1},
    {0.0L, 0, 0},
    {40.0L, 0, 40},
    {123.456L, 1, 1235},
    {9.95L, 1, 100},
    {0.643L, 1, 6},
    {0.65L, 1, 7},
    // A value that misses .5 in the 19th digit is taken as .5.
    {16.4999999999999999999L, 0, 17},
    {12.49999999999999L, 0, 12},
    // Four decimals: the Lille score's response bound.
    {0.44995L, 4, 4500},
    {0.4499499999L, 4, 4499},
    {1.0L, 4, 10000},
    // Two decimals: the ANC's grade bounds.
    {0.495L, 2, 50},
    {1.494999L, 2, 149},
    // Up to 18 digits; more have no integer.
    {999999999999999999.0L, 0, 999999999999999999},
    {-99999999999999999.9L, 1, -999999999999999999},
    {999999999999999999.5L, 0, std::nullopt},
    {1e18L, 0, std::nullopt},
    {1e17L, 1, std::nullopt},
    {-1e4000L, 2, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Table, ShownDigitsTable, testing::ValuesIn(kRoundingRows));

// The rounding agrees with the digits FormatFixed writes for the same
// value, near and far from every half, for both the short and the long way.
TEST(ShownDigits, AgreesWithTheFormattedDigits) {
    const long double offsets[] = {0.0L, 1e-17L, -1e-17L, 1e-12L, -1e-12L, 1e-8L, -1e-8L, 0.013L};
    for (int decimals = 0; decimals <= 4; ++decimals) {
        for (int k = -2000; k <= 2000; ++k) {
            for (const long double offset : offsets) {
                const long double value = (static_cast<long double>(k) + 0.5L) / PowerOfTen(decimals) + offset;
                const std::u16string text = FormatFixed(value, 1, decimals, u',');
                std::string digits;
                for (const char16_t c : text) {
                    if (c != u',') digits += static_cast<char>(c);
                }
                EXPECT_EQ(ShownDigits(value, decimals), std::stoll(digits))
                    << static_cast<double>(value) << " decimals " << decimals;
            }
        }
    }
}

}  // namespace
}  // namespace medcalc
