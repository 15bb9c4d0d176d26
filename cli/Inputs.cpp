// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Inputs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ChildPugh.h"
#include "DecimalText.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

constexpr auto kText = InputKind::Text;
constexpr auto kList = InputKind::ListPosition;
constexpr auto kCheck = InputKind::CheckBox;

using Words = std::vector<std::u16string_view>;

// What one digit means in a coding: a list position, or refused (-1) with why.
struct Digit {
    char digit;
    int position;
    std::string_view why = {};
};

struct Coding {
    DigitCoding coding;
    std::string_view name;   // as --digits names it: "west-haven"
    std::string_view title;  // for messages and --help: "West Haven grades 0 to 4"
    std::vector<Digit> digits;
};

// One grading a list may show: the words for each position besides the
// digits (the window's item text first), the words refused and why, and
// the codings of digits a file may use. Words are compared after Folded.
struct Scale {
    ListScale scale;
    std::string_view name;  // as --digits names it
    std::array<Words, 3> words;
    Words ambiguous;
    std::string_view why;
    std::vector<Coding> codings;  // Positions first, the default
};

// "Moderate" ascites is 3 points in Pugh's table (moderate or severe) and
// grade 2 of the grading by volume, which responds to diuretics and which
// other tables score 2: no one position, so a cohort file must say which.
constexpr std::string_view kModerateAscites =
    "names no one Child-Pugh grade: moderate ascites scores 3 points in Pugh's table but 2 in tables that score "
    "diuretic-responsive (grade 2) ascites as controlled; write {1} (slight, controlled: Эпизодически) or {2} "
    "(tense or refractory: Рефрактерный)";
// The window's own items call grades I-II and III-IV both "Умеренная", and
// charts use "moderate" for grade II as well as for grade III.
constexpr std::string_view kModerateEncephalopathy =
    "names no one grade: the list calls both I-II and III-IV \"Умеренная\", and charts use \"moderate\" for grade "
    "II as for grade III; write {1} (grade I-II) or {2} (grade III-IV), or the file's West Haven grades with "
    "--digits encephalopathy=west-haven";
constexpr std::string_view kAscitesClubGrade2 =
    "is International Ascites Club grade 2, moderate ascites, which names no one Child-Pugh grade (3 points in "
    "Pugh's table, 2 where diuretic-responsive ascites counts as controlled); write Эпизодически or Рефрактерный "
    "for this patient instead";

const std::vector<Scale>& Scales() {
    static const std::vector<Scale> table = {
        {ListScale::Ascites,
         "ascites",
         {{{kAscitesItems[0], u"no", u"none", u"absent", u"отсутствует"},
           {kAscitesItems[1], u"slight", u"mild", u"episodic", u"небольшой"},
           {kAscitesItems[2], u"severe", u"tense", u"refractory", u"выраженный", u"напряжённый"}}},
         {u"moderate", u"умеренный", u"умеренная", u"умеренное"},
         kModerateAscites,
         {{DigitCoding::Positions, "positions", "list positions 0 to 2", {{'0', 0}, {'1', 1}, {'2', 2}}},
          {DigitCoding::Points, "points", "Child-Pugh points 1 to 3", {{'1', 0}, {'2', 1}, {'3', 2}}},
          {DigitCoding::AscitesClub,
           "iac",
           "International Ascites Club grades 0 to 3",
           {{'0', 0}, {'1', 1}, {'2', -1, kAscitesClubGrade2}, {'3', 2}}}}},
        {ListScale::Encephalopathy,
         "encephalopathy",
         {{{kEncephalopathyItems[0], u"no", u"none", u"absent", u"отсутствует"},
           {kEncephalopathyItems[1], u"I-II", u"1-2", u"grade 1-2", u"I", u"II"},
           {kEncephalopathyItems[2], u"III-IV", u"3-4", u"grade 3-4", u"III", u"IV"}}},
         {u"moderate", u"умеренная", u"умеренный"},
         kModerateEncephalopathy,
         {{DigitCoding::Positions, "positions", "list positions 0 to 2", {{'0', 0}, {'1', 1}, {'2', 2}}},
          {DigitCoding::Points, "points", "Child-Pugh points 1 to 3", {{'1', 0}, {'2', 1}, {'3', 2}}},
          {DigitCoding::WestHaven,
           "west-haven",
           "West Haven grades 0 to 4",
           {{'0', 0}, {'1', 1}, {'2', 1}, {'3', 2}, {'4', 2}}}}},
    };
    return table;
}

