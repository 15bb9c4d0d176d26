// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <optional>
#include <string_view>

#include "RecordReader.h"

namespace medcalc::cli {
namespace {

char16_t ParseSeparator(std::string_view value) {
    if (value == ",") return u',';
    if (value == ".") return u'.';
    throw UsageError("--separator takes \",\" or \".\", not \"" + std::string(value) + "\"");
}

Format ParseFormat(std::string_view value) {
    if (value == "tsv") return Format::Tsv;
    if (value == "csv") return Format::Csv;
    throw UsageError("--format takes tsv or csv, not \"" + std::string(value) + "\"");
}

char ParseDelimiter(std::string_view value) {
    if (value.size() != 1 || value[0] == '"' || value[0] == '\r' || value[0] == '\n' ||
        static_cast<unsigned char>(value[0]) >= 0x80) {
        throw UsageError("--delimiter takes one ASCII character other than a quote or line break, not \"" +
                         std::string(value) + "\"");
    }
    return value[0];
}

Encoding ParseEncoding(std::string_view value) {
    if (value == "utf-8" || value == "UTF-8") return Encoding::Utf8;
    if (value == "windows-1251" || value == "cp1251") return Encoding::Windows1251;
    throw UsageError("--encoding takes utf-8 or windows-1251, not \"" + std::string(value) + "\"");
}

// The value of an option given as "--name value" or "--name=value";
// nullopt when args[i] is not that option.
std::optional<std::string_view> OptionValue(std::span<const char* const> args, std::size_t& i, std::string_view name) {
    const std::string_view arg = args[i];
    if (arg == name) {
        if (++i == args.size()) throw UsageError(std::string(name) + " needs a value");
        return std::string_view(args[i]);
    }
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

std::vector<ColumnChoice> ParseColumns(std::string_view list) {
    StringSource source(list);
    RecordReader reader(source, Dialect{Format::Csv, ','}, false);
    Record record;
    if (!reader.Next(record)) throw UsageError("--columns needs at least one column");
    if (!record.problem.empty()) throw UsageError("--columns: " + record.problem);
    if (record.tooLong || reader.LinesRead() > 0) throw UsageError("--columns takes one line");
    std::vector<ColumnChoice> columns;
    for (std::size_t i = 0; i < record.FieldCount(); ++i) {
        const std::string_view field = record.Field(i);
        if (field.empty()) throw UsageError("--columns: column " + std::to_string(i + 1) + " of the list is empty");
        ColumnChoice choice;
        if (field.find_first_not_of("0123456789") == std::string_view::npos) {
            if (field.size() > 9) throw UsageError("--columns: no file has column " + std::string(field));
            choice.number = std::stoul(std::string(field));
            if (choice.number == 0) throw UsageError("--columns: columns count from 1");
        } else {
            choice.name = field;
        }
        columns.push_back(std::move(choice));
    }
    return columns;
}

std::string UsageText() {
    std::string text =
        "usage: medcalc-cli [--separator ,|.] [--json] [--alcohol] PAGE INPUT...\n"
        "       medcalc-cli [--separator ,|.] [--header] [--columns LIST] [--format tsv|csv]\n"
        "                   [--delimiter C] [--encoding utf-8|windows-1251] --batch PAGE < RECORDS\n"
        "\n"
        "Runs one page of the medical calculator on entry texts, as typed into its\n"
        "boxes, and prints each result box as NAME: TEXT.\n"
        "\n"
        "  --separator ,|.  decimal separator (default: the user's locale)\n"
        "  --json           print one JSON object instead\n"
        "  --alcohol        meld: alcoholic or cholestatic aetiology (the check box)\n"
        "  --batch          read one record per patient from standard input and write\n"
        "                   each record's fields followed by the result texts, the\n"
        "                   outcome, the beep flag (0/1), the error message and the\n"
        "                   warnings; meld takes the check box (0/1) as its last input.\n"
        "                   Every row has the run's width: the header's fields, else\n"
        "                   the first record's (at least up to the last column read);\n"
        "                   a record of another width is bad-input, padded or cut\n"
        "  --header         the first record names the columns; it is written back\n"
        "                   followed by the names of the result columns\n"
        "  --columns LIST   the page's inputs, in its order, by header name or 1-based\n"
        "                   number, comma-separated (default: the first columns); all\n"
        "                   other columns pass through unchanged\n"
        "  --format tsv|csv tab-separated lines (default; a first line starting with\n"
        "                   # is copied through) or CSV with quoted fields\n"
        "  --delimiter C    the CSV delimiter (default ,; a Russian spreadsheet uses ;)\n"
        "  --encoding E     utf-8 (default; a byte-order mark is kept) or windows-1251\n"
        "  --help           print this help\n"
        "  --version        print the version and the licence\n"
        "\n"
        "exit status: 0 all computed, 1 some records were bad input, 2 bad usage,\n"
        "3 a read or write failed (the message names the line reached)\n"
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
    return "medcalc-cli (medcalc) " MEDCALC_VERSION
           "\n"
           "Copyright (C) 2026 Medcalc developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

Invocation ParseCommandLine(std::span<const char* const> args) {
    Invocation invocation;
    BatchOptions& batch = invocation.batchOptions;
    std::string_view checkOption;  // a check box's option, given before the page
    std::string_view batchOnly;    // the first option that applies to --batch only
    bool delimiterGiven = false;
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
        bool handled = true;
        if (arg == "--header") {
            batch.header = true;
            if (batchOnly.empty()) batchOnly = "--header";
        } else if (const auto value = OptionValue(args, i, "--columns")) {
            batch.columns = ParseColumns(*value);
            if (batchOnly.empty()) batchOnly = "--columns";
        } else if (const auto value = OptionValue(args, i, "--format")) {
            batch.dialect.format = ParseFormat(*value);
            if (batchOnly.empty()) batchOnly = "--format";
        } else if (const auto value = OptionValue(args, i, "--delimiter")) {
            batch.dialect.delimiter = ParseDelimiter(*value);
            delimiterGiven = true;
            if (batchOnly.empty()) batchOnly = "--delimiter";
        } else if (const auto value = OptionValue(args, i, "--encoding")) {
            batch.encoding = ParseEncoding(*value);
            if (batchOnly.empty()) batchOnly = "--encoding";
        } else {
            handled = false;
        }
        if (handled) continue;
        if (arg == "--json") {
            invocation.json = true;
        } else if (arg == "--batch") {
            invocation.batch = true;
        } else if (IsCheckBoxOption(arg)) {
            checkOption = arg;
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

    // A check box's option belongs to its page: ticking another page's box
    // would change a score without a word.
    const bool checked = !checkOption.empty();
    if (checked && page.CheckBoxOption() != checkOption) {
        std::string pages;
        for (const Page& other : Pages()) {
            if (other.CheckBoxOption() == checkOption) pages += (pages.empty() ? "" : ", ") + std::string(other.name);
        }
        throw UsageError(std::string(checkOption) + " applies to " + pages + " only");
    }
    if (invocation.batch) {
        if (invocation.json) throw UsageError("--json does not apply to --batch");
        if (checked) {
            throw UsageError(std::string(checkOption) + " does not apply to --batch: the check box is a column");
        }
        if (i != args.size()) throw UsageError("--batch reads its inputs from standard input");
        if (batch.dialect.format == Format::Tsv) {
            if (delimiterGiven) throw UsageError("--delimiter applies to --format csv only");
            batch.dialect.delimiter = '\t';
        } else if (!delimiterGiven) {
            batch.dialect.delimiter = ',';
        }
        if (!batch.columns.empty()) {
            if (batch.columns.size() != page.inputs.size()) {
                std::string names;
                for (const PageInput& input : page.inputs)
                    names += (names.empty() ? "" : ", ") + std::string(input.name);
                throw UsageError("--columns lists " + std::to_string(batch.columns.size()) + " columns; page " +
                                 std::string(name) + " reads " + std::to_string(page.inputs.size()) + " (" + names +
                                 ")");
            }
            for (const ColumnChoice& choice : batch.columns) {
                if (choice.number == 0 && !batch.header) {
                    throw UsageError("--columns names column \"" + choice.name + "\"; names need --header");
                }
            }
        }
        return invocation;
    }
    if (!batchOnly.empty()) throw UsageError(std::string(batchOnly) + " applies to --batch only");

    const std::size_t given = args.size() - i;
    if (given != page.PositionalCount()) {
        throw UsageError("page " + std::string(name) + " takes " + std::to_string(page.PositionalCount()) +
                         " inputs, not " + std::to_string(given));
    }
    std::vector<std::string_view> values(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    try {
        invocation.inputs = DecodeInputs(page, values, false, checked);
    } catch (const InputError& error) {
        throw UsageError(error.what());
    }
    return invocation;
}

}  // namespace medcalc::cli
