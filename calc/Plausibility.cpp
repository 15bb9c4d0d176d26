// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Plausibility.h"

#include <array>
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
// 1 × 10⁹/L = 1000 per µL, 1 lb = 0.4536 kg.
constexpr std::u16string_view kBilirubinInMgDl = u"если это мг/дл, умножьте на 17.1";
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
    {"Leucocyte",        u"Лейкоциты",                          u"·10^9/л",   0.1L,    500.0L,   u"0.1",  u"500",   u"",                 u"если это клетки в мкл, разделите на 1000",
     -kAll, kAll},
    {"Insulin",          u"Инсулин",                            u"мкЕД/мл",   0.2L,    100.0L,   u"0.2",  u"100",   u"",                 u"если это пмоль/л, разделите на 6",
     -kAll, kAll},
    {"Glucose",          u"Глюкоза",                            u"ммоль/л",   1.0L,    35.0L,    u"1",    u"35",    u"",                 u"если это мг/дл, разделите на 18",
     -kAll, kAll},
    {"PT_Patient",       u"Протромбиновое время больного",      u"с",         5.0L,    150.0L,   u"5",    u"150",   kTimeNotInr,         u"", -kAll, kAll},
    {"PT_Norm",          u"Протромбиновое время контроля",      u"с",         8.0L,    20.0L,    u"8",    u"20",    kTimeNotInr,         u"если это ПТИ или % по Квику, введите время контроля в секундах",
     -kAll, kAll},
    {"Bilirubin",        u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll},
    {"ctpBilirubin",     u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll},
    {"ctpSerumAlbumin",  u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    u"если это г/дл, умножьте на 10", u"",
     -kAll, kAll},
    {"ctpPTime",         u"Удлинение протромбинового времени",  u"с",         0.0L,    40.0L,    u"0",    u"40",    u"",                 u"если это ПТИ или % по Квику, введите удлинение по сравнению с контролем в секундах",
     -kAll, kAll},
    {"MeldCreatinine",   u"Креатинин",                          u"мкмоль/л",  20.0L,   2000.0L,  u"20",   u"2000",  u"если это мг/дл, умножьте на 88.4", u"",
     -kAll, kAll},
    {"MeldBilirubin",    u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll},
    {"MeldINR",          u"МНО",                                u"",          0.7L,    10.0L,    u"0.7",  u"10",    u"",                 u"если это протромбиновое время в секундах или ПТИ в %, введите МНО",
     -kAll, kAll},
    {"LiverCreatinine",  u"Креатинин",                          u"мкмоль/л",  20.0L,   2000.0L,  u"20",   u"2000",  u"если это мг/дл, умножьте на 88.4", u"",
     -kAll, kAll},
    {"LiverBilirubin",   u"Билирубин",                          u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll},
    {"LiverINR",         u"МНО",                                u"",          0.7L,    10.0L,    u"0.7",  u"10",    u"",                 u"если это протромбиновое время в секундах или ПТИ в %, введите МНО",
     -kAll, kAll},
    {"LiverSodium",      u"Натрий",                             u"ммоль/л",   100.0L,  180.0L,   u"100",  u"180",   u"",                 u"", -kAll, kAll},
    {"LiverAlbumin",     u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    u"если это г/дл, умножьте на 10", u"",
     -kAll, kAll},
    {"LilleAge",         u"Возраст",                            u"лет",       18.0L,   100.0L,   u"18",   u"100",   u"",                 u"", -kAll, kAll},
    {"LilleAlbumin",     u"Альбумин",                           u"г/л",       10.0L,   60.0L,    u"10",   u"60",    u"если это г/дл, умножьте на 10", u"",
     -kAll, kAll},
    {"LilleBilirubin0",  u"Билирубин в день 0",                 u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll},
    {"LilleBilirubin7",  u"Билирубин в день 7",                 u"мкмоль/л",  2.0L,    1000.0L,  u"2",    u"1000",  kBilirubinInMgDl,    u"", -kAll, kAll},
    {"LilleCreatinine",  u"Креатинин",                          u"мкмоль/л",  20.0L,   2000.0L,  u"20",   u"2000",  u"если это мг/дл, умножьте на 88.4", u"",
     -kAll, kAll},
    {"LilleProthrombin", u"Протромбиновое время",               u"с",         5.0L,    150.0L,   u"5",    u"150",   kTimeNotInr,         u"", -kAll, kAll},
});
// clang-format on

// The three percentages of a differential count, which cannot add up to
// more than 100.
constexpr std::array<std::string_view, 3> kDifferential = {"Eosinophil", "StabNeutrophil", "SegLeukocyte"};
constexpr std::u16string_view kDifferentialOver100 =
    u"Эозинофилы, палочкоядерные и сегментоядерные вместе больше 100 %";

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

}  // namespace

std::span<const PlausibleRange> PlausibleRanges() { return kRanges; }

PagePlausibility::PagePlausibility(const Page& page) {
    std::size_t text = 0;
    for (const PageInput& input : page.inputs) {
        if (input.kind != InputKind::Text) continue;
        Entry entry{input.name, text, {}};
        for (const PlausibleRange& range : kRanges) {
            if (range.box == input.name) entry.ranges.push_back(&range);
        }
        if (!entry.ranges.empty()) entries_.push_back(std::move(entry));
        for (const std::string_view name : kDifferential) {
            if (input.name == name) differential_.push_back(text);
        }
        ++text;
    }
    texts_ = text;
}

std::vector<PlausibilityWarning> PagePlausibility::Warnings(const PageInputs& inputs, char16_t separator) const {
    std::vector<std::optional<long double>> values;
    values.reserve(texts_);
    for (std::size_t text = 0; text < texts_; ++text) values.push_back(TryReadEntry(inputs.texts.at(text), separator));
    return Warnings(values, separator);
}

std::vector<PlausibilityWarning> PagePlausibility::Warnings(std::span<const std::optional<long double>> values,
                                                            char16_t separator) const {
    if (values.size() < texts_) throw std::out_of_range("fewer values than the page has entry boxes");
    std::vector<PlausibilityWarning> warnings;
    for (const Entry& entry : entries_) {
        const std::optional<long double>& value = values[entry.text];
        if (!value) continue;
        for (const PlausibleRange* range : entry.ranges) {
            if (!(*value > range->appliesAbove && *value <= range->appliesUpTo)) continue;
            if (*value < range->low || *value > range->high) {
                warnings.push_back({entry.box, Warning(*range, *value < range->low, separator)});
            }
        }
    }
    // The sum of the differential's percentages, exact in ten-thousandths
    // as the neutrophil page adds them; nothing while one of them is
    // unreadable or itself out of range (which has its own warning).
    if (differential_.size() == kDifferential.size()) {
        std::int64_t sum = 0;
        bool judged = true;
        for (const std::size_t text : differential_) {
            const std::optional<long double>& value = values[text];
            if (!value || !(*value >= 0.0L && *value <= 100.0L)) {
                judged = false;
                break;
            }
            sum += ToFixed4(Extended(*value)).count;
        }
        if (judged && sum > 100 * 10000) {
            warnings.push_back({kDifferential.back(), std::u16string(kDifferentialOver100)});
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
