// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Layout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "InputCaptions.h"
#include "Pages.h"
#include "Widgets.h"

namespace medcalc {

namespace {

using enum TKind;
using enum TFontRole;

constexpr int X = kNoTabStop;

// clang-format off
constexpr std::array kControls = std::to_array<TControlRow>({
//   name                        kind          parent              caption                                                      left  top  width height font         tab link
    {"Label16",                  LinkLabel,    "",                 "",  /* the web-site address and one blank */                  0, 299, kFullWidth,  16, Link,         X, ""},
    {"PageControl",              PageControl,  "",                 "",                                                             0,  41, kFullWidth, 258, TabCaption,   0, ""},
    {"Panel1",                   Panel,        "",                 "",                                                             0,   0, kFullWidth,  41, Window,       1, ""},
    {"EntryWarning",             WarningStrip, "",                 "",                                                             0, 315, kFullWidth, kWarningStripHeight, Note, X, ""},
    {"btClearAll",               SpeedButton,  "Panel1",           "",                                                             6,   6, 173,  30, Window,       X, "acClearAll"},
    {"btClearForm",              SpeedButton,  "Panel1",           "",                                                           181,   6, 153,  30, Window,       X, "acClearForm"},

    {"TabSheet1",                Page,         "PageControl",      "&1 ИМТ",                                                       0,   0,   0,   0, TabCaption,   0, "Индекс массы тела"},
    {"TabSheet2",                Page,         "PageControl",      "&2 Нейтрофилы",                                                0,   0,   0,   0, TabCaption,   1, ""},
    {"TabSheet3",                Page,         "PageControl",      "&3 HOMA",                                                      0,   0,   0,   0, TabCaption,   2, ""},
    {"TabSheet4",                Page,         "PageControl",      "&4 Мэддрей",                                                   0,   0,   0,   0, TabCaption,   3, ""},
    {"TabSheet5",                Page,         "PageControl",      "&5 Child-Turcotte-Pugh",                                       0,   0,   0,   0, TabCaption,   4, ""},
    {"TabSheet6",                Page,         "PageControl",      "&6 MELD",                                                      0,   0,   0,   0, TabCaption,   5, ""},
    {"TabSheet7",                Page,         "PageControl",      "&7 MELD 3.0",                                                  0,   0,   0,   0, TabCaption,   6, "MELD, MELD-Na, MELD 3.0 и Child-Pugh по МНО"},
    {"TabSheet8",                Page,         "PageControl",      "&8 Лилль",                                                     0,   0,   0,   0, TabCaption,   7, ""},
    {"TabSheet9",                Page,         "PageControl",      "&9 Фиброз",                                                    0,   0,   0,   0, TabCaption,   8, "FIB-4, APRI и шкала фиброза NAFLD"},

    // Body-mass index
    {"Label1",                   Label,        "TabSheet1",        captions::kIBMHeight,                                          53,  15, 154,  19, InputLabel,   X, ""},
    {"Label2",                   Label,        "TabSheet1",        captions::kIBMWeight,                                         147,  51,  60,  19, InputLabel,   X, ""},
    {"Label3",                   Label,        "TabSheet1",        "Результат :",                                                 39, 182, 102,  22, ResultLabel,  X, ""},
    {"Bevel1",                   Bevel,        "TabSheet1",        "",                                                             0,  88, kFullWidth,   4, Window,       X, ""},
    {"Label4",                   Label,        "TabSheet1",        "Индекс массы тела :",                                        152, 103, 182,  22, ResultLabel,  X, ""},
    {"Label5",                   Label,        "TabSheet1",        "Диапазон нормального веса, кг :",                             40, 142, 295,  22, ResultLabel,  X, ""},
    {"IBMHeight",                EntryBox,     "TabSheet1",        "",                                                           215,   9, 121,  31, Box,          0, "Label1"},
    {"IBMWeight",                EntryBox,     "TabSheet1",        "",                                                           215,  45, 121,  31, Box,          1, "Label2"},
    {"IBMResult",                ResultBox,    "TabSheet1",        "",                                                           149, 178, 324,  31, Box,          4, "Label3"},
    {"IBM",                      ResultBox,    "TabSheet1",        "",                                                           342,  99, 131,  31, Box,          2, "Label4"},
    {"NormalWeight",             ResultBox,    "TabSheet1",        "",                                                           342, 138, 131,  31, Box,          3, "Label5"},

    // Neutrophil count
    {"Label6",                   Label,        "TabSheet2",        captions::kEosinophil,                                         51,  15,  53,  19, InputLabel,   X, ""},
    {"Label7",                   Label,        "TabSheet2",        captions::kStabNeutrophil,                                    263,  15,  62,  19, InputLabel,   X, ""},
    {"Bevel2",                   Bevel,        "TabSheet2",        "",                                                             0,  98, kFullWidth,   4, Window,       X, ""},
    {"Label8",                   Label,        "TabSheet2",        captions::kSegLeukocyte,                                       43,  54,  61,  19, InputLabel,   X, ""},
    {"Label9",                   Label,        "TabSheet2",        "Нейтр. % :",                                                 101, 122,  93,  22, ResultLabel,  X, ""},
    {"Label10",                  Label,        "TabSheet2",        "Нейтр. абс. :",                                               86, 167, 108,  22, ResultLabel,  X, ""},
    {"Label11",                  Label,        "TabSheet2",        captions::kLeucocyte,                                         232,  54,  93,  19, InputLabel,   X, ""},
    {"Eosinophil",               EntryBox,     "TabSheet2",        "",                                                           112,   9, 102,  31, Box,          0, "Label6"},
    {"StabNeutrophil",           EntryBox,     "TabSheet2",        "",                                                           333,   9, 107,  31, Box,          1, "Label7"},
    {"SegLeukocyte",             EntryBox,     "TabSheet2",        "",                                                           112,  48, 102,  31, Box,          2, "Label8"},
    {"Neutrophil",               ResultBox,    "TabSheet2",        "",                                                           202, 118, 139,  31, Box,          4, "Label9"},
    {"Neutr_a",                  ResultBox,    "TabSheet2",        "",                                                           202, 163, 138,  31, Box,          5, "Label10"},
    {"Leucocyte",                EntryBox,     "TabSheet2",        "",                                                           333,  48, 107,  31, Box,          3, "Label11"},
    {"LeucocyteUnit",            UnitList,     "TabSheet2",        "",                                                           444,  48,  96,  31, InputLabel,   3, "Leucocyte"},
    // beneath the page's own results: the true absolute count (command anc)
    {"Label48",                  Label,        "TabSheet2",        "АЧН :",                                                      130, 201,  64,  22, ResultLabel,  X, ""},
    {"Label49",                  Label,        "TabSheet2",        "Степень :",                                                  370, 201, 100,  22, ResultLabel,  X, ""},
    {"Anc",                      ResultBox,    "TabSheet2",        "",                                                           202, 197, 139,  31, Box,          6, "Label48"},
    {"AncGrade",                 ResultBox,    "TabSheet2",        "",                                                           478, 197,  62,  31, Box,          7, "Label49"},

    // HOMA index ("НОМА" in the labels is Cyrillic, "HOMA" in the tab Latin)
    {"Label12",                  Label,        "TabSheet3",        captions::kInsulin,                                            62,  15, 197,  19, InputLabel,   X, ""},
    {"Label13",                  Label,        "TabSheet3",        captions::kGlucose,                                            46,  51, 213,  19, InputLabel,   X, ""},
    {"Bevel3",                   Bevel,        "TabSheet3",        "",                                                             0,  88, kFullWidth,   4, Window,       X, ""},
    {"Label14",                  Label,        "TabSheet3",        "НОМА-индекс :",                                               60, 118, 135,  22, ResultLabel,  X, ""},
    {"Label15",                  NoteLabel,    "TabSheet3",        "НОМА -индекс в норме должен быть менее 2,77",                  0, 211, 305,  16, Note,         X, ""},
    {"Insulin",                  EntryBox,     "TabSheet3",        "",                                                           267,   9, 121,  31, Box,          0, "Label12"},
    {"InsulinUnit",              UnitList,     "TabSheet3",        "",                                                           392,   9,  96,  31, InputLabel,   0, "Insulin"},
    {"Glucose",                  EntryBox,     "TabSheet3",        "",                                                           267,  45, 121,  31, Box,          1, "Label13"},
    {"GlucoseUnit",              UnitList,     "TabSheet3",        "",                                                           392,  45,  96,  31, InputLabel,   1, "Glucose"},
    {"HOMAIndex",                ResultBox,    "TabSheet3",        "",                                                           202, 114, 147,  31, Box,          2, "Label14"},

    // Maddrey discriminant function
    {"Label17",                  Label,        "TabSheet4",        captions::kPTPatient,                                          37,  15, 292,  19, InputLabel,   X, ""},
    {"Label18",                  Label,        "TabSheet4",        captions::kPTNorm,                                             48,  51, 281,  19, InputLabel,   X, ""},
    {"Bevel4",                   Bevel,        "TabSheet4",        "",                                                             0, 128, kFullWidth,   4, Window,       X, ""},
    {"Label19",                  Label,        "TabSheet4",        "Индекс Мэддрея :",                                            40, 150, 159,  22, ResultLabel,  X, ""},
    {"Label20",                  NoteLabel,    "TabSheet4",        "Индекс Мэддрея > или =32 соответствует тяжелой атаке ОАГ",    0, 211, 399,  16, Note,         X, ""},
    {"Label21",                  Label,        "TabSheet4",        captions::kBilirubin,                                          41,  87, 288,  19, InputLabel,   X, ""},
    {"PT_Patient",               EntryBox,     "TabSheet4",        "",                                                           337,   9, 121,  31, Box,          0, "Label17"},
    {"PT_Norm",                  EntryBox,     "TabSheet4",        "",                                                           337,  45, 121,  31, Box,          1, "Label18"},
    {"Index_Medrei",             ResultBox,    "TabSheet4",        "",                                                           206, 146, 147,  31, Box,          3, "Label19"},
    {"Bilirubin",                EntryBox,     "TabSheet4",        "",                                                           337,  81, 121,  31, Box,          2, "Label21"},
    {"BilirubinUnit",            UnitList,     "TabSheet4",        "",                                                           462,  81, 100,  31, InputLabel,   2, "Bilirubin"},

    // Child-Turcotte-Pugh score
    {"Label27",                  Label,        "TabSheet5",        captions::kCtpBilirubin,                                       49,  11, 222,  19, InputLabel,   X, ""},
    {"Label28",                  Label,        "TabSheet5",        captions::kCtpSerumAlbumin,                                   470,  11,  96,  19, InputLabel,   X, ""},
    {"Label29",                  Label,        "TabSheet5",        captions::kCtpPTime,                                            3,  51, 268,  19, InputLabel,   X, ""},
    {"Label30",                  Label,        "TabSheet5",        captions::kCtpAscites,                                        375,  51,  55,  19, InputLabel,   X, ""},
    {"Label31",                  Label,        "TabSheet5",        captions::kCtpHepaticEncephalopathy,                            4,  90, 163,  19, InputLabel,   X, ""},
    {"ctpBilirubin",             EntryBox,     "TabSheet5",        "",                                                           279,   5,  83,  31, Box,          0, "Label27"},
    {"ctpBilirubinUnit",         UnitList,     "TabSheet5",        "",                                                           366,   5, 100,  31, InputLabel,   0, "ctpBilirubin"},
    {"ctpSerumAlbumin",          EntryBox,     "TabSheet5",        "",                                                           570,   5,  90,  31, Box,          1, "Label28"},
    {"ctpSerumAlbuminUnit",      UnitList,     "TabSheet5",        "",                                                           664,   5,  70,  31, InputLabel,   1, "ctpSerumAlbumin"},
    {"ctpPTime",                 EntryBox,     "TabSheet5",        "",                                                           279,  45,  83,  31, Box,          2, "Label29"},
    {"ctpAscites",               DropDownList, "TabSheet5",        "Нет\nЭпизодически\nРефрактерный",                            437,  45, 183,  31, Box,          3, "Label30"},
    {"ctpHepaticEncephalopathy", DropDownList, "TabSheet5",        "Нет\nI - II (Небольшая / Умеренная)\nIII - IV (Умеренная / Выраженная)",
                                                                                                                                 177,  84, 394,  31, Box,          4, "Label31"},
    {"ctpInterpretation",        GroupBox,     "TabSheet5",        "Интерпретация",                                                2, 115, 579, 113, Box,          5, ""},
    {"Label32",                  Label,        "ctpInterpretation", "Баллы :",                                                     9,  31,  70,  22, ResultLabel,  X, ""},
    {"Label33",                  Label,        "ctpInterpretation", "Класс :",                                                    17,  71,  62,  22, ResultLabel,  X, ""},
    {"Label34",                  Label,        "ctpInterpretation", "Выживаемость один год :",                                   230,  31, 232,  22, ResultLabel,  X, ""},
    {"Label35",                  Label,        "ctpInterpretation", "Выживаемость два года :",                                   234,  71, 228,  22, ResultLabel,  X, ""},
    {"ctpPoints",                ResultBox,    "ctpInterpretation", "",                                                           86,  27,  86,  31, Box,          0, "Label32"},
    {"ctpClass",                 ResultBox,    "ctpInterpretation", "",                                                           86,  67,  86,  31, Box,          1, "Label33"},
    {"ctpOneYearSurvival",       ResultBox,    "ctpInterpretation", "",                                                          469,  27,  86,  31, Box,          2, "Label34"},
    {"ctpTwoYearSurvival",       ResultBox,    "ctpInterpretation", "",                                                          469,  67,  86,  31, Box,          3, "Label35"},

    // MELD score (the accelerator of AlcoholFactor is the Cyrillic "а")
    {"Label22",                  Label,        "TabSheet6",        captions::kMeldCreatinine,                                    158,   9, 171,  19, InputLabel,   X, ""},
    {"Label23",                  Label,        "TabSheet6",        captions::kMeldBilirubin,                                     100,  43, 229,  19, InputLabel,   X, ""},
    {"Label24",                  Label,        "TabSheet6",        captions::kMeldINR,                                            48,  78, 281,  19, InputLabel,   X, ""},
    {"Bevel6",                   Bevel,        "TabSheet6",        "",                                                             0, 134, kFullWidth,   4, Window,       X, ""},
    {"Label25",                  Label,        "TabSheet6",        " Индекс MELD :",                                              99, 151, 134,  22, ResultLabel,  X, ""},
    {"Label26",                  Label,        "TabSheet6",        "Оценка смертности :",                                         45, 190, 188,  22, ResultLabel,  X, ""},
    {"MeldCreatinine",           EntryBox,     "TabSheet6",        "",                                                           337,   3, 100,  31, Box,          0, "Label22"},
    {"MeldCreatinineUnit",       UnitList,     "TabSheet6",        "",                                                           441,   3, 100,  31, InputLabel,   0, "MeldCreatinine"},
    {"MeldBilirubin",            EntryBox,     "TabSheet6",        "",                                                           337,  37, 100,  31, Box,          1, "Label23"},
    {"MeldBilirubinUnit",        UnitList,     "TabSheet6",        "",                                                           441,  37, 100,  31, InputLabel,   1, "MeldBilirubin"},
    {"MeldINR",                  EntryBox,     "TabSheet6",        "",                                                           337,  72, 100,  31, Box,          2, "Label24"},
    {"MeldIndex",                ResultBox,    "TabSheet6",        "",                                                           240, 147, 100,  31, Box,          4, "Label25"},
    {"MeldInfo",                 ResultBox,    "TabSheet6",        "",                                                           240, 186, 100,  31, Box,          5, "Label26"},
    {"AlcoholFactor",            CheckBox,     "TabSheet6",        captions::kAlcoholFactor,                                      46, 110, 393,  17, Note,         3, ""},
    // beside the index: which MELD this is, and where today's is
    {"MeldFormulaNote",          Label,        "TabSheet6",        "Формула 2001 г.; сегодняшний MELD — на вкладке 7 (Alt+7)",   345, 155, 370,  16, Note,         X, ""},

    // TabSheet7: MELD, MELD-Na, MELD 3.0 and Child-Pugh by INR. The entries
    // in two columns, read line by line in the calculation's order.
    {"LiverLabel1",              Label,        "TabSheet7",        captions::kLiverCreatinine,                                    16,   8, 180,  19, InputLabel,   X, ""},
    {"LiverCreatinine",          EntryBox,     "TabSheet7",        "",                                                           200,   2,  80,  30, Box,          0, "LiverLabel1"},
    {"LiverCreatinineUnit",      UnitList,     "TabSheet7",        "",                                                           284,   2, 100,  30, InputLabel,   0, "LiverCreatinine"},
    {"LiverLabel2",              Label,        "TabSheet7",        captions::kLiverBilirubin,                                    390,   8, 168,  19, InputLabel,   X, ""},
    {"LiverBilirubin",           EntryBox,     "TabSheet7",        "",                                                           562,   2,  80,  30, Box,          1, "LiverLabel2"},
    {"LiverBilirubinUnit",       UnitList,     "TabSheet7",        "",                                                           646,   2, 100,  30, InputLabel,   1, "LiverBilirubin"},
    {"LiverLabel3",              Label,        "TabSheet7",        captions::kLiverINR,                                           96,  40, 100,  19, InputLabel,   X, ""},
    {"LiverINR",                 EntryBox,     "TabSheet7",        "",                                                           200,  34,  80,  30, Box,          2, "LiverLabel3"},
    {"LiverLabel4",              Label,        "TabSheet7",        captions::kLiverSodium,                                       398,  40, 160,  19, InputLabel,   X, ""},
    {"LiverSodium",              EntryBox,     "TabSheet7",        "",                                                           562,  34,  80,  30, Box,          3, "LiverLabel4"},
    {"LiverLabel5",              Label,        "TabSheet7",        captions::kLiverAlbumin,                                       46,  72, 150,  19, InputLabel,   X, ""},
    {"LiverAlbumin",             EntryBox,     "TabSheet7",        "",                                                           200,  66,  80,  30, Box,          4, "LiverLabel5"},
    {"LiverAlbuminUnit",         UnitList,     "TabSheet7",        "",                                                           284,  66,  70,  30, InputLabel,   4, "LiverAlbumin"},
    {"LiverLabel6",              Label,        "TabSheet7",        captions::kLiverAscites,                                      386,  72,  80,  19, InputLabel,   X, ""},
    {"LiverAscites",             DropDownList, "TabSheet7",        "Нет\nЭпизодически\nРефрактерный",                           470,  66, 183,  30, Box,          5, "LiverLabel6"},
    {"LiverLabel7",              Label,        "TabSheet7",        captions::kLiverEncephalopathy,                                16, 104, 180,  19, InputLabel,   X, ""},
    {"LiverEncephalopathy",      DropDownList, "TabSheet7",        "Нет\nI - II (Небольшая / Умеренная)\nIII - IV (Умеренная / Выраженная)",
                                                                                                                                 200,  98, 373,  30, Box,          6, "LiverLabel7"},
    {"LiverFemale",              CheckBox,     "TabSheet7",        captions::kLiverFemale,                                        16, 135, 100,  17, Note,         7, ""},
    // beside the sex box: the adolescents' rule, which the box then carries
    {"LiverFemaleNote",          Label,        "TabSheet7",        "12–17 лет: +1,33 при любом поле (OPTN)",                     120, 136, 255,  16, Note,         X, ""},
    {"LiverDialysis",            CheckBox,     "TabSheet7",        captions::kLiverDialysis,                                     380, 135, 300,  17, Note,         8, ""},
    {"Bevel7",                   Bevel,        "TabSheet7",        "",                                                             0, 157, kFullWidth,   4, Window,       X, ""},
    {"LiverLabel8",              Label,        "TabSheet7",        "MELD :",                                                      10, 167,  90,  22, ResultLabel,  X, ""},
    {"MeldOptn",                 ResultBox,    "TabSheet7",        "",                                                           104, 163,  56,  30, Box,          9, "LiverLabel8"},
    {"LiverLabel9",              Label,        "TabSheet7",        "MELD-Na :",                                                  170, 167, 110,  22, ResultLabel,  X, ""},
    {"MeldNa",                   ResultBox,    "TabSheet7",        "",                                                           284, 163,  56,  30, Box,         10, "LiverLabel9"},
    {"LiverLabel10",             Label,        "TabSheet7",        "MELD 3.0 :",                                                 350, 167, 120,  22, ResultLabel,  X, ""},
    {"Meld3",                    ResultBox,    "TabSheet7",        "",                                                           474, 163,  56,  30, Box,         11, "LiverLabel10"},
    {"LiverLabel11",             Label,        "TabSheet7",        "Child-Pugh по МНО :",                                         10, 200, 270,  22, ResultLabel,  X, ""},
    {"CtpInrPoints",             ResultBox,    "TabSheet7",        "",                                                           284, 196,  56,  30, Box,         12, "LiverLabel11"},
    {"LiverLabel12",             Label,        "TabSheet7",        "Класс :",                                                    350, 200, 120,  22, ResultLabel,  X, ""},
    {"CtpInrClass",              ResultBox,    "TabSheet7",        "",                                                           474, 196,  56,  30, Box,         13, "LiverLabel12"},
    // Lille model: day 0 on the left, day 7 and its day-0 bilirubin on the right
    {"Label40",                  Label,        "TabSheet8",        captions::kLilleAge,                                           66,  11, 120,  19, InputLabel,   X, ""},
    {"Label41",                  Label,        "TabSheet8",        captions::kLilleAlbumin,                                       66,  46, 120,  19, InputLabel,   X, ""},
    {"Label42",                  Label,        "TabSheet8",        captions::kLilleCreatinine,                                    10,  81, 176,  19, InputLabel,   X, ""},
    {"Label43",                  Label,        "TabSheet8",        captions::kLilleBilirubin0,                                   372,  11, 194,  19, InputLabel,   X, ""},
    {"Label44",                  Label,        "TabSheet8",        captions::kLilleBilirubin7,                                   372,  46, 194,  19, InputLabel,   X, ""},
    {"Label45",                  Label,        "TabSheet8",        captions::kLilleProthrombin,                                  372,  81, 194,  19, InputLabel,   X, ""},
    {"Bevel8",                   Bevel,        "TabSheet8",        "",                                                             0, 118, kFullWidth,   4, Window,       X, ""},
    {"Label46",                  Label,        "TabSheet8",        "Модель Лилля :",                                              40, 139, 146,  22, ResultLabel,  X, ""},
    {"Label47",                  Label,        "TabSheet8",        "Ответ :",                                                     10, 178,  70,  22, ResultLabel,  X, ""},
    {"LilleAge",                 EntryBox,     "TabSheet8",        "",                                                           194,   5,  70,  31, Box,          0, "Label40"},
    {"LilleAlbumin",             EntryBox,     "TabSheet8",        "",                                                           194,  40,  70,  31, Box,          2, "Label41"},
    {"LilleAlbuminUnit",         UnitList,     "TabSheet8",        "",                                                           268,  40,  70,  31, InputLabel,   2, "LilleAlbumin"},
    {"LilleCreatinine",          EntryBox,     "TabSheet8",        "",                                                           194,  75,  70,  31, Box,          4, "Label42"},
    {"LilleCreatinineUnit",      UnitList,     "TabSheet8",        "",                                                           268,  75, 100,  31, InputLabel,   4, "LilleCreatinine"},
    {"LilleBilirubin0",          EntryBox,     "TabSheet8",        "",                                                           570,   5,  70,  31, Box,          1, "Label43"},
    {"LilleBilirubin0Unit",      UnitList,     "TabSheet8",        "",                                                           644,   5, 100,  31, InputLabel,   1, "LilleBilirubin0"},
    {"LilleBilirubin7",          EntryBox,     "TabSheet8",        "",                                                           570,  40,  70,  31, Box,          3, "Label44"},
    {"LilleBilirubin7Unit",      UnitList,     "TabSheet8",        "",                                                           644,  40, 100,  31, InputLabel,   3, "LilleBilirubin7"},
    {"LilleProthrombin",         EntryBox,     "TabSheet8",        "",                                                           570,  75,  70,  31, Box,          5, "Label45"},
    {"LilleScore",               ResultBox,    "TabSheet8",        "",                                                           194, 135, 100,  31, Box,          6, "Label46"},
    {"LilleInfo",                ResultBox,    "TabSheet8",        "",                                                            88, 174, 490,  31, Box,          7, "Label47"},

    // TabSheet9: FIB-4, APRI and the NAFLD fibrosis score. Age and the
    // aminotransferases on the left, the other entries on the right; each
    // score in a row with its band text; the note names the bands.
    {"FibrosisLabel1",           Label,        "TabSheet9",        captions::kFibrosisAge,                                        10,   8, 216,  19, InputLabel,   X, ""},
    {"FibrosisAge",              EntryBox,     "TabSheet9",        "",                                                           230,   2,  64,  26, Box,          0, "FibrosisLabel1"},
    {"FibrosisLabel5",           Label,        "TabSheet9",        captions::kFibrosisPlatelets,                                 406,   8, 170,  19, InputLabel,   X, ""},
    {"FibrosisPlatelets",        EntryBox,     "TabSheet9",        "",                                                           580,   2,  64,  26, Box,          1, "FibrosisLabel5"},
    {"FibrosisLabel2",           Label,        "TabSheet9",        captions::kFibrosisAst,                                        10,  36, 216,  19, InputLabel,   X, ""},
    {"FibrosisAst",              EntryBox,     "TabSheet9",        "",                                                           230,  30,  64,  26, Box,          2, "FibrosisLabel2"},
    {"FibrosisAstUnit",          UnitList,     "TabSheet9",        "",                                                           298,  30, 100,  26, InputLabel,   2, "FibrosisAst"},
    {"FibrosisLabel6",           Label,        "TabSheet9",        captions::kFibrosisAlbumin,                                   406,  36, 170,  19, InputLabel,   X, ""},
    {"FibrosisAlbumin",          EntryBox,     "TabSheet9",        "",                                                           580,  30,  64,  26, Box,          3, "FibrosisLabel6"},
    {"FibrosisAlbuminUnit",      UnitList,     "TabSheet9",        "",                                                           648,  30,  70,  26, InputLabel,   3, "FibrosisAlbumin"},
    {"FibrosisLabel3",           Label,        "TabSheet9",        captions::kFibrosisAlt,                                        10,  64, 216,  19, InputLabel,   X, ""},
    {"FibrosisAlt",              EntryBox,     "TabSheet9",        "",                                                           230,  58,  64,  26, Box,          4, "FibrosisLabel3"},
    {"FibrosisAltUnit",          UnitList,     "TabSheet9",        "",                                                           298,  58, 100,  26, InputLabel,   4, "FibrosisAlt"},
    {"FibrosisLabel7",           Label,        "TabSheet9",        captions::kFibrosisBmi,                                       406,  64, 170,  19, InputLabel,   X, ""},
    {"FibrosisBmi",              EntryBox,     "TabSheet9",        "",                                                           580,  58,  64,  26, Box,          5, "FibrosisLabel7"},
    {"FibrosisLabel4",           Label,        "TabSheet9",        captions::kFibrosisAstUln,                                     10,  92, 216,  19, InputLabel,   X, ""},
    {"FibrosisAstUln",           EntryBox,     "TabSheet9",        "",                                                           230,  86,  64,  26, Box,          6, "FibrosisLabel4"},
    {"FibrosisAstUlnUnit",       UnitList,     "TabSheet9",        "",                                                           298,  86, 100,  26, InputLabel,   6, "FibrosisAstUln"},
    {"FibrosisDiabetes",         CheckBox,     "TabSheet9",        captions::kFibrosisDiabetes,                                  416,  91, 330,  17, Note,         7, ""},
    {"Bevel9",                   Bevel,        "TabSheet9",        "",                                                             0, 116, kFullWidth,   4, Window,       X, ""},
    {"FibrosisLabel8",           Label,        "TabSheet9",        "FIB-4 :",                                                     10, 127,  80,  22, ResultLabel,  X, ""},
    {"Fib4",                     ResultBox,    "TabSheet9",        "",                                                            94, 124,  64,  26, Box,          8, "FibrosisLabel8"},
    {"FibrosisLabel9",           Label,        "TabSheet9",        "Заключение FIB-4 :",                                         164, 127, 198,  22, ResultLabel,  X, ""},
    {"Fib4Info",                 ResultBox,    "TabSheet9",        "",                                                           366, 124, 330,  26, Box,          9, "FibrosisLabel9"},
    {"FibrosisLabel10",          Label,        "TabSheet9",        "APRI :",                                                      10, 157,  80,  22, ResultLabel,  X, ""},
    {"Apri",                     ResultBox,    "TabSheet9",        "",                                                            94, 154,  64,  26, Box,         10, "FibrosisLabel10"},
    {"FibrosisLabel11",          Label,        "TabSheet9",        "Заключение APRI :",                                          164, 157, 198,  22, ResultLabel,  X, ""},
    {"ApriInfo",                 ResultBox,    "TabSheet9",        "",                                                           366, 154, 330,  26, Box,         11, "FibrosisLabel11"},
    {"FibrosisLabel12",          Label,        "TabSheet9",        "NAFLD :",                                                     10, 187,  80,  22, ResultLabel,  X, ""},
    {"Nfs",                      ResultBox,    "TabSheet9",        "",                                                            94, 184,  64,  26, Box,         12, "FibrosisLabel12"},
    {"FibrosisLabel13",          Label,        "TabSheet9",        "Заключение NAFLD :",                                         164, 187, 198,  22, ResultLabel,  X, ""},
    {"NfsInfo",                  ResultBox,    "TabSheet9",        "",                                                           366, 184, 330,  26, Box,         13, "FibrosisLabel13"},
    {"FibrosisNote",             NoteLabel,    "TabSheet9",        "Заключения: FIB-4 — пороги НАЖБП 1,30 / 2,67, с 65 лет 2,00 (вирусные гепатиты: 1,45 / 3,25); APRI — цирроз 1,00 / 2,00",
                                                                                                                                    0, 211, 740,  16, Note,         X, ""},
});

constexpr const char* kProthrombinProlongationTip =
    "Удлинение протромбинового времени по сравнению с контролем, сек (время больного минус время контроля), "
    "не само время, не ПТИ, не % по Квику и не МНО; МНО 2,5 здесь занижает класс; класс по МНО — "
    "на вкладке 7 (Alt+7), см. справку";
constexpr const char* kCtpInrTip =
    "Класс Child-Pugh с МНО вместо протромбинового времени (для оценки прогноза цирроза): билирубин "
    "менее 34,2 / 34,2–51,3 / более 51,3 мкмоль/л (2 и 3 мг/дл), альбумин более 35 / 28–35 / менее 28 г/л, "
    "МНО менее 1,7 / 1,7–2,3 / более 2,3, асцит и энцефалопатия как на вкладке 5; A 5–6, B 7–9, C 10–15 баллов "
    "(Pugh 1973; полосы МНО — соглашение справочников, напр. MSD Manual) — см. справку";
constexpr const char* kNeutrophilPercentTip =
    "Эозинофилы + палочкоядерные + сегментоядерные, %: эозинофилы включены, это не доля нейтрофилов — см. справку";
// The list on both pages: its items as ascites grades (International
// Ascites Club) at the time of scoring, on treatment, as the command line
// reads them (cli/Inputs.cpp refuses grade 2 alone).
constexpr const char* kAscitesTip =
    "Асцит в момент оценки, на фоне лечения (степени International Ascites Club): «Нет» — асцита нет, 1 балл; "
    "«Эпизодически» — 1-я степень или асцит, который на диуретиках уменьшился до 1-й степени или исчез, в том числе "
    "2-я степень, отвечающая на диуретики, 2 балла; «Рефрактерный» — 2-я или 3-я степень, которая сохраняется "
    "на диуретиках или без них, 3 балла — см. справку";
constexpr const char* kSurvivalTip =
    "Приблизительная выживаемость класса по когортам 1970–1980-х годов, одна для всех больных класса; "
    "не индивидуальный прогноз — см. справку";

// The results and boxes whose meaning differs from today's standard.
constexpr std::array kToolTips = std::to_array<TToolTipRow>({
    {"IBMResult",          "Категории программы: 19,5 / 25 / 28 / 31 / 36 / 41, не категории ВОЗ (18,5 / 25 / 30 / 35 / 40); "
                           "не для детей и беременных — см. справку"},
    {"Label9",             kNeutrophilPercentTip},
    {"Neutrophil",         kNeutrophilPercentTip},
    {"Neutr_a",            "Включает эозинофилы, поэтому это не абсолютное число нейтрофилов (АЧН); для АЧН введите «Эоз%» 0 — см. справку"},
    {"Insulin",            "Инсулин натощак в мкЕД/мл (= мЕД/л), не в МЕ/мл; инсулин в пмоль/л вводите, выбрав пмоль/л в списке "
                           "рядом с полем — см. справку"},
    {"Label15",            "Порог 2,77 — верхний квинтиль одной популяции (Bonora 1998), а не общепринятая норма; "
                           "не для больных на инсулине — см. справку"},
    {"Label29",            kProthrombinProlongationTip},
    {"ctpPTime",           kProthrombinProlongationTip},
    {"ctpAscites",         kAscitesTip},
    {"LiverAscites",       kAscitesTip},
    {"ctpOneYearSurvival", kSurvivalTip},
    {"ctpTwoYearSurvival", kSurvivalTip},
    {"MeldIndex",          "Исходная формула MELD 2001 г. с поправкой на этиологию, без границ значений и без натрия; "
                           "не для листа ожидания и не для порога MELD ≥ 21 при алкогольном гепатите; сегодняшние "
                           "MELD, MELD-Na и MELD 3.0 — на вкладке 7 (Alt+7), см. справку"},
    {"MeldInfo",           "Трёхмесячная смертность больных в листе ожидания трансплантации печени в США в 1999–2001 гг. "
                           "(Wiesner 2003) по диапазонам MELD с границами и без поправки на этиологию; для этой формулы "
                           "не калибрована — см. справку"},
    {"AlcoholFactor",      "Отметка вычитает из MELD 6,43 балла (формула 2001 г.); для сегодняшних решений и порогов, "
                           "в том числе MELD ≥ 21 при алкогольном гепатите, не ставьте её — см. справку"},
    {"MeldOptn",           "MELD по правилам OPTN (политика 9.1): значения ниже 1,0 считаются 1,0, креатинин выше "
                           "4,0 мг/дл или диализ — 4,0; MELD(i) округляется до десятых и умножается на 10; "
                           "не более 40. Без натрия: для сравнения с работами до 2016 г. — см. справку"},
    {"MeldNa",             "MELD-Na (OPTN, январь 2016 г.): очерёдность в листе ожидания трансплантации печени в США "
                           "в 2016–2023 гг. и прогноз трёхмесячной смертности; натрий 125–137 ммоль/л, поправка "
                           "только при MELD(i) больше 11; не более 40 — см. справку"},
    {"Meld3",              "MELD 3.0 (Kim 2021, Gastroenterology 161:1887; OPTN с июля 2023 г.): очерёдность в листе "
                           "ожидания и прогноз 90-дневной смертности; учитывает пол и альбумин, креатинин не более "
                           "3,0 мг/дл; не более 40 — см. справку"},
    {"CtpInrPoints",       kCtpInrTip},
    {"CtpInrClass",        kCtpInrTip},
    {"LiverDialysis",      "Диализ не менее двух раз за последние 7 дней или не менее 24 ч непрерывной "
                           "заместительной почечной терапии: креатинин считается 4,0 мг/дл (в MELD 3.0 — 3,0)"},
    {"LiverFemale",        "Женский пол добавляет к MELD 3.0 1,33 балла (Kim 2021); подросткам 12–17 лет правила OPTN "
                           "добавляют их при любом поле: для них отмечайте флажок и у мальчиков"},
    {"Anc",                "Абсолютное число нейтрофилов: лейкоциты × (палочкоядерные + сегментоядерные) / 100, "
                           "без эозинофилов; в 10^9/л при любой единице лейкоцитов — см. справку"},
    {"AncGrade",           "Степень нейтропении по CTCAE v5.0 по АЧН до округления: 1 — ниже 2,0 (нижняя граница нормы "
                           "программы, постоянная), 2 — ниже 1,5, 3 — ниже 1,0, 4 — ниже 0,5 ·10^9/л (0,495 — степень 4); пусто при лейкоцитах больше 100 ·10^9/л (100 000 /мкл) "
                           "— см. справку"},
    {"LilleScore",         "Модель Лилля (Louvet 2007): ответ на кортикостероиды при тяжёлом алкогольном гепатите "
                           "на 7-й день лечения; 0,45 и выше — ответа нет; группы Mathurin 2011: полный ответ до 0,16, "
                           "частичный 0,16–0,56, нулевой от 0,56 — см. справку"},
    {"EntryWarning",       "Предупреждение, которое предлагает единицу поля: щелчок по нему или Ctrl+Enter "
                           "(для первого из них) переводит поле в эту единицу — см. справку"},
    {"Fib4",               "FIB-4 (Sterling 2006): возраст × АСТ / (тромбоциты × √АЛТ); заключение по порогам НАЖБП "
                           "(Shah 2009): менее 1,30 (с 65 лет — 2,00, McPherson 2017) / более 2,67; при вирусных "
                           "гепатитах пороги 1,45 / 3,25 — см. справку"},
    {"Apri",               "APRI (Wai 2003): (АСТ / верхняя граница нормы АСТ) × 100 / тромбоциты; заключение по порогам "
                           "цирроза 1,00 / 2,00 (ВОЗ 2015: более 2,0); значимый фиброз — 0,50 / 1,50; пустая граница "
                           "нормы — 40 Ед/л — см. справку"},
    {"Nfs",                "Шкала фиброза NAFLD (Angulo 2007): менее −1,455 — выраженный фиброз маловероятен, более "
                           "0,676 — вероятен; заключение следует за двумя показанными знаками — см. справку"},
    {"FibrosisAstUln",     "Верхняя граница нормы АСТ вашей лаборатории; пустое поле считается 40 Ед/л — см. справку"},
    {"LilleInfo",          "Ответ по порогу 0,45 (Louvet 2007); выживаемость за 6 месяцев около 85% ниже 0,45 и около 25% "
                           "от 0,45 — это когорта авторов модели 2007 г., а не прогноз этого больного; решение "
                           "о прекращении кортикостероидов — см. справку"},
});

constexpr std::array kMenus = std::to_array<TMenuRow>({
    {"FileMenu",      "Файл",                                 ""},
    // The shortcut is acCopyRecord's: the item only names it.
    {"mi_CopyRecord", "Копировать результат\tCtrl+Shift+C", "FileMenu"},
    {"FS0",           "-",                                    "FileMenu"},
    {"mi_Exit",       "Закрыть",                              "FileMenu"},
    {"HelpMenu",      "?",                                    ""},
    {"mi_Help",       "Помощь",                               "HelpMenu"},
    {"HS0",           "-",                                    "HelpMenu"},
    {"mi_About",      "О программе...",                       "HelpMenu"},
});

constexpr std::array kActions = std::to_array<TActionRow>({
    {"acClearAll",  "Очистить все формы (Alt+Del)", QKeyCombination(Qt::AltModifier, Qt::Key_Delete)},
    {"acClearForm", "Очистить форму (Ctrl+Del)",    QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)},
    // The first warning that suspects its box's unit: the box takes that unit.
    {"acWarningUnit", "Единица из предупреждения (Ctrl+Enter)", QKeyCombination(Qt::ControlModifier, Qt::Key_Return)},
    // The shown page as one line for the case notes, on the clipboard.
    {"acCopyRecord", "Копировать результат (Ctrl+Shift+C)", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C)},
});
// clang-format on

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A right-aligned label sized to its text keeps its right edge: a text
// wider than the designed box grows to the left.
QRect RightAlignedLabelGeometry(const TControlRow& row, const QFont& font) {
    const int textWidth = QFontMetrics(font).horizontalAdvance(Text(row.caption));
    const int width = std::max(row.width, textWidth);
    return {row.left + row.width - width, row.top, width, row.height};
}

}  // namespace

