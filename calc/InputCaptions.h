// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's labels of the pages' inputs, as the pages show them: the
// layout's label rows (ui/Layout.cpp) and the page table's
// PageInput::caption both take them from here, so that the command line,
// which matches a batch file's header against them and links no Qt, reads
// the very texts the window shows. A check box's caption is its own text,
// with its "&" shortcut mark.
#pragma once

namespace medcalc::captions {

// Body-mass index
inline constexpr const char* kIBMHeight = "Рост, см или метры :";
inline constexpr const char* kIBMWeight = "Вес, кг :";
// Neutrophil count (the absolute neutrophil count reads the same boxes)
inline constexpr const char* kEosinophil = "Эоз% :";
inline constexpr const char* kStabNeutrophil = "П/я, % :";
inline constexpr const char* kSegLeukocyte = "С/я, % :";
inline constexpr const char* kLeucocyte = "Лейкоциты :";
// HOMA index ("НОМА" is not in these labels)
inline constexpr const char* kInsulin = "Инсулин натощак :";
inline constexpr const char* kGlucose = "Глюкоза натощак :";
// Maddrey discriminant function
inline constexpr const char* kPTPatient = "Протромбиновое время больного, сек :";
inline constexpr const char* kPTNorm = "Протромбиновое время в норме, сек :";
inline constexpr const char* kBilirubin = "Сывороточный билирубин :";
// Child-Turcotte-Pugh score
inline constexpr const char* kCtpBilirubin = "Билирубин :";
inline constexpr const char* kCtpSerumAlbumin = "Альбумин :";
inline constexpr const char* kCtpPTime = "Удлинение ПВ над контролем, с :";
inline constexpr const char* kCtpAscites = "Асцит :";
inline constexpr const char* kCtpHepaticEncephalopathy = "Печ. энцефалопатия :";
// MELD score
inline constexpr const char* kMeldCreatinine = "Креатинин :";
inline constexpr const char* kMeldBilirubin = "Общий билирубин :";
inline constexpr const char* kMeldINR = "Нормализованное отношение (МНО) :";
inline constexpr const char* kAlcoholFactor = "&алкогольная или холестатическая этиология";
// MELD, MELD-Na, MELD 3.0 and Child-Pugh by INR
inline constexpr const char* kLiverCreatinine = "Креатинин :";
inline constexpr const char* kLiverBilirubin = "Билирубин :";
inline constexpr const char* kLiverINR = "МНО :";
inline constexpr const char* kLiverSodium = "Натрий, ммоль/л :";
inline constexpr const char* kLiverAlbumin = "Альбумин :";
inline constexpr const char* kLiverAscites = "Асцит :";
inline constexpr const char* kLiverEncephalopathy = "Печ. энцефалопатия :";
inline constexpr const char* kLiverFemale = "&женский пол";
inline constexpr const char* kLiverDialysis = "&диализ ≥ 2 раз за 7 дней или ≥ 24 ч ЗПТ";
// Lille model
inline constexpr const char* kLilleAge = "Возраст, лет :";
inline constexpr const char* kLilleAlbumin = "Альбумин :";
inline constexpr const char* kLilleCreatinine = "Креатинин :";
inline constexpr const char* kLilleBilirubin0 = "Билирубин день 0 :";
inline constexpr const char* kLilleBilirubin7 = "Билирубин день 7 :";
inline constexpr const char* kLilleProthrombin = "Протромб. время, сек :";
// FIB-4, APRI and the NAFLD fibrosis score
inline constexpr const char* kFibrosisAge = "Возраст, лет :";
inline constexpr const char* kFibrosisAst = "АСТ :";
inline constexpr const char* kFibrosisAlt = "АЛТ :";
inline constexpr const char* kFibrosisAstUln = "Верхняя граница нормы АСТ :";
inline constexpr const char* kFibrosisPlatelets = "Тромбоциты, 10^9/л :";
inline constexpr const char* kFibrosisAlbumin = "Альбумин :";
inline constexpr const char* kFibrosisBmi = "Индекс массы тела :";
inline constexpr const char* kFibrosisDiabetes = "&диабет или нарушенная гликемия натощак";

}  // namespace medcalc::captions