const Scale* ScaleOf(ListScale scale) {
    for (const Scale& each : Scales()) {
        if (each.scale == scale) return &each;
    }
    return nullptr;
}

const Coding& CodingOf(const Scale& scale, DigitCoding coding) {
    for (const Coding& each : scale.codings) {
        if (each.coding == coding) return each;
    }
    return scale.codings.front();
}

// The words a check box's column takes for unticked (0) and ticked (1),
// besides the digits, by its forms.
struct Forms {
    CheckForms forms;
    std::array<Words, 2> words;
};

const std::vector<Forms>& FormsTable() {
    static const std::vector<Forms> table = {
        {CheckForms::YesNo, {{{u"нет", u"no"}, {u"да", u"yes"}}}},
        {CheckForms::Sex, {{{u"м", u"m", u"male", u"муж", u"мужской"}, {u"ж", u"f", u"female", u"жен", u"женский"}}}},
    };
    return table;
}

const Forms& FormsOf(CheckForms forms) {
    for (const Forms& each : FormsTable()) {
        if (each.forms == forms) return each;
    }
    return FormsTable().front();
}

// Lower case (ASCII and Cyrillic, ё as е), blanks left out.
std::u16string Folded(std::u16string_view text) {
    std::u16string folded;
    for (char16_t c : text) {
        if (c == u' ') continue;
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
        if (c >= u'\u0410' && c <= u'\u042F') c = static_cast<char16_t>(c + 0x20);
        if (c == u'\u0401' || c == u'\u0451') c = u'\u0435';
        folded += c;
    }
    return folded;
}

bool Among(const Words& words, std::u16string_view folded) {
    return std::any_of(words.begin(), words.end(), [&](std::u16string_view word) { return Folded(word) == folded; });
}

std::string Joined(const Words& words, std::string_view separator = ", ") {
    std::string text;
    for (const std::u16string_view word : words) {
        if (!text.empty()) text += separator;
        text += ToUtf8(word);
    }
    return text;
}

// A refusal's text with "{1}" and "{2}" as the coding's digits for positions 1 and 2.
std::string WithDigits(std::string_view why, const Coding& coding) {
    std::string text(why);
    for (const int position : {1, 2}) {
        const std::string mark = "{" + std::to_string(position) + "}";
        const auto digit = std::find_if(coding.digits.begin(), coding.digits.end(),
                                        [&](const Digit& each) { return each.position == position; });
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(),
                         digit == coding.digits.end() ? std::string("?") : std::string(1, digit->digit));
        }
    }
    return text;
}

// "0, 1, 2" of a coding, the refused digits left out.
std::string DigitsText(const Coding& coding) {
    std::string text;
    for (const Digit& digit : coding.digits) {
        if (digit.position < 0) continue;
        if (!text.empty()) text += ", ";
        text += digit.digit;
    }
    return text;
}

// Each ticked word with its unticked one: "да/нет, yes/no".
std::string PairsText(const Forms& forms) {
    std::string text;
    for (std::size_t i = 0; i < forms.words[1].size() && i < forms.words[0].size(); ++i) {
        if (!text.empty()) text += ", ";
        text += ToUtf8(forms.words[1][i]) + "/" + ToUtf8(forms.words[0][i]);
    }
    return text;
}

int DecodeCheck(const PageInput& input, std::string_view value) {
    if (value == "0") return 0;
    if (value == "1") return 1;
    const Forms& forms = FormsOf(input.forms);
    const std::u16string folded = Folded(FromUtf8(value));
    for (int state = 0; state < 2; ++state) {
        if (!folded.empty() && Among(forms.words[static_cast<std::size_t>(state)], folded)) return state;
    }
    std::string message = std::string(input.name) + " must be 0 or 1 (or " + PairsText(forms) +
                          (input.forms == CheckForms::Sex ? "; 1 female, 0 male" : "") + "), not \"" +
                          ShownText(value) + "\"";
    if (input.forms == CheckForms::Sex) {
        const Forms& yesNo = FormsOf(CheckForms::YesNo);
        if (!folded.empty() && (Among(yesNo.words[0], folded) || Among(yesNo.words[1], folded))) {
            message += ": a yes/no word says nothing of the patient's sex; is this another column?";
        }
    }
    throw InputError(message);
}

