// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Platform.h"

namespace medcalc {

QString OpenerErrorText(int code) {
    switch (code) {
    case 1: return QStringLiteral("The opener was called the wrong way.");
    case 2: return QStringLiteral("The document or address does not exist.");
    case 3: return QStringLiteral("A program the opener needs is not installed.");
    case 4: return QStringLiteral("No program could open the document or address.");
    case kOpenerMissing: return QStringLiteral("No program to open documents is installed (xdg-open, from xdg-utils).");
    case kOpenerCrashed: return QStringLiteral("The opener ended abnormally.");
    default: return QStringLiteral("The opener failed.");
    }
}

QString OpenFailureMessage(const TOpenOutcome& outcome) {
    if (outcome.code == 0) return QStringLiteral("A call to an OS function failed");
    return QStringLiteral("System Error.  Code: %1.\n%2").arg(outcome.code).arg(outcome.text);
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

}  // namespace medcalc
