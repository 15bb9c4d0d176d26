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

// The texts a list takes for each position, besides the digit: the window's item text and the short forms a cohort file
// uses. Compared after Folded.
struct Choices {
    using Texts = std::array<std::vector<std::u16string_view>, 3>;
    std::string_view input;
    Texts texts;
    // Words charts use for more than one position: refused, with why.
    std::vector<std::u16string_view> ambiguous = {};
    std::string_view why = {};
};

// "Moderate" ascites is 3 points in Pugh's table (moderate or severe) and
// grade 2 of the grading by volume, which responds to diuretics and which
// other tables score 2: no one position, so a cohort file must say which.
constexpr std::string_view kModerateAscites =
    "names no one Child-Pugh grade: moderate ascites scores 3 points in Pugh's table but 2 in tables that score "
    "diuretic-responsive (grade 2) ascites as controlled; write 1 (slight, controlled: Эпизодически) or 2 "
    "(tense or refractory: Рефрактерный)";

const std::vector<Choices>& ChoiceTable() {
    static const std::vector<Choices> table = [] {
        // The liver page's lists show the Child-Pugh page's items.
        const Choices::Texts ascites = {
            {{kAscitesItems[0], u"no", u"none", u"absent", u"отсутствует"},
             {kAscitesItems[1], u"slight", u"mild", u"episodic", u"небольшой"},
             {kAscitesItems[2], u"severe", u"refractory", u"выраженный", u"напряжённый", u"напряженный"}}};
        const std::vector<std::u16string_view> moderate = {u"moderate", u"умеренный", u"умеренная", u"умеренное"};
        const Choices::Texts encephalopathy = {
            {{kEncephalopathyItems[0], u"no", u"none", u"absent", u"отсутствует"},
             {kEncephalopathyItems[1], u"I-II", u"1-2", u"grade 1-2", u"I", u"II"},
             {kEncephalopathyItems[2], u"III-IV", u"3-4", u"grade 3-4", u"III", u"IV"}}};
        return std::vector<Choices>{
            {"ctpAscites", ascites, moderate, kModerateAscites},
            {"ctpHepaticEncephalopathy", encephalopathy},
            {"LiverAscites", ascites, moderate, kModerateAscites},
            {"LiverEncephalopathy", encephalopathy},
        };
    }();
    return table;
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

// "0".."max", or one of the position's texts, else InputError naming the input.
// Every check box takes the same words; a list takes those of its row in
// ChoiceTable.
const Choices::Texts* ChoiceTexts(const PageInput& input) {
    static const Choices::Texts yesNo = {{{u"нет", u"no"}, {u"да", u"yes"}, {}}};
    if (input.kind == kCheck) return &yesNo;
    for (const Choices& choices : ChoiceTable()) {
        if (choices.input == input.name) return &choices.texts;
    }
    return nullptr;
}

int DecodeChoice(const PageInput& input, std::string_view value, int max) {
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '0' + max) return value[0] - '0';
    const std::u16string folded = Folded(FromUtf8(value));
    for (const Choices& choices : ChoiceTable()) {
        if (choices.input != input.name) continue;
        for (const std::u16string_view word : choices.ambiguous) {
            if (Folded(word) == folded) {
                throw InputError(std::string(input.name) + ": \"" + ShownText(value) + "\" " +
                                 std::string(choices.why));
            }
        }
    }
    if (const Choices::Texts* texts = ChoiceTexts(input); texts != nullptr && !folded.empty()) {
        for (int position = 0; position <= max; ++position) {
            for (const std::u16string_view text : (*texts)[static_cast<std::size_t>(position)]) {
                if (Folded(text) == folded) return position;
            }
        }
    }
    std::string allowed = "0";
    for (int i = 1; i <= max; ++i) allowed += (i == max ? " or " : ", ") + std::to_string(i);
    allowed += input.kind == kCheck ? " (or да/нет, yes/no)" : " (or the list's text)";
    throw InputError(std::string(input.name) + " must be " + allowed + ", not \"" + ShownText(value) + "\"");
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

PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBoxes,
                        std::span<const std::string_view> options) {
    PageInputs decoded;
    DecodeInputsInto(decoded, page, values, withCheckBoxes, options);
    return decoded;
}

void DecodeInputsInto(PageInputs& decoded, const Page& page, std::span<const std::string_view> values,
                      bool withCheckBoxes, std::span<const std::string_view> options) {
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
            decoded.texts[texts].clear();
            AppendUtf16(decoded.texts[texts++], value);
            continue;
        }
        int choice = 0;
        try {
            choice = DecodeChoice(input, value, input.kind == kList ? 2 : 1);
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
        const std::u16string_view text = inputs.texts[next++];
        long double value = 0;
        const bool read = ReadEntryInto(text, separator, value);
        values.push_back(read ? std::optional<long double>(value) : std::nullopt);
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
