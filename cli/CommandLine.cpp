#include "CommandLine.h"

#include <string_view>

#include "Bmi.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

Outcome Bmi(const std::vector<std::u16string>& texts, char16_t separator) {
    return CalculateBmi(texts[0], texts[1], separator);
}

char16_t ParseSeparator(std::string_view value) {
    if (value == ",") return u',';
    if (value == ".") return u'.';
    throw UsageError("--separator takes \",\" or \".\", not \"" + std::string(value) + "\"");
}

}  // namespace

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"bmi", {"IBMHeight", "IBMWeight"}, &Bmi},
    };
    return pages;
}

std::string UsageText() {
    std::string text =
        "usage: medcalc-cli [--separator ,|.] [--json] PAGE TEXT...\n"
        "\n"
        "Runs one page of the medical calculator on entry texts, as typed into its\n"
        "boxes, and prints each result box as NAME: TEXT.\n"
        "\n"
        "  --separator ,|.  decimal separator (default: the user's locale)\n"
        "  --json           print one JSON object instead\n"
        "  --help           print this help\n"
        "\n"
        "pages:\n";
    for (const Page& page : Pages()) {
        text += "  ";
        text += page.name;
        for (std::string_view input : page.inputs) {
            text += ' ';
            text += input;
        }
        text += '\n';
    }
    return text;
}

Invocation ParseCommandLine(std::span<const char* const> args) {
    Invocation invocation;
    std::size_t i = 1;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            invocation.help = true;
            return invocation;
        }
        if (arg == "--json") {
            invocation.json = true;
        } else if (arg == "--separator") {
            if (++i == args.size()) throw UsageError("--separator needs a value");
            invocation.separator = ParseSeparator(args[i]);
        } else if (arg.starts_with("--separator=")) {
            invocation.separator = ParseSeparator(arg.substr(std::string_view("--separator=").size()));
        } else if (arg == "--") {
            ++i;
            break;
        } else if (arg.starts_with("-")) {
            throw UsageError("unknown option " + std::string(arg));
        } else {
            break;
        }
    }
    if (i == args.size()) throw UsageError("no page given");

    const std::string_view name = args[i++];
    for (const Page& page : Pages()) {
        if (page.name == name) invocation.page = &page;
    }
    if (invocation.page == nullptr) throw UsageError("unknown page " + std::string(name));

    const std::size_t given = args.size() - i;
    if (given != invocation.page->inputs.size()) {
        throw UsageError("page " + std::string(name) + " takes " + std::to_string(invocation.page->inputs.size()) +
                         " texts, not " + std::to_string(given));
    }
    for (; i < args.size(); ++i) invocation.texts.push_back(FromUtf8(args[i]));
    return invocation;
}

}  // namespace medcalc::cli
