// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeaderColumns.h"

#include "Inputs.h"
#include "UnitOptions.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

// Lower case (ASCII and Cyrillic, ё as е), blanks and "&" left out.
std::u16string Folded(std::u16string_view text) {
    std::u16string folded;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\t' || c == u'&' || c == u'\u00A0') continue;
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
        if (c >= u'\u0410' && c <= u'\u042F') c = static_cast<char16_t>(c + 0x20);
        if (c == u'\u0401' || c == u'\u0451') c = u'\u0435';
        folded += c;
    }
    return folded;
}

// A name or label split into what it names and the unit after its last
// comma (empty when none), each without blanks around, the closing colon
// left out.
struct Split {
    std::u16string whole;  // folded
    std::u16string base;   // folded
    std::u16string unit;   // as written, trimmed
};

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

Split SplitName(std::u16string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.back() == u':') text = Trimmed(text.substr(0, text.size() - 1));
    Split split{Folded(text), {}, {}};
    const std::size_t comma = text.rfind(u',');
    if (comma == std::u16string_view::npos) {
        split.base = split.whole;
    } else {
        split.base = Folded(text.substr(0, comma));
        split.unit = std::u16string(Trimmed(text.substr(comma + 1)));
    }
    return split;
}

// A label as the window shows it: "&женский пол" -> "женский пол", "Натрий, ммоль/л :" -> "Натрий, ммоль/л".
std::string ShownLabel(std::string_view caption) {
    std::string label;
    for (const char c : caption) {
        if (c != '&') label += c;
    }
    while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.pop_back();
    return label;
}

std::string Column(std::size_t field, std::span<const std::string> headerNames) {
    return "column " + std::to_string(field + 1) + " \"" + ShownText(headerNames[field]) + "\"";
}

// Does the header name take the input? Sets `unit` for a quantity's unit
// it names; throws for a unit the input cannot be in.
bool Takes(const Split& header, const PageInput& input, std::size_t field, std::span<const std::string> headerNames,
           std::optional<std::uint8_t>& unit) {
    unit.reset();
    const std::u16string name = Folded(FromUtf8(input.name));
    const Split caption = SplitName(FromUtf8(input.caption));
    if (header.whole == name || (!input.caption.empty() && header.whole == caption.whole)) return true;
    // The label without its unit.
    if (header.unit.empty()) return !input.caption.empty() && header.whole == caption.base;
    if (header.base.empty()) return false;
    if (header.base != name && (input.caption.empty() || (header.base != caption.base))) return false;
    // The name or the label with a unit after a comma.
    if (!caption.unit.empty() && Folded(header.unit) == Folded(caption.unit)) return true;
    if (const QuantityUnits* quantity = UnitsOf(input.quantity)) {
        if (const std::optional<std::size_t> index = FindUnit(*quantity, ToUtf8(header.unit))) {
            unit = static_cast<std::uint8_t>(*index);
            return true;
        }
        throw HeaderColumnError(Column(field, headerNames) + " names " + std::string(input.name) + " in \"" +
                                ToUtf8(header.unit) + "\", which is not a unit of " + std::string(quantity->name) +
                                " (" + UnitsText(*quantity) + ")");
    }
    throw HeaderColumnError(
        Column(field, headerNames) + " names " + std::string(input.name) + " in \"" + ToUtf8(header.unit) +
        "\", but the box takes " +
        (caption.unit.empty() ? std::string("no unit") : "its values in " + ToUtf8(caption.unit) + " only") +
        ": rename the column or choose it by number with --columns");
}

}  // namespace

std::vector<HeaderColumn> MatchHeader(std::span<const Page* const> pages, std::span<const std::string> headerNames) {
    std::vector<Split> headers;
    for (const std::string& name : headerNames) headers.push_back(SplitName(FromUtf8(name)));
    std::vector<HeaderColumn> columns;
    for (const Page* page : pages) {
        const std::size_t first = columns.size();
        for (const PageInput& input : page->inputs) {
            std::optional<HeaderColumn> found;
            for (std::size_t field = 0; field < headers.size(); ++field) {
                if (headers[field].whole.empty()) continue;
                std::optional<std::uint8_t> unit;
                if (!Takes(headers[field], input, field, headerNames, unit)) continue;
                if (found) {
                    throw HeaderColumnError(std::string(input.name) + " is named by two header columns, " +
                                            Column(found->field, headerNames) + " and " + Column(field, headerNames) +
                                            ": choose with --columns");
                }
                found = HeaderColumn{field, unit};
            }
            if (!found) {
                throw HeaderColumnError(
                    "no header column names " + std::string(input.name) + " (page " + std::string(page->name) + ")" +
                    (input.caption.empty() ? std::string() : " or its label \"" + ShownLabel(input.caption) + "\""));
            }
            // A column takes one input of a page.
            for (std::size_t other = first; other < columns.size(); ++other) {
                if (columns[other].field == found->field) {
                    throw HeaderColumnError(Column(found->field, headerNames) + " names both " +
                                            std::string(page->inputs[other - first].name) + " and " +
                                            std::string(input.name) + ": choose with --columns");
                }
            }
            columns.push_back(*found);
        }
    }
    return columns;
}

void CheckHeaderUnits(std::span<const Page* const> pages, std::span<const HeaderColumn> columns,
                      std::span<const std::vector<std::uint8_t>> units, std::span<const std::string> headerNames) {
    std::size_t next = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::size_t text = 0;
        for (const PageInput& input : pages[p]->inputs) {
            const HeaderColumn& column = columns[next++];
            if (input.kind != InputKind::Text) continue;
            const std::size_t place = text++;
            const QuantityUnits* quantity = UnitsOf(input.quantity);
            if (!column.unit || quantity == nullptr) continue;
            const std::uint8_t read = place < units[p].size() ? units[p][place] : 0;
            if (read == *column.unit) continue;
            const std::string named(quantity->units[*column.unit].ascii);
            throw HeaderColumnError(Column(column.field, headerNames) + " is in " + named + ", but the run reads " +
                                    std::string(input.name) + " in " + std::string(quantity->units[read].ascii) +
                                    ": give --unit " + std::string(quantity->name) + "=" + named + " or --unit " +
                                    std::to_string(column.field + 1) + "=" + named);
        }
    }
}

std::vector<std::string> HeaderColumnLines(std::span<const Page* const> pages, std::span<const HeaderColumn> columns,
                                           std::span<const std::string> headerNames) {
    std::vector<std::string> lines;
    std::size_t next = 0;
    for (const Page* page : pages) {
        std::string line = std::string(page->name) + ":";
        for (const PageInput& input : page->inputs) {
            line += (line.back() == ':' ? " " : ", ") + std::string(input.name) + " <- " +
                    Column(columns[next++].field, headerNames);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace medcalc::cli
