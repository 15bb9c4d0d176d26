// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A page's inputs as the command line gives them: UTF-8 values decoded
// into the texts, list positions and check state of the page table, and
// checked before the page sees them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Pages.h"

namespace medcalc::cli {

// An input that is not one its page takes (a list position of 3, say).
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& text) : std::runtime_error(text), text_(text) {}
    // The whole message: what() ends at the first NUL byte, and an entry
    // from a file may hold one ("7\0O").
    const std::string& Text() const { return text_; }
    // From DecodeInputsInto: every faulty input, a bit per input of the
    // page in its order (bit 0 the first); 0 when not known.
    std::uint64_t inputs = 0;

private:
    std::string text_;
};

// How a file codes a list's digits, per grading (PageInput::scale): the
// --digits option, SCALE=CODING. A bare digit is a list position (0, 1,
// 2) unless the run is told otherwise; no digit is ever guessed.
enum class DigitCoding : std::uint8_t {
    Positions,    // 0, 1, 2: the list's positions (the default)
    Points,       // 1, 2, 3: Child-Pugh points
    WestHaven,    // encephalopathy: West Haven grades 0 to 4 (1 and 2 are I-II, 3 and 4 III-IV)
    AscitesClub,  // ascites: International Ascites Club grades 0 to 3 (2, moderate, is refused)
};

struct DigitCodings {
    DigitCoding ascites = DigitCoding::Positions;
    DigitCoding encephalopathy = DigitCoding::Positions;
    DigitCoding Of(ListScale scale) const { return scale == ListScale::Encephalopathy ? encephalopathy : ascites; }
    friend bool operator==(const DigitCodings&, const DigitCodings&) = default;
};

// Reads one --digits value into `codings`. Throws InputError for a scale
// or coding that does not exist, a coding the scale lacks, or a scale
// given two codings.
//   "encephalopathy=west-haven" -> encephalopathy WestHaven
//   "ascites=points" -> ascites Points   "ascites=west-haven" -> InputError
void ParseDigitsOption(std::string_view value, DigitCodings& codings, std::vector<ListScale>& given);

// The grading of that --digits name, or ListScale::None.
//   "ascites" -> Ascites   "LiverAscites" -> None
ListScale FindScale(std::string_view name);
// "ascites", "encephalopathy"
std::string_view ScaleName(ListScale scale);

// --help's lines on the lists and check boxes, from the tables the
// decoder reads: each grading's words by position, the words refused and
// why, its digit codings; each check-box form's words.
std::string ListWordsHelp();

// Decodes the UTF-8 values of the page's inputs, in order; the check boxes
// are among them only when `withCheckBoxes` (batch mode), else a check box
// is ticked when its option is among `options` (the command line's).
// A list takes a digit as `codings` reads it for its grading (a position,
// 0 to 2, by default), the item's text as the window shows it, or a word
// that names that one grade wherever it is used; a word charts use for
// more than one grade is refused, with what to write. A check box takes 0
// or 1, and the words of its forms (PageInput::forms): да/нет, yes/no, or
// for the box of a female patient ж/м, f/m, female/male, жен/муж,
// женский/мужской and never a yes/no word. Throws InputError for anything
// else.
//   (meld, {"50", "10", "1", "1"}, true, {}) -> texts {"50", "10", "1"}, checks {true}
//   (liver, {"100", "40", "1,4", "135", "32", "0", "0"}, false, {"--dialysis"})
//     -> texts {"100", "40", "1,4", "135", "32"}, positions {0, 0}, checks {false, true}
//   (child-pugh, {"1", "2", "3", "нет", "I-II"}, ...) -> positions {0, 1}
//   (child-pugh, {"1", "2", "3", "0", "2"}, ..., {encephalopathy WestHaven}) -> positions {0, 1}
//   (child-pugh, {"1", "2", "3", "3", "0"}, ...) -> InputError "ctpAscites must be 0, 1 or 2, ..."
PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBoxes,
                        std::span<const std::string_view> options = {}, const DigitCodings& codings = {});
// DecodeInputs into `decoded`, whose storage is kept from call to call
// (batch mode decodes one record after the other); its units are left as
// they are. After InputError (the first faulty list or check value) the
// texts are decoded all the same, so that their values can be judged; the
// positions and checks are unspecified.
void DecodeInputsInto(PageInputs& decoded, const Page& page, std::span<const std::string_view> values,
                      bool withCheckBoxes, std::span<const std::string_view> options = {},
                      const DigitCodings& codings = {});

// What the command line does with the entries before the page reads them:
// the window reads a lenient page's empty or unreadable entry as 0 while
// the user types, which would turn a missing cell into a confident result.
enum class EntryFault {
    None,
    Missing,  // an entry is empty (or blanks only)
    Invalid,  // an entry is not a number
};

struct EntryCheck {
    EntryFault fault = EntryFault::None;
    // Every faulty entry, "IBMWeight is empty; IBMHeight: \"7O\" is not a number".
    std::string message;
    // The empty and the unreadable entries, a bit per input of the page in
    // its order (bit 0 the first, lists and check boxes counted).
    std::uint64_t missing = 0;
    std::uint64_t invalid = 0;
};

// Checks every entry text of `inputs` (decoded for `page`) as the number
// grammar reads it with `separator`, and sets `values` to each text's value
// (nullopt for one that is not a number), in order, reusing the vector's
// storage. Invalid wins over Missing when both occur.
//   bmi {"175", ""} -> Missing "IBMWeight is empty"
//   bmi {"175", "7O"} -> Invalid "IBMWeight: \"7O\" is not a number"
EntryCheck CheckEntries(const Page& page, const PageInputs& inputs, char16_t separator,
                        std::vector<std::optional<long double>>& values);

// A field's text for a message: at most 40 characters, then "…".
std::string ShownText(std::string_view utf8);

}  // namespace medcalc::cli
