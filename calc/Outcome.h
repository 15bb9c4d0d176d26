// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a page's calculation tells the window to do.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DecimalText.h"
#include "Extended.h"

namespace medcalc {

enum class OutcomeKind {
    Result,     // result texts written
    Empty,      // result boxes emptied
    Unchanged,  // nothing written: the boxes keep their texts
    Failure,    // the calculation ended at a failing step
};

// "result", "empty", "unchanged", "failure"
std::string_view OutcomeKindName(OutcomeKind kind);

// One text written into a result box; an empty text empties it.
struct BoxWrite {
    BoxWrite(std::string_view box, std::u16string text) : box(box), text(std::move(text)) {}
    // A fixed text, copied straight into place.
    BoxWrite(std::string_view box, std::u16string_view text, std::in_place_t) : box(box), text(text) {}

    std::string_view box;  // the control name, e.g. "IBMResult"
    std::u16string text;
    friend bool operator==(const BoxWrite&, const BoxWrite&) = default;
};

// The values a strict calculation read from its entries, in the order of
// its entries. Only the values set are kept and copied: the storage is
// left as it is until then, since clearing it cost a calculation that
// fails at its first entry a sixth of its time.
class ReadValues {
public:
    static constexpr std::size_t kMax = 8;

    ReadValues() {}  // the storage stays unset
    ReadValues(const ReadValues& other) : FCount(other.FCount) {
        std::copy_n(other.FValues.begin(), FCount, FValues.begin());
    }
    ReadValues& operator=(const ReadValues& other) {
        FCount = other.FCount;
        std::copy_n(other.FValues.begin(), FCount, FValues.begin());
        return *this;
    }
    template <std::size_t N>
    void Set(const std::array<long double, N>& values) {
        static_assert(N <= kMax);
        std::copy(values.begin(), values.end(), FValues.begin());
        FCount = N;
    }

    std::size_t size() const { return FCount; }
    const long double* begin() const { return FValues.data(); }
    const long double* end() const { return FValues.data() + FCount; }

private:
    std::array<long double, kMax> FValues;
    std::size_t FCount = 0;
};

// The most result boxes, and entry texts, whose lacking entries an outcome
// can tell (Outcome::lacking).
inline constexpr std::size_t kMaxLackingBoxes = 8;
inline constexpr std::size_t kMaxLackingEntries = 8;

struct Outcome {
    OutcomeKind kind = OutcomeKind::Unchanged;
    // Applied in this order, also when the calculation failed part way.
    std::vector<BoxWrite> writes;
    bool beep = false;
    // The message for the error box, empty when there is none.
    std::string error;
    // A strict calculation's entries as it read them, in the order of its
    // entries (which is its page's order of entry boxes) and in their
    // stated units (as typed, before the page's unit); set only when it
    // read every one, so that batch mode need not read them again.
    ReadValues read;
    // A page whose scores each read only the entries they need
    // (RunStrictScores): for each result box, in the page's order of result
    // boxes, the entry texts its score needs that are empty, bit i for the
    // page's entry text i; a box with a bit set is left empty. All zero
    // when no score lacks an entry, when no entry is typed (a fresh
    // page) and after a failure.
    std::array<std::uint8_t, kMaxLackingBoxes> lacking{};

    // Does some score lack an entry?
    bool Lacks() const {
        return std::any_of(lacking.begin(), lacking.end(), [](std::uint8_t bits) { return bits != 0; });
    }

