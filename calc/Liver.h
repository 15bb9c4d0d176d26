// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// MELD 3.0 page: the liver scores in use today from one set of laboratory
// values in the units a Russian laboratory reports (creatinine and
// bilirubin in µmol/L, sodium in mmol/L, albumin in g/L):
//
// - MELD (OPTN policy 9.1): creatinine mg/dL = µmol/L / 88.4, bilirubin
//   mg/dL = µmol/L / 17.1; creatinine, bilirubin and INR below 1.0 are
//   taken as 1.0; creatinine above 4.0, or dialysis, as 4.0.
//   MELD(i) = 0.957 ln(creatinine) + 0.378 ln(bilirubin) + 1.120 ln(INR)
//   + 0.643, rounded to the tenth and multiplied by 10, at most 40.
// - MELD-Na (OPTN, January 2016): for a MELD(i) (rounded, times 10) above
//   11, with sodium bounded to 125-137, MELD(i) + 1.32 (137 - Na)
//   - 0.033 MELD(i) (137 - Na), rounded to an integer; otherwise MELD(i).
//   At most 40. The uncapped MELD(i) enters the formula.
// - MELD 3.0 (Kim 2021): 1.33 (female) + 4.56 ln(bilirubin) + 0.82 (137 -
//   Na) - 0.24 (137 - Na) ln(bilirubin) + 9.09 ln(INR) + 11.14
//   ln(creatinine) + 1.85 (3.5 - albumin) - 1.83 (3.5 - albumin)
//   ln(creatinine) + 6, albumin in g/dL (g/L / 10); bilirubin, creatinine
//   and INR at least 1.0, creatinine at most 3.0 (3.0 with dialysis),
//   sodium bounded to 125-137, albumin to 1.5-3.5 g/dL. Rounded to an
//   integer, at most 40 (the OPTN cap).
// - Child-Pugh by INR: 1 to 3 points each for bilirubin, albumin and INR
//   (bands below), ascites and encephalopathy as on the Child-Pugh page;
//   class A 5-6, B 7-9, C 10-15.
//
// Rounding: every rounding here is half away from zero (the sources name
// no rule), applied the way the result texts of extended values are
// written (ShownDigits, Format.h): the value is first reduced to 18
// significant digits, so a value whose decimal expansion ends in 5 lands
// on it even when the binary arithmetic misses it by the last bit.
//   MELD(i) 1.15 -> 1.2 -> 12;  MELD 3.0 16.5 -> 17, 11.5 -> 12.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are emptied and written.
inline constexpr std::string_view kMeldOptn = "MeldOptn";
inline constexpr std::string_view kMeldNa = "MeldNa";
inline constexpr std::string_view kMeld3 = "Meld3";
inline constexpr std::string_view kCtpInrPoints = "CtpInrPoints";
inline constexpr std::string_view kCtpInrClass = "CtpInrClass";

// The entries each result box's score reads, bit i for the page's entry i
// (creatinine, bilirubin, INR, sodium, albumin), in the order of the boxes:
// MELD from creatinine, bilirubin and INR; MELD-Na from MELD(i) and sodium;
// MELD 3.0 from all five; Child-Pugh by INR (points and class) from
// bilirubin, albumin and INR.
inline constexpr std::uint8_t kLiverCreatinine = 1, kLiverBilirubin = 2, kLiverInr = 4, kLiverSodium = 8,
                              kLiverAlbumin = 16, kLiverAll = 31;
inline constexpr std::uint8_t kLiverMeldNeeds = kLiverCreatinine | kLiverBilirubin | kLiverInr;
inline constexpr std::uint8_t kLiverCtpNeeds = kLiverBilirubin | kLiverAlbumin | kLiverInr;
inline constexpr std::array<std::uint8_t, kMaxLackingBoxes> kLiverNeeds = {
    kLiverMeldNeeds, kLiverMeldNeeds | kLiverSodium, kLiverAll, kLiverCtpNeeds, kLiverCtpNeeds};

// Points of a value, compared exactly with the literal bounds; both bounds
// of the middle band belong to it.
//   bilirubin, µmol/L: below 34.2 -> 1, 34.2 to 51.3 -> 2, above 51.3 -> 3
//     (2 and 3 mg/dL at 17.1 µmol/L per mg/dL, the factor MELD uses)
//   INR:               below 1.7 -> 1, 1.7 to 2.3 -> 2, above 2.3 -> 3
// Albumin, ascites and encephalopathy score as on the Child-Pugh page
// (AlbuminPoints, ListPoints in ChildPugh.h), and the class is its
// ClassLetter.
int CtpInrBilirubinPoints(long double bilirubin);
int CtpInrPoints(long double inr);

// The scores before formatting.
struct LiverScores {
    int meldI;  // MELD(i) after the rounding and x 10, uncapped
    int meldOptn;
    int meldNa;
    int meld3;
    int ctpPoints;
};

// From the values as typed (µmol/L, µmol/L, INR, mmol/L, g/L), each above
// zero, and the list positions 0 to 2.
//   (88.4, 17.1, 1, 137, 40, false, false, 0, 0) -> MELD(i) 6, 6, 6, 6, 5 points
LiverScores ComputeLiverScores(long double creatinine, long double bilirubin, long double inr, long double sodium,
                               long double albumin, bool female, bool dialysis, int ascitesPosition,
                               int encephalopathyPosition);

// From the texts of LiverCreatinine, LiverBilirubin, LiverINR, LiverSodium
// and LiverAlbumin, the check states of LiverFemale and LiverDialysis and
// the positions (0 to 2) of LiverAscites and LiverEncephalopathy. Empties
// the five result boxes, then writes each score whose entries (kLiverNeeds)
// are all non-empty: the three MELD scores as integers, the Child-Pugh
// points and the class letter (RunStrictScores).
//   ("88,4", "17,1", "1", "137", "40", false, false, 0, 0, ',') -> "6", "6", "6", "5", "A"
//   ("176,8", "51,3", "1,6", "130", "30", false, false, 1, 0, ',')
//     -> "22", "26", "27", "8", "B"
//   ("176,8", "51,3", "1,6", "", "30", ...) -> "22", "", "", "8", "B", Result,
//     lacking {0, sodium, sodium, 0, 0}
//   every text empty -> Empty, silent, nothing lacking
//   an empty text that every score needs (bilirubin, INR) -> Empty, silent,
//     each box lacking it
//   an invalid text, or a zero or negative value in any non-empty box ->
//     Failure: the five emptied again, one beep
// Positions outside 0 to 2 throw std::out_of_range.
Outcome CalculateLiver(const EntryText& creatinineText, const EntryText& bilirubinText, const EntryText& inrText,
                       const EntryText& sodiumText, const EntryText& albuminText, bool female, bool dialysis,
                       int ascitesPosition, int encephalopathyPosition, char16_t separator);

}  // namespace medcalc
