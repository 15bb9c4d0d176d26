// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPosition.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "PositionFile.h"
#include "ProfileFile.h"

namespace medcalc {

QString IniFileName(TPlatform& platform) {
    const QString executable = platform.ExecutablePath();
    const QString folder = QFileInfo(executable).absolutePath();
    const bool besideExecutable =
        !IsInstalledCopy(executable, InstalledProgramFolders()) && platform.FolderWritable(folder);
    return PositionFilePath(executable, besideExecutable, platform.UserConfigFolder());
}

void LoadWindowPosition(QWidget& window, TPlatform& platform) {
    const QString path = IniFileName(platform);
    if (platform.FileExists(path)) {
        const int left = ReadProfileInteger(path, kPositionSection, kLeftKey, kDefaultPosition);
        const int top = ReadProfileInteger(path, kPositionSection, kTopKey, kDefaultPosition);
        window.move(left, top);
    }
    platform.FitOnNearestMonitor(window);
}

bool SaveWindowPosition(const QWidget& window, TPlatform& platform) {
    const QString path = IniFileName(platform);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteProfileIntegers(path, kPositionSection, {{kLeftKey, window.x()}, {kTopKey, window.y()}});
}

}  // namespace medcalc
