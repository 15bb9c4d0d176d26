// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator pages, one row each: what the command line calls the
// page, its inputs in the order its calculation takes them, its result
// boxes and its calculation. The window, the command-line calculator, the
// fuzz targets and the tests all read this table; a new page is one new
// calc/ unit, one row here and its rows in the window's layout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"
#include "Units.h"

namespace medcalc {

enum class InputKind {
    Text,          // an entry box's text
    ListPosition,  // the selected item of a drop-down list: 0, 1 or 2
    CheckBox,      // the state of a check box
};

// What a list's positions grade: the command line takes the words and
// the digit codings of that grading for it (cli/Inputs.h).
enum class ListScale {
    None,
    Ascites,         // 0 none, 1 slight or controlled, 2 tense or refractory
    Encephalopathy,  // 0 none, 1 grade I-II, 2 grade III-IV
};

// The forms a check box's batch column takes besides 0 and 1.
enum class CheckForms {
    YesNo,  // да/нет, yes/no
    Sex,  // the box ticks for a female patient: ж/м, f/m, female/male, жен/муж, женский/мужской; never yes/no
};

// How a page reads its entry texts.
enum class Reading {
    Lenient,  // an unreadable text counts as 0 (ReadEntryOrZero)
    Strict,   // an unreadable text is a failure: results emptied, one beep (ReadEntry)
    Quiet,    // an empty or unreadable text empties the results, silently (TryReadEntry)
};

struct PageInput {
    std::string_view name;  // the control's name, e.g. "IBMHeight"
    InputKind kind;
    // Entry boxes only: the most characters the window's box takes, whether
    // the keystroke filter judges what is typed, and how the text is read.
    int maxLength = 0;
    bool filtered = false;
    Reading reading = Reading::Lenient;
    // What the value is, in the command line's help: its unit, or what a
    // list position or check state means.
    std::string_view meaning = {};
    // A check box only: the command-line option that ticks it, e.g.
    // "--alcohol"; an option of another page's check box is a usage error.
    // A page may have several check boxes, each with its own option.
    std::string_view option = {};
    // An entry box only: the quantity whose unit the user may state
    // (Units.h); None for a box with one unit.
    Quantity quantity = Quantity::None;
    // A list only: the grading its positions name.
    ListScale scale = ListScale::None;
    // A check box only: what its batch column takes besides 0 and 1.
    CheckForms forms = CheckForms::YesNo;
    // The window's label of the input as the page shows it (a check box's
    // own caption), from InputCaptions.h; empty for a row without one.
    //   LiverSodium -> "Натрий, ммоль/л :"   LiverFemale -> "&женский пол"
    std::string_view caption = {};
    // An entry box only: the text an empty entry counts as, in the page's
    // unit and with either separator ("40", the upper limit of normal of a
    // laboratory that does not state its own); empty for none. Every front
    // end reads it through Page::Text and Page::Entry, so that the window
    // (which shows it as the box's placeholder), a single patient, --json
    // and --batch agree: an entry with a default is never missing, and the
    // scores that need it are never lacking it.
    std::u16string_view defaultText = {};
};

// The inputs of one calculation, each kind in the page's order.
struct PageInputs {
    std::vector<std::u16string> texts;
    std::vector<int> positions;
    // One state per check box, in the page's order; a state left out
    // counts as not ticked.
    std::vector<bool> checks;
    // One unit per entry text, in the page's order: the index of the
    // stated unit among its quantity's units (0, the page's own unit, for
    // a box with one unit); a unit left out is the page's own.
    std::vector<std::uint8_t> units;
};

// An entry box whose quantity has two units, and its unit as stated.
struct StatedUnit {
    const PageInput* input;
    std::size_t text;  // its place among the page's entry texts
    const Unit* unit;
};

// One score of a page whose scores each read only some of its entries: its
// name, its result boxes and the entry boxes it needs. The page's
// calculation writes it when those are all non-empty and leaves its boxes
// empty, naming the empty ones in Outcome::lacking, when not.
//   liver: {"MeldNa", {"MeldNa"}, {"LiverCreatinine", "LiverBilirubin", "LiverINR", "LiverSodium"}}
struct PageScore {
    std::string_view name;
    std::vector<std::string_view> results;
    std::vector<std::string_view> needs;
};

// A score an outcome left empty, and the entry texts it lacks (bit i for
// the page's entry text i).
struct LackingScore {
    const PageScore* score;
    std::uint8_t lacking;
};

struct Page {
    std::string_view name;  // as the command line names it: "bmi"
    std::vector<PageInput> inputs;
    // The result boxes, in the order the page writes its results.
    std::vector<std::string_view> results;
    // Called through Calculate, which hands it its own row.
    Outcome (*calculate)(const Page& page, const PageInputs& inputs, char16_t separator);
    // A row without a tab of its own: the command-line name of the page
    // whose tab holds its entry boxes (it names that page's controls) and
    // its result boxes. The window computes it whenever one of those boxes
    // changes, beside the page's own row. Empty for a page with its tab.
    //   anc -> "neutrophils"   bmi -> ""
    std::string_view host = {};
    // Its scores, for a page whose scores each read only the entries they
    // need (every result box in one score); empty for a page whose results
    // all come from all its entries.
    std::vector<PageScore> scores = {};

