// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's position between runs: where the position file is, loading
// it onto the window and fitting the window onto its monitor, saving it.
// Left and top are always those of the window's outer frame (title bar and
// borders included), on a desktop with a window manager as without one.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform.h"

namespace medcalc {

// Full path of the position file, built anew on each call: beside the
// executable with its name and ".ini" when the program is not installed
// (neither in an installed folder of the build nor in an installed layout
// under any prefix) and its folder is writable, else in the user's
// configuration folder.
QString IniFileName(TPlatform& platform);

// Puts the top-level window's outer frame at the corner. Before the window
// manager has framed the window, the window asks it to put the frame
// there (north-west gravity), so the window appears there at once, without
// a jump and without creeping by the title bar's height from run to run.
void MoveFrame(QWidget& window, QPoint corner);

// Moves the window's frame to the position in the position file, if there
// is one (a key missing or unusable reads as 10), fitted onto its monitor.
// Returns the corner read from the file, for FitOnceFramed; nothing when
// there is no file (the window manager places the window, and the window
// moves only if that place is off the monitor).
std::optional<QPoint> LoadWindowPosition(QWidget& window, TPlatform& platform);

// Once a window manager has framed the window (its frame is larger than its
// client area, and nowhere smaller), fits the corner asked for onto its
// monitor with the frame's size and puts the frame there: the fit at show
// time could only see the client area. The move is made even when the
// window seems to be there already: the position Qt reports at this moment
// may be the manager's first placement, with our earlier requests still on
// their way, and only the last request decides where the window stays.
// Without a corner asked for, the window's present corner is fitted and
// moved only if it must. True when it did, false while the window has no
// frame yet.
bool FitOnceFramed(QWidget& window, TPlatform& platform, std::optional<QPoint> asked);

// Writes the left and top of the window's frame into the position file,
// with `more` keys of its section (the unit lists' choices) in the same
// write, creating its folder when missing. False when the file cannot be
// written.
bool SaveWindowPosition(const QWidget& window, TPlatform& platform,
                        const std::vector<std::pair<std::string, QByteArray>>& more = {});

}  // namespace medcalc
