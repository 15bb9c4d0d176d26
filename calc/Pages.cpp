// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pages.h"

#include <algorithm>
#include <utility>

#include "Anc.h"
#include "Bmi.h"
#include "ChildPugh.h"
#include "Fibrosis.h"
#include "Homa.h"
#include "InputCaptions.h"
#include "Lille.h"
#include "Liver.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"

namespace medcalc {
namespace {

constexpr auto kList = InputKind::ListPosition;
constexpr auto kCheck = InputKind::CheckBox;

// An entry box of a lenient, strict or quiet page, with the window's label.
PageInput Entry(Reading reading, std::string_view name, std::string_view caption, int maxLength,
                std::string_view meaning, Quantity quantity) {
    PageInput input{name, InputKind::Text, maxLength, true, reading, meaning, {}, quantity};
    input.caption = caption;
    return input;
}
PageInput Lenient(std::string_view name, std::string_view caption, int maxLength, std::string_view meaning,
                  Quantity quantity = Quantity::None) {
    return Entry(Reading::Lenient, name, caption, maxLength, meaning, quantity);
}
PageInput Strict(std::string_view name, std::string_view caption, int maxLength, std::string_view meaning,
                 Quantity quantity = Quantity::None) {
    return Entry(Reading::Strict, name, caption, maxLength, meaning, quantity);
}
PageInput Quiet(std::string_view name, std::string_view caption, int maxLength, std::string_view meaning,
                Quantity quantity = Quantity::None) {
    return Entry(Reading::Quiet, name, caption, maxLength, meaning, quantity);
}
// An entry box whose empty text counts as `text`, in the page's unit.
PageInput WithDefault(PageInput input, std::u16string_view text) {
    input.defaultText = text;
    return input;
}
// A drop-down list of a grading.
PageInput List(std::string_view name, std::string_view caption, ListScale scale, std::string_view meaning) {
    PageInput input{name, kList, 0, false, Reading::Lenient, meaning};
    input.scale = scale;
    input.caption = caption;
    return input;
}
// A check box with its command-line option.
PageInput Check(std::string_view name, std::string_view caption, std::string_view meaning, std::string_view option,
                CheckForms forms = CheckForms::YesNo) {
    PageInput input{name, kCheck, 0, false, Reading::Lenient, meaning, option};
    input.forms = forms;
    input.caption = caption;
    return input;
}

// The state of the page's check box at that index; one left out is not ticked.
bool Checked(const PageInputs& in, std::size_t index) { return index < in.checks.size() && in.checks[index]; }

Outcome Bmi(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateBmi(page.Text(in, 0), page.Text(in, 1), separator);
}

Outcome Neutrophils(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateNeutrophils(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), page.Entry(in, 3), separator);
}

Outcome Homa(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateHoma(page.Entry(in, 0), page.Entry(in, 1), separator);
}

Outcome Maddrey(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateMaddrey(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), separator);
}

Outcome ChildPugh(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateChildPugh(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), in.positions[0], in.positions[1],
                              separator);
}

Outcome Meld(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateMeld(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), Checked(in, 0), separator);
}

Outcome Liver(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateLiver(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), page.Entry(in, 3), page.Entry(in, 4),
                          Checked(in, 0), Checked(in, 1), in.positions[0], in.positions[1], separator);
}

Outcome Lille(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateLille(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), page.Entry(in, 3), page.Entry(in, 4),
                          page.Entry(in, 5), separator);
}

Outcome Fibrosis(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateFibrosis(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), page.Entry(in, 3),
                             page.Entry(in, 4), page.Entry(in, 5), page.Entry(in, 6), Checked(in, 0), separator);
}

Outcome Anc(const Page& page, const PageInputs& in, char16_t separator) {
    return CalculateAnc(page.Entry(in, 0), page.Entry(in, 1), page.Entry(in, 2), separator);
}

}  // namespace

bool Page::HasCheckBox() const {
    return std::any_of(inputs.begin(), inputs.end(), [](const PageInput& i) { return i.kind == kCheck; });
}

std::size_t Page::CheckBoxCount() const {
    return static_cast<std::size_t>(
        std::count_if(inputs.begin(), inputs.end(), [](const PageInput& i) { return i.kind == kCheck; }));
}

bool Page::HasCheckBoxOption(std::string_view option) const {
    return std::any_of(inputs.begin(), inputs.end(),
                       [&](const PageInput& i) { return i.kind == kCheck && i.option == option; });
}

