// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// medcalc-cli: the calculator's pages on the command line.
#include "Main.h"

#include <unistd.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Batch.h"
#include "CommandLine.h"
#include "Io.h"
#include "Output.h"
#include "Platform.h"
#include "Progress.h"
#include "RecordDate.h"
#include "RecordLine.h"
#include "Terminal.h"
#include "UserLocale.h"
#include "Utf.h"
#include "Warnings.h"

namespace {

// A message on standard error; if even that fails there is nowhere left
// to say so, and the exit status carries the failure.
void Complain(const std::string& message) {
    try {
        medcalc::cli::WriteAll(STDERR_FILENO, "standard error",
                               "medcalc-cli: " + medcalc::cli::EscapeForTerminal(message) + "\n");
    } catch (const medcalc::cli::IoError&) {
    }
}

// Single-patient mode: the page's boxes on standard output (or one JSON
// object, which says the same), with a line naming the units when one
// other than the page's own is stated. An entry that is empty or no number
// is not given to the page; it, and any outcome without a result, is told
// on standard error and gives exit status 1. On a page with scores
// (Page::scores) an empty entry leaves the scores that do not need it
// computed: they are shown, and the scores lacking an entry are told on
// standard error, with exit status 1. Every entry read is judged
// for plausibility either way.
int ScoreOnePatient(const medcalc::Page& page, const medcalc::PageInputs& inputs, char16_t separator, bool json) {
    using namespace medcalc::cli;
    std::vector<std::optional<long double>> values;
    const EntryCheck check = CheckEntries(page, inputs, separator, values);
    std::vector<std::string> warnings;
    CollectWarnings(medcalc::PagePlausibility(page), values, separator, inputs.units, warnings);
    // An empty entry that only some of the page's scores need: the others
    // are computed and shown, the lacking ones told.
    std::optional<medcalc::Outcome> scored;
    if (check.fault == EntryFault::Missing && !page.scores.empty()) {
        scored = page.Calculate(inputs, separator);
        if (scored->kind != medcalc::OutcomeKind::Result) scored.reset();
    }
    if (check.fault != EntryFault::None && !scored) {
        if (json) {
            WriteAll(
                STDOUT_FILENO, "standard output",
                JsonFaultText(page, AnswerName(check.fault == EntryFault::Missing ? Answer::Missing : Answer::Invalid),
                              check.message, warnings, inputs.units));
        }
        for (const std::string& warning : warnings) Complain("warning: " + warning);
        Complain(check.message);
        return kExitBadInput;
    }
    const medcalc::Outcome outcome = scored ? std::move(*scored) : page.Calculate(inputs, separator);
    const std::string reason = outcome.Lacks() ? LackingText(page, outcome) : NoResultReason(page, outcome);
    WriteAll(STDOUT_FILENO, "standard output",
             json ? JsonText(page, outcome, warnings, inputs.units)
                  : PlainText(outcome) + PlainUnitsLine(page, inputs.units));
    for (const std::string& warning : warnings) Complain("warning: " + warning);
    if (!reason.empty()) Complain(reason);
    return reason.empty() ? kExitComputed : kExitBadInput;
}

// --record: the page as one line (RecordLine.h) on standard output, with
// the inputs, messages and exit status of ScoreOnePatient. Without a result
// nothing is printed, and standard error says why, after the warnings of
// the entries read (which the line would have carried).
int RecordOnePatient(const medcalc::Page& page, const medcalc::PageInputs& inputs, char16_t separator,
                     const medcalc::RecordDate& date) {
    using namespace medcalc::cli;
    std::vector<std::optional<long double>> values;
    const EntryCheck check = CheckEntries(page, inputs, separator, values);
    const medcalc::Outcome outcome = page.Calculate(inputs, separator);
    const auto noLine = [&](std::string reason) {
        std::vector<std::string> warnings;
        CollectWarnings(medcalc::PagePlausibility(page), values, separator, inputs.units, warnings);
        for (const std::string& warning : warnings) Complain("warning: " + warning);
        Complain(reason);
        return kExitBadInput;
    };
    // An empty entry that only some of the page's scores need: the line
    // holds the others and names the lacking ones.
    const bool partial =
        check.fault == EntryFault::Missing && !page.scores.empty() && outcome.kind == medcalc::OutcomeKind::Result;
    if (check.fault != EntryFault::None && !partial) return noLine(check.message);
    medcalc::RecordLine record;
    try {
        record = medcalc::RecordPage(page, inputs, separator, date);
    } catch (const std::logic_error& error) {
        // A page whose record terms are missing: no line is guessed.
        return noLine(error.what());
    }
    if (record.text.empty()) {
        const std::string reason = NoResultReason(page, outcome);
        return noLine(reason.empty() ? medcalc::ToUtf8(record.reason) : reason);
    }
    WriteAll(STDOUT_FILENO, "standard output", medcalc::ToUtf8(record.text) + "\n");
    const std::string lacking = LackingText(page, outcome);
    if (!lacking.empty()) Complain(lacking);
    return lacking.empty() ? kExitComputed : kExitBadInput;
}

}  // namespace

int medcalc::cli::Main(int argc, char** argv) {
    using namespace medcalc;
    PrepareStandardStreams();
    Invocation invocation;
    try {
        invocation = ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
    } catch (const UsageError& error) {
        Complain(std::string(error.what()) + " (try --help)");
        return kExitUsage;
    }
    try {
        if (invocation.help || invocation.version) {
            WriteAll(STDOUT_FILENO, "standard output", invocation.help ? UsageText() : VersionText());
            return kExitComputed;
        }

        const char16_t separator = invocation.separator.value_or(UserDecimalSeparator());
        if (invocation.batch) {
            switch (OutputIsTheInput()) {
            case SameFile::Yes:
                Complain("standard output is the file standard input reads: write the rows to another file");
                return kExitUsage;
            case SameFile::Unknown:
                Complain(
                    "cannot tell whether standard output, a file that is not empty, is the file standard input "
                    "reads: write the rows to a new or empty file");
                return kExitUsage;
            case SameFile::No: break;
            }
            invocation.batchOptions.separator = separator;
            FdSource in(STDIN_FILENO, "standard input");
            FdSink out(STDOUT_FILENO, "standard output");
            StderrReport report(STDERR_FILENO, IsTerminal(STDERR_FILENO), StandardInputSize(), invocation.quiet);
            std::vector<BatchPage> pages;
            for (const Page* page : invocation.pages) pages.push_back(MakeBatchPage(*page, invocation.digits));
            const int status = RunBatch(pages, invocation.batchOptions, in, out, report);
            report.Flush();
            // The rows are whole, but messages or the summary were lost:
            // the status is all that can still say so.
            if (report.Failed() && (status == kExitComputed || status == kExitBadInput)) return kExitIo;
            return status;
        }

        if (invocation.record) {
            const std::optional<RecordDate> date = invocation.date ? invocation.date : Today();
            if (!date) {
                Complain("cannot read today's date from the system clock: give it with --date");
                return kExitIo;
            }
            return RecordOnePatient(*invocation.page, invocation.inputs, separator, *date);
        }
        return ScoreOnePatient(*invocation.page, invocation.inputs, separator, invocation.json);
    } catch (const IoError& error) {
        Complain(error.what());
        return kExitIo;
    }
}
