// medcalc-cli: the calculator's pages on the command line.
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>

#include "Batch.h"
#include "CommandLine.h"
#include "Output.h"
#include "UserLocale.h"

namespace {

constexpr int kUsageExit = 2;

void Print(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace

int main(int argc, char** argv) {
    using namespace medcalc;
    using namespace medcalc::cli;
    Invocation invocation;
    try {
        invocation = ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
    } catch (const UsageError& error) {
        Print(stderr, std::string("medcalc-cli: ") + error.what() + " (try --help)\n");
        return kUsageExit;
    }
    if (invocation.version) {
        Print(stdout, VersionText());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (invocation.help) {
        Print(stdout, UsageText());
        return 0;
    }

    const char16_t separator = invocation.separator.value_or(UserDecimalSeparator());
    int status = 0;
    if (invocation.batch) {
        static char outputBuffer[1 << 16];
        std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
        status = RunBatch(*invocation.page, separator, stdin, stdout, stderr, isatty(STDERR_FILENO) == 1);
    } else {
        const Outcome outcome = invocation.page->calculate(invocation.inputs, separator);
        if (invocation.json) {
            Print(stdout, JsonText(invocation.page->name, outcome));
        } else {
            Print(stdout, PlainText(outcome));
            if (!outcome.error.empty()) Print(stderr, "medcalc-cli: " + outcome.error + "\n");
        }
    }
    return std::fflush(stdout) == 0 ? status : 1;
}
