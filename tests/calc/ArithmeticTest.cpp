// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "Extended.h"
#include "Fixed4.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::PrintedExtended;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

struct FaultRow {
    const char* what;
    std::function<void()> operation;
    ArithmeticFault fault;
    const char* message;
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.what; }

class Faults : public testing::TestWithParam<FaultRow> {};

TEST_P(Faults, EndTheCalculationWithTheirMessage) {
    const FaultRow& row = GetParam();
    try {
        row.operation();
        FAIL() << "no ArithmeticError";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.Fault(), row.fault);
        EXPECT_STREQ(error.what(), row.message);
    }
}

const Extended kMax(LDBL_MAX);
const Extended kZero(0.0L);
const Extended kOne(1.0L);
const char* const kInvalid = "Invalid floating point operation";
const char* const kDivide = "Floating point division by zero";
const char* const kOverflow = "Floating point overflow";

INSTANTIATE_TEST_SUITE_P(
    All, Faults,
    testing::Values(
        FaultRow{"0 / 0", [] { (void)(kZero / kZero); }, ArithmeticFault::InvalidOperation, kInvalid},
        FaultRow{"1 / 0", [] { (void)(kOne / kZero); }, ArithmeticFault::DivisionByZero, kDivide},
        FaultRow{"-1 / -0", [] { (void)(-kOne / -kZero); }, ArithmeticFault::DivisionByZero, kDivide},
        FaultRow{"max * 2", [] { (void)(kMax * Extended(2.0L)); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"max + max", [] { (void)(kMax + kMax); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"-max - max", [] { (void)(-kMax - kMax); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"max / 0.5", [] { (void)(kMax / Extended(0.5L)); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"ln 0", [] { (void)Ln(kZero); }, ArithmeticFault::DivisionByZero, kDivide},
        FaultRow{"ln -1", [] { (void)Ln(-kOne); }, ArithmeticFault::InvalidOperation, kInvalid},
        FaultRow{"exp 12000", [] { (void)Exp(Extended(12000.0L)); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"NaN entering", [] { (void)Extended(kNaN); }, ArithmeticFault::InvalidOperation, kInvalid},
        FaultRow{"infinity entering", [] { (void)Extended(-kInf); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"ToFixed4 1e15", [] { (void)ToFixed4(Extended(1e15L)); }, ArithmeticFault::InvalidOperation, kInvalid},
        FaultRow{"ToFixed4 -1e15", [] { (void)ToFixed4(Extended(-1e15L)); }, ArithmeticFault::InvalidOperation,
                 kInvalid},
        FaultRow{"ToFixed4 1e4932", [] { (void)ToFixed4(Extended(1e4932L)); }, ArithmeticFault::Overflow, kOverflow},
        FaultRow{"count 2^63", [] { (void)RoundToFixed4Count(Extended(0x1p63L)); }, ArithmeticFault::InvalidOperation,
                 kInvalid},
        // 2^63 - 0.5 rounds to the even 2^63 first.
        FaultRow{"count 2^63 - 0.5", [] { (void)RoundToFixed4Count(Extended(0x1p63L - 0.5L)); },
                 ArithmeticFault::InvalidOperation, kInvalid},
        FaultRow{"count below -2^63", [] { (void)RoundToFixed4Count(Extended(std::nextafter(-0x1p63L, -kInf))); },
                 ArithmeticFault::InvalidOperation, kInvalid}));

TEST(Extended, UnderflowAndDenormalsAreNotFailures) {
    const Extended tiny = Extended(LDBL_MIN) / Extended(1e10L);
    EXPECT_GT(tiny.Value(), 0.0L);
    EXPECT_LT(tiny.Value(), LDBL_MIN);
    EXPECT_EQ((Extended(LDBL_MIN) * Extended(LDBL_MIN)).Value(), 0.0L);
    EXPECT_EQ((tiny * Extended(1e10L)).Value() > 0.0L, true);
}

TEST(Extended, ExpUnderflowsToZeroWithoutFailure) {
    EXPECT_EQ(Exp(Extended(-1e5L)).Value(), 0.0L);
    EXPECT_EQ(Exp(kZero).Value(), 1.0L);
    // e^11356 is just inside the extended range (LDBL_MAX is about e^11356.52).
    EXPECT_GT(Exp(Extended(11356.0L)).Value(), 1e4931L);
}

TEST(Extended, EachOperationRoundsToExtended) {
    // 1 + 2^-64 is not an extended value: it rounds to 1 (ties to even).
    EXPECT_EQ((Extended(1.0L) + Extended(0x1p-64L)).Value(), 1.0L);
    EXPECT_EQ((Extended(1.0L) + Extended(0x1.8p-64L)).Value(), 1.0L + 0x1p-63L);
    // 24.9 is the extended value nearest to it, not the double.
    EXPECT_NE(Extended(24.9L).Value(), static_cast<long double>(24.9));
}

struct RoundRow {
    long double tenThousandths;
    std::int64_t count;
};

void PrintTo(const RoundRow& row, std::ostream* os) {
    *os << PrintedExtended(row.tenThousandths) << " to " << row.count;
}

class RoundToCount : public testing::TestWithParam<RoundRow> {};

TEST_P(RoundToCount, TiesToEven) {
    EXPECT_EQ(RoundToFixed4Count(Extended(GetParam().tenThousandths)).count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Ties, RoundToCount,
                         testing::Values(RoundRow{0.5L, 0}, RoundRow{1.5L, 2}, RoundRow{2.5L, 2}, RoundRow{-0.5L, 0},
                                         RoundRow{-1.5L, -2}, RoundRow{300.5L, 300}, RoundRow{301.5L, 302},
                                         RoundRow{300.50000000000001L, 301}));
INSTANTIATE_TEST_SUITE_P(Range, RoundToCount,
                         testing::Values(RoundRow{0x1p63L - 1.0L, INT64_MAX}, RoundRow{0x1p63L - 1.5L, INT64_MAX - 1},
                                         RoundRow{-0x1p63L, INT64_MIN}, RoundRow{-0x1p63L + 0.5L, INT64_MIN}));

struct ToFixed4Row {
    long double value;
    std::int64_t count;
};

void PrintTo(const ToFixed4Row& row, std::ostream* os) { *os << PrintedExtended(row.value) << " to " << row.count; }

class ToFixed4Table : public testing::TestWithParam<ToFixed4Row> {};

TEST_P(ToFixed4Table, MultipliesBy10000AndRoundsTiesToEven) {
    EXPECT_EQ(ToFixed4(Extended(GetParam().value)).count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Values, ToFixed4Table,
                         testing::Values(ToFixed4Row{1.5L, 15000}, ToFixed4Row{0.00005L, 0}, ToFixed4Row{0.00015L, 2},
                                         ToFixed4Row{0.00025L, 2}, ToFixed4Row{-0.00005L, 0},
                                         ToFixed4Row{7.12346L, 71235},
                                         ToFixed4Row{922337203685477.0L, 9223372036854770000}));

}  // namespace
}  // namespace medcalc
