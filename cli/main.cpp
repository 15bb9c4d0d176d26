// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// medcalc-cli: the calculator's pages on the command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string>
#include <vector>

#include "Batch.h"
#include "CommandLine.h"
#include "Io.h"
#include "Output.h"
#include "Progress.h"
#include "Terminal.h"
#include "UserLocale.h"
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

// A standard stream that is not open is taken by a descriptor on which
// every read and write fails (EBADF), so that no file opened later lands
// there and the failure is reported when the stream is used.
void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/", O_PATH | O_CLOEXEC);
        if (held >= 0 && held != fd) close(held);  // a lower one was free after all
    }
}

// The size of a regular file on standard input, 0 for anything else.
std::uint64_t InputSize() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

// Single-patient mode: the page's boxes on standard output (or one JSON
// object, which says the same). An entry that is empty or no number is not
// given to the page; it, and any outcome without a result, is told on
// standard error and gives exit status 1.
int ScoreOnePatient(const medcalc::Page& page, const medcalc::PageInputs& inputs, char16_t separator, bool json) {
    using namespace medcalc::cli;
    const EntryCheck check = CheckEntries(page, inputs, separator);
    if (check.fault != EntryFault::None) {
        if (json) {
            WriteAll(
                STDOUT_FILENO, "standard output",
                JsonFaultText(page, AnswerName(check.fault == EntryFault::Missing ? Answer::Missing : Answer::Invalid),
                              check.message));
        }
        Complain(check.message);
        return kExitBadInput;
    }
    const medcalc::Outcome outcome = page.calculate(inputs, separator);
    std::vector<std::string> warnings;
    CollectWarnings(page, inputs, separator, outcome, warnings);
    const std::string reason = NoResultReason(page, outcome);
    WriteAll(STDOUT_FILENO, "standard output", json ? JsonText(page, outcome, warnings) : PlainText(outcome));
    for (const std::string& warning : warnings) Complain("warning: " + warning);
    if (!reason.empty()) Complain(reason);
    return reason.empty() ? kExitComputed : kExitBadInput;
}

// Whether standard output is the very file standard input reads (">> f < f",
// "1<>f < f"): batch mode would read its own rows back, or overwrite what
// it has yet to read. Only regular files are compared, by device and inode.
bool OutputIsTheInput() {
    struct stat in {};
    struct stat out {};
    if (fstat(STDIN_FILENO, &in) != 0 || fstat(STDOUT_FILENO, &out) != 0) return false;
    return S_ISREG(in.st_mode) && S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace medcalc;
    using namespace medcalc::cli;
    HoldClosedStandardStreams();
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
            if (OutputIsTheInput()) {
                Complain("standard output is the file standard input reads: write the rows to another file");
                return kExitUsage;
            }
            invocation.batchOptions.separator = separator;
            FdSource in(STDIN_FILENO, "standard input");
            FdSink out(STDOUT_FILENO, "standard output");
            StderrReport report(STDERR_FILENO, isatty(STDERR_FILENO) == 1, InputSize());
            std::vector<BatchPage> pages;
            for (const Page* page : invocation.pages) pages.push_back(MakeBatchPage(*page));
            return RunBatch(pages, invocation.batchOptions, in, out, report);
        }

        return ScoreOnePatient(*invocation.page, invocation.inputs, separator, invocation.json);
    } catch (const IoError& error) {
        Complain(error.what());
        return kExitIo;
    }
}
