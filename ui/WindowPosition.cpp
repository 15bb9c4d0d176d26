// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPosition.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

#include "Help.h"
#include "PositionFile.h"
#include "ProfileFile.h"

namespace medcalc {

QString IniFileName(TPlatform& platform) {
    const QString executable = platform.ExecutablePath();
    const QString folder = QFileInfo(executable).absolutePath();
    const bool installed = IsInstalledCopy(executable, InstalledProgramFolders()) ||
                           HasInstalledLayout(executable, QString::fromUtf8(kDataFolderFromExecutable),
                                              [](const QString& path) { return QFileInfo(path).isDir(); });
    const bool besideExecutable = !installed && platform.FolderWritable(folder);
    return PositionFilePath(executable, besideExecutable, platform.UserConfigFolder());
}

void MoveFrame(QWidget& window, QPoint corner) {
    // QWidget::move alone places the client area of a window that is not
    // framed yet; the native window's frame position also tells the window
    // manager that the corner is the frame's.
    window.move(corner);
    if (QWindow* handle = window.windowHandle()) handle->setFramePosition(corner);
}

void LoadWindowPosition(QWidget& window, TPlatform& platform) {
    const QString path = IniFileName(platform);
    if (platform.FileExists(path)) {
        const int left = ReadProfileInteger(path, kPositionSection, kLeftKey, kDefaultPosition);
        const int top = ReadProfileInteger(path, kPositionSection, kTopKey, kDefaultPosition);
        MoveFrame(window, QPoint(left, top));
    }
    platform.FitOnNearestMonitor(window);
}

bool FitOnceFramed(QWidget& window, TPlatform& platform) {
    if (window.frameSize() == window.size()) return false;
    platform.FitOnNearestMonitor(window);
    return true;
}

bool SaveWindowPosition(const QWidget& window, TPlatform& platform) {
    const QString path = IniFileName(platform);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteProfileIntegers(path, kPositionSection, {{kLeftKey, window.x()}, {kTopKey, window.y()}});
}

}  // namespace medcalc
