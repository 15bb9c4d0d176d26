// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "TestText.h"
#include "Utf.h"

namespace medcalc {
namespace {

struct Utf8Row {
    const char* bytes;
    std::u16string text;
};

void PrintTo(const Utf8Row& row, std::ostream* os) { *os << test::Quoted(row.bytes); }

class FromUtf8Table : public testing::TestWithParam<Utf8Row> {};

// An invalid byte is one character, as a pasted character is in an entry box.
TEST_P(FromUtf8Table, EveryInvalidByteIsOneCharacter) { EXPECT_EQ(FromUtf8(GetParam().bytes), GetParam().text); }

// Appending keeps what the string held, also where the string is reused
// with a longer text before it.
TEST_P(FromUtf8Table, AppendedAfterWhatTheStringHolds) {
    std::u16string text = u"Ж123456789";
    AppendUtf16(text, GetParam().bytes);
    EXPECT_EQ(text, u"Ж123456789" + GetParam().text);
    text.clear();
    AppendUtf16(text, GetParam().bytes);
    EXPECT_EQ(text, GetParam().text);
}

// Assigning replaces what the string held, longer or shorter, ASCII or
// not, and a non-ASCII byte after ASCII ones is decoded as FromUtf8 does.
TEST_P(FromUtf8Table, AssignedInPlaceOfWhatTheStringHolds) {
    for (const std::u16string before : {u"", u"7", u"Ж123456789", u"12345678901234567890123456789012345"}) {
        std::u16string text = before;
        AssignUtf16(text, GetParam().bytes);
        EXPECT_EQ(text, GetParam().text) << test::Quoted(ToUtf8(before));
        AssignUtf16(text, std::string("12") + GetParam().bytes);
        EXPECT_EQ(text, u"12" + GetParam().text) << test::Quoted(ToUtf8(before));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FromUtf8Table,
                         testing::Values(Utf8Row{"", u""}, Utf8Row{"175", u"175"}, Utf8Row{"\xD0\x9F", u"\u041F"},
                                         Utf8Row{"1\xFF", u"1\uFFFD"}, Utf8Row{"\xE2\x82", u"\uFFFD\uFFFD"},
                                         Utf8Row{"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong
                                         Utf8Row{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
                                         Utf8Row{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
                                         Utf8Row{"\xF0\x9F\x98\x80",
                                                 u"\U0001F600"},  // two UTF-16 units, as in a Qt string
                                         Utf8Row{"\x80"
                                                 "5",
                                                 u"\uFFFD"
                                                 u"5"}));

TEST(ToUtf8, RoundTripsValidText) {
    const std::string text = "Ожирение 1-й степени \xF0\x9F\x98\x80";
    EXPECT_EQ(ToUtf8(FromUtf8(text)), text);
    EXPECT_EQ(ToUtf8(u"\xD800"
                     u"1"),
              "\xEF\xBF\xBD"
              "1");  // a lone surrogate
}

TEST(AppendUtf8, KeepsWhatTheStringHoldsAndCutsTheRoomMadeForTheText) {
    // Room for three bytes a unit is made first: what is left over must go.
    std::string out = "ab";
    AppendUtf8(out, u"\u00B0\u0416x\xDBFF");  // two bytes, three, one, a high surrogate at the end
    EXPECT_EQ(out, "ab\xC2\xB0\xD0\x96x\xEF\xBF\xBD");
    AppendUtf8(out,
               u"\xDC00"
               u"\xD83D\xDE00");  // a lone low surrogate, then a pair
    EXPECT_EQ(out, "ab\xC2\xB0\xD0\x96x\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80");
    const std::string before = out;
    AppendUtf8(out, u"");
    EXPECT_EQ(out, before);
}

}  // namespace
}  // namespace medcalc
