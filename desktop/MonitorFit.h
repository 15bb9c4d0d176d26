// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window goes so that it lies wholly on a monitor. Pure functions
// over rectangles in desktop coordinates (the primary monitor's top-left
// corner is 0, 0; monitors left of or above it have negative coordinates).
//
// Every sum is taken in 64 bits from the rectangles' own fields: a window
// moved to a position read from the file (up to the ends of the int range)
// has a far edge beyond the int range, which neither QRect's
// width()/right() nor an int addition can hold.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace medcalc {

// A rectangle in 64-bit desktop coordinates; width and height are never
// negative.
struct TDesktopRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// A window's frame: its top-left corner and its outer size (a negative
// size counts as 0).
//   (QPoint(2147483647, 10), QSize(600, 400)) -> {2147483647, 10, 600, 400}
TDesktopRect WindowRect(QPoint topLeft, QSize size);
// A monitor's rectangle, from its corners, so that no QRect arithmetic can
// overflow (an empty rectangle has width or height 0).
//   QRect(0, 0, 1920, 1080) -> {0, 0, 1920, 1080}
TDesktopRect MonitorRect(const QRect& monitor);

// The index of the monitor nearest to the window: the one that holds the
// largest part of it, or, when it lies on none, the closest one (the first
// of equals). -1 for an empty list.
//   window 100,100 600x400, monitors {0,0 1920x1080; 1920,0 1280x1024} -> 0
//   window 1800,100 600x400 (480 px on the second)                    -> 1
//   window 5000,100 600x400 (on none, closest is the second)          -> 1
int NearestMonitor(const TDesktopRect& window, const QList<TDesktopRect>& monitors);

// The new top-left corner of a window of the same size fitted onto the
// monitor's full rectangle. Each axis: past the far edge, it is pulled back
// so that its far edge lies on the monitor's; then, if it starts before
// the near edge, it is put on the near edge. So a window larger than the
// monitor always starts on the monitor's left and top edges (its title
// bar, menu and first tab stay on the monitor) and is cut on the right and
// at the bottom, wherever it was. The corner lies between the monitor's
// and the old one, so it is always in the int range.
//   monitor 0,0 1920x1080, window 3000,10 600x400        -> 1320,10
//   monitor 0,0 1920x1080, window -500,10 600x400        -> 0,10
//   monitor 0,0 800x600,   window -10,-10 900x700        -> 0,0
//   monitor 0,0 800x600,   window 50,0 900x300           -> 0,0
//   monitor 0,0 1920x1080, window 2147483647,10 600x400  -> 1320,10
QPoint FitOnMonitor(const TDesktopRect& window, const TDesktopRect& monitor);

}  // namespace medcalc