    // The page's results from its inputs.
    Outcome Calculate(const PageInputs& inputs, char16_t separator) const {
        return calculate(*this, inputs, separator);
    }
    // The entry text at that index as the page reads it: the text, or the
    // entry's default (PageInput::defaultText) for an empty one.
    //   entry "" with default "40" -> "40"   entry "35" -> "35"   "" without a default -> ""
    std::u16string_view Text(const PageInputs& inputs, std::size_t text) const {
        const std::u16string& typed = inputs.texts[text];
        return typed.empty() ? DefaultText(text) : std::u16string_view(typed);
    }
    // Text with the factor of its stated unit; a default, which is in the
    // page's unit, takes no factor and is marked as not typed
    // (EntryText::typed).
    //   liver, units {0, 1} -> (texts[1], {171, 10}): bilirubin in mg/dL
    EntryText Entry(const PageInputs& inputs, std::size_t text) const {
        EntryText entry(Text(inputs, text));
        entry.typed = !inputs.texts[text].empty();
        // A default is in the page's unit, whatever unit the box states.
        if (entry.typed && text < inputs.units.size() && inputs.units[text] != 0)
            entry.factor = FactorOf(TextQuantity(text), inputs.units[text]);
        return entry;
    }
    // The default of the entry box at that index (PageInput::defaultText);
    // empty for none and beyond the entry boxes.
    std::u16string_view DefaultText(std::size_t text) const;
    // What an empty box shows of its default when its unit is the stated
    // one (as PageInputs::units): the default alone in the page's own
    // unit, with that unit named in another, since a default always counts
    // in the page's own unit; empty for a box without a default.
    //   fibrosis, the upper limit, unit 0 -> "40"   unit 1 (мккат/л) -> "40 Ед/л"
    std::u16string DefaultNote(std::size_t text, std::size_t unit) const;
    // The quantity of the entry box at that index among the page's entry
    // boxes; None beyond them.
    Quantity TextQuantity(std::size_t text) const;
    // Every entry box with a quantity, in the page's order, with the unit
    // `units` (as PageInputs::units) states for it: the page's own for a
    // unit left out, and, as Entry reads it, for an index beyond the units.
    //   maddrey, {0, 0, 1} -> {Bilirubin, 2, mg/dL}   homa, {} -> {Insulin ...}, {Glucose ...}
    std::vector<StatedUnit> StatedUnits(std::span<const std::uint8_t> units) const;

    // The entry box at that index among the page's entry boxes; nullptr
    // beyond them.
    const PageInput* TextInput(std::size_t text) const;
    // The index of the entry box of that name among the page's entry
    // boxes, of the result box of that name among its result boxes; npos
    // for none.
    std::size_t TextIndex(std::string_view name) const;
    std::size_t ResultIndex(std::string_view box) const;
    // The scores the outcome left empty for want of an entry, in the
    // page's order of scores (Outcome::lacking at each score's first box).
    //   liver, sodium empty -> {MeldNa, sodium}, {Meld3, sodium}
    std::vector<LackingScore> LackingScores(const Outcome& outcome) const;

    bool HasCheckBox() const;
    std::size_t CheckBoxCount() const;
    // Is it the command-line option of one of the page's check boxes?
    //   (meld, "--alcohol") -> true   (liver, "--alcohol") -> false
    bool HasCheckBoxOption(std::string_view option) const;
    // Inputs given as positional arguments on the command line (all but
    // the check boxes).
    std::size_t PositionalCount() const;
};

// The pages, in the window's page order; the rows with a host page come
// after every page with a tab, so a page's place in the table is its tab's.
const std::vector<Page>& Pages();
// For tests only: appends a page to the table (a page with a tab after the
// last page with a tab, before the rows with a host), to show that the window and
// the command line take a new page from its row alone. Call it before
// anything reads the table (a static initializer of the test's own
// program): rows handed out earlier may move. The shipped programs never
// call it, so their table is the one above.
void AppendPageForTesting(Page page);
// The page of that command-line name, or nullptr.
//   "meld" -> the MELD row   "MELD" -> nullptr
const Page* FindPage(std::string_view name);
// Is it the command-line option of some page's check box?
//   "--alcohol" -> true   "--json" -> false
bool IsCheckBoxOption(std::string_view option);
// The entry input of that control name on any page, or nullptr.
//   "Leucocyte" -> {maxLength 7, filtered}   "SegLeukocyte" -> {maxLength 5, filtered}
const PageInput* FindEntryInput(std::string_view controlName);

}  // namespace medcalc
