#include "Pages.h"

#include <algorithm>

#include "Bmi.h"
#include "ChildPugh.h"
#include "Homa.h"
#include "Maddrey.h"
#include "Meld.h"
#include "Neutrophils.h"
#include "Utf.h"

namespace medcalc::cli {
namespace {

constexpr auto kText = InputKind::Text;
constexpr auto kList = InputKind::ListPosition;
constexpr auto kCheck = InputKind::CheckBox;

Outcome Bmi(const PageInputs& in, char16_t separator) { return CalculateBmi(in.texts[0], in.texts[1], separator); }

Outcome Neutrophils(const PageInputs& in, char16_t separator) {
    return CalculateNeutrophils(in.texts[0], in.texts[1], in.texts[2], in.texts[3], separator);
}

Outcome Homa(const PageInputs& in, char16_t separator) { return CalculateHoma(in.texts[0], in.texts[1], separator); }

Outcome Maddrey(const PageInputs& in, char16_t separator) {
    return CalculateMaddrey(in.texts[0], in.texts[1], in.texts[2], separator);
}

Outcome ChildPugh(const PageInputs& in, char16_t separator) {
    return CalculateChildPugh(in.texts[0], in.texts[1], in.texts[2], in.positions[0], in.positions[1], separator);
}

Outcome Meld(const PageInputs& in, char16_t separator) {
    return CalculateMeld(in.texts[0], in.texts[1], in.texts[2], in.checked, separator);
}

// "0".."max" exactly, else InputError naming the input.
int DecodeSmallNumber(const PageInput& input, std::string_view value, int max) {
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '0' + max) return value[0] - '0';
    std::string allowed = "0";
    for (int i = 1; i <= max; ++i) allowed += (i == max ? " or " : ", ") + std::to_string(i);
    throw InputError(std::string(input.name) + " must be " + allowed + ", not \"" + std::string(value) + "\"");
}

}  // namespace

bool Page::HasCheckBox() const {
    return std::any_of(inputs.begin(), inputs.end(), [](const PageInput& i) { return i.kind == kCheck; });
}

std::size_t Page::PositionalCount() const { return inputs.size() - (HasCheckBox() ? 1 : 0); }

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"bmi", {{"IBMHeight", kText}, {"IBMWeight", kText}}, {kIBMResult, kIBM, kNormalWeight}, &Bmi},
        {"neutrophils",
         {{"Eosinophil", kText}, {"StabNeutrophil", kText}, {"SegLeukocyte", kText}, {"Leucocyte", kText}},
         {kNeutrophil, kNeutrAbsolute},
         &Neutrophils},
        {"homa", {{"Insulin", kText}, {"Glucose", kText}}, {kHOMAIndex}, &Homa},
        {"maddrey", {{"PT_Patient", kText}, {"PT_Norm", kText}, {"Bilirubin", kText}}, {kIndexMedrei}, &Maddrey},
        {"child-pugh",
         {{"ctpBilirubin", kText},
          {"ctpSerumAlbumin", kText},
          {"ctpPTime", kText},
          {"ctpAscites", kList},
          {"ctpHepaticEncephalopathy", kList}},
         {kCtpPoints, kCtpClass, kCtpOneYearSurvival, kCtpTwoYearSurvival},
         &ChildPugh},
        {"meld",
         {{"MeldCreatinine", kText}, {"MeldBilirubin", kText}, {"MeldINR", kText}, {"AlcoholFactor", kCheck}},
         {kMeldIndex, kMeldInfo},
         &Meld},
    };
    return pages;
}

const Page* FindPage(std::string_view name) {
    for (const Page& page : Pages()) {
        if (page.name == name) return &page;
    }
    return nullptr;
}

PageInputs DecodeInputs(const Page& page, std::span<const std::string_view> values, bool withCheckBox, bool checked) {
    PageInputs decoded;
    decoded.checked = checked;
    std::size_t next = 0;
    for (const PageInput& input : page.inputs) {
        if (input.kind == kCheck && !withCheckBox) continue;
        const std::string_view value = values[next++];
        switch (input.kind) {
        case kText: decoded.texts.push_back(FromUtf8(value)); break;
        case kList: decoded.positions.push_back(DecodeSmallNumber(input, value, 2)); break;
        case kCheck: decoded.checked = DecodeSmallNumber(input, value, 1) == 1; break;
        }
    }
    return decoded;
}

}  // namespace medcalc::cli
