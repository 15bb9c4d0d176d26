// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts for the window's tests.
#pragma once

#include <QString>

#include "UserLocale.h"

namespace medcalc::test {

// A text written with "," as the decimal separator, for the separator the
// window reads from the user's locale: only a comma between two digits.
//   "Билирубин ниже 51,3 мкмоль/л (3 мг/дл), порога" -> only "51,3" changes
inline QString Sep(const char* utf8) {
    QString text = QString::fromUtf8(utf8);
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == u',' && text[i - 1].isDigit() && text[i + 1].isDigit()) text[i] = QChar(UserDecimalSeparator());
    }
    return text;
}

}  // namespace medcalc::test
