// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PositionFile.h"

#include <QDir>
#include <QFileInfo>

#include "ProgramName.h"

namespace medcalc {

QString PositionFilePath(const QString& executablePath, bool besideExecutable, const QString& configFolder) {
    const QString fileName = ProgramNames(executablePath).positionFileName;
    if (besideExecutable) return executablePath.left(executablePath.lastIndexOf(u'/') + 1) + fileName;
    return QDir(configFolder).filePath(fileName);
}

QStringList InstalledProgramFolders() {
    return QString::fromUtf8(MEDCALC_INSTALLED_BIN_FOLDERS).split(u':', Qt::SkipEmptyParts);
}

bool IsInstalledCopy(const QString& executablePath, const QStringList& installedFolders) {
    const QFileInfo folder(QFileInfo(executablePath).absolutePath());
    const QString canonical = folder.canonicalFilePath();
    for (const QString& installed : installedFolders) {
        if (QDir::cleanPath(folder.absoluteFilePath()) == QDir::cleanPath(installed)) return true;
        const QString installedCanonical = QFileInfo(installed).canonicalFilePath();
        if (!canonical.isEmpty() && canonical == installedCanonical) return true;
    }
    return false;
}

bool HasInstalledLayout(const QString& executablePath, const QString& dataFromExecutable,
                        const std::function<bool(const QString&)>& folderExists) {
    if (dataFromExecutable.isEmpty()) return false;
    const QString folder = QFileInfo(executablePath).absolutePath();
    return folderExists(QDir::cleanPath(folder + u'/' + dataFromExecutable));
}

QString ConfigFolder(const QString& xdgConfigHome, const QString& homeFolder, const QString& programName) {
    const QString base = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)
                             ? xdgConfigHome
                             : QDir(homeFolder).filePath(QStringLiteral(".config"));
    return QDir::cleanPath(QDir(base).filePath(programName));
}

}  // namespace medcalc
