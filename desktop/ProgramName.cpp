// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramName.h"

namespace medcalc {

TProgramNames ProgramNames(const QString& executablePath) {
    const QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    const qsizetype firstDot = name.indexOf(u'.');
    const qsizetype lastDot = name.lastIndexOf(u'.');
    const QString stem = lastDot < 0 ? name : name.left(lastDot);

    TProgramNames names;
    const QString upToFirstDot = name.left(firstDot);
    names.title = upToFirstDot.left(1) + upToFirstDot.mid(1).toLower();
    names.helpBaseName = stem.toLower();
    if (!names.helpBaseName.isEmpty()) names.helpBaseName[0] = names.helpBaseName[0].toUpper();
    names.positionFileName = stem + QStringLiteral(".ini");
    return names;
}

}  // namespace medcalc