namespace {
std::vector<TControlRow>& Controls() {
    static std::vector<TControlRow> rows(kControls.begin(), kControls.end());
    return rows;
}
}  // namespace

std::span<const TControlRow> ControlRows() { return Controls(); }
void AppendControlRowsForTesting(std::span<const TControlRow> rows) {
    Controls().insert(Controls().end(), rows.begin(), rows.end());
}
std::span<const TToolTipRow> ToolTipRows() { return kToolTips; }
std::span<const TMenuRow> MenuRows() { return kMenus; }
std::span<const TActionRow> ActionRows() { return kActions; }

QString AccessibleCaption(const QString& caption) {
    QString text = caption;
    text.remove(u'&');
    text = text.trimmed();
    if (text.endsWith(u':')) text.chop(1);
    return text.trimmed();
}

void BuildActions(QMainWindow& window, TNamedObjects& named) {
    auto* actions = new QObject(&window);
    actions->setObjectName(QStringLiteral("Actions"));
    named.insert(actions->objectName(), actions);
    for (const TActionRow& row : ActionRows()) {
        auto* action = new QAction(Text(row.caption), actions);
        action->setObjectName(Text(row.name));
        action->setShortcut(QKeySequence(row.shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
        named.insert(action->objectName(), action);
    }
}

namespace {

// The page shown at start is the first one; the controls on every other
// page (at any depth) are "later" rows, built once the window has been
// painted (BuildLaterPages). The pages themselves, and with them the tab
// row, are always built at once.
std::vector<bool> LaterRows() {
    std::vector<bool> later;
    QSet<QString> laterContainers;
    bool firstPageSeen = false;
    for (const TControlRow& row : ControlRows()) {
        const QString name = Text(row.name);
        const bool isLater = laterContainers.contains(Text(row.parent));
        if (row.kind == TKind::Page && !isLater) {
            if (firstPageSeen) laterContainers.insert(name);
            firstPageSeen = true;
        } else if (isLater) {
            laterContainers.insert(name);
        }
        later.push_back(isLater);
    }
    return later;
}

struct TCaption {
    QTabWidget* pages;
    int index;
    QString text;
};

// Creates the control of one row in its container (found in `named`),
// named as the row and entered in `named`. A page goes into its page
// control without its caption, which is added to `captions`.
QWidget* BuildRow(const TControlRow& row, QWidget* client, TNamedObjects& named, QList<TCaption>& captions) {
    const QString name = Text(row.name);
    const QString caption = Text(row.caption);
    QWidget* parent = *row.parent ? qobject_cast<QWidget*>(named.value(Text(row.parent))) : client;
    const QFont font = RoleFont(row.font);
    QWidget* widget = nullptr;
    switch (row.kind) {
    case TKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setGeometry(RightAlignedLabelGeometry(row, font));
        widget = label;
        break;
    }
    case TKind::NoteLabel: {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        TTabSheet::SetBottomAligned(*label);
        widget = label;
        break;
    }
    case TKind::LinkLabel: {
        // Without a web site the line stays empty.
        auto* label = new TClickLabel(*kWebSiteAddress ? Text(kWebSiteAddress) + u' ' : QString(), parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        label->setCursor(Qt::PointingHandCursor);
        widget = label;
        break;
    }
    case TKind::WarningStrip: {
        auto* label = new TWarningStrip(parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setContentsMargins(6, 2, 6, 2);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
        label->setPalette(palette);
        label->setAccessibleName(Text(kWarningStripName));
        widget = label;
        break;
    }
    case TKind::EntryBox:
    case TKind::ResultBox: {
        auto* box = new QLineEdit(parent);
        if (row.kind == TKind::EntryBox) {
            if (const PageInput* input = FindEntryInput(row.name)) {
                box->setMaxLength(input->maxLength);
                // What an empty box counts as.
                box->setPlaceholderText(QString::fromStdU16String(std::u16string(input->defaultText)));
            }
        } else {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::ClickFocus);
        }
        widget = box;
        break;
    }
    case TKind::DropDownList: {
        auto* list = new QComboBox(parent);
        list->addItems(caption.split(u'\n'));
        list->setCurrentIndex(0);
        widget = list;
        break;
    }
    case TKind::UnitList: {
        // The units of the box's quantity, the page's own first.
        const PageInput* input = FindEntryInput(row.link);
        const QuantityUnits* units = input != nullptr ? UnitsOf(input->quantity) : nullptr;
        if (units == nullptr) throw std::logic_error(std::string("no unit list for the box ") + row.link);
        auto* list = new TUnitList(parent);
        for (const Unit& unit : units->units) list->addItem(QString::fromStdU16String(std::u16string(unit.text)));
        list->setCurrentIndex(0);
        widget = list;
        break;
    }
    case TKind::CheckBox: widget = new QCheckBox(caption, parent); break;
    case TKind::GroupBox: widget = new QGroupBox(caption, parent); break;
    case TKind::Bevel: widget = new TBevel(parent); break;
    case TKind::PageControl: {
        auto* pages = new QTabWidget(parent);
        pages->setUsesScrollButtons(false);
        pages->setElideMode(Qt::ElideNone);
        widget = pages;
        break;
    }
    case TKind::Page: {
        auto* page = new TTabSheet;
        // The boxes' font, which the boxes and lists on the page then
        // have from the start: a font set on a box after it is built
        // lays its text out again, and on a list builds its drop-down.
        page->setFont(RoleFont(TFontRole::Box));
        if (*row.link) page->setToolTip(Text(row.link));
        // Captions come once every page is in: a tab added with its
        // caption measures every tab's caption again.
        auto* pages = static_cast<QTabWidget*>(parent);
        captions.append({pages, pages->addTab(page, QString()), caption});
        widget = page;
        break;
    }
    case TKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        widget = panel;
        break;
    }
    case TKind::SpeedButton: {
        auto* button = new QToolButton(parent);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setDefaultAction(qobject_cast<QAction*>(named.value(Text(row.link))));
        widget = button;
        break;
    }
    }
    widget->setObjectName(name);
    if (row.kind != TKind::Page && row.kind != TKind::Bevel && widget->font() != font) widget->setFont(font);
    if (row.kind != TKind::Page && row.kind != TKind::Label)
        widget->setGeometry(row.left, row.top, row.width, row.height);
    named.insert(name, widget);

    // A box is announced by its label's caption and reached with the
    // label's accelerator.
    if ((row.kind == TKind::EntryBox || row.kind == TKind::ResultBox || row.kind == TKind::DropDownList) && *row.link) {
        auto* label = qobject_cast<QLabel*>(named.value(Text(row.link)));
        label->setBuddy(widget);
        widget->setAccessibleName(AccessibleCaption(label->text()));
    }
    // A unit list is announced as its box's unit.
    if (row.kind == TKind::UnitList) {
        const auto* box = qobject_cast<QWidget*>(named.value(Text(row.link)));
        if (box == nullptr) throw std::logic_error(std::string("a unit list before its box ") + row.link);
        widget->setAccessibleName(box->accessibleName() + QString::fromUtf8(kUnitListAccessibleSuffix));
    }
    return widget;
}

// Builds the rows that are later rows or not, as `later` says; a row whose
// control exists already is skipped. The full-width rows take the client
// area's width; the tooltips go on the controls built here.
QList<QWidget*> BuildRows(QWidget* client, TNamedObjects& named, bool later) {
    const std::vector<bool> laterRows = LaterRows();
    QList<TCaption> captions;  // the pages' (built in the first pass)
    const std::span<const TControlRow> rows = ControlRows();
    QList<QWidget*> built;
    QList<const TControlRow*> fullWidth;  // rows across the window or a page
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TControlRow& row = rows[i];
        if (laterRows[i] != later || named.contains(Text(row.name))) continue;
        built.append(BuildRow(row, client, named, captions));
        if (row.kind != TKind::Page && row.kind != TKind::Label && row.width == kFullWidth) fullWidth.append(&row);
    }
    for (const TCaption& caption : captions) caption.pages->setTabText(caption.index, caption.text);
    // As wide as the tab row with every caption whole (the scroll buttons
    // are off, so a tab beyond the edge would not be reachable at all),
    // measured in the captions' font at the display's scale.
    if (!later) {
        int width = kClientWidth;
        for (const TCaption& caption : captions) width = std::max(width, caption.pages->minimumSizeHint().width());
        client->setFixedSize(width, kClientHeight);
    }
    for (const TControlRow* row : fullWidth) {
        auto* widget = static_cast<QWidget*>(named.value(Text(row->name)));
        const int frame = widget->parentWidget() == client ? 0 : kPageFrameWidth;
        widget->resize(client->width() - frame - widget->x(), widget->height());
    }
    // A name without a control leaves no tooltip, which the tooltip test reports.
    for (const TToolTipRow& row : ToolTipRows()) {
        auto* widget = qobject_cast<QWidget*>(named.value(Text(row.name)));
        if (widget != nullptr && built.contains(widget)) widget->setToolTip(Text(row.text));
    }
    return built;
}

}  // namespace

