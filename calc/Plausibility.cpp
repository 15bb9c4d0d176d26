// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Plausibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "DecimalText.h"
#include "Fixed4.h"
#include "Utf.h"

namespace medcalc {
namespace {

constexpr long double kAll = std::numeric_limits<long double>::infinity();

// The ranges are the program's own bounds, wider than any reference
// interval: values a clinician meets in an adult patient, chosen so that
// the usual other unit of the same test falls outside. The factors come
// from the units' definitions: creatinine 113.12 g/mol (1 mg/dL = 88.4
// µmol/L), bilirubin 584.66 g/mol (1 mg/dL = 17.1 µmol/L), glucose
// 180.16 g/mol (1 mmol/L = 18 mg/dL), albumin 1 g/dL = 10 g/L, insulin
// 1 µIU/mL = 6 pmol/L (the factor the HOMA page's help uses), leukocytes
// 1 × 10⁹/L = 1000 per µL, aminotransferases 1 µkat/L = 60 U/L, 1 lb =
// 0.4536 kg.
//
// Three bounds are tighter or wider than the bare range would be, to
// weigh a missed unit against false alarms:
// - fasting insulin above 50 µIU/mL (300 pmol/L) is rare outside an
//   insulinoma, insulin treatment and the syndromes of severe insulin
//   resistance, while a value in pmol/L is above 50 for every patient whose
//   true insulin is above 8.3 µIU/mL (about half of those HOMA is asked
//   for; 10 µIU/mL is already called hyperinsulinaemia in population
//   surveys): 50 catches most pmol/L values at the cost of a rare alarm;
// - leukocytes above 100 × 10⁹/L are beyond the count of nearly every
//   leukaemia at diagnosis, and cells per µL of a profound leukopenia
//   (100 to 500 per µL) lie above it;
// - an INR up to 20 is measured in acute liver failure and under vitamin K
//   antagonists: no unit error, so no alarm below it.
// - an aminotransferase in µkat/L (reference up to about 0.6 to 0.8) lies
//   below 5 U/L, and its upper limit of normal below 10 U/L; the other
//   way round, a value in U/L typed into a box stated in µkat/L is above
//   20 µkat/L (1200 U/L) for any upper limit of normal and any activity
//   short of an acute hepatitis, for which the fibrosis scores are not
//   made: 20 catches the mix-up at the cost of an alarm in acute liver
//   injury;
// - a body-mass index above 80 kg/m² is most likely a weight.
constexpr std::u16string_view kBilirubinInMgDl = u"если это мг/дл, умножьте на 17.1";
constexpr std::u16string_view kCreatinineInMgDl = u"если это мг/дл, умножьте на 88.4";
constexpr std::u16string_view kAlbuminInGDl = u"если это г/дл, умножьте на 10";
constexpr std::u16string_view kAminotransferaseInUkat = u"если это мккат/л, умножьте на 60";
constexpr std::uint8_t kFirst = 0, kOther = 1, kNone = PlausibleRange::kNoUnit;

constexpr std::u16string_view kTimeNotInr = u"если это МНО, введите время в секундах";

// clang-format off
constexpr auto kRanges = std::to_array<PlausibleRange>({
//   box                 what                                   unit          low      high      lowText  highText  belowHint            aboveHint
    {"IBMHeight",        u"Рост",                               u"м",         0.4L,    2.5L,     u"0.4",  u"2.5",   u"",                 u"",
     -kAll, 3.0L},
    {"IBMHeight",        u"Рост",                               u"см",        40.0L,   250.0L,   u"40",   u"250",   u"",                 u"если это миллиметры, разделите на 10",
     3.0L, kAll},
    {"IBMWeight",        u"Вес",                                u"кг",        0.5L,    400.0L,   u"0.5",  u"400",   u"",                 u"если это фунты, умножьте на 0.4536, если граммы — разделите на 1000",
     -kAll, kAll},
    {"Eosinophil",       u"Эозинофилы",                         u"%",         0.0L,    100.0L,   u"0",    u"100",   u"",                 u"", -kAll, kAll},
    {"StabNeutrophil",   u"Палочкоядерные",                     u"%",         0.0L,    100.0L,   u"0",    u"100",   u"",                 u"", -kAll, kAll},
    {"SegLeukocyte",     u"Сегментоядерные",                    u"%",         0.0L,    100.0L,   u"0",    u"100",   u"",                 u"", -kAll, kAll},
    {"Leucocyte",        u"Лейкоциты",                          u"·10^9/л",   0.1L,    100.0L,   u"0.1",  u"100",   u"",                 u"если это клетки в мкл, разделите на 1000",
     -kAll, kAll, kFirst, kNone, kOther},
    {"Insulin",          u"Инсулин",                            u"мкЕД/мл",   0.2L,    50.0L,    u"0.2",  u"50",    u"",                 u"если это пмоль/л, разделите на 6",
     -kAll, kAll, kFirst, kNone, kOther},
    {"Glucose",          u"Глюкоза",                            u"ммоль/л",   1.0L,    35.0L,    u"1",    u"35",    u"",                 u"если это мг/дл, разделите на 18",
     -kAll, kAll, kFirst, kNone, kOther},
    {"PT_Patient",       u"Протромбиновое время больного",      u"с",         5.0L,    150.0L,   u"5",    u"150",   kTimeNotInr,         u"", -kAll, kAll},
    {"PT_Norm",          u"Протромбиновое время контроля",      u"с",         8.0L,    20.0L,    u"8",    u"20",    kTimeNotInr,         u"если это ПТИ или % по Квику, введите время контроля в секундах",
     -kAll, kAll},
    {"Bilirubin",        u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll, kFirst, kOther, kNone},
    {"ctpBilirubin",     u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll, kFirst, kOther, kNone},
    {"ctpSerumAlbumin",  u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    kAlbuminInGDl,       u"", -kAll, kAll, kFirst, kOther, kNone},
    {"ctpPTime",         u"Удлинение протромбинового времени",  u"с",         0.0L,    40.0L,    u"0",    u"40",    u"",                 u"если это ПТИ или % по Квику, введите удлинение по сравнению с контролем в секундах",
     -kAll, kAll},
    {"MeldCreatinine",   u"Креатинин",                          u"мкмоль/л",  20.0L,   2000.0L,  u"20",   u"2000",  kCreatinineInMgDl,   u"", -kAll, kAll, kFirst, kOther, kNone},
    {"MeldBilirubin",    u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll, kFirst, kOther, kNone},
    {"MeldINR",          u"МНО",                                u"",          0.7L,    20.0L,    u"0.7",  u"20",    u"",                 u"если это протромбиновое время в секундах или ПТИ в %, введите МНО",
     -kAll, kAll},
    {"LiverCreatinine",  u"Креатинин",                          u"мкмоль/л",  20.0L,   2000.0L,  u"20",   u"2000",  kCreatinineInMgDl,   u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LiverBilirubin",   u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LiverINR",         u"МНО",                                u"",          0.7L,    20.0L,    u"0.7",  u"20",    u"",                 u"если это протромбиновое время в секундах или ПТИ в %, введите МНО",
     -kAll, kAll},
    {"LiverSodium",      u"Натрий",                             u"ммоль/л",   100.0L,  180.0L,   u"100",  u"180",   u"",                 u"", -kAll, kAll},
    {"LiverAlbumin",     u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    kAlbuminInGDl,       u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LilleAge",         u"Возраст",                            u"лет",       18.0L,   100.0L,   u"18",   u"100",   u"",                 u"", -kAll, kAll},
    {"LilleAlbumin",     u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    kAlbuminInGDl,       u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LilleBilirubin0",  u"Билирубин в день 0",                 u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LilleBilirubin7",  u"Билирубин в день 7",                 u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LilleCreatinine",  u"Креатинин",                          u"мкмоль/л",  20.0L,   2000.0L,  u"20",   u"2000",  kCreatinineInMgDl,   u"", -kAll, kAll, kFirst, kOther, kNone},
    {"LilleProthrombin", u"Протромбиновое время",               u"с",         5.0L,    150.0L,   u"5",    u"150",   kTimeNotInr,         u"", -kAll, kAll},
    {"FibrosisAge",      u"Возраст",                            u"лет",       18.0L,   100.0L,   u"18",   u"100",   u"",                 u"", -kAll, kAll},
    {"FibrosisAst",      u"АСТ",                                u"Ед/л",      5.0L,    5000.0L,  u"5",    u"5000",  kAminotransferaseInUkat, u"", -kAll, kAll, kFirst, kOther, kNone},
    {"FibrosisAlt",      u"АЛТ",                                u"Ед/л",      5.0L,    5000.0L,  u"5",    u"5000",  kAminotransferaseInUkat, u"", -kAll, kAll, kFirst, kOther, kNone},
    {"FibrosisAstUln",   u"Верхняя граница нормы АСТ",          u"Ед/л",      10.0L,   100.0L,   u"10",   u"100",   kAminotransferaseInUkat, u"если это активность АСТ больного, введите её в поле «АСТ»",
     -kAll, kAll, kFirst, kOther, kNone},
    {"FibrosisPlatelets", u"Тромбоциты",                        u"·10^9/л",   5.0L,    1500.0L,  u"5",    u"1500",  u"",                 u"если это клетки в мкл, разделите на 1000", -kAll, kAll},
    {"FibrosisAlbumin",  u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    kAlbuminInGDl,       u"", -kAll, kAll, kFirst, kOther, kNone},
    {"FibrosisBmi",      u"ИМТ",                                u"кг/м2",     10.0L,   80.0L,    u"10",   u"80",    u"",                 u"если это вес, рассчитайте ИМТ на вкладке «1 ИМТ»", -kAll, kAll},
});
// clang-format on

// The quantities' other units: one row each, for every box of the
// quantity; the box and what it is come from the box's own row.
// clang-format off
constexpr auto kOtherUnitRanges = std::to_array<OtherUnitRange>({
    {Quantity::Bilirubin,  {"", u"", u"мг/дл",   0.1L,  60.0L,    u"0.1", u"60",     u"",                 u"если это мкмоль/л, укажите эту единицу", -kAll, kAll, kOther, kNone, kFirst}},
    {Quantity::Creatinine, {"", u"", u"мг/дл",   0.2L,  23.0L,    u"0.2", u"23",     u"",                 u"если это мкмоль/л, укажите эту единицу", -kAll, kAll, kOther, kNone, kFirst}},
    {Quantity::Albumin,    {"", u"", u"г/дл",    1.0L,  6.0L,     u"1",   u"6",      u"",                 u"если это г/л, укажите эту единицу", -kAll, kAll, kOther, kNone, kFirst}},
    {Quantity::Glucose,    {"", u"", u"мг/дл",   18.0L, 630.0L,   u"18",  u"630",    u"если это ммоль/л, укажите эту единицу", u"", -kAll, kAll, kOther, kFirst, kNone}},
    {Quantity::Insulin,    {"", u"", u"пмоль/л", 1.2L,  300.0L,   u"1.2", u"300",    u"",                 u"",           -kAll, kAll, kOther, kNone, kNone}},
    {Quantity::Leukocytes, {"", u"", u"/мкл",    100.0L, 100000.0L, u"100", u"100000", u"если это ·10^9/л, укажите эту единицу", u"", -kAll, kAll, kOther, kFirst, kNone}},
    {Quantity::Aminotransferase, {"", u"", u"мккат/л", 0.1L, 20.0L, u"0.1", u"20", u"", u"если это Ед/л, укажите эту единицу", -kAll, kAll, kOther, kNone, kFirst}},
});
// clang-format on

// The three percentages of a differential count, which cannot add up to
// more than 100; a page may have the last two of them only (the true
// absolute neutrophil count).
constexpr std::array<std::string_view, 3> kDifferential = {"Eosinophil", "StabNeutrophil", "SegLeukocyte"};
constexpr std::u16string_view kDifferentialOver100 =
    u"Эозинофилы, палочкоядерные и сегментоядерные вместе больше 100 %";
constexpr std::u16string_view kNeutrophilsOver100 = u"Палочкоядерные и сегментоядерные вместе больше 100 %";

// The boxes of the rules over a page.
constexpr std::string_view kHeight = "IBMHeight", kWeight = "IBMWeight";
constexpr std::string_view kPatientTime = "PT_Patient", kControlTime = "PT_Norm";
constexpr std::string_view kProlongation = "ctpPTime";
// The day-0 bilirubin of the pages made for alcoholic hepatitis.
constexpr std::array<std::string_view, 2> kHepatitisBilirubin = {"Bilirubin", "LilleBilirubin0"};

// Alcoholic hepatitis is diagnosed with a bilirubin above 3 mg/dL (Crabb
// 2016, the NIAAA consortium's definition), 51.3 µmol/L at the program's
// factor: a lower value on Maddrey's or Lille's page is most likely
// bilirubin in mg/dL typed as µmol/L.
constexpr long double kHepatitisBilirubinUmol = 51.3L, kHepatitisBilirubinMg = 3.0L;
// A prolongation of 10 s or more scores Child-Pugh's 3 points whatever it
// is; a prothrombin time itself (11 to 14 s in health) typed in its place
// is 10 s or more.
constexpr long double kLongProlongation = 10.0L;
// An INR typed for the prolongation: 0.8 to 4 with a decimal part.
constexpr long double kInrLow = 0.8L, kInrHigh = 4.0L;
// A patient's time shorter than the control's by more than this is most
// likely the two times swapped (laboratories' control times vary by a
// second or two from the patient's normal time).
constexpr long double kShorterThanControl = 3.0L;
// The body-mass indexes a human body has (the extremes recorded in
// starvation and in the heaviest patients lie within), and those of an
// ordinary adult, which a mended entry should give.
constexpr long double kBmiLow = 10.0L, kBmiHigh = 100.0L, kBmiUsualLow = 15.0L, kBmiUsualHigh = 50.0L;

// Appends a table text with "." between two digits written as `separator`.
void AppendWithSeparator(std::u16string& out, std::u16string_view text, char16_t separator) {
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool point = text[i] == u'.' && i > 0 && i + 1 < text.size() && digit(text[i - 1]) && digit(text[i + 1]);
        out += point ? separator : text[i];
    }
}

std::u16string Warning(const PlausibleRange& range, bool below, char16_t separator) {
    std::u16string text(range.what);
    text += u" вне диапазона ";
    AppendWithSeparator(text, range.lowText, separator);
    text += u'–';
    AppendWithSeparator(text, range.highText, separator);
    if (!range.unit.empty()) {
        text += u' ';
        text += range.unit;
    }
    const std::u16string_view hint = below ? range.belowHint : range.aboveHint;
    if (!hint.empty()) {
        text += u": ";
        AppendWithSeparator(text, hint, separator);
    }
    return text;
}

// The value judged by a row's unit: as typed for the unit stated.
bool InUnitOf(const PlausibleRange& range, std::uint8_t unit) { return range.unitIndex == unit; }

std::uint8_t UnitAtText(std::span<const std::uint8_t> units, std::size_t text) {
    return text < units.size() ? units[text] : std::uint8_t{0};
}

std::optional<std::uint8_t> Suspected(std::uint8_t unit) {
    return unit == PlausibleRange::kNoUnit ? std::nullopt : std::optional<std::uint8_t>(unit);
}

// The body-mass index of a height and a weight read as the page reads them
// (metres at 3 and below, else centimetres), in extended precision.
long double BodyMassIndex(long double height, long double weight) {
    const long double metres = height > 3.0L ? height / 100.0L : height;
    return weight / (metres * metres);
}

bool Usual(long double index) { return index >= kBmiUsualLow && index <= kBmiUsualHigh; }

}  // namespace

std::span<const PlausibleRange> PlausibleRanges() { return kRanges; }

std::span<const OtherUnitRange> OtherUnitRanges() { return kOtherUnitRanges; }

PagePlausibility::PagePlausibility(const Page& page) : page_(&page) {
    std::size_t text = 0;
    const auto place = [&](std::string_view name, std::string_view box, std::optional<std::size_t>& at) {
        if (name == box) at = text;
    };
    for (const PageInput& input : page.inputs) {
        if (input.kind != InputKind::Text) continue;
        Entry entry{input.name, text, {}, {}, {}};
        for (const PlausibleRange& range : kRanges) {
            if (range.box == input.name) entry.ranges.push_back(&range);
        }
        for (const OtherUnitRange& other : kOtherUnitRanges) {
            if (other.quantity != input.quantity || entry.ranges.empty()) continue;
            PlausibleRange range = other.range;
            range.box = input.name;
            range.what = entry.ranges.front()->what;
            entry.otherUnits.push_back(range);
        }
        for (Entry::Quiet& quiet : entry.quiet) {
            quiet = {-std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::infinity()};
        }
        const auto narrow = [&entry](const PlausibleRange& range) {
            if (range.unitIndex >= entry.quiet.size()) return;
            Entry::Quiet& quiet = entry.quiet[range.unitIndex];
            quiet.low = std::max(quiet.low, range.low);
            quiet.high = std::min(quiet.high, range.high);
        };
        for (const PlausibleRange* range : entry.ranges) narrow(*range);
        for (const PlausibleRange& range : entry.otherUnits) narrow(range);
        if (!entry.ranges.empty()) entries_.push_back(std::move(entry));
        for (const std::string_view name : kDifferential) {
            if (input.name == name) {
                differential_.push_back(text);
                eosinophils_ = eosinophils_ || name == kDifferential.front();
            }
        }
        place(input.name, kHeight, places_.height);
        place(input.name, kWeight, places_.weight);
        place(input.name, kPatientTime, places_.patientTime);
        place(input.name, kControlTime, places_.controlTime);
        place(input.name, kProlongation, places_.prolongation);
        for (const std::string_view name : kHepatitisBilirubin) {
            if (input.name == name) places_.hepatitisBilirubin.push_back(text);
        }
        ++text;
    }
    texts_ = text;
    if (texts_ > 64) throw std::length_error("a page with more than 64 entry boxes");
}

std::vector<PlausibilityWarning> PagePlausibility::Warnings(const PageInputs& inputs, char16_t separator) const {
    std::vector<std::optional<long double>> values;
    if (inputs.texts.size() < texts_) throw std::out_of_range("fewer texts than the page has entry boxes");
    values.reserve(texts_);
    // An empty box's default is the program's value, in the page's unit
    // whatever unit the box states: it is not judged.
    for (std::size_t text = 0; text < texts_; ++text)
        values.push_back(inputs.texts[text].empty() ? std::nullopt : TryReadEntry(inputs.texts[text], separator));
    return Warnings(values, separator, inputs.units);
}

std::vector<PlausibilityWarning> PagePlausibility::Warnings(std::span<const std::optional<long double>> values,
                                                            char16_t separator,
                                                            std::span<const std::uint8_t> units) const {
    if (values.size() < texts_) throw std::out_of_range("fewer values than the page has entry boxes");
    std::vector<PlausibilityWarning> warnings;
    // The texts whose value is out of its range, one bit each: the rules
    // over a page leave them to that warning.
    std::uint64_t outOfRange = 0;
    for (const Entry& entry : entries_) {
        const std::optional<long double>& value = values[entry.text];
        if (!value) continue;
        const std::uint8_t unit = UnitAtText(units, entry.text);
        if (unit < entry.quiet.size() && *value >= entry.quiet[unit].low && *value <= entry.quiet[unit].high) continue;
        const auto judge = [&](const PlausibleRange& range) {
            if (!InUnitOf(range, unit)) return;
            if (!(*value > range.appliesAbove && *value <= range.appliesUpTo)) return;
            if (*value < range.low || *value > range.high) {
                const bool below = *value < range.low;
                warnings.push_back({entry.box, Warning(range, below, separator),
                                    Suspected(below ? range.belowUnit : range.aboveUnit)});
                outOfRange |= std::uint64_t{1} << entry.text;
            }
        };
        for (const PlausibleRange* range : entry.ranges) judge(*range);
        for (const PlausibleRange& range : entry.otherUnits) judge(range);
    }
    const auto judged = [&](const std::optional<std::size_t>& text) -> std::optional<long double> {
        if (!text || !values[*text] || (outOfRange >> *text & 1) != 0) return std::nullopt;
        return values[*text];
    };
    const auto boxOf = [&](std::size_t text) {
        for (const Entry& entry : entries_) {
            if (entry.text == text) return entry.box;
        }
        return std::string_view();
    };

    // A day-0 bilirubin below the threshold of alcoholic hepatitis, on the
    // pages made for it.
    for (const std::size_t text : places_.hepatitisBilirubin) {
        const std::optional<long double> bilirubin = judged(text);
        if (!bilirubin) continue;
        if (UnitAtText(units, text) == 0 && *bilirubin < kHepatitisBilirubinUmol) {
            std::u16string warning;
            AppendWithSeparator(warning,
                                u"Билирубин ниже 51.3 мкмоль/л (3 мг/дл), порога алкогольного гепатита: если это "
                                u"мг/дл, укажите эту единицу",
                                separator);
            warnings.push_back({boxOf(text), std::move(warning), std::uint8_t{1}});
        } else if (UnitAtText(units, text) == 1 && *bilirubin < kHepatitisBilirubinMg) {
            warnings.push_back({boxOf(text), u"Билирубин ниже 3 мг/дл, порога алкогольного гепатита"});
        }
    }
    // The Child-Pugh prolongation: the time itself, or an INR.
    if (const std::optional<long double> prolongation = judged(places_.prolongation)) {
        const std::string_view box = boxOf(*places_.prolongation);
        if (*prolongation >= kLongProlongation) {
            warnings.push_back({box,
                                u"Удлинение протромбинового времени 10 с и больше: если это само протромбиновое "
                                u"время, вычтите контроль"});
        } else if (*prolongation >= kInrLow && *prolongation <= kInrHigh &&
                   std::trunc(*prolongation) != *prolongation) {
            warnings.push_back({box,
                                u"Удлинение протромбинового времени похоже на МНО: если это МНО, считайте "
                                u"Child-Pugh по МНО на вкладке «MELD 3.0»"});
        }
    }
    // Maddrey's two times swapped.
    const std::optional<long double> patientTime = judged(places_.patientTime);
    const std::optional<long double> controlTime = judged(places_.controlTime);
    if (patientTime && controlTime && *patientTime < *controlTime - kShorterThanControl) {
        warnings.push_back({boxOf(*places_.patientTime),
                            u"Протромбиновое время больного короче контроля больше чем "
                            u"на 3 с: не переставлены ли они?"});
    }
    // A body-mass index no body has, and what the entries most likely are.
    const std::optional<long double> height = judged(places_.height);
    const std::optional<long double> weight = judged(places_.weight);
    if (height && weight && *height > 0.0L && *weight > 0.0L) {
        const long double index = BodyMassIndex(*height, *weight);
        if (index < kBmiLow || index > kBmiHigh) {
            std::u16string warning(u"Индекс массы тела вне диапазона 10–100 кг/м^2");
            // Each reading of the entries that gives an ordinary adult's index.
            std::u16string_view lead = u": ";
            const auto hint = [&](std::u16string_view text) {
                warning += lead;
                AppendWithSeparator(warning, text, separator);
                lead = u"; ";
            };
            if (Usual(BodyMassIndex(*weight, *height))) hint(u"возможно, рост и вес переставлены");
            if (*height > 3.0L && Usual(BodyMassIndex(*height * 2.54L, *weight))) {
                hint(u"если рост в дюймах, умножьте на 2.54");
            } else if (*height > 3.0L && Usual(BodyMassIndex(*height * 2.54L, *weight * 0.4536L))) {
                hint(u"если рост в дюймах и вес в фунтах, умножьте рост на 2.54, вес на 0.4536");
            }
            warnings.push_back({boxOf(*places_.height), std::move(warning)});
        }
    }
    // The sum of the differential's percentages, exact in ten-thousandths
    // as the neutrophil page adds them; nothing while one of them is
    // unreadable or itself out of range (which has its own warning).
    if (differential_.size() >= 2) {
        std::int64_t sum = 0;
        bool summed = true;
        for (const std::size_t text : differential_) {
            const std::optional<long double>& value = values[text];
            if (!value || !(*value >= 0.0L && *value <= 100.0L)) {
                summed = false;
                break;
            }
            sum += ToFixed4(Extended(*value)).count;
        }
        if (summed && sum > 100 * 10000) {
            warnings.push_back({boxOf(differential_.back()),
                                std::u16string(eosinophils_ ? kDifferentialOver100 : kNeutrophilsOver100)});
        }
    }
    return warnings;
}

std::vector<PlausibilityWarning> PlausibilityWarnings(const Page& page, const PageInputs& inputs, char16_t separator) {
    return PagePlausibility(page).Warnings(inputs, separator);
}

std::string JoinWarnings(const std::vector<PlausibilityWarning>& warnings) {
    std::string joined;
    for (const PlausibilityWarning& warning : warnings) {
        if (!joined.empty()) joined += "; ";
        AppendUtf8(joined, warning.text);
    }
    return joined;
}

}  // namespace medcalc
