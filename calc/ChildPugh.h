// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Child-Turcotte-Pugh page: five findings scored 1 to 3 points each, the
// total with its class and two survival texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Outcome.h"

namespace medcalc {

// Result boxes, in the order they are emptied.
inline constexpr std::string_view kCtpPoints = "ctpPoints";
inline constexpr std::string_view kCtpClass = "ctpClass";
inline constexpr std::string_view kCtpOneYearSurvival = "ctpOneYearSurvival";
inline constexpr std::string_view kCtpTwoYearSurvival = "ctpTwoYearSurvival";

// Items of the two lists; the position plus one is the points.
inline constexpr std::array<std::u16string_view, 3> kAscitesItems = {u"Нет", u"Эпизодически", u"Рефрактерный"};
inline constexpr std::array<std::u16string_view, 3> kEncephalopathyItems = {u"Нет", u"I - II (Небольшая / Умеренная)",
                                                                            u"III - IV (Умеренная / Выраженная)"};

// Points of a value, compared exactly; both bounds of the middle band
// belong to it.
//   bilirubin, µmol/L: below 34 -> 1, 34 to 50 -> 2, above 50 -> 3
//   albumin, g/L:      above 35 -> 1, 28 to 35 -> 2, below 28 -> 3
//   prothrombin time:  below 4 -> 1, 4 to 6 -> 2, above 6 -> 3
int BilirubinPoints(long double bilirubin);
int AlbuminPoints(long double albumin);
int ProthrombinPoints(long double prothrombinTime);

// Points of a list position (0 to 2 -> 1 to 3); another position throws
// std::out_of_range.
int ListPoints(int position);

// A total as its decimal text, straight into UTF-16: 5 -> u"5", 15 -> u"15".
std::u16string PointsText(int total);

// The class of a total of 5 to 15 points: up to 6 -> u"A", 7 to 9 -> u"B",
// 10 and more -> u"C".
std::u16string_view ClassLetter(int total);

// From the texts of ctpBilirubin, ctpSerumAlbumin and ctpPTime and the
// selected positions (0 to 2) of ctpAscites and ctpHepaticEncephalopathy.
// Empties the four result boxes; with every text non-empty writes the
// total into ctpPoints, empties the other three again and writes the class
// letter and the two survival texts.
//   ("30", "40", "2", 0, 0, ',') -> "5", "A", "100%", "85%"
//   an empty text -> Empty, silent, whatever the lists show
//   an invalid text ("3,5,") -> Failure: the four emptied again, one beep
// Positions outside 0 to 2 throw std::out_of_range (a list always has one
// of its three items selected).
Outcome CalculateChildPugh(const EntryText& bilirubinText, const EntryText& albuminText,
                           const EntryText& prothrombinTimeText, int ascitesPosition, int encephalopathyPosition,
                           char16_t separator);

}  // namespace medcalc
