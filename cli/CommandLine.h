// medcalc-cli [--separator ,|.] [--json] PAGE TEXT...
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Outcome.h"

namespace medcalc::cli {

// Bad usage: the program prints the message on one line and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A page of the calculator: its name, the names of its texts and the
// calculation over them.
struct Page {
    std::string_view name;
    std::vector<std::string_view> inputs;
    Outcome (*calculate)(const std::vector<std::u16string>& texts, char16_t separator);
};

const std::vector<Page>& Pages();

struct Invocation {
    bool help = false;
    bool json = false;
    std::optional<char16_t> separator;  // none: the user's locale
    const Page* page = nullptr;
    std::vector<std::u16string> texts;  // exactly as given, UTF-8 decoded
};

// Options come before PAGE; everything after PAGE is an entry text, taken
// exactly as given (a text may start with "-").
Invocation ParseCommandLine(std::span<const char* const> args);

std::string UsageText();

}  // namespace medcalc::cli
