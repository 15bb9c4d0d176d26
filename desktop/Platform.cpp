// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

namespace medcalc {

// The window speaks Russian: so do the boxes that report the opener.
QString OpenerErrorText(int code) {
    switch (code) {
    case 1: return QStringLiteral("Программа открытия вызвана неверно.");
    case 2: return QStringLiteral("Документ или адрес не существует.");
    case 3: return QStringLiteral("Не установлена программа, нужная для открытия.");
    case 4: return QStringLiteral("Ни одна программа не смогла открыть документ или адрес.");
    case kOpenerMissing:
        return QStringLiteral("Не установлена программа открытия документов (xdg-open из пакета xdg-utils).");
    case kOpenerCrashed: return QStringLiteral("Программа открытия завершилась аварийно.");
    default: return QStringLiteral("Открыть не удалось.");
    }
}

QString OpenFailureMessage(const TOpenOutcome& outcome) {
    if (outcome.code == 0) return QStringLiteral("Сбой вызова функции системы");
    return QStringLiteral("Системная ошибка.  Код: %1.\n%2").arg(outcome.code).arg(outcome.text);
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

}  // namespace medcalc