Quantity Page::TextQuantity(std::size_t text) const {
    for (const PageInput& input : inputs) {
        if (input.kind != InputKind::Text) continue;
        if (text == 0) return input.quantity;
        --text;
    }
    return Quantity::None;
}

std::vector<StatedUnit> Page::StatedUnits(std::span<const std::uint8_t> units) const {
    std::vector<StatedUnit> stated;
    std::size_t text = 0;
    for (const PageInput& input : inputs) {
        if (input.kind != InputKind::Text) continue;
        const std::size_t place = text++;
        if (input.quantity == Quantity::None) continue;
        const Unit* unit = UnitAt(input.quantity, place < units.size() ? units[place] : 0);
        stated.push_back({&input, place, unit != nullptr ? unit : UnitAt(input.quantity, 0)});
    }
    return stated;
}

const PageInput* Page::TextInput(std::size_t text) const {
    for (const PageInput& input : inputs) {
        if (input.kind != InputKind::Text) continue;
        if (text == 0) return &input;
        --text;
    }
    return nullptr;
}

std::u16string_view Page::DefaultText(std::size_t text) const {
    const PageInput* input = TextInput(text);
    return input == nullptr ? std::u16string_view() : input->defaultText;
}

std::u16string Page::DefaultNote(std::size_t text, std::size_t unit) const {
    std::u16string note(DefaultText(text));
    if (note.empty() || unit == 0) return note;
    if (const Unit* own = UnitAt(TextQuantity(text), 0)) note.append(u" ").append(own->text);
    return note;
}

std::size_t Page::TextIndex(std::string_view name) const {
    std::size_t text = 0;
    for (const PageInput& input : inputs) {
        if (input.kind != InputKind::Text) continue;
        if (input.name == name) return text;
        ++text;
    }
    return std::string_view::npos;
}

std::size_t Page::ResultIndex(std::string_view box) const {
    const auto found = std::find(results.begin(), results.end(), box);
    return found == results.end() ? std::string_view::npos : static_cast<std::size_t>(found - results.begin());
}

std::vector<LackingScore> Page::LackingScores(const Outcome& outcome) const {
    std::vector<LackingScore> lacking;
    if (!outcome.Lacks()) return lacking;
    for (const PageScore& score : scores) {
        if (score.results.empty()) continue;
        const std::size_t box = ResultIndex(score.results.front());
        if (box < outcome.lacking.size() && outcome.lacking[box] != 0)
            lacking.push_back({&score, outcome.lacking[box]});
    }
    return lacking;
}

std::size_t Page::PositionalCount() const { return inputs.size() - CheckBoxCount(); }

