// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildPugh.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "DecimalText.h"

namespace medcalc {
namespace {

struct ClassRow {
    int maximumPoints;
    std::u16string_view letter;
    std::u16string_view oneYear;
    std::u16string_view twoYears;
};

// By total points, 5 to 15.
constexpr ClassRow kClasses[] = {
    {6, u"A", u"100%", u"85%"},
    {9, u"B", u"81%", u"57%"},
    {15, u"C", u"45%", u"35%"},
};

}  // namespace

int ListPoints(int position) {
    if (position < 0 || position > 2) throw std::out_of_range("list position must be 0, 1 or 2");
    return position + 1;
}

std::u16string PointsText(int total) {
    char16_t digits[12];
    std::size_t start = sizeof digits / sizeof digits[0];
    unsigned magnitude = total < 0 ? 0u - static_cast<unsigned>(total) : static_cast<unsigned>(total);
    do {
        digits[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (total < 0) digits[--start] = u'-';
    return std::u16string(digits + start, std::end(digits));
}

std::u16string_view ClassLetter(int total) {
    const ClassRow* row = std::begin(kClasses);
    while (total > row->maximumPoints) ++row;
    return row->letter;
}

int BilirubinPoints(long double bilirubin) {
    if (bilirubin < 34.0L) return 1;
    return bilirubin <= 50.0L ? 2 : 3;
}

int AlbuminPoints(long double albumin) {
    if (albumin < 28.0L) return 3;
    return albumin <= 35.0L ? 2 : 1;
}

int ProthrombinPoints(long double prothrombinTime) {
    if (prothrombinTime < 4.0L) return 1;
    return prothrombinTime <= 6.0L ? 2 : 3;
}

Outcome CalculateChildPugh(const EntryText& bilirubinText, const EntryText& albuminText,
                           const EntryText& prothrombinTimeText, int ascitesPosition, int encephalopathyPosition,
                           char16_t separator) {
    const int ascites = ListPoints(ascitesPosition);
    const int encephalopathy = ListPoints(encephalopathyPosition);
    return RunStrict({kCtpPoints, kCtpClass, kCtpOneYearSurvival, kCtpTwoYearSurvival},
                     {bilirubinText, albuminText, prothrombinTimeText}, separator,
                     [&](Outcome& out, const auto& entries) -> bool {
                         const auto& [bilirubin, albumin, prothrombinTime] = entries;
                         int total = BilirubinPoints(bilirubin);
                         total += AlbuminPoints(albumin);
                         total += ProthrombinPoints(prothrombinTime);
                         total += ascites + encephalopathy;
                         out.Write(kCtpPoints, PointsText(total));

                         out.Write(kCtpClass, u"");
                         out.Write(kCtpOneYearSurvival, u"");
                         out.Write(kCtpTwoYearSurvival, u"");
                         const ClassRow* row = std::begin(kClasses);
                         while (total > row->maximumPoints) ++row;
                         out.Write(kCtpClass, row->letter);
                         out.Write(kCtpOneYearSurvival, row->oneYear);
                         out.Write(kCtpTwoYearSurvival, row->twoYears);
                         out.kind = OutcomeKind::Result;
                         return true;
                     });
}

}  // namespace medcalc