int DecodeList(const PageInput& input, std::string_view value, const DigitCodings& codings) {
    const Scale* scale = ScaleOf(input.scale);
    const auto where = [&] { return std::string(input.name) + ": \"" + ShownText(value) + "\" "; };
    if (scale == nullptr) {
        // A list of no grading known here takes its positions only.
        if (value.size() == 1 && value[0] >= '0' && value[0] <= '2') return value[0] - '0';
        throw InputError(std::string(input.name) + " must be 0, 1 or 2, not \"" + ShownText(value) + "\"");
    }
    const Coding& coding = CodingOf(*scale, codings.Of(input.scale));
    const bool digit = value.size() == 1 && value[0] >= '0' && value[0] <= '9';
    if (digit) {
        for (const Digit& each : coding.digits) {
            if (each.digit != value[0]) continue;
            if (each.position >= 0) return each.position;
            throw InputError(where() + std::string(each.why));
        }
    }
    const std::u16string folded = Folded(FromUtf8(value));
    if (!folded.empty() && Among(scale->ambiguous, folded)) throw InputError(where() + WithDigits(scale->why, coding));
    for (std::size_t position = 0; position < scale->words.size() && !folded.empty(); ++position) {
        if (Among(scale->words[position], folded)) return static_cast<int>(position);
    }
    std::string message = std::string(input.name) + " must be " + DigitsText(coding) + " (" +
                          std::string(coding.title) + ") or a word of the list (see --help), not \"" +
                          ShownText(value) + "\"";
    if (digit) {
        // A digit of another coding: say which option reads it.
        std::string others;
        for (const Coding& other : scale->codings) {
            if (other.coding == coding.coding) continue;
            if (!others.empty()) others += "; ";
            others +=
                std::string(other.title) + ": --digits " + std::string(scale->name) + "=" + std::string(other.name);
        }
        message += "; if the file codes " + std::string(scale->name) + " otherwise, say how (" + others + ")";
    }
    throw InputError(message);
}

}  // namespace

std::string ShownText(std::string_view utf8) {
    constexpr std::size_t kMaxCharacters = 40;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // a continuation byte
        if (characters++ == kMaxCharacters) return std::string(utf8.substr(0, i)) + "…";
    }
    return std::string(utf8);
}

ListScale FindScale(std::string_view name) {
    for (const Scale& scale : Scales()) {
        if (scale.name == name) return scale.scale;
    }
    return ListScale::None;
}

std::string_view ScaleName(ListScale scale) {
    const Scale* found = ScaleOf(scale);
    return found == nullptr ? std::string_view() : found->name;
}

void ParseDigitsOption(std::string_view value, DigitCodings& codings, std::vector<ListScale>& given) {
    // "ascites=positions|points|iac"
    const auto codingsOf = [](const Scale& scale) {
        std::string text = std::string(scale.name) + "=";
        for (std::size_t i = 0; i < scale.codings.size(); ++i) {
            text += (i == 0 ? "" : "|") + std::string(scale.codings[i].name);
        }
        return text;
    };
    std::string usage;
    for (const Scale& scale : Scales()) usage += (usage.empty() ? "" : "; ") + codingsOf(scale);
    const std::size_t equals = value.find('=');
    const Scale* scale = nullptr;
    if (equals != std::string_view::npos) scale = ScaleOf(FindScale(value.substr(0, equals)));
    if (scale == nullptr) {
        throw InputError("--digits takes LIST=CODING (" + usage + "), not \"" + ShownText(value) + "\"");
    }
    const std::string_view name = value.substr(equals + 1);
    for (const Coding& coding : scale->codings) {
        if (coding.name != name) continue;
        DigitCoding& chosen = scale->scale == ListScale::Encephalopathy ? codings.encephalopathy : codings.ascites;
        if (std::find(given.begin(), given.end(), scale->scale) != given.end() && chosen != coding.coding) {
            throw InputError("--digits " + std::string(scale->name) + " is given two codings");
        }
        given.push_back(scale->scale);
        chosen = coding.coding;
        return;
    }
    throw InputError("--digits takes " + codingsOf(*scale) + ", not \"" + ShownText(name) + "\"");
}

