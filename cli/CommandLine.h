// medcalc-cli [--separator ,|.] [--json] [--alcohol] PAGE INPUT...
// medcalc-cli [--separator ,|.] --batch PAGE < lines
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Inputs.h"

namespace medcalc::cli {

// Bad usage: the program prints the message on one line and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Invocation {
    bool help = false;
    bool json = false;
    bool batch = false;
    std::optional<char16_t> separator;  // none: the user's locale
    const Page* page = nullptr;
    PageInputs inputs;  // not in batch mode
};

// Options come before PAGE; everything after PAGE is an input, taken
// exactly as given (a text may start with "-").
Invocation ParseCommandLine(std::span<const char* const> args);

std::string UsageText();

}  // namespace medcalc::cli
