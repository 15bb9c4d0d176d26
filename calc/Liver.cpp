// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Liver.h"

#include <string>

#include "ChildPugh.h"
#include "DecimalText.h"
#include "Format.h"

namespace medcalc {
namespace {

constexpr int kScoreCap = 40;

// ln(x), with ln(1) = 0 without the library call (a bound of 1.0 is common).
Extended LnOrZero(Extended x) { return x == Extended(1.0L) ? Extended(0.0L) : Ln(x); }

Extended AtLeast(Extended value, long double bound) { return value < Extended(bound) ? Extended(bound) : value; }
Extended Bounded(Extended value, long double low, long double high) {
    if (value < Extended(low)) return Extended(low);
    return value > Extended(high) ? Extended(high) : value;
}

int Capped(std::int64_t score) { return static_cast<int>(score > kScoreCap ? kScoreCap : score); }

}  // namespace

int CtpInrBilirubinPoints(long double bilirubin) {
    if (bilirubin < 34.2L) return 1;
    return bilirubin <= 51.3L ? 2 : 3;
}

int CtpInrPoints(long double inr) {
    if (inr < 1.7L) return 1;
    return inr <= 2.3L ? 2 : 3;
}

LiverScores ComputeLiverScores(long double creatinine, long double bilirubin, long double inr, long double sodium,
                               long double albumin, bool female, bool dialysis, int ascitesPosition,
                               int encephalopathyPosition) {
    LiverScores s{};
    const int ascites = ListPoints(ascitesPosition);
    const int encephalopathy = ListPoints(encephalopathyPosition);
    const Extended creatinineMg = Extended(creatinine) / Extended(88.4L);
    const Extended bilirubinMg = Extended(bilirubin) / Extended(17.1L);
    const Extended lnBilirubin = LnOrZero(AtLeast(bilirubinMg, 1.0L));
    const Extended lnInr = LnOrZero(AtLeast(Extended(inr), 1.0L));

    // MELD (OPTN): MELD(i) to the tenth, times 10.
    const Extended creatinineOptn = dialysis ? Extended(4.0L) : Bounded(creatinineMg, 1.0L, 4.0L);
    const Extended lnCreatinineOptn = LnOrZero(creatinineOptn);
    const Extended meldRaw = Extended(0.957L) * lnCreatinineOptn + Extended(0.378L) * lnBilirubin +
                             Extended(1.120L) * lnInr + Extended(0.643L);
    const std::int64_t meldI = ShownDigits(meldRaw.Value(), 1).value();
    s.meldI = static_cast<int>(meldI);
    s.meldOptn = Capped(meldI);

    // MELD-Na (OPTN, 2016), from the rounded MELD(i).
    const Extended sodiumBounded = Bounded(Extended(sodium), 125.0L, 137.0L);
    const Extended sodiumGap = Extended(137.0L) - sodiumBounded;
    if (meldI > 11) {
        const Extended m(meldI);
        const Extended meldNa = m + Extended(1.32L) * sodiumGap - Extended(0.033L) * m * sodiumGap;
        s.meldNa = Capped(ShownDigits(meldNa.Value(), 0).value());
    } else {
        s.meldNa = Capped(meldI);
    }

    // MELD 3.0 (Kim 2021).
    const Extended creatinine3 = dialysis ? Extended(3.0L) : Bounded(creatinineMg, 1.0L, 3.0L);
    // The same bounded creatinine as MELD's unless it lies above 3.0: its
    // logarithm is taken once.
    const Extended lnCreatinine3 =
        creatinine3.Value() == creatinineOptn.Value() ? lnCreatinineOptn : LnOrZero(creatinine3);
    const Extended albuminGap = Extended(3.5L) - Bounded(Extended(albumin) / Extended(10.0L), 1.5L, 3.5L);
    Extended meld3 = Extended(female ? 1.33L : 0.0L);
    meld3 = meld3 + Extended(4.56L) * lnBilirubin;
    meld3 = meld3 + Extended(0.82L) * sodiumGap;
    meld3 = meld3 - Extended(0.24L) * sodiumGap * lnBilirubin;
    meld3 = meld3 + Extended(9.09L) * lnInr;
    meld3 = meld3 + Extended(11.14L) * lnCreatinine3;
    meld3 = meld3 + Extended(1.85L) * albuminGap;
    meld3 = meld3 - Extended(1.83L) * albuminGap * lnCreatinine3;
    meld3 = meld3 + Extended(6.0L);
    s.meld3 = Capped(ShownDigits(meld3.Value(), 0).value());

    // Child-Pugh by INR.
    s.ctpPoints =
        CtpInrBilirubinPoints(bilirubin) + AlbuminPoints(albumin) + CtpInrPoints(inr) + ascites + encephalopathy;
    return s;
}

Outcome CalculateLiver(const EntryText& creatinineText, const EntryText& bilirubinText, const EntryText& inrText,
                       const EntryText& sodiumText, const EntryText& albuminText, bool female, bool dialysis,
                       int ascitesPosition, int encephalopathyPosition, char16_t separator) {
    ListPoints(ascitesPosition);
    ListPoints(encephalopathyPosition);
    return RunStrictScores(
        {kMeldOptn, kMeldNa, kMeld3, kCtpInrPoints, kCtpInrClass}, kLiverNeeds,
        {creatinineText, bilirubinText, inrText, sodiumText, albuminText}, separator,
        [&](Outcome& out, const auto& entries, std::uint8_t present) -> bool {
            const auto& [creatinine, bilirubin, inr, sodium, albumin] = entries;
            // A logarithm needs a value above zero, and a sodium
            // or albumin of zero or below is no measurement: the
            // page fails as a logarithm of it would. An empty
            // entry's 1 is read by no score written.
            for (const long double value : entries) {
                if (!(value > 0.0L)) return false;
            }
            const LiverScores s = ComputeLiverScores(creatinine, bilirubin, inr, sodium, albumin, female, dialysis,
                                                     ascitesPosition, encephalopathyPosition);
            const auto has = [present](std::size_t box) { return (kLiverNeeds[box] & present) == kLiverNeeds[box]; };
            if (has(0)) out.Write(kMeldOptn, PointsText(s.meldOptn));
            if (has(1)) out.Write(kMeldNa, PointsText(s.meldNa));
            if (has(2)) out.Write(kMeld3, PointsText(s.meld3));
            if (has(3)) out.Write(kCtpInrPoints, PointsText(s.ctpPoints));
            if (has(4)) out.Write(kCtpInrClass, ClassLetter(s.ctpPoints));
            return true;
        });
}

}  // namespace medcalc