void BuildControls(QMainWindow& window, TNamedObjects& named) {
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("ClientArea"));
    window.setCentralWidget(client);
    BuildRows(client, named, false);
}

QList<QWidget*> BuildLaterPages(QMainWindow& window, TNamedObjects& named) {
    return BuildRows(window.centralWidget(), named, true);
}

void BuildMenu(QMainWindow& window, TNamedObjects& named) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    named.insert(bar->objectName(), bar);
    QHash<QString, QMenu*> menus;
    for (const TMenuRow& row : MenuRows()) {
        const QString caption = Text(row.caption);
        if (!*row.parent) {
            QMenu* menu = bar->addMenu(caption);
            menu->setObjectName(Text(row.name));
            menus.insert(Text(row.name), menu);
            named.insert(menu->objectName(), menu);
            continue;
        }
        QMenu* menu = menus.value(Text(row.parent));
        QAction* item = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
        item->setObjectName(Text(row.name));
        named.insert(item->objectName(), item);
    }
}

// The panel's buttons never take the focus. Qt skips the controls of
// hidden pages and those that take no focus from Tab.
void SetTabOrder(const TNamedObjects& named) {
    QHash<QString, QList<const TControlRow*>> byParent;
    for (const TControlRow& row : ControlRows()) {
        if (row.tabOrder != kNoTabStop) byParent[Text(row.parent)].append(&row);
    }
    for (auto& rows : byParent) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TControlRow* a, const TControlRow* b) { return a->tabOrder < b->tabOrder; });
    }
    QList<QWidget*> chain;
    auto visit = [&](auto& self, const QString& parent) -> void {
        for (const TControlRow* row : byParent.value(parent)) {
            auto* widget = qobject_cast<QWidget*>(named.value(Text(row->name)));
            if (widget == nullptr) continue;  // on a page not built yet, as its children
            chain.append(widget);
            self(self, Text(row->name));
        }
    };
    visit(visit, QString());
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace medcalc
