// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window goes so that it lies wholly on a monitor. Pure functions
// over rectangles in desktop coordinates (the primary monitor's top-left
// corner is 0, 0; monitors left of or above it have negative coordinates).
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace medcalc {

// The index of the monitor nearest to the window: the one that holds the
// largest part of it, or, when it lies on none, the closest one (the first
// of equals). -1 for an empty list.
//   window 100,100 600x400, monitors {0,0 1920x1080; 1920,0 1280x1024} -> 0
//   window 1800,100 600x400 (480 px on the second)                    -> 1
//   window 5000,100 600x400 (on none, closest is the second)          -> 1
int NearestMonitor(const QRect& window, const QList<QRect>& monitors);

// The new top-left corner of a window of the same size fitted onto the
// monitor's full rectangle. Each axis: past the far edge, it is pulled back
// so that its far edge lies on the monitor's; before the near edge, it is
// put on the near edge. Both tests look at the old position, and the
// second one wins, so a window larger than the monitor keeps its near edge
// on the monitor's.
//   monitor 0,0 1920x1080, window 3000,10 600x400  -> 1320,10
//   monitor 0,0 1920x1080, window -500,10 600x400  -> 0,10
//   monitor 0,0 800x600,   window -10,-10 900x700  -> 0,0
QPoint FitOnMonitor(const QRect& window, const QRect& monitor);

}  // namespace medcalc