std::string ListWordsHelp() {
    std::string text =
        "lists: a digit is a list position (0, 1, 2) unless --digits says how the file\n"
        "codes it; a word is compared ignoring case and blanks, ё as е:\n";
    for (const Scale& scale : Scales()) {
        std::string inputs;
        for (const Page& page : Pages()) {
            for (const PageInput& input : page.inputs) {
                if (input.kind == kList && input.scale == scale.scale) {
                    inputs += (inputs.empty() ? "" : ", ") + std::string(input.name);
                }
            }
        }
        text += "  " + std::string(scale.name) + " (" + inputs + "):\n";
        for (std::size_t position = 0; position < scale.words.size(); ++position) {
            text += "    " + std::to_string(position) + ": " + Joined(scale.words[position]) + "\n";
        }
        text += "    refused: " + Joined(scale.ambiguous) + " (" + WithDigits(scale.why, scale.codings.front()) + ")\n";
        for (const Coding& coding : scale.codings) {
            text += "    --digits " + std::string(scale.name) + "=" + std::string(coding.name) + ": " +
                    std::string(coding.title) + " ->";
            for (const Digit& digit : coding.digits) {
                text += std::string(" ") + digit.digit + ":" +
                        (digit.position < 0 ? std::string("refused") : std::to_string(digit.position));
            }
            text += coding.coding == DigitCoding::Positions ? " (the default)\n" : "\n";
        }
    }
    text += "check-box columns: 1 ticked or 0 not, or";
    for (const Forms& forms : FormsTable()) {
        std::string boxes;
        for (const Page& page : Pages()) {
            for (const PageInput& input : page.inputs) {
                if (input.kind == kCheck && input.forms == forms.forms) {
                    boxes += (boxes.empty() ? "" : ", ") + std::string(input.name);
                }
            }
        }
        text += std::string(forms.forms == CheckForms::YesNo ? "\n  " : ";\n  ") + PairsText(forms) + " for " + boxes;
    }
    return text + " (1 female, 0 male; never a yes/no word)\n";
}

PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBoxes,
                        std::span<const std::string_view> options, const DigitCodings& codings) {
    PageInputs decoded;
    DecodeInputsInto(decoded, page, values, withCheckBoxes, options, codings);
    return decoded;
}

void DecodeInputsInto(PageInputs& decoded, const Page& page, std::span<const std::string_view> values,
                      bool withCheckBoxes, std::span<const std::string_view> options, const DigitCodings& codings) {
    decoded.positions.clear();
    decoded.checks.clear();
    std::size_t texts = 0;  // the texts decoded so far, each into a string of the last call
    std::size_t next = 0;
    std::optional<InputError> fault;  // the first value not taken
    std::uint64_t faulty = 0;         // every input not taken, a bit each
    std::uint64_t bit = 1;
    for (const PageInput& input : page.inputs) {
        const std::uint64_t inputBit = bit;
        bit <<= 1;
        if (input.kind == kCheck && !withCheckBoxes) {
            decoded.checks.push_back(std::find(options.begin(), options.end(), input.option) != options.end());
            continue;
        }
        const std::string_view value = values[next++];
        if (input.kind == kText) {
            if (texts == decoded.texts.size()) decoded.texts.emplace_back();
            AssignUtf16(decoded.texts[texts++], value);
            continue;
        }
        int choice = 0;
        try {
            choice = input.kind == kList ? DecodeList(input, value, codings) : DecodeCheck(input, value);
        } catch (const InputError& error) {
            if (!fault) fault = error;
            faulty |= inputBit;
        }
        if (input.kind == kList) {
            decoded.positions.push_back(choice);
        } else {
            decoded.checks.push_back(choice == 1);
        }
    }
    decoded.texts.resize(texts);
    if (fault) {
        fault->inputs = faulty;
        throw *fault;
    }
}

EntryCheck CheckEntries(const Page& page, const PageInputs& inputs, char16_t separator,
                        std::vector<std::optional<long double>>& values) {
    EntryCheck check;
    values.clear();
    std::size_t next = 0;
    std::uint64_t bit = 1;
    for (const PageInput& input : page.inputs) {
        const std::uint64_t inputBit = bit;
        bit <<= 1;
        if (input.kind != kText) continue;
        // An empty entry with a default reads as that.
        const std::u16string_view text = page.Text(inputs, next++);
        long double value = 0;
        const bool read = ReadEntryInto(text, separator, value);
        // A default is the program's value, in the page's unit: plausibility
        // does not judge it.
        const bool typed = !inputs.texts[next - 1].empty();
        values.push_back(read && typed ? std::optional<long double>(value) : std::nullopt);
        if (read) continue;
        if (!check.message.empty()) check.message += "; ";
        check.message += input.name;
        if (text.find_first_not_of(u' ') == std::u16string_view::npos) {
            check.message += " is empty";
            check.missing |= inputBit;
            if (check.fault == EntryFault::None) check.fault = EntryFault::Missing;
        } else {
            check.message += ": \"" + ShownText(ToUtf8(text)) + "\" is not a number";
            check.invalid |= inputBit;
            check.fault = EntryFault::Invalid;
        }
    }
    return check;
}

}  // namespace medcalc::cli
