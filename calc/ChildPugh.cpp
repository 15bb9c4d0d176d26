#include "ChildPugh.h"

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

int ListPoints(int position) {
    if (position < 0 || position > 2) throw std::out_of_range("list position must be 0, 1 or 2");
    return position + 1;
}

}  // namespace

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

Outcome CalculateChildPugh(std::u16string_view bilirubinText, std::u16string_view albuminText,
                           std::u16string_view prothrombinTimeText, int ascitesPosition, int encephalopathyPosition,
                           char16_t separator) {
    const int ascites = ListPoints(ascitesPosition);
    const int encephalopathy = ListPoints(encephalopathyPosition);
    return RunStrict({kCtpPoints, kCtpClass, kCtpOneYearSurvival, kCtpTwoYearSurvival},
                     {bilirubinText, albuminText, prothrombinTimeText}, [&](Outcome& out) {
                         int total = BilirubinPoints(ReadEntry(bilirubinText, separator));
                         total += AlbuminPoints(ReadEntry(albuminText, separator));
                         total += ProthrombinPoints(ReadEntry(prothrombinTimeText, separator));
                         total += ascites + encephalopathy;
                         std::u16string points;
                         for (const char c : std::to_string(total)) points += static_cast<char16_t>(c);
                         out.Write(kCtpPoints, std::move(points));

                         out.Write(kCtpClass, u"");
                         out.Write(kCtpOneYearSurvival, u"");
                         out.Write(kCtpTwoYearSurvival, u"");
                         const ClassRow* row = std::begin(kClasses);
                         while (total > row->maximumPoints) ++row;
                         out.Write(kCtpClass, std::u16string(row->letter));
                         out.Write(kCtpOneYearSurvival, std::u16string(row->oneYear));
                         out.Write(kCtpTwoYearSurvival, std::u16string(row->twoYears));
                         out.kind = OutcomeKind::Result;
                     });
}

}  // namespace medcalc