namespace {

std::vector<Page>& Table() {
    // Every entry box has the keystroke filter. Leucocyte takes 7
    // characters, the other boxes of the first two pages 5, those of the
    // next four pages 4, those of the liver page 5 (a three-digit value with
    // one decimal: "132,5", "353,6"); on the fibrosis page the
    // aminotransferases and platelets take 5 (a five-digit activity, a
    // count with one decimal: "158,8"), the others 4.
    static std::vector<Page> pages = {
        {"bmi",
         {Lenient("IBMHeight", captions::kIBMHeight, 5, "cm, or m at 3 and below"),
          Lenient("IBMWeight", captions::kIBMWeight, 5, "kg")},
         {kIBMResult, kIBM, kNormalWeight},
         &Bmi},
        {"neutrophils",
         {Lenient("Eosinophil", captions::kEosinophil, 5, "% eosinophils"),
          Lenient("StabNeutrophil", captions::kStabNeutrophil, 5, "% band neutrophils"),
          Lenient("SegLeukocyte", captions::kSegLeukocyte, 5, "% segmented neutrophils"),
          Lenient("Leucocyte", captions::kLeucocyte, 7, "leukocytes, 10^9/L", Quantity::Leukocytes)},
         {kNeutrophil, kNeutrAbsolute},
         &Neutrophils},
        {"homa",
         {Lenient("Insulin", captions::kInsulin, 4, "fasting insulin, uIU/mL", Quantity::Insulin),
          Lenient("Glucose", captions::kGlucose, 4, "fasting glucose, mmol/L", Quantity::Glucose)},
         {kHOMAIndex},
         &Homa},
        {"maddrey",
         {Strict("PT_Patient", captions::kPTPatient, 4, "prothrombin time, s"),
          Strict("PT_Norm", captions::kPTNorm, 4, "control prothrombin time, s"),
          Strict("Bilirubin", captions::kBilirubin, 4, "bilirubin, umol/L", Quantity::Bilirubin)},
         {kIndexMedrei},
         &Maddrey},
        {"child-pugh",
         {Strict("ctpBilirubin", captions::kCtpBilirubin, 4, "bilirubin, umol/L", Quantity::Bilirubin),
          Strict("ctpSerumAlbumin", captions::kCtpSerumAlbumin, 4, "albumin, g/L", Quantity::Albumin),
          Strict("ctpPTime", captions::kCtpPTime, 4,
                 "prothrombin time prolongation over control, s (not the time, not INR)"),
          List("ctpAscites", captions::kCtpAscites, ListScale::Ascites, "ascites: 0 none, 1 episodic, 2 refractory"),
          List("ctpHepaticEncephalopathy", captions::kCtpHepaticEncephalopathy, ListScale::Encephalopathy,
               "encephalopathy: 0 none, 1 I-II, 2 III-IV")},
         {kCtpPoints, kCtpClass, kCtpOneYearSurvival, kCtpTwoYearSurvival},
         &ChildPugh},
        {"meld",
         {Strict("MeldCreatinine", captions::kMeldCreatinine, 4, "creatinine, umol/L", Quantity::Creatinine),
          Strict("MeldBilirubin", captions::kMeldBilirubin, 4, "total bilirubin, umol/L", Quantity::Bilirubin),
          Strict("MeldINR", captions::kMeldINR, 4, "INR"),
          Check("AlcoholFactor", captions::kAlcoholFactor,
                "alcoholic or cholestatic aetiology: lowers the 2001 MELD by 6.43; leave it off for today's thresholds",
                "--alcohol")},
         {kMeldIndex, kMeldInfo},
         &Meld},
        {"liver",
         {Strict("LiverCreatinine", captions::kLiverCreatinine, 5, "creatinine, umol/L", Quantity::Creatinine),
          Strict("LiverBilirubin", captions::kLiverBilirubin, 5, "total bilirubin, umol/L", Quantity::Bilirubin),
          Strict("LiverINR", captions::kLiverINR, 5, "INR"),
          Strict("LiverSodium", captions::kLiverSodium, 5, "sodium, mmol/L"),
          Strict("LiverAlbumin", captions::kLiverAlbumin, 5, "albumin, g/L", Quantity::Albumin),
          Check("LiverFemale", captions::kLiverFemale, "female: adds 1.33 to MELD 3.0", "--female", CheckForms::Sex),
          Check("LiverDialysis", captions::kLiverDialysis,
                "dialysis at least twice in 7 days or 24 h of CVVHD: creatinine taken as 4.0 mg/dL (3.0 in MELD 3.0)",
                "--dialysis"),
          List("LiverAscites", captions::kLiverAscites, ListScale::Ascites,
               "ascites: 0 none, 1 episodic, 2 refractory"),
          List("LiverEncephalopathy", captions::kLiverEncephalopathy, ListScale::Encephalopathy,
               "encephalopathy: 0 none, 1 I-II, 2 III-IV")},
         {kMeldOptn, kMeldNa, kMeld3, kCtpInrPoints, kCtpInrClass},
         &Liver,
         "",
         // Each score from the entries its formula reads (Liver.h); the
         // check boxes and lists always have a state.
         {{"MeldOptn", {kMeldOptn}, {"LiverCreatinine", "LiverBilirubin", "LiverINR"}},
          {"MeldNa", {kMeldNa}, {"LiverCreatinine", "LiverBilirubin", "LiverINR", "LiverSodium"}},
          {"Meld3", {kMeld3}, {"LiverCreatinine", "LiverBilirubin", "LiverINR", "LiverSodium", "LiverAlbumin"}},
          {"CtpInr", {kCtpInrPoints, kCtpInrClass}, {"LiverBilirubin", "LiverAlbumin", "LiverINR"}}}},
        {"lille",
         {Strict("LilleAge", captions::kLilleAge, 4, "age, years"),
          Strict("LilleAlbumin", captions::kLilleAlbumin, 4, "albumin at day 0, g/L", Quantity::Albumin),
          Strict("LilleBilirubin0", captions::kLilleBilirubin0, 4, "total bilirubin at day 0, umol/L",
                 Quantity::Bilirubin),
          Strict("LilleBilirubin7", captions::kLilleBilirubin7, 4,
                 "total bilirubin at day 7 of corticosteroids, umol/L", Quantity::Bilirubin),
          Strict("LilleCreatinine", captions::kLilleCreatinine, 4,
                 "creatinine at day 0, umol/L (above 115: renal insufficiency)", Quantity::Creatinine),
          Strict("LilleProthrombin", captions::kLilleProthrombin, 4, "prothrombin time at day 0, s (not INR)")},
         {kLilleScore, kLilleInfo},
         &Lille},
        {"fibrosis",
         {Strict("FibrosisAge", captions::kFibrosisAge, 4, "age, years"),
          Strict("FibrosisAst", captions::kFibrosisAst, 5, "AST, U/L", Quantity::Aminotransferase),
          Strict("FibrosisAlt", captions::kFibrosisAlt, 5, "ALT, U/L", Quantity::Aminotransferase),
          // A laboratory's upper limit of normal of AST that is not stated
          // counts as 40 U/L, the one most scores were derived with.
          WithDefault(Strict("FibrosisAstUln", captions::kFibrosisAstUln, 5,
                             "upper limit of normal of AST, U/L (empty: 40)", Quantity::Aminotransferase),
                      u"40"),
          Strict("FibrosisPlatelets", captions::kFibrosisPlatelets, 5, "platelets, 10^9/L"),
          Strict("FibrosisAlbumin", captions::kFibrosisAlbumin, 4, "albumin, g/L", Quantity::Albumin),
          Strict("FibrosisBmi", captions::kFibrosisBmi, 4, "body-mass index, kg/m2"),
          Check("FibrosisDiabetes", captions::kFibrosisDiabetes,
                "diabetes or impaired fasting glucose: adds 1.13 to the NAFLD fibrosis score", "--diabetes")},
         {kFib4, kFib4Info, kApri, kApriInfo, kNfs, kNfsInfo},
         &Fibrosis,
         "",
         // Each score from the entries its formula reads (Fibrosis.h).
         {{"Fib4", {kFib4, kFib4Info}, {"FibrosisAge", "FibrosisAst", "FibrosisAlt", "FibrosisPlatelets"}},
          {"Apri", {kApri, kApriInfo}, {"FibrosisAst", "FibrosisAstUln", "FibrosisPlatelets"}},
          {"Nfs",
           {kNfs, kNfsInfo},
           {"FibrosisAge", "FibrosisAst", "FibrosisAlt", "FibrosisPlatelets", "FibrosisAlbumin", "FibrosisBmi"}}}},
        // The true absolute neutrophil count on the neutrophil page, from
        // its boxes, in the order a laboratory report gives them.
        {"anc",
         {Quiet("Leucocyte", captions::kLeucocyte, 7, "leukocytes, 10^9/L (above 100: no grade)", Quantity::Leukocytes),
          Quiet("StabNeutrophil", captions::kStabNeutrophil, 5, "% band neutrophils"),
          Quiet("SegLeukocyte", captions::kSegLeukocyte, 5, "% segmented neutrophils")},
         {kAnc, kAncGrade},
         &Anc,
         "neutrophils"},
    };
    return pages;
}

}  // namespace

const std::vector<Page>& Pages() { return Table(); }

void AppendPageForTesting(Page page) {
    // After the last page with a tab of its own, before the rows with a host.
    std::vector<Page>& pages = Table();
    const auto hosted = std::find_if(pages.begin(), pages.end(), [](const Page& p) { return !p.host.empty(); });
    pages.insert(page.host.empty() ? hosted : pages.end(), std::move(page));
}

const Page* FindPage(std::string_view name) {
    for (const Page& page : Pages()) {
        if (page.name == name) return &page;
    }
    return nullptr;
}

bool IsCheckBoxOption(std::string_view option) {
    return !option.empty() && std::any_of(Pages().begin(), Pages().end(),
                                          [&](const Page& page) { return page.HasCheckBoxOption(option); });
}

const PageInput* FindEntryInput(std::string_view controlName) {
    for (const Page& page : Pages()) {
        for (const PageInput& input : page.inputs) {
            if (input.kind == InputKind::Text && input.name == controlName) return &input;
        }
    }
    return nullptr;
}

}  // namespace medcalc
