#include "Batch.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Output.h"

namespace medcalc::cli {
namespace {

constexpr std::size_t kProgressEvery = 1 << 16;
constexpr std::string_view kBadInput = "bad-input";

// Splits at every tab; reuses `columns`.
void SplitColumns(std::string_view line, std::vector<std::string_view>& columns) {
    columns.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

void AppendBadInput(std::string& row, const Page& page, std::string_view message) {
    for (std::size_t i = 0; i < page.results.size(); ++i) row += '\t';
    row += '\t';
    row += kBadInput;
    row += "\t0\t";
    row += message;
}

}  // namespace

int RunBatch(const Page& page, char16_t separator, std::FILE* in, std::FILE* out, std::FILE* err, bool progress) {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    const std::unique_ptr<char*, void (*)(char**)> release(&buffer, [](char** b) { std::free(*b); });

    std::string row;
    std::vector<std::string_view> columns;
    std::size_t lineNumber = 0;
    bool anyBad = false;
    ssize_t length;
    while ((length = getline(&buffer, &capacity, in)) >= 0) {
        ++lineNumber;
        std::string_view line(buffer, static_cast<std::size_t>(length));
        if (line.ends_with('\n')) line.remove_suffix(1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        row.assign(line);
        if (lineNumber == 1 && line.starts_with('#')) {
            row += '\n';
            std::fwrite(row.data(), 1, row.size(), out);
            continue;
        }
        SplitColumns(line, columns);
        std::string problem;
        if (columns.size() != page.inputs.size()) {
            problem =
                "expected " + std::to_string(page.inputs.size()) + " columns, found " + std::to_string(columns.size());
        } else {
            try {
                const PageInputs inputs = DecodeInputs(page, columns, true, false);
                AppendBatchColumns(row, page, page.calculate(inputs, separator));
            } catch (const InputError& error) {
                problem = error.what();
            }
        }
        if (!problem.empty()) {
            anyBad = true;
            std::fprintf(err, "%smedcalc-cli: line %zu: %s\n", progress ? "\r" : "", lineNumber, problem.c_str());
            AppendBadInput(row, page, problem);
        }
        row += '\n';
        std::fwrite(row.data(), 1, row.size(), out);
        if (progress && lineNumber % kProgressEvery == 0) std::fprintf(err, "\rmedcalc-cli: %zu lines", lineNumber);
    }
    if (progress && lineNumber >= kProgressEvery) std::fprintf(err, "\rmedcalc-cli: %zu lines\n", lineNumber);
    return anyBad ? 1 : 0;
}

}  // namespace medcalc::cli
