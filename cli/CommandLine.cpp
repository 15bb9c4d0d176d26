#include "CommandLine.h"

#include <string_view>

namespace medcalc::cli {
namespace {

char16_t ParseSeparator(std::string_view value) {
    if (value == ",") return u',';
    if (value == ".") return u'.';
    throw UsageError("--separator takes \",\" or \".\", not \"" + std::string(value) + "\"");
}

}  // namespace

std::string UsageText() {
    std::string text =
        "usage: medcalc-cli [--separator ,|.] [--json] [--alcohol] PAGE INPUT...\n"
        "       medcalc-cli [--separator ,|.] --batch PAGE < LINES\n"
        "\n"
        "Runs one page of the medical calculator on entry texts, as typed into its\n"
        "boxes, and prints each result box as NAME: TEXT.\n"
        "\n"
        "  --separator ,|.  decimal separator (default: the user's locale)\n"
        "  --json           print one JSON object instead\n"
        "  --alcohol        meld: alcoholic or cholestatic aetiology (the check box)\n"
        "  --batch          read tab-separated inputs, one line per patient, from\n"
        "                   standard input and write each line followed by the result\n"
        "                   texts, the outcome, the beep flag (0/1) and the error\n"
        "                   message; meld takes the check box (0/1) as its last column\n"
        "  --help           print this help\n"
        "  --version        print the version and the licence\n"
        "\n"
        "pages and their inputs (lists: 0, 1 or 2):\n";
    for (const Page& page : Pages()) {
        text += "  ";
        text += page.name;
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::CheckBox) continue;
            text += ' ';
            text += input.name;
        }
        text += '\n';
    }
    return text;
}

std::string VersionText() {
    return "medcalc-cli (medcalc) " MEDCALC_VERSION "\n"
           "Copyright (C) 2026 Medcalc developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

Invocation ParseCommandLine(std::span<const char* const> args) {
    Invocation invocation;
    bool alcohol = false;
    std::size_t i = 1;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            invocation.help = true;
            return invocation;
        }
        if (arg == "--version") {
            invocation.version = true;
            return invocation;
        }
        if (arg == "--json") {
            invocation.json = true;
        } else if (arg == "--batch") {
            invocation.batch = true;
        } else if (arg == "--alcohol") {
            alcohol = true;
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
    invocation.page = FindPage(name);
    if (invocation.page == nullptr) throw UsageError("unknown page " + std::string(name));
    const Page& page = *invocation.page;

    if (alcohol && !page.HasCheckBox()) throw UsageError("--alcohol applies to meld only");
    if (invocation.batch) {
        if (invocation.json) throw UsageError("--json does not apply to --batch");
        if (alcohol) throw UsageError("--alcohol does not apply to --batch: the check box is a column");
        if (i != args.size()) throw UsageError("--batch reads its inputs from standard input");
        return invocation;
    }

    const std::size_t given = args.size() - i;
    if (given != page.PositionalCount()) {
        throw UsageError("page " + std::string(name) + " takes " + std::to_string(page.PositionalCount()) +
                         " inputs, not " + std::to_string(given));
    }
    std::vector<std::string_view> values(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    try {
        invocation.inputs = DecodeInputs(page, values, false, alcohol);
    } catch (const InputError& error) {
        throw UsageError(error.what());
    }
    return invocation;
}

}  // namespace medcalc::cli
