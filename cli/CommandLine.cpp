// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "RecordDate.h"
#include "RecordReader.h"
#include "UnitOptions.h"
#include "Utf.h"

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

std::vector<ColumnChoice> ParseColumns(std::string_view list, std::string_view option) {
    const std::string name(option);
    StringSource source(list);
    RecordReader reader(source, Dialect{Format::Csv, ','}, false);
    Record record;
    if (!reader.Next(record)) throw UsageError(name + " needs at least one column");
    if (!record.problem.empty()) throw UsageError(name + ": " + record.problem);
    if (record.tooLong || reader.LinesRead() > 0) throw UsageError(name + " takes one line");
    std::vector<ColumnChoice> columns;
    for (std::size_t i = 0; i < record.FieldCount(); ++i) {
        const std::string_view field = record.Field(i);
        if (field.empty()) throw UsageError(name + ": column " + std::to_string(i + 1) + " of the list is empty");
        ColumnChoice choice;
        if (field.find_first_not_of("0123456789") == std::string_view::npos) {
            // No record held has more fields than bytes.
            if (field.size() > 9 || std::stoul(std::string(field)) > kMaxRecordBytes + 1) {
                throw UsageError(name + ": no record has column " + std::string(field));
            }
            choice.number = std::stoul(std::string(field));
            if (choice.number == 0) throw UsageError(name + ": columns count from 1");
        } else {
            choice.name = field;
        }
        columns.push_back(std::move(choice));
    }
    return columns;
}

