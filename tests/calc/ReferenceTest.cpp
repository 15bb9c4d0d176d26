// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The fast paths of the core against the straightforward algorithms they
// stand for, on many generated inputs and on the boundaries: any difference
// in a single bit or a single write is a failure.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ChildPugh.h"
#include "DecimalText.h"
#include "Extended.h"
#include "Format.h"
#include "Maddrey.h"
#include "Meld.h"
#include "PowerOfTen.h"
#include "TestText.h"

namespace medcalc {
namespace {

using test::kSeparators;

// Same value, same sign of zero.
bool SameBits(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

// --- Rounding to a 64-bit integer ------------------------------------------

// Round half to even by x + 2^63 - 2^63, then libm's llrintl.
std::optional<std::int64_t> ReferenceRoundToInt64(long double x) {
    const long double r = RoundHalfEven(x);
    if (!(r >= -0x1p63L && r < 0x1p63L)) return std::nullopt;
    return std::llrint(r);
}

std::optional<std::int64_t> TryRoundToInt64(long double x) {
    try {
        return RoundToInt64(Extended(x));
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.Fault(), ArithmeticFault::InvalidOperation);
        return std::nullopt;
    }
}

// Values around every boundary of the rounding and of the 64-bit range.
std::vector<long double> RoundingBoundaries() {
    std::vector<long double> values;
    const long double centres[] = {0.0L,           0.5L,           1.0L,           1.5L,           2.5L,
                                   300.5L,         0x1p52L,        0x1p53L + 0.5L, 0x1p62L,        0x1p62L + 0.5L,
                                   0x1p63L - 1.0L, 0x1p63L - 0.5L, 0x1p63L,        0x1p63L + 1.0L, 0x1p64L,
                                   0x1p64L - 1.0L, 1e18L,          1e18L + 0.5L,   9.5e18L,        LDBL_MAX};
    for (const long double centre : centres) {
        for (const long double sign : {1.0L, -1.0L}) {
            long double below = sign * centre;
            long double above = sign * centre;
            values.push_back(below);
            for (int i = 0; i < 3; ++i) {
                below = std::nextafter(below, -LDBL_MAX);
                above = std::nextafter(above, LDBL_MAX);
                values.push_back(below);
                values.push_back(above);
            }
        }
    }
    return values;
}

TEST(ReferenceRounding, RoundToInt64AgreesOnEveryBoundary) {
    for (const long double x : RoundingBoundaries()) {
        EXPECT_EQ(TryRoundToInt64(x), ReferenceRoundToInt64(x)) << std::hexfloat << x;
    }
}

TEST(ReferenceRounding, RoundToInt64AgreesOnRandomValuesAndTies) {
    std::mt19937_64 random(16);
    for (int i = 0; i < 200000; ++i) {
        // An integer of up to 64 bits, maybe with a half or a random
        // fraction, scaled by a power of two around the units.
        const auto bits = static_cast<long double>(random() >> (random() % 64));
        const long double fraction = i % 3 == 0 ? 0.5L : i % 3 == 1 ? 0.0L : std::ldexp(1.0L, -(int)(random() % 70));
        long double x = std::ldexp(bits + fraction, static_cast<int>(random() % 8) - 4);
        if (random() % 2) x = -x;
        ASSERT_EQ(TryRoundToInt64(x), ReferenceRoundToInt64(x)) << std::hexfloat << x;
    }
}

TEST(ReferenceRounding, ExactIntegerReadsEveryIntegerBelow2To63) {
    std::mt19937_64 random(63);
    std::vector<std::uint64_t> integers = {0,
                                           1,
                                           2,
                                           9,
                                           10,
                                           999999999999999999u,
                                           1000000000000000000u,
                                           (std::uint64_t{1} << 63) - 1,
                                           std::uint64_t{1} << 62};
    for (int i = 0; i < 200000; ++i) integers.push_back(random() >> (1 + random() % 63));
    for (const std::uint64_t n : integers) {
        const auto x = static_cast<long double>(n);  // exact: 64-bit significand
        ASSERT_EQ(ExactInteger(x), static_cast<std::uint64_t>(std::llrint(x))) << n;
    }
}

// The count's magnitude divided by 10^(4 - decimals) in extended precision,
// then rounded half to even.
std::uint64_t ReferenceRoundedMagnitude(std::int64_t count, int decimals) {
    long double magnitude = std::fabs(static_cast<long double>(count));
    if (decimals < 4) magnitude = RoundHalfEven(magnitude / PowerOfTen(4 - decimals));
    return magnitude < 0x1p63L ? static_cast<std::uint64_t>(std::llrint(magnitude)) : std::uint64_t{1} << 63;
}

TEST(ReferenceRounding, FixedPointDigitsAgreeOnTiesAndAcrossTheRange) {
    std::mt19937_64 random(4);
    std::vector<std::int64_t> counts = {0,
                                        1,
                                        -1,
                                        5,
                                        50,
                                        150,
                                        250,
                                        12350,
                                        12250,
                                        12351,
                                        -50,
                                        -51,
                                        INT64_MAX,
                                        INT64_MIN,
                                        INT64_MAX - 5000,
                                        INT64_MIN + 5000};
    for (int i = 0; i < 300000; ++i) {
        auto count = static_cast<std::int64_t>(random() >> (random() % 64));
        // Ties and their neighbours for every divisor.
        const std::int64_t divisor = std::int64_t{10} * static_cast<std::int64_t>(std::pow(10, random() % 4));
        if (i % 2 == 0) count = count / divisor * divisor + divisor / 2 + static_cast<std::int64_t>(random() % 3) - 1;
        counts.push_back(random() % 2 ? count : -count);
    }
    for (const std::int64_t count : counts) {
        for (int decimals = -1; decimals <= 5; ++decimals) {
            ASSERT_EQ(RoundedMagnitude(Fixed4{count}, decimals), ReferenceRoundedMagnitude(count, decimals))
                << count << " with " << decimals << " decimals";
        }
    }
}

// --- Reading digits --------------------------------------------------------

// The value of a valid text as the number grammar defines it: every digit
// accumulated as N <- 10 N + digit in extended precision, then scaled.
std::optional<long double> ReferenceValue(bool negative, const std::string& digits, std::int64_t exponent,
                                          std::int64_t fractionDigits) {
    long double n = 0.0L;
    for (const char c : digits) n = 10.0L * n + static_cast<long double>(c - '0');
    const long double magnitude = ScaleByPowerOfTen(n, exponent - fractionDigits);
    if (!std::isfinite(magnitude)) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::string RandomDigits(std::mt19937_64& random, std::size_t count) {
    std::string digits;
    // Runs of zeros and of nines sit next to the rounding boundaries.
    const int style = static_cast<int>(random() % 4);
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = style == 0 ? 0 : style == 1 ? 9 : static_cast<int>(random() % 10);
        digits += static_cast<char>('0' + (i == 0 && style < 2 ? static_cast<int>(random() % 10) : digit));
    }
    return digits;
}

TEST(ReferenceParse, LongAndShortDigitStringsGiveTheSameBits) {
    std::mt19937_64 random(19);
    for (int i = 0; i < 100000; ++i) {
        // Around the 19 digits that fit a 64-bit integer, and far beyond.
        const std::size_t integerCount = random() % (i % 10 == 0 ? 45 : 24);
        const std::size_t fractionCount = random() % (i % 10 == 1 ? 45 : 24);
        const std::string integerDigits = RandomDigits(random, integerCount);
        const std::string fractionDigits = RandomDigits(random, fractionCount);
        const bool negative = random() % 2;
        const bool hasSeparator = fractionCount > 0 || integerCount == 0 || random() % 2;
        // Exponents of up to three digits are read whole.
        const std::int64_t exponent = random() % 3 == 0 ? 0 : static_cast<std::int64_t>(random() % 1999) - 999;
        std::string text = negative ? "-" : "";
        text += integerDigits;
        if (hasSeparator) text += "," + fractionDigits;
        if (exponent != 0) text += "e" + std::to_string(exponent);
        const std::optional<long double> expected = ReferenceValue(negative, integerDigits + fractionDigits, exponent,
                                                                   static_cast<std::int64_t>(fractionDigits.size()));
        for (const char16_t separator : kSeparators) {
            const std::optional<long double> value = TryReadEntry(test::U16(text), separator);
            ASSERT_EQ(value.has_value(), expected.has_value()) << text;
            if (expected) {
                ASSERT_TRUE(SameBits(*value, *expected)) << text << std::hexfloat << " " << *value;
            }
        }
    }
}

TEST(ReferenceParse, ThePlainEntryPathAgreesWithTheFullGrammar) {
    // A blank in front changes no value under the grammar, but it keeps a
    // text off the one-pass path for plain digits: each text is read both
    // ways, typed and pasted texts, short and long.
    std::mt19937_64 random(7);
    static const char16_t kAlphabet[] = u"01234567890123456789,.,.-+eE \u00A0a";
    for (int i = 0; i < 200000; ++i) {
        std::u16string text;
        const std::size_t length = random() % (i % 8 == 0 ? 26 : 8);
        for (std::size_t j = 0; j < length; ++j) {
            // Mostly digits and separators: the texts the one-pass path takes.
            const std::size_t letters = i % 2 ? 22 : std::size(kAlphabet) - 1;
            text += kAlphabet[random() % letters];
        }
        for (const char16_t separator : kSeparators) {
            const std::optional<long double> plain = TryReadEntry(text, separator);
            const std::optional<long double> full = TryReadEntry(u" " + text, separator);
            ASSERT_EQ(plain.has_value(), full.has_value()) << ToUtf8(text);
            if (plain) {
                ASSERT_TRUE(SameBits(*plain, *full)) << ToUtf8(text);
            }
        }
    }
}

// --- Strict pages: every entry read before the body computes ---------------

// A strict page as a sequence of reads and operations that may throw, each
// read where the page's formula first needs it, the first failure ending it.
template <typename Body>
Outcome ReferenceStrict(std::vector<std::string_view> boxes, std::vector<std::u16string_view> entries, Body body) {
    Outcome outcome;
    outcome.kind = OutcomeKind::Empty;
    for (const auto box : boxes) outcome.writes.emplace_back(box, u"");
    for (const auto entry : entries) {
        if (entry.empty()) return outcome;
    }
    try {
        body(outcome);
    } catch (const std::exception&) {
        outcome.kind = OutcomeKind::Failure;
        for (const auto box : boxes) outcome.writes.emplace_back(box, u"");
        outcome.beep = true;
    }
    return outcome;
}

Outcome ReferenceMaddrey(std::u16string_view a, std::u16string_view b, std::u16string_view c, char16_t separator) {
    return ReferenceStrict({kIndexMedrei}, {a, b, c}, [&](Outcome& out) {
        const Extended patientTime(ReadEntry(a, separator));
        const Extended normalTime(ReadEntry(b, separator));
        const Extended timeTerm = (patientTime - normalTime) * Extended(4.6L);
        const Extended bilirubin(ReadEntry(c, separator));
        const Extended index = bilirubin / Extended(17.1L) + timeTerm;
        out.writes.emplace_back(kIndexMedrei, FormatFixed(index.Value(), 5, 1, separator));
        out.kind = OutcomeKind::Result;
    });
}

Outcome ReferenceMeld(std::u16string_view a, std::u16string_view b, std::u16string_view c, bool alcoholic,
                      char16_t separator) {
    return ReferenceStrict({kMeldInfo, kMeldIndex}, {a, b, c}, [&](Outcome& out) {
        const Extended e(alcoholic ? 0.0L : 1.0L);
        const Extended creatinine(ReadEntry(a, separator));
        Extended t = Ln(creatinine / Extended(88.4L)) * Extended(9.57L);
        const Extended bilirubin(ReadEntry(b, separator));
        t = Ln(bilirubin / Extended(17.1L)) * Extended(3.78L) + t;
        const Extended inr(ReadEntry(c, separator));
        const Extended score = (Ln(inr) * Extended(11.2L) + t) + e * Extended(6.43L);
        if (score <= Extended(0.0L)) return;
        out.writes.emplace_back(kMeldIndex, FormatFixed(score.Value(), 5, 1, separator));
        out.writes.emplace_back(kMeldInfo, std::u16string(MeldMortality(score.Value())));
        out.kind = OutcomeKind::Result;
    });
}

Outcome ReferenceChildPugh(std::u16string_view a, std::u16string_view b, std::u16string_view c, int ascites,
                           int encephalopathy, char16_t separator) {
    return ReferenceStrict({kCtpPoints, kCtpClass, kCtpOneYearSurvival, kCtpTwoYearSurvival}, {a, b, c},
                           [&](Outcome& out) {
                               int total = BilirubinPoints(ReadEntry(a, separator));
                               total += AlbuminPoints(ReadEntry(b, separator));
                               total += ProthrombinPoints(ReadEntry(c, separator));
                               total += ascites + 1 + encephalopathy + 1;
                               std::u16string points;
                               for (const char ch : std::to_string(total)) points += static_cast<char16_t>(ch);
                               out.writes.emplace_back(kCtpPoints, points);
                               for (const auto box : {kCtpClass, kCtpOneYearSurvival, kCtpTwoYearSurvival})
                                   out.writes.emplace_back(box, u"");
                               const char16_t* letter = total <= 6 ? u"A" : total <= 9 ? u"B" : u"C";
                               const char16_t* one = total <= 6 ? u"100%" : total <= 9 ? u"81%" : u"45%";
                               const char16_t* two = total <= 6 ? u"85%" : total <= 9 ? u"57%" : u"35%";
                               out.writes.emplace_back(kCtpClass, letter);
                               out.writes.emplace_back(kCtpOneYearSurvival, one);
                               out.writes.emplace_back(kCtpTwoYearSurvival, two);
                               out.kind = OutcomeKind::Result;
                           });
}

void ExpectSame(const Outcome& actual, const Outcome& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.writes, expected.writes);
    EXPECT_EQ(actual.beep, expected.beep);
    EXPECT_EQ(actual.error, expected.error);
}

// Entry texts as typed and pasted: digits, separators, signs, exponents,
// blanks and letters, valid or not, with zeros, negatives and values at the
// ends of the extended range.
std::u16string RandomEntry(std::mt19937_64& random) {
    static const char16_t* const kSpecial[] = {u"0",   u"0,0", u"-1",  u"1e4999", u"9e4931", u"1e-4940", u"-0", u"1,5,",
                                               u"12a", u"",    u" 7 ", u"e5",     u"88,4",   u"17,1",    u"1",  u"34",
                                               u"50",  u"35",  u"28",  u"4",      u"6",      u"6,0001",  u"-,", u","};
    if (random() % 4 == 0) return kSpecial[random() % std::size(kSpecial)];
    static const char16_t kAlphabet[] = u"0123456789012345678901234567890123456789,.-+eE a";
    std::u16string text;
    const std::size_t length = 1 + random() % 7;
    for (std::size_t i = 0; i < length; ++i) text += kAlphabet[random() % (std::size(kAlphabet) - 1)];
    return text;
}

TEST(ReferenceStrictPages, ReadingEveryEntryFirstChangesNoOutcome) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 30000; ++i) {
        const std::u16string a = RandomEntry(random);
        const std::u16string b = RandomEntry(random);
        const std::u16string c = RandomEntry(random);
        const int ascites = static_cast<int>(random() % 3);
        const int encephalopathy = static_cast<int>(random() % 3);
        const bool alcoholic = random() % 2;
        for (const char16_t separator : kSeparators) {
            SCOPED_TRACE(ToUtf8(a) + " | " + ToUtf8(b) + " | " + ToUtf8(c));
            ExpectSame(CalculateMaddrey(a, b, c, separator), ReferenceMaddrey(a, b, c, separator));
            ExpectSame(CalculateMeld(a, b, c, alcoholic, separator), ReferenceMeld(a, b, c, alcoholic, separator));
            ExpectSame(CalculateChildPugh(a, b, c, ascites, encephalopathy, separator),
                       ReferenceChildPugh(a, b, c, ascites, encephalopathy, separator));
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace medcalc
