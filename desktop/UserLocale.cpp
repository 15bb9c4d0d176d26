// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UserLocale.h"

#include <QLocale>
#include <QString>

namespace medcalc {

char16_t UserDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.at(0).unicode() : u'.';
}

}  // namespace medcalc
