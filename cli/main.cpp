// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// medcalc-cli: the calculator's pages on the command line.
#include "Main.h"

#include <unistd.h>

#include <span>
#include <string>

#include "Batch.h"
#include "CommandLine.h"
#include "Io.h"
#include "Output.h"
#include "Platform.h"
#include "Progress.h"
#include "Terminal.h"
#include "UserLocale.h"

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
            invocation.batchOptions.separator = separator;
            FdSource in(STDIN_FILENO, "standard input");
            FdSink out(STDOUT_FILENO, "standard output");
            StderrReport report(STDERR_FILENO, IsTerminal(STDERR_FILENO), StandardInputSize());
            return RunBatch(MakeBatchPage(*invocation.page), invocation.batchOptions, in, out, report);
        }

        const Outcome outcome = invocation.page->calculate(invocation.inputs, separator);
        if (invocation.json) {
            WriteAll(STDOUT_FILENO, "standard output", JsonText(invocation.page->name, outcome));
        } else {
            WriteAll(STDOUT_FILENO, "standard output", PlainText(outcome));
            if (!outcome.error.empty()) Complain(outcome.error);
        }
        return kExitComputed;
    } catch (const IoError& error) {
        Complain(error.what());
        return kExitIo;
    }
}
