// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every page on arbitrary entry texts, directly and through the page table: the outcome is one its page allows,
// with exactly the writes, beep and message that outcome carries.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Bmi.h"
#include "ChildPugh.h"
#include "FuzzText.h"
#include "Homa.h"
#include "Liver.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"
#include "Pages.h"
#include "Plausibility.h"
#include "RecordLine.h"

using namespace medcalc;

namespace {

bool AllEmpty(const Outcome& outcome) {
    for (const BoxWrite& write : outcome.writes) {
        if (!write.text.empty()) return false;
    }
    return true;
}

bool IsArithmeticMessage(const std::string& message) {
    return message == "Invalid floating point operation" || message == "Floating point division by zero" ||
           message == "Floating point overflow";
}

// The strict pages: emptied boxes first; Empty is silent, Failure empties
// them again with one beep and no message, Result writes texts.
void CheckStrict(const Outcome& outcome, std::size_t boxes) {
    FUZZ_CHECK(outcome.error.empty());
    FUZZ_CHECK(outcome.beep == (outcome.kind == OutcomeKind::Failure));
    FUZZ_CHECK(outcome.writes.size() >= boxes);
    switch (outcome.kind) {
    case OutcomeKind::Empty: FUZZ_CHECK(outcome.writes.size() == boxes && AllEmpty(outcome)); break;
    case OutcomeKind::Failure: FUZZ_CHECK(outcome.writes.size() == 2 * boxes && AllEmpty(outcome)); break;
    case OutcomeKind::Result: FUZZ_CHECK(!outcome.writes.back().text.empty()); break;
    case OutcomeKind::Unchanged: FUZZ_CHECK(false); break;
    }
}

// The lenient pages never beep; a failure carries an arithmetic message.
void CheckLenient(const Outcome& outcome) {
    FUZZ_CHECK(!outcome.beep);
    FUZZ_CHECK(outcome.kind != OutcomeKind::Empty && outcome.kind != OutcomeKind::Unchanged);
    FUZZ_CHECK((outcome.kind == OutcomeKind::Failure) == IsArithmeticMessage(outcome.error));
    FUZZ_CHECK((outcome.kind == OutcomeKind::Failure) || outcome.error.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char16_t separator = (data[0] & 1) != 0 ? u',' : u'.';
    const int ascites = data[1] % 3;
    const int encephalopathy = (data[1] / 3) % 3;
    const bool checked = (data[0] & 2) != 0;
    // As many texts as the page with the most entry boxes takes (Lille: six).
    static const std::size_t textCount = [] {
        std::size_t most = 0;
        for (const Page& page : Pages()) {
            most = std::max<std::size_t>(
                most, std::count_if(page.inputs.begin(), page.inputs.end(),
                                    [](const PageInput& input) { return input.kind == InputKind::Text; }));
        }
        return most;
    }();
    const std::vector<std::u16string> t = fuzz::SplitTexts(data + 2, size - 2, textCount);

    const Outcome bmi = CalculateBmi(t[0], t[1], separator);
    FUZZ_CHECK(!bmi.beep);
    switch (bmi.kind) {
    case OutcomeKind::Empty:
        FUZZ_CHECK(t[0].size() < 2 || t[1].size() < 2);
        FUZZ_CHECK(bmi.writes.size() == 3 && AllEmpty(bmi));
        break;
    case OutcomeKind::Unchanged: FUZZ_CHECK(bmi.writes.empty() && bmi.error.empty()); break;
    case OutcomeKind::Failure: FUZZ_CHECK(bmi.writes.empty() && IsArithmeticMessage(bmi.error)); break;
    case OutcomeKind::Result:
        FUZZ_CHECK(bmi.writes.size() == 3 && bmi.error.empty());
        FUZZ_CHECK(bmi.writes[0].box == kIBMResult && bmi.writes[1].box == kIBM && bmi.writes[2].box == kNormalWeight);
        break;
    }

    const Outcome neutrophils = CalculateNeutrophils(t[0], t[1], t[2], t[3], separator);
    CheckLenient(neutrophils);
    FUZZ_CHECK(neutrophils.writes.size() >= 2 && neutrophils.writes.size() <= 4);
    FUZZ_CHECK(neutrophils.kind == OutcomeKind::Failure || neutrophils.writes.size() == 4);

    const Outcome homa = CalculateHoma(t[0], t[1], separator);
    CheckLenient(homa);
    FUZZ_CHECK(homa.writes.size() == (homa.kind == OutcomeKind::Result ? 1u : 0u));

    CheckStrict(CalculateMaddrey(t[0], t[1], t[2], separator), 1);
    CheckStrict(CalculateChildPugh(t[0], t[1], t[2], ascites, encephalopathy, separator), 4);
    CheckStrict(CalculateMeld(t[0], t[1], t[2], checked, separator), 2);
    CheckStrict(
        CalculateLiver(t[0], t[1], t[2], t[3], t[4], checked, (data[0] & 4) != 0, ascites, encephalopathy, separator),
        5);

    // Through the page table: every page writes only its own result boxes,
    // and a strict row behaves as a strict page.
    // Each page's plausibility rows, found once.
    static const std::vector<PagePlausibility> plausibility = [] {
        std::vector<PagePlausibility> rows;
        for (const Page& page : Pages()) rows.emplace_back(page);
        return rows;
    }();
    for (const Page& page : Pages()) {
        PageInputs inputs;
        std::size_t next = 0;
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::Text) inputs.texts.push_back(t[next++]);
        }
        inputs.positions = {ascites, encephalopathy};
        inputs.checks.assign(page.CheckBoxCount(), checked);
        // A unit stated for some boxes (bits 3 to 7 of the first byte).
        for (std::size_t text = 0; text < inputs.texts.size(); ++text) {
            inputs.units.push_back(static_cast<std::uint8_t>((data[0] >> (3 + text % 5)) & 1));
            const EntryText entry = page.Entry(inputs, text);
            // A stated unit never makes a text that is no number readable
            // (an empty one reads as its box's default, if any).
            if (!TryReadEntry(page.Text(inputs, text), separator)) FUZZ_CHECK(!TryReadEntry(entry, separator));
        }
        (void)plausibility[static_cast<std::size_t>(&page - Pages().data())].Warnings(inputs, separator);
        const Outcome outcome = page.Calculate(inputs, separator);
        for (const BoxWrite& write : outcome.writes) {
            FUZZ_CHECK(std::find(page.results.begin(), page.results.end(), write.box) != page.results.end());
        }
        if (page.inputs[0].reading == Reading::Strict) CheckStrict(outcome, page.results.size());
        // The record line: a line only for a result, else the reason.
        const RecordLine record = RecordPage(page, inputs, separator, {2026, 12, 14});
        FUZZ_CHECK(record.text.empty() != record.reason.empty());
        if (!record.text.empty()) {
            FUZZ_CHECK(outcome.kind == OutcomeKind::Result);
            FUZZ_CHECK(record.text.ends_with(u"; 14.12.2026"));
        }
        // A page with scores: a box is written exactly when its score lacks
        // no entry, and it lacks only entries that are empty; a failure or
        // a page with every entry empty lacks nothing.
        if (!page.scores.empty()) {
            unsigned empty = 0;
            for (std::size_t text = 0; text < inputs.texts.size(); ++text) {
                if (page.Entry(inputs, text).empty()) empty |= 1U << text;
            }
            if (outcome.kind == OutcomeKind::Failure || empty == (1U << inputs.texts.size()) - 1) {
                FUZZ_CHECK(!outcome.Lacks());
            }
            if (outcome.kind == OutcomeKind::Result) {
                for (std::size_t box = 0; box < page.results.size(); ++box) {
                    FUZZ_CHECK((outcome.lacking[box] & ~empty) == 0);
                    const auto written = std::count_if(outcome.writes.begin(), outcome.writes.end(),
                                                       [&](const BoxWrite& w) { return w.box == page.results[box]; });
                    FUZZ_CHECK(written == (outcome.lacking[box] == 0 ? 2 : 1));
                }
            }
        }
    }
    return 0;
}