    // A formatted text, moved into place.
    void Write(std::string_view box, std::u16string&& text) { writes.emplace_back(box, std::move(text)); }
    // A fixed text (a table entry, or u"" to empty the box), without a
    // temporary string.
    void Write(std::string_view box, std::u16string_view text) { writes.emplace_back(box, text, std::in_place); }
    template <std::size_t Size>
    void Write(std::string_view box, const char16_t (&literal)[Size]) {
        Write(box, std::u16string_view(literal));
    }
};

// Runs a lenient page's calculation, which lets its arithmetic failures
// through: a failure keeps the writes made before it and carries the
// failure's message for the error box.
template <typename Body>
Outcome RunLenient(Body body) {
    Outcome outcome;
    outcome.writes.reserve(4);
    try {
        body(outcome);
    } catch (const ArithmeticError& error) {
        outcome.kind = OutcomeKind::Failure;
        outcome.error = error.what();
    }
    return outcome;
}

// A strict page's start: every result box emptied, the outcome Empty.
inline Outcome EmptiedOutcome(std::initializer_list<std::string_view> resultBoxes) {
    Outcome outcome;
    outcome.kind = OutcomeKind::Empty;
    outcome.writes.reserve(2 * resultBoxes.size() + 3);
    for (const std::string_view box : resultBoxes) outcome.Write(box, std::u16string_view());
    return outcome;
}

// A strict page's failure: the result boxes emptied again, one beep.
inline void FailOutcome(Outcome& outcome, std::initializer_list<std::string_view> resultBoxes) {
    outcome.kind = OutcomeKind::Failure;
    // A score written before a later one failed is dropped: a failure is
    // the boxes emptied, then emptied again, and never a text between.
    if (outcome.writes.size() > resultBoxes.size())
        outcome.writes.erase(outcome.writes.begin() + std::ptrdiff_t(resultBoxes.size()), outcome.writes.end());
    for (const std::string_view box : resultBoxes) outcome.Write(box, std::u16string_view());
    outcome.beep = true;
}

// Runs a strict page's calculation. The result boxes are emptied first, in
// the given order; while any entry text is empty nothing more happens and
// the outcome is Empty, silently. Then every entry is read (TryReadEntry);
// the body gets their values, in the order of the entries, and returns
// false for a failure it finds without an exception. A text that is not a
// number, a body that returns false and every failure the body throws,
// whatever its kind, empty the result boxes again and ask for one beep;
// nothing else reports them. A body that writes nothing leaves the outcome
// Empty. The body's values are in the page's units: an entry in another
// stated unit is taken into it as it is read (EntryText).
//
// All entries are read before the body computes anything: a strict page
// writes nothing before its last step and every failure ends it the same
// way, so which failure comes first cannot be seen. Reading first lets an
// entry that is not a number (one per keystroke while the user types a
// second separator) fail without an exception, which costs far more than
// the whole calculation.
template <std::size_t N, typename Body>
Outcome RunStrict(std::initializer_list<std::string_view> resultBoxes, const EntryText (&entries)[N],
                  char16_t separator, Body body) {
    Outcome outcome = EmptiedOutcome(resultBoxes);
    bool stated = false;  // some entry in a unit other than the page's
    for (const EntryText& entry : entries) {
        if (entry.empty()) return outcome;
        stated |= !entry.factor.IsOne();
    }
    const auto fail = [&] { FailOutcome(outcome, resultBoxes); };
    std::array<long double, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        if (!ReadEntryInto(entries[i], separator, values[i])) {
            fail();
            return outcome;
        }
    }
    if (stated) {
        std::array<long double, N> typed;
        for (std::size_t i = 0; i < N; ++i) {
            // Readable in its stated unit, so readable as typed.
            if (!ReadEntryInto(entries[i].text, separator, typed[i])) typed[i] = values[i];
        }
        outcome.read.Set(typed);
    } else {
        outcome.read.Set(values);
    }
    try {
        if (!body(outcome, std::as_const(values))) fail();
    } catch (const std::exception&) {
        fail();
    }
    return outcome;
}

// Runs a strict page whose result boxes hold several scores, each from the
// entries it needs: `needs` gives, for each result box in order, the entry
// texts its score reads (bit i for entry i). The result boxes are emptied
// first; while no entry is typed (each text empty, or an empty box's
// default: EntryText::typed) nothing more happens and the outcome is
// Empty, silently; an entry given by its default is never empty here.
// Every non-empty entry is read: one that is not a number, a body that
// returns false and every failure the body throws fail the page as in
// RunStrict (boxes emptied again, one beep), whichever scores could be
// computed. The body gets the values (an empty
// entry's is 1) and the set of non-empty entries (bit i for entry i), and
// writes each score whose needs are all in that set, and no other. The
// outcome's `lacking` names, for every other box, the empty entries its
// score needs; it is Result when the body wrote a score, else Empty.
// With every entry present it is RunStrict's outcome, `read` included.
template <std::size_t N, typename Body>
Outcome RunStrictScores(std::initializer_list<std::string_view> resultBoxes,
                        const std::array<std::uint8_t, kMaxLackingBoxes>& needs, const EntryText (&entries)[N],
                        char16_t separator, Body body) {
    static_assert(N <= kMaxLackingEntries);
    std::uint8_t present = 0;
    bool typed = false;  // some entry not empty and not a default
    for (std::size_t i = 0; i < N; ++i) {
        if (entries[i].empty()) continue;
        present |= static_cast<std::uint8_t>(1U << i);
        typed |= entries[i].typed;
    }
    if (!typed) return EmptiedOutcome(resultBoxes);
    constexpr auto kAll = static_cast<std::uint8_t>((1U << N) - 1U);
    if (present == kAll) {
        return RunStrict(resultBoxes, entries, separator, [&](Outcome& out, const std::array<long double, N>& values) {
            const std::size_t emptied = out.writes.size();
            if (!body(out, values, kAll)) return false;
            if (out.writes.size() > emptied) out.kind = OutcomeKind::Result;
            return true;
        });
    }
    Outcome outcome = EmptiedOutcome(resultBoxes);
    const auto fail = [&] { FailOutcome(outcome, resultBoxes); };
    std::array<long double, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = 1.0L;
        if ((present >> i & 1U) != 0 && !ReadEntryInto(entries[i], separator, values[i])) {
            fail();
            return outcome;
        }
    }
    const std::size_t emptied = outcome.writes.size();
    try {
        if (!body(outcome, std::as_const(values), present)) {
            fail();
            return outcome;
        }
    } catch (const std::exception&) {
        fail();
        return outcome;
    }
    if (outcome.writes.size() > emptied) outcome.kind = OutcomeKind::Result;
    for (std::size_t i = 0; i < resultBoxes.size() && i < kMaxLackingBoxes; ++i) {
        outcome.lacking[i] = static_cast<std::uint8_t>(needs[i] & ~present);
    }
    return outcome;
}

}  // namespace medcalc
