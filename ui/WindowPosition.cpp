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
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || window.frameSize() == window.size()) {
        // Not framed yet: QWidget::move alone would place the client area;
        // the native window's frame position also tells the window manager
        // that the corner is the frame's.
        window.move(corner);
        if (handle != nullptr) handle->setFramePosition(corner);
        return;
    }
    // Framed: one request, for the client area at the corner plus the
    // frame's margins as Qt knows them now. A second request for the frame's
    // position would be turned into the client's with margins that may be
    // out of date while the manager is still framing the window, and would
    // leave it a border's width off.
    window.move(corner);
}

std::optional<QPoint> LoadWindowPosition(QWidget& window, TPlatform& platform) {
    const QString path = IniFileName(platform);
    if (!platform.FileExists(path)) {
        // Only a real move: moving a window that is not shown yet would take
        // its placement away from the window manager.
        const QPoint fitted = platform.FitOnNearestMonitor(window.pos(), window.frameSize());
        if (fitted != window.pos()) MoveFrame(window, fitted);
        return std::nullopt;
    }
    const int left = ReadProfileInteger(path, kPositionSection, kLeftKey, kDefaultPosition);
    const int top = ReadProfileInteger(path, kPositionSection, kTopKey, kDefaultPosition);
    const QPoint asked(left, top);
    MoveFrame(window, platform.FitOnNearestMonitor(asked, window.frameSize()));
    return asked;
}

bool FitOnceFramed(QWidget& window, TPlatform& platform, std::optional<QPoint> asked) {
    // While the manager reparents the window, Qt may report a frame smaller
    // than the client area for a moment (seen: 1x1).
    const QSize frame = window.frameSize();
    const QSize client = window.size();
    if (frame.width() < client.width() || frame.height() < client.height() || frame == client) return false;
    if (asked) {
        MoveFrame(window, platform.FitOnNearestMonitor(*asked, frame));
    } else {
        const QPoint fitted = platform.FitOnNearestMonitor(window.pos(), frame);
        if (fitted != window.pos()) MoveFrame(window, fitted);
    }
    return true;
}

bool SaveWindowPosition(const QWidget& window, TPlatform& platform,
                        const std::vector<std::pair<std::string, QByteArray>>& more) {
    const QString path = IniFileName(platform);
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::vector<std::pair<std::string_view, QByteArray>> values{{kLeftKey, QByteArray::number(window.x())},
                                                                {kTopKey, QByteArray::number(window.y())}};
    for (const auto& [key, value] : more) values.emplace_back(key, value);
    return WriteProfileValues(path, kPositionSection, values);
}

}  // namespace medcalc
