// What a page's calculation tells the window to do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Runs a calculation that lets its arithmetic failures through: a failure
// keeps the writes made before it and carries the failure's message.
template <typename Body>
Outcome RunLenient(Body body);

}  // namespace medcalc

#include "Extended.h"

template <typename Body>
medcalc::Outcome medcalc::RunLenient(Body body) {
    Outcome outcome;
    outcome.writes.reserve(4);  // no page writes more boxes
    try {
        body(outcome);
    } catch (const ArithmeticError& error) {
        outcome.kind = OutcomeKind::Failure;
        outcome.error = error.what();
    }
    return outcome;
}