std::string UsageText() {
    std::string text =
        "usage: medcalc-cli [--separator ,|.] [--json] [--unit QUANTITY=UNIT]...\n"
        "                   [--digits LIST=CODING]... [--alcohol] [--prothrombin-times]\n"
        "                   PAGE INPUT...\n"
        "       medcalc-cli [--separator ,|.] [--unit QUANTITY=UNIT]...\n"
        "                   [--digits LIST=CODING]... [--alcohol] [--prothrombin-times]\n"
        "                   --record [--date YYYY-MM-DD] PAGE INPUT...\n"
        "       medcalc-cli [--separator ,|.] [--unit QUANTITY=UNIT|COLUMN=UNIT]...\n"
        "                   [--digits LIST=CODING]... [--header] [--columns LIST|auto] [--keep LIST]\n"
        "                   [--format tsv|csv] [--delimiter C] [--encoding utf-8|windows-1251]\n"
        "                   [--captions ru|names] [--numbers] [--require] [--quiet]\n"
        "                   [--prothrombin-times] [--unticked BOX]...\n"
        "                   --batch PAGE[,PAGE...]|all < RECORDS\n"
        "\n"
        "Runs one page of the medical calculator on entry texts, as typed into its\n"
        "boxes, and prints each result box as NAME: TEXT. An entry that is empty or\n"
        "not a number is never read as 0: it is named on standard error, exit 1.\n"
        "On a page with scores (listed below) each score is computed from the\n"
        "entries it needs: with one of them empty the others are printed, and the\n"
        "scores lacking entries are named on standard error, exit 1.\n"
        "\n"
        "  --separator ,|.  decimal separator (default: the user's locale)\n"
        "  --record         print the page as one line of Russian text for the case\n"
        "                   notes, as the window's Ctrl+Shift+C copies it: each\n"
        "                   score with its source and results, the entries with\n"
        "                   their units (the stated ones), the lists and ticked\n"
        "                   check boxes, the warnings and the date, in UTF-8. The\n"
        "                   inputs and the exit status are those of the page's\n"
        "                   single-patient run: without a result no line is\n"
        "                   printed and standard error says why (exit 1); scores\n"
        "                   lacking entries are named in the line and on standard\n"
        "                   error (exit 1). The neutrophil page's line holds the\n"
        "                   absolute count it shows (anc) too. Not with --json\n"
        "                   or --batch\n"
        "  --date YYYY-MM-DD\n"
        "                   --record only: the line's date (default: today, by the\n"
        "                   system clock, in local time)\n"
        "  --json           print one JSON object instead (\"message\" says why there\n"
        "                   is no result; \"units\" names the unit of every entry box\n"
        "                   with a quantity, the page's own included; outcome\n"
        "                   \"partial\" with \"lacking\" naming each score's empty\n"
        "                   entries when only some scores are computed)\n"
        "  --unit QUANTITY=UNIT\n"
        "                   the entries of that quantity are in that unit: each is\n"
        "                   taken exactly into the page's unit (12 mg/dL of bilirubin\n"
        "                   gives the results of 205,2 umol/L); repeat for each\n"
        "                   quantity (see below). Without it a box takes its page's\n"
        "                   unit, never one guessed from the value. When a unit other\n"
        "                   than the page's own is stated, plain output ends with a\n"
        "                   line \"units: BOX UNIT, ...\" naming every box with a\n"
        "                   quantity\n"
        "  --unit COLUMN=UNIT\n"
        "                   --batch only: the input column of that header name (with\n"
        "                   --header) or 1-based number, as --columns takes them, is\n"
        "                   in that unit; it must feed an entry box with a quantity,\n"
        "                   and wins over its quantity's --unit. A header name that\n"
        "                   is also a quantity's name is the column. The header\n"
        "                   row's warnings caption names the unit of every input\n"
        "                   column with a quantity, \"warnings (units: bili=mg/dL)\";\n"
        "                   without --header, a --unit run names them on standard\n"
        "                   error\n"
        "  --digits LIST=CODING\n"
        "                   how the inputs code a list's digits: ascites=positions,\n"
        "                   points or iac (International Ascites Club grades 0-3),\n"
        "                   encephalopathy=positions, points or west-haven (grades\n"
        "                   0-4); see \"lists\" below. Without it a bare digit is the\n"
        "                   list's position, 0, 1 or 2, whatever the file meant\n"
        "  --alcohol        meld: ticks the alcoholic or cholestatic aetiology box, which\n"
        "                   lowers the 2001 MELD by 6.43 (not for today's thresholds)\n"
        "  --prothrombin-times\n"
        "                   child-pugh takes the patient's and the control's\n"
        "                   prothrombin time, in seconds (as maddrey: PT_Patient,\n"
        "                   PT_Norm; in batch mode two columns), in place of the\n"
        "                   prolongation ctpPTime, which is their difference worked\n"
        "                   out exactly in decimal (18,5 and 13 give 5,5)\n"
        "  --unticked BOX   --batch only: the file has no column for that check box\n"
        "                   (alcohol, female, dialysis, or its name): it is unticked\n"
        "                   in every record. A column the file lacks is never taken\n"
        "                   as unticked without it\n"
        "  --batch PAGES    read one record per patient from standard input and write\n"
        "                   each record's fields followed by, for each page, the\n"
        "                   result texts, the outcome, the beep flag (0/1), the\n"
        "                   message and the warnings; PAGES is one page, several\n"
        "                   separated by commas (columns then named page.NAME), or\n"
        "                   all. Each check box is a column at its place among the\n"
        "                   inputs (\"batch columns\" below); lists and check boxes\n"
        "                   take the words below. Outcomes: result, partial (some\n"
        "                   scores written, the message names the others and the\n"
        "                   empty entries they need), missing (an empty entry),\n"
        "                   not-applicable (every entry of the page empty: its\n"
        "                   lists and check boxes unread, no message, exit status\n"
        "                   unchanged), invalid (an entry that is no number, a list\n"
        "                   or check value not taken), bad-input (the record's\n"
        "                   width, quoting, encoding or length), empty, unchanged,\n"
        "                   failure (the page gives no result; the message says\n"
        "                   why). Each is on standard error too, but result and\n"
        "                   not-applicable; the run ends with a summary that counts\n"
        "                   the outcomes, and each page's causes. Every row has the\n"
        "                   run's width: the header's fields, else the first\n"
        "                   record's; a record of another width is bad-input\n"
        "  --header         the first record names the columns; it is written back\n"
        "                   followed by the names of the result columns\n"
        "  --columns LIST   the pages' inputs, in order, by header name or 1-based\n"
        "                   number, comma-separated (default: the first columns);\n"
        "                   a number is a place, and one the header also has as\n"
        "                   another column's name is refused\n"
        "  --columns auto   with --header: each input is the header column named as\n"
        "                   the input (LiverSodium) or as the window's label (Натрий;\n"
        "                   any case, ё as е, blanks, a closing colon and a unit after\n"
        "                   a comma allowed). A column's unit must be the one the run\n"
        "                   reads (say it with --unit), a column naming two inputs or\n"
        "                   an input named by two columns is refused; the run names\n"
        "                   on standard error which column feeds which input\n"
        "  --keep LIST      write back only these input columns (e.g. the ID), as\n"
        "                   --columns takes them\n"
        "  --captions ru    the window's Russian labels as result column names\n"
        "  --numbers        number results as bare numbers: no padding or percent\n"
        "                   sign, the chosen decimal mark, the weight category as\n"
        "                   its code (0 to 6), the normal-weight range as two\n"
        "                   columns; text results (a class, the Lille response)\n"
        "                   as they are\n"
        "  --require        a page whose entries are all empty is missing, not\n"
        "                   not-applicable\n"
        "  --quiet          standard error gets the summary only (and usage and I/O\n"
        "                   errors): no message per record, no progress line\n"
        "  --format tsv|csv tab-separated lines (default; every line is a record, one\n"
        "                   starting with # too) or CSV with quoted fields; LF, CR LF\n"
        "                   and CR all end a record\n"
        "  --delimiter C    the CSV delimiter (default ,; a Russian spreadsheet uses ;\n"
        "                   and a decimal comma needs it)\n"
        "  --encoding E     utf-8 (default; a byte-order mark is kept; input that is\n"
        "                   not UTF-8 is refused) or windows-1251\n"
        "  --help           print this help\n"
        "  --version        print the version and the licence\n"
        "\n"
        "exit status: 0 every record has a result (or the page does not apply), 1 some\n"
        "record or entry has none, 2 bad usage (also output to the file being read,\n"
        "input not in the encoding), 3 a read or write failed (the message names the\n"
        "first record not written; a failed write to standard error loses messages\n"
        "only: the run goes on to the end)\n"
        "\n"
        "Values outside their plausible range get a warning on standard error, in\n"
        "--json and in the batch warnings column, for every entry that is a number\n"
        "even when another entry is missing; the results are computed as typed, in\n"
        "the stated units. The ranges of two units overlap where patients are sick,\n"
        "so a value in the wrong unit may pass without a warning: state the unit\n"
        "with --unit. Some results differ from today's scores (the BMI bands, the\n"
        "neutrophil count with eosinophils, the 2001 MELD and its mortality text):\n"
        "see medcalc-cli(1) and the help.\n"
        "\n"
        "quantities and their units for --unit, the pages' own first (the ASCII or\n"
        "the Russian text, ASCII letters in any case, u or µ for micro):\n";
    for (const QuantityUnits& quantity : Quantities()) {
        text += "  " + std::string(quantity.name) + ": " + UnitsText(quantity);
        for (std::size_t unit = 1; unit < quantity.units.size(); ++unit) text += "; " + FactorText(quantity, unit);
        text += '\n';
    }
    text += "\n" + ListWordsHelp();
    text +=
        "\n"
        "batch columns of each page, in order, check boxes included:\n";
    for (const Page& page : Pages()) {
        text += "  ";
        text += page.name;
        for (const PageInput& input : page.inputs) text += " " + std::string(input.name);
        text += '\n';
    }
    text +=
        "\n"
        "single patient: PAGE and the same inputs in the same order, the check\n"
        "boxes left out (their options tick them):\n";
    for (const Page& page : Pages()) {
        text += "  ";
        text += page.name;
        std::string options;
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::CheckBox) {
                options += " [" + std::string(input.option) + "]";
                continue;
            }
            text += ' ';
            text += input.name;
        }
        text += options + '\n';
    }
    text +=
        "\n"
        "what each input is:\n";
    for (const Page& page : Pages()) {
        text += "  ";
        text += page.name;
        text += '\n';
        for (const PageInput& input : page.inputs) {
            text += "      ";
            if (input.kind == InputKind::CheckBox) text += "(" + std::string(input.option) + ", or a batch column) ";
            text += input.name;
            text += ": ";
            text += input.meaning;
            if (const QuantityUnits* quantity = UnitsOf(input.quantity)) {
                text += " (--unit " + std::string(quantity->name) + ")";
            }
            if (!input.defaultText.empty()) text += "; empty: " + ToUtf8(input.defaultText);
            text += '\n';
        }
        for (const PageScore& score : page.scores) {
            text += "      score " + std::string(score.name) + " (";
            for (std::size_t i = 0; i < score.results.size(); ++i)
                text += (i ? " " : "") + std::string(score.results[i]);
            text += ") needs";
            for (const std::string_view need : score.needs) text += " " + std::string(need);
            text += '\n';
        }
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
    std::vector<std::string_view> checkOptions;   // check boxes' options, given before the page
    std::vector<std::string_view> unitOptions;    // --unit values, read once the mode is known
    std::vector<ListScale> digitScales;           // the lists --digits names
    std::string_view batchOnly;                   // the first option that applies to --batch only
    std::vector<std::string_view> untickedNames;  // --unticked values: a check box's option or control name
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
            batch.autoColumns = *value == "auto";
            batch.columns = batch.autoColumns ? std::vector<ColumnChoice>() : ParseColumns(*value, "--columns");
            if (batchOnly.empty()) batchOnly = "--columns";
        } else if (const auto value = OptionValue(args, i, "--keep")) {
            batch.keep = ParseColumns(*value, "--keep");
            if (batchOnly.empty()) batchOnly = "--keep";
        } else if (const auto value = OptionValue(args, i, "--captions")) {
            if (*value != "ru" && *value != "names") {
                throw UsageError("--captions takes ru or names, not \"" + std::string(*value) + "\"");
            }
            batch.russian = *value == "ru";
            if (batchOnly.empty()) batchOnly = "--captions";
        } else if (arg == "--prothrombin-times") {
            batch.prothrombinTimes = true;
        } else if (const auto value = OptionValue(args, i, "--unticked")) {
            untickedNames.push_back(*value);
            if (batchOnly.empty()) batchOnly = "--unticked";
        } else if (arg == "--numbers") {
            batch.numbers = true;
            if (batchOnly.empty()) batchOnly = "--numbers";
        } else if (arg == "--require") {
            batch.require = true;
            if (batchOnly.empty()) batchOnly = "--require";
        } else if (arg == "--quiet") {
            invocation.quiet = true;
            if (batchOnly.empty()) batchOnly = "--quiet";
        } else if (const auto value = OptionValue(args, i, "--format")) {
            batch.dialect.format = ParseFormat(*value);
            if (batchOnly.empty()) batchOnly = "--format";
        } else if (const auto value = OptionValue(args, i, "--delimiter")) {
            batch.dialect.delimiter = ParseDelimiter(*value);
            delimiterGiven = true;
            if (batchOnly.empty()) batchOnly = "--delimiter";
        } else if (const auto value = OptionValue(args, i, "--encoding")) {
            batch.encoding = ParseEncoding(*value);
            batch.encodingGiven = true;
            if (batchOnly.empty()) batchOnly = "--encoding";
        } else {
            handled = false;
        }
        if (handled) continue;
        if (const auto value = OptionValue(args, i, "--unit")) {
            unitOptions.push_back(*value);
        } else if (const auto value = OptionValue(args, i, "--digits")) {
            try {
                ParseDigitsOption(*value, invocation.digits, digitScales);
            } catch (const InputError& error) {
                throw UsageError(error.what());
            }
        } else if (arg == "--json") {
            invocation.json = true;
        } else if (arg == "--batch") {
            invocation.batch = true;
        } else if (arg == "--record") {
            invocation.record = true;
        } else if (const auto value = OptionValue(args, i, "--date")) {
            invocation.date = ParseIsoDate(*value);
            if (!invocation.date) {
                throw UsageError("--date takes a day of the calendar as YYYY-MM-DD, not \"" + std::string(*value) +
                                 "\"");
            }
        } else if (IsCheckBoxOption(arg)) {
            if (std::find(checkOptions.begin(), checkOptions.end(), arg) == checkOptions.end()) {
                checkOptions.push_back(arg);
            }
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
    if (invocation.record && invocation.batch) throw UsageError("--record does not apply to --batch");
    if (invocation.record && invocation.json) throw UsageError("--record and --json are two outputs: give one");
    if (invocation.date && !invocation.record) throw UsageError("--date applies to --record only");
    if (i == args.size()) throw UsageError("no page given");

    const std::string_view name = args[i++];
    if (invocation.batch) {
        // Several pages in one pass: "bmi,homa,meld", or "all" of them.
        if (name == "all") {
            for (const Page& each : Pages()) invocation.pages.push_back(&each);
        } else {
            std::string_view rest = name;
            for (;;) {
                const std::size_t comma = rest.find(',');
                const std::string_view one = rest.substr(0, comma);
                const Page* found = FindPage(one);
                if (found == nullptr) throw UsageError("unknown page " + std::string(one));
                for (const Page* seen : invocation.pages) {
                    if (seen == found) throw UsageError("page " + std::string(one) + " is listed twice");
                }
                invocation.pages.push_back(found);
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
        }
    } else {
        const Page* found = FindPage(name);
        if (found == nullptr) throw UsageError("unknown page " + std::string(name));
        invocation.pages.push_back(found);
    }
    invocation.page = invocation.pages.front();
    const Page& page = *invocation.page;
    std::vector<UnitOption> units;
    try {
        for (const std::string_view value : unitOptions) units.push_back(ParseUnitOption(value, invocation.batch));
        if (invocation.batch) CheckUnitOptions(units, true, batch.header);
    } catch (const UnitError& error) {
        throw UsageError(error.what());
    }

    // A coding for lists none of the pages has is a mistake in the options.
    for (const ListScale scale : digitScales) {
        const bool used = std::any_of(invocation.pages.begin(), invocation.pages.end(), [&](const Page* each) {
            return std::any_of(each->inputs.begin(), each->inputs.end(), [&](const PageInput& input) {
                return input.kind == InputKind::ListPosition && input.scale == scale;
            });
        });
        if (!used) {
            throw UsageError("--digits " + std::string(ScaleName(scale)) + ": " +
                             (invocation.pages.size() == 1 ? "page " + std::string(page.name) + " has"
                                                           : std::string("none of the pages has")) +
                             " no " + std::string(ScaleName(scale)) + " list");
        }
    }

    // A check box's option belongs to its page: ticking another page's box
    // would change a score without a word.
    for (const std::string_view checkOption : checkOptions) {
        if (invocation.batch || page.HasCheckBoxOption(checkOption)) continue;
        std::string pages;
        for (const Page& other : Pages()) {
            if (other.HasCheckBoxOption(checkOption)) pages += (pages.empty() ? "" : ", ") + std::string(other.name);
        }
        throw UsageError(std::string(checkOption) + " applies to " + pages + " only");
    }
    if (invocation.batch) {
        if (invocation.json) throw UsageError("--json does not apply to --batch");
        if (!checkOptions.empty()) {
            throw UsageError(std::string(checkOptions.front()) +
                             " does not apply to --batch: the check box is a column");
        }
        if (i != args.size()) throw UsageError("--batch reads its inputs from standard input");
        if (batch.dialect.format == Format::Tsv) {
            if (delimiterGiven) throw UsageError("--delimiter applies to --format csv only");
            batch.dialect.delimiter = '\t';
        } else if (!delimiterGiven) {
            batch.dialect.delimiter = ',';
        }
        if (batch.autoColumns && !batch.header) {
            throw UsageError("--columns auto finds the inputs by the header's names: it needs --header");
        }
        if (batch.autoColumns && (batch.prothrombinTimes || !untickedNames.empty())) {
            throw UsageError(std::string("--columns auto finds each box of the window by its label; with ") +
                             (batch.prothrombinTimes ? "--prothrombin-times" : "--unticked") +
                             " name the columns in --columns instead");
        }
        // --unticked: a check box of a page of the run, by its option
        // ("alcohol", "--alcohol") or its control name.
        for (const std::string_view untickedName : untickedNames) {
            const PageInput* box = nullptr;
            for (const Page* each : invocation.pages) {
                for (const PageInput& input : each->inputs) {
                    if (input.kind != InputKind::CheckBox) continue;
                    const std::string_view option = input.option.substr(input.option.starts_with("--") ? 2 : 0);
                    if (untickedName == input.name || untickedName == option || untickedName == input.option) {
                        box = &input;
                    }
                }
            }
            if (box == nullptr) {
                std::string boxes;
                for (const Page* each : invocation.pages) {
                    for (const PageInput& input : each->inputs) {
                        if (input.kind == InputKind::CheckBox)
                            boxes += (boxes.empty() ? "" : ", ") + std::string(input.option.substr(2));
                    }
                }
                throw UsageError(
                    "--unticked " + std::string(untickedName) + ": no check box of that name on " +
                    (invocation.pages.size() == 1 ? "page " + std::string(name) : std::string("these pages")) +
                    (boxes.empty() ? std::string(" (it has none)") : " (" + boxes + ")"));
            }
            batch.unticked.emplace_back(box->name);
        }
        if (batch.prothrombinTimes && std::none_of(invocation.pages.begin(), invocation.pages.end(),
                                                   [](const Page* each) { return each->name == "child-pugh"; })) {
            throw UsageError("--prothrombin-times applies to page child-pugh");
        }
        if (!batch.columns.empty()) {
            const std::vector<std::string_view> inputs = ColumnInputs(invocation.pages, batch);
            const std::size_t count = inputs.size();
            std::string names;
            for (const std::string_view input : inputs) names += (names.empty() ? "" : ", ") + std::string(input);
            if (batch.columns.size() != count) {
                throw UsageError("--columns lists " + std::to_string(batch.columns.size()) + " columns; " +
                                 (invocation.pages.size() == 1 ? "page " + std::string(name) + " reads "
                                                               : std::string("the pages read ")) +
                                 std::to_string(count) + " (" + names + ")");
            }
        }
        for (const std::vector<ColumnChoice>* list : {&batch.columns, &batch.keep}) {
            for (const ColumnChoice& choice : *list) {
                if (choice.number == 0 && !batch.header) {
                    throw UsageError(std::string(list == &batch.columns ? "--columns" : "--keep") + " names column \"" +
                                     choice.name + "\"; names need --header");
                }
            }
        }
        batch.units = std::move(units);
        return invocation;
    }
    if (!batchOnly.empty()) throw UsageError(std::string(batchOnly) + " applies to --batch only");

    const bool times = batch.prothrombinTimes;
    if (times && page.name != "child-pugh") throw UsageError("--prothrombin-times applies to page child-pugh");
    const std::size_t given = args.size() - i;
    const std::size_t takes = page.PositionalCount() + (times ? 1 : 0);
    if (given != takes) {
        throw UsageError("page " + std::string(name) + " takes " + std::to_string(takes) + " inputs" +
                         (times ? " with --prothrombin-times" : "") + ", not " + std::to_string(given));
    }
    std::vector<std::string_view> values(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // The patient's and the control's time in place of the prolongation.
    std::string prolongation;
    if (times) {
        std::size_t at = 0;
        for (const PageInput& input : page.inputs) {
            if (input.name == kProlongation) break;
            if (input.kind != InputKind::CheckBox) ++at;
        }
        prolongation = ProlongationText(values[at], values[at + 1], invocation.separator.value_or(u','));
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        values[at] = prolongation;
    }
    try {
        invocation.inputs = DecodeInputs(page, values, false, checkOptions, invocation.digits);
        invocation.inputs.units = PageUnits(page, units);
    } catch (const InputError& error) {
        throw UsageError(error.Text());
    } catch (const UnitError& error) {
        throw UsageError(error.what());
    }
    return invocation;
}

}  // namespace medcalc::cli
