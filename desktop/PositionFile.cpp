// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PositionFile.h"

#include <QDir>

#include "ProgramName.h"

namespace medcalc {

QString PositionFilePath(const QString& executablePath, bool folderWritable, const QString& configFolder) {
    const QString fileName = ProgramNames(executablePath).positionFileName;
    if (folderWritable) return executablePath.left(executablePath.lastIndexOf(u'/') + 1) + fileName;
    return QDir(configFolder).filePath(fileName);
}

}  // namespace medcalc
