// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Plausibility of the entries: a value outside what a clinician meets in an
// adult patient, most often a value typed in another unit of the same test
// (creatinine in mg/dL, albumin in g/dL, glucose in mg/dL), gets a short
// warning that names the field, its range and, where one is likely, the
// other unit and its factor. A box whose unit the user states is judged in
// that unit. Beside the ranges, rules over a value's meaning on its page
// and over pairs of entries catch what a range cannot see: a bilirubin
// below the threshold of alcoholic hepatitis on the pages made for it, the
// prothrombin time itself or an INR in the Child-Pugh prolongation box,
// times swapped, a body-mass index no body has. A warning never changes a
// result: the pages compute exactly as before, and the window, the command
// line and batch mode show the same texts beside the results.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Pages.h"

namespace medcalc {

// The plausible values of one entry box, in the box's unit, both ends
// included. A box whose unit depends on the value (the height: metres at 3
// and below, centimetres above) has one row per unit, each for the values
// above `appliesAbove` up to `appliesUpTo`.
struct PlausibleRange {
    std::string_view box;      // the control's name, e.g. "MeldCreatinine"
    std::u16string_view what;  // the field as a warning names it: u"Креатинин"
    std::u16string_view unit;  // u"мкмоль/л"
    long double low, high;
    // low and high as written in a warning, with "." for the decimal point.
    std::u16string_view lowText, highText;
    // What a value below low or above high most likely is, and how to mend
    // it, with "." for the decimal point; empty when nothing is likely.
    std::u16string_view belowHint, aboveHint;
    long double appliesAbove, appliesUpTo;
    // The index of the unit (among the box's quantity's units, Units.h) the
    // row judges: 0 for the page's own unit.
    std::uint8_t unitIndex = 0;
    // The unit the below and above hints suspect, for one action that
    // states it; kNoUnit when the hint suspects none.
    std::uint8_t belowUnit = kNoUnit, aboveUnit = kNoUnit;

    static constexpr std::uint8_t kNoUnit = 0xFF;
};

// Every row of a box in its page's unit, in the order of the pages and
// their boxes.
std::span<const PlausibleRange> PlausibleRanges();

// The range of a quantity in its other unit, for every box of that
// quantity (the row's box and `what` are empty: they are the box's own).
struct OtherUnitRange {
    Quantity quantity;
    PlausibleRange range;
};
std::span<const OtherUnitRange> OtherUnitRanges();

struct PlausibilityWarning {
    std::string_view box;  // the entry box it is about; for a rule over several, the one most likely wrong
    std::u16string text;
    // The unit the value most likely is in (its index among the box's
    // quantity's units), when the warning suspects the box's stated unit.
    std::optional<std::uint8_t> unit = std::nullopt;
    friend bool operator==(const PlausibilityWarning&, const PlausibilityWarning&) = default;
};

// The warnings for one calculation's inputs, in the order of the page's
// boxes, then the rules over pairs; the decimal point of the numbers in
// them is `separator`. Each entry is judged in its stated unit
// (inputs.units). An empty text, or one that is not a number, gives none
// (it has no value to judge); the others are judged whatever else is
// missing.
//   meld ("1,9", "4,2", "1,2") with ',' -> {{"MeldCreatinine",
//     u"Креатинин вне диапазона 20–2000 мкмоль/л: если это мг/дл, умножьте на 88,4"}}
//   homa ("10", "5") -> {}
//   neutrophils ("40", "30", "50", "6") ->
//     {{"SegLeukocyte", u"Эозинофилы, палочкоядерные и сегментоядерные вместе больше 100 %"}}
std::vector<PlausibilityWarning> PlausibilityWarnings(const Page& page, const PageInputs& inputs, char16_t separator);

// PlausibilityWarnings for one page, its rows found once: batch mode judges
// every record of a cohort with the same page.
class PagePlausibility {
public:
    explicit PagePlausibility(const Page& page);

    // PlausibilityWarnings(page, inputs, separator).
    std::vector<PlausibilityWarning> Warnings(const PageInputs& inputs, char16_t separator) const;
    // The same from the entry texts' values as read with `separator`
    // (TryReadEntry, in their stated units), one per text in the page's
    // order, nullopt for a text that is not a number: for a caller that has
    // read them already. `units` as PageInputs::units.
    std::vector<PlausibilityWarning> Warnings(std::span<const std::optional<long double>> values, char16_t separator,
                                              std::span<const std::uint8_t> units = {}) const;

private:
    // An entry box with rows: its name and place among the page's texts.
    struct Entry {
        std::string_view box;
        std::size_t text;
        std::vector<const PlausibleRange*> ranges;  // in the table's order
        // The rows of the quantity's other units, named for this box.
        std::vector<PlausibleRange> otherUnits;
        // Per unit index (the first two: a quantity has one or two units),
        // the values within every row's low and high, which no row warns of
        // whatever it applies to: most values, judged by two comparisons.
        struct Quiet {
            long double low, high;
        };
        std::array<Quiet, 2> quiet;
    };
    // A rule over one page: which of the page's texts it reads.
    struct Places {
        std::optional<std::size_t> height, weight;            // body-mass index
        std::optional<std::size_t> patientTime, controlTime;  // Maddrey's two times
        std::optional<std::size_t> prolongation;              // Child-Pugh's prothrombin box
        std::vector<std::size_t> hepatitisBilirubin;          // Maddrey's, Lille's day 0
    };
    const Page* page_;       // its texts as the page reads them (Page::Text)
    std::size_t texts_ = 0;  // the page's entry boxes
    std::vector<Entry> entries_;
    Places places_;
    // The places of the differential's percentages among the page's texts,
    // in the page's order; fewer when the page lacks some of them.
    std::vector<std::size_t> differential_;
    bool eosinophils_ = false;  // whether the differential has its eosinophils
};

// The warnings' texts joined by "; ", in UTF-8, as the command line and
// batch mode write them on one line.
std::string JoinWarnings(const std::vector<PlausibilityWarning>& warnings);

}  // namespace medcalc
