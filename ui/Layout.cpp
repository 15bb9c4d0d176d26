#include "Layout.h"

#include <QString>
#include <array>

namespace medcalc {

namespace {

using enum TKind;
using enum TFontRole;

constexpr int N = kNoLimit;
constexpr int X = kNoTabStop;

// clang-format off
constexpr std::array kControls = std::to_array<TControlRow>({
//   name                        kind          parent              caption                                                      left  top  width height font         max tab link
    {"Label16",                  LinkLabel,    "",                 "",  /* the web-site address and one blank */                  0, 299, 592,  16, Link,         N, X, ""},
    {"PageControl",              PageControl,  "",                 "",                                                             0,  41, 592, 258, TabCaption,   N, 0, ""},
    {"Panel1",                   Panel,        "",                 "",                                                             0,   0, 592,  41, Window,       N, 1, ""},
    {"btClearAll",               SpeedButton,  "Panel1",           "",                                                             6,   6, 173,  30, Window,       N, X, "acClearAll"},
    {"btClearForm",              SpeedButton,  "Panel1",           "",                                                           181,   6, 153,  30, Window,       N, X, "acClearForm"},

    {"TabSheet1",                Page,         "PageControl",      "&1 ИМТ",                                                       0,   0,   0,   0, TabCaption,   N, 0, "Индекс массы тела"},
    {"TabSheet2",                Page,         "PageControl",      "&2 Нейтрофилы",                                                0,   0,   0,   0, TabCaption,   N, 1, ""},
    {"TabSheet3",                Page,         "PageControl",      "&3 HOMA",                                                      0,   0,   0,   0, TabCaption,   N, 2, ""},
    {"TabSheet4",                Page,         "PageControl",      "&4 Мэддрей",                                                   0,   0,   0,   0, TabCaption,   N, 3, ""},
    {"TabSheet5",                Page,         "PageControl",      "&5 Child-Turcotte-Pugh",                                       0,   0,   0,   0, TabCaption,   N, 4, ""},
    {"TabSheet6",                Page,         "PageControl",      "&6 MELD",                                                      0,   0,   0,   0, TabCaption,   N, 5, ""},

    // Body-mass index
    {"Label1",                   Label,        "TabSheet1",        "Рост, см или метры :",                                        53,  15, 154,  19, InputLabel,   N, X, ""},
    {"Label2",                   Label,        "TabSheet1",        "Вес, кг :",                                                  147,  51,  60,  19, InputLabel,   N, X, ""},
    {"Label3",                   Label,        "TabSheet1",        "Результат :",                                                 39, 182, 102,  22, ResultLabel,  N, X, ""},
    {"Bevel1",                   Bevel,        "TabSheet1",        "",                                                             0,  88, 582,   4, Window,       N, X, ""},
    {"Label4",                   Label,        "TabSheet1",        "Индекс массы тела :",                                        152, 103, 182,  22, ResultLabel,  N, X, ""},
    {"Label5",                   Label,        "TabSheet1",        "Диапазон нормального веса, кг :",                             40, 142, 295,  22, ResultLabel,  N, X, ""},
    {"IBMHeight",                EntryBox,     "TabSheet1",        "",                                                           215,   9, 121,  31, Box,          5, 0, "Label1"},
    {"IBMWeight",                EntryBox,     "TabSheet1",        "",                                                           215,  45, 121,  31, Box,          5, 1, "Label2"},
    {"IBMResult",                ResultBox,    "TabSheet1",        "",                                                           149, 178, 324,  31, Box,          N, 4, "Label3"},
    {"IBM",                      ResultBox,    "TabSheet1",        "",                                                           342,  99, 131,  31, Box,          N, 2, "Label4"},
    {"NormalWeight",             ResultBox,    "TabSheet1",        "",                                                           342, 138, 131,  31, Box,          N, 3, "Label5"},

    // Neutrophil count
    {"Label6",                   Label,        "TabSheet2",        "Эоз% :",                                                      51,  15,  53,  19, InputLabel,   N, X, ""},
    {"Label7",                   Label,        "TabSheet2",        "П/я, % :",                                                   263,  15,  62,  19, InputLabel,   N, X, ""},
    {"Bevel2",                   Bevel,        "TabSheet2",        "",                                                             0,  98, 582,   4, Window,       N, X, ""},
    {"Label8",                   Label,        "TabSheet2",        "С/я, % :",                                                    43,  54,  61,  19, InputLabel,   N, X, ""},
    {"Label9",                   Label,        "TabSheet2",        "Нейтр. % :",                                                 101, 122,  93,  22, ResultLabel,  N, X, ""},
    {"Label10",                  Label,        "TabSheet2",        "Нейтр. абс. :",                                               86, 167, 108,  22, ResultLabel,  N, X, ""},
    {"Label11",                  Label,        "TabSheet2",        "Лейкоциты :",                                                232,  54,  93,  19, InputLabel,   N, X, ""},
    {"Eosinophil",               EntryBox,     "TabSheet2",        "",                                                           112,   9, 102,  31, Box,          5, 0, "Label6"},
    {"StabNeutrophil",           EntryBox,     "TabSheet2",        "",                                                           333,   9, 107,  31, Box,          5, 1, "Label7"},
    {"SegLeukocyte",             EntryBox,     "TabSheet2",        "",                                                           112,  48, 102,  31, Box,          5, 2, "Label8"},
    {"Neutrophil",               ResultBox,    "TabSheet2",        "",                                                           202, 118, 139,  31, Box,          N, 4, "Label9"},
    {"Neutr_a",                  ResultBox,    "TabSheet2",        "",                                                           202, 163, 138,  31, Box,          N, 5, "Label10"},
    {"Leucocyte",                EntryBox,     "TabSheet2",        "",                                                           333,  48, 107,  31, Box,          7, 3, "Label11"},

    // HOMA index ("НОМА" in the labels is Cyrillic, "HOMA" in the tab Latin)
    {"Label12",                  Label,        "TabSheet3",        "Инсулин натощак, МЕ/мл :",                                    62,  15, 197,  19, InputLabel,   N, X, ""},
    {"Label13",                  Label,        "TabSheet3",        "Глюкоза натощак, мМоль/л :",                                  46,  51, 213,  19, InputLabel,   N, X, ""},
    {"Bevel3",                   Bevel,        "TabSheet3",        "",                                                             0,  88, 582,   4, Window,       N, X, ""},
    {"Label14",                  Label,        "TabSheet3",        "НОМА-индекс :",                                               60, 118, 135,  22, ResultLabel,  N, X, ""},
    {"Label15",                  NoteLabel,    "TabSheet3",        "НОМА -индекс в норме должен быть менее 2,77",                  0, 211, 305,  16, Note,         N, X, ""},
    {"Insulin",                  EntryBox,     "TabSheet3",        "",                                                           267,   9, 121,  31, Box,          4, 0, "Label12"},
    {"Glucose",                  EntryBox,     "TabSheet3",        "",                                                           267,  45, 121,  31, Box,          4, 1, "Label13"},
    {"HOMAIndex",                ResultBox,    "TabSheet3",        "",                                                           202, 114, 147,  31, Box,          N, 2, "Label14"},

    // Maddrey discriminant function
    {"Label17",                  Label,        "TabSheet4",        "Протромбиновое время больного, сек :",                        37,  15, 292,  19, InputLabel,   N, X, ""},
    {"Label18",                  Label,        "TabSheet4",        "Протромбиновое время в норме, сек :",                         48,  51, 281,  19, InputLabel,   N, X, ""},
    {"Bevel4",                   Bevel,        "TabSheet4",        "",                                                             0, 128, 582,   4, Window,       N, X, ""},
    {"Label19",                  Label,        "TabSheet4",        "Индекс Мэддрея :",                                            40, 150, 159,  22, ResultLabel,  N, X, ""},
    {"Label20",                  NoteLabel,    "TabSheet4",        "Индекс Мэддрея > или =32 соответствует тяжелой атаке ОАГ",    0, 211, 399,  16, Note,         N, X, ""},
    {"Label21",                  Label,        "TabSheet4",        "Сывороточный билирубин, мкМоль/л :",                          41,  87, 288,  19, InputLabel,   N, X, ""},
    {"PT_Patient",               EntryBox,     "TabSheet4",        "",                                                           337,   9, 121,  31, Box,          4, 0, "Label17"},
    {"PT_Norm",                  EntryBox,     "TabSheet4",        "",                                                           337,  45, 121,  31, Box,          4, 1, "Label18"},
    {"Index_Medrei",             ResultBox,    "TabSheet4",        "",                                                           206, 146, 147,  31, Box,          N, 3, "Label19"},
    {"Bilirubin",                EntryBox,     "TabSheet4",        "",                                                           337,  81, 121,  31, Box,          4, 2, "Label21"},

    // Child-Turcotte-Pugh score
    {"Label27",                  Label,        "TabSheet5",        "Билирубин, мкМоль/л :",                                       49,  11, 172,  19, InputLabel,   N, X, ""},
    {"Label28",                  Label,        "TabSheet5",        "Альбумин, г/л:",                                             351,  11, 111,  19, InputLabel,   N, X, ""},
    {"Label29",                  Label,        "TabSheet5",        "Протромбиновое время, сек :",                                  3,  51, 218,  19, InputLabel,   N, X, ""},
    {"Label30",                  Label,        "TabSheet5",        "Асцит :",                                                    325,  51,  55,  19, InputLabel,   N, X, ""},
    {"Label31",                  Label,        "TabSheet5",        "Печ. энцефалопатия :",                                         4,  90, 163,  19, InputLabel,   N, X, ""},
    {"ctpBilirubin",             EntryBox,     "TabSheet5",        "",                                                           229,   5,  83,  31, Box,          4, 0, "Label27"},
    {"ctpSerumAlbumin",          EntryBox,     "TabSheet5",        "",                                                           470,   5, 100,  31, Box,          4, 1, "Label28"},
    {"ctpPTime",                 EntryBox,     "TabSheet5",        "",                                                           229,  45,  83,  31, Box,          4, 2, "Label29"},
    {"ctpAscites",               DropDownList, "TabSheet5",        "Нет\nЭпизодически\nРефрактерный",                            387,  45, 183,  31, Box,          N, 3, "Label30"},
    {"ctpHepaticEncephalopathy", DropDownList, "TabSheet5",        "Нет\nI - II (Небольшая / Умеренная)\nIII - IV (Умеренная / Выраженная)",
                                                                                                                                 177,  84, 394,  31, Box,          N, 4, "Label31"},
    {"ctpInterpretation",        GroupBox,     "TabSheet5",        "Интерпретация",                                                2, 115, 579, 113, Box,          N, 5, ""},
    {"Label32",                  Label,        "ctpInterpretation", "Баллы :",                                                     9,  31,  70,  22, ResultLabel,  N, X, ""},
    {"Label33",                  Label,        "ctpInterpretation", "Класс :",                                                    17,  71,  62,  22, ResultLabel,  N, X, ""},
    {"Label34",                  Label,        "ctpInterpretation", "Выживаемость один год :",                                   230,  31, 232,  22, ResultLabel,  N, X, ""},
    {"Label35",                  Label,        "ctpInterpretation", "Выживаемость два года :",                                   234,  71, 228,  22, ResultLabel,  N, X, ""},
    {"ctpPoints",                ResultBox,    "ctpInterpretation", "",                                                           86,  27,  86,  31, Box,          N, 0, "Label32"},
    {"ctpClass",                 ResultBox,    "ctpInterpretation", "",                                                           86,  67,  86,  31, Box,          N, 1, "Label33"},
    {"ctpOneYearSurvival",       ResultBox,    "ctpInterpretation", "",                                                          469,  27,  86,  31, Box,          N, 2, "Label34"},
    {"ctpTwoYearSurvival",       ResultBox,    "ctpInterpretation", "",                                                          469,  67,  86,  31, Box,          N, 3, "Label35"},

    // MELD score (the accelerator of AlcoholFactor is the Cyrillic "а")
    {"Label22",                  Label,        "TabSheet6",        "Креатинин, мкМоль/л :",                                      158,   9, 171,  19, InputLabel,   N, X, ""},
    {"Label23",                  Label,        "TabSheet6",        "Общий билирубин, мкМоль/л :",                                100,  43, 229,  19, InputLabel,   N, X, ""},
    {"Label24",                  Label,        "TabSheet6",        "Нормализованное отношение (МНО) :",                           48,  78, 281,  19, InputLabel,   N, X, ""},
    {"Bevel6",                   Bevel,        "TabSheet6",        "",                                                             0, 134, 582,   4, Window,       N, X, ""},
    {"Label25",                  Label,        "TabSheet6",        " Индекс MELD :",                                              99, 151, 134,  22, ResultLabel,  N, X, ""},
    {"Label26",                  Label,        "TabSheet6",        "Оценка смертности :",                                         45, 190, 188,  22, ResultLabel,  N, X, ""},
    {"MeldCreatinine",           EntryBox,     "TabSheet6",        "",                                                           337,   3, 100,  31, Box,          4, 0, "Label22"},
    {"MeldBilirubin",            EntryBox,     "TabSheet6",        "",                                                           337,  37, 100,  31, Box,          4, 1, "Label23"},
    {"MeldINR",                  EntryBox,     "TabSheet6",        "",                                                           337,  72, 100,  31, Box,          4, 2, "Label24"},
    {"MeldIndex",                ResultBox,    "TabSheet6",        "",                                                           240, 147, 100,  31, Box,          N, 4, "Label25"},
    {"MeldInfo",                 ResultBox,    "TabSheet6",        "",                                                           240, 186, 100,  31, Box,          N, 5, "Label26"},
    {"AlcoholFactor",            CheckBox,     "TabSheet6",        "&алкогольная или холестатическая этиология",                  46, 110, 393,  17, Note,         N, 3, ""},
});

constexpr const char* kProthrombinProlongationTip =
    "Удлинение протромбинового времени над контролем, сек (время больного минус контроль), "
    "не само время, не ПТИ и не МНО — см. справку";

constexpr std::array kToolTips = std::to_array<TToolTipRow>({
    {"Neutr_a",   "Включает эозинофилы, поэтому это не абсолютное число нейтрофилов; для него введите «Эоз%» 0 — см. справку"},
    {"Insulin",   "Инсулин натощак в мкЕД/мл (= мЕД/л), не в МЕ/мл; пмоль/л разделите на 6 — см. справку"},
    {"Label29",   kProthrombinProlongationTip},
    {"ctpPTime",  kProthrombinProlongationTip},
    {"MeldIndex", "Исходная формула MELD 2001 г. с поправкой на этиологию, без границ значений и без натрия; не для листа ожидания — см. справку"},
});

constexpr std::array kMenus = std::to_array<TMenuRow>({
    {"FileMenu", "Файл",           ""},
    {"mi_Exit",  "Закрыть",        "FileMenu"},
    {"HelpMenu", "?",              ""},
    {"mi_Help",  "Помощь",         "HelpMenu"},
    {"HS0",      "-",              "HelpMenu"},
    {"mi_About", "О программе...", "HelpMenu"},
});

constexpr std::array kActions = std::to_array<TActionRow>({
    {"acClearAll",  "Очистить все формы (Alt+Del)", QKeyCombination(Qt::AltModifier, Qt::Key_Delete)},
    {"acClearForm", "Очистить форму (Ctrl+Del)",    QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)},
});
// clang-format on

}  // namespace

std::span<const TControlRow> ControlRows() { return kControls; }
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

}  // namespace medcalc
