// What a page's calculation tells the window to do.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

    std::string_view box;  // the control name, e.g. "IBMResult"
    std::u16string text;
    friend bool operator==(const BoxWrite&, const BoxWrite&) = default;
};

struct Outcome {
    OutcomeKind kind = OutcomeKind::Unchanged;
    // Applied in this order, also when the calculation failed part way.
    std::vector<BoxWrite> writes;
    bool beep = false;
    // The message for the error box, empty when there is none.
    std::string error;

    void Write(std::string_view box, std::u16string text) { writes.emplace_back(box, std::move(text)); }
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

// Runs a strict page's calculation. The result boxes are emptied first, in
// the given order; while any entry text is empty nothing more happens and
// the outcome is Empty, silently. Every failure of the body, whatever its
// kind, empties the result boxes again and asks for one beep; it is not
// reported otherwise. A body that writes nothing leaves the outcome Empty.
template <typename Body>
Outcome RunStrict(std::initializer_list<std::string_view> resultBoxes,
                  std::initializer_list<std::u16string_view> entries, Body body) {
    Outcome outcome;
    outcome.kind = OutcomeKind::Empty;
    outcome.writes.reserve(2 * resultBoxes.size() + 3);
    for (const std::string_view box : resultBoxes) outcome.Write(box, u"");
    for (const std::u16string_view entry : entries) {
        if (entry.empty()) return outcome;
    }
    try {
        body(outcome);
    } catch (const std::exception&) {
        outcome.kind = OutcomeKind::Failure;
        for (const std::string_view box : resultBoxes) outcome.Write(box, u"");
        outcome.beep = true;
    }
    return outcome;
}

}  // namespace medcalc
