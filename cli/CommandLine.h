// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// medcalc-cli [--separator ,|.] [--json] [--unit Q=U]... [--alcohol] PAGE INPUT...
// medcalc-cli [--separator ,|.] [--unit Q=U]... [--alcohol] --record [--date YYYY-MM-DD] PAGE INPUT...
// medcalc-cli [--separator ,|.] [--unit Q=U|COLUMN=U]... [--header] [--columns LIST] [--keep LIST] [--format tsv|csv]
//             [--delimiter C] [--encoding utf-8|windows-1251] [--captions ru] [--numbers]
//             [--require] [--quiet] --batch PAGE[,PAGE...]|all < records
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Batch.h"
#include "Inputs.h"
#include "RecordLine.h"

namespace medcalc::cli {

// Bad usage: the program prints the message on one line and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Invocation {
    bool help = false;
    bool version = false;
    bool json = false;
    bool batch = false;
    bool record = false;                // --record: the page as one line for the case notes
    std::optional<RecordDate> date;     // --date, with --record only; none: today
    bool quiet = false;                 // --quiet: batch mode's standard error gets the summary only
    std::optional<char16_t> separator;  // none: the user's locale
    const Page* page = nullptr;         // the first of `pages`
    std::vector<const Page*> pages;     // batch mode: "bmi,homa,meld" or "all"; else the one page
    PageInputs inputs;                  // not in batch mode; its units from --unit
    DigitCodings digits;                // --digits: how the lists' digits are coded
    BatchOptions batchOptions;          // in batch mode; its separator is set by the caller
};

// Options come before PAGE; everything after PAGE is an input, taken
// exactly as given (a text may start with "-").
Invocation ParseCommandLine(std::span<const char* const> args);

// The list of --columns or --keep (`option`, which faults name):
// comma-separated, each a 1-based column number or a header name; a name
// holding a comma or quote is quoted as in CSV.
//   "2,5" -> {2, 5}   "Рост,Вес" -> {"Рост", "Вес"}   "\"Вес, кг\",3" -> {"Вес, кг", 3}
//   "", "--keep" -> UsageError "--keep needs at least one column"
std::vector<ColumnChoice> ParseColumns(std::string_view list, std::string_view option);

std::string UsageText();

// The --version text: name and version, copyright, licence, no warranty.
std::string VersionText();

}  // namespace medcalc::cli
