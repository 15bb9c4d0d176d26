// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MonitorFit.h"

#include <algorithm>
#include <limits>

namespace medcalc {

namespace {

// Coordinates and sizes come from ints, so every sum and difference below
// fits in 64 bits; an overlap span reaches 2^32 and a gap 2^33, so areas
// and squared gaps are held in 128 bits.
__extension__ typedef unsigned __int128 TArea;

TArea OverlapArea(const TDesktopRect& a, const TDesktopRect& b) {
    const std::int64_t w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? TArea(w) * TArea(h) : 0;
}

// The distance between the nearest points of two spans, 0 when they touch
// or overlap.
std::int64_t Gap(std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) {
    if (hi1 <= lo2) return lo2 - hi1;
    if (hi2 <= lo1) return lo1 - hi2;
    return 0;
}

// Squared distance between the nearest points of two rectangles.
TArea GapSquared(const TDesktopRect& a, const TDesktopRect& b) {
    const auto dx = TArea(Gap(a.left, a.left + a.width, b.left, b.left + b.width));
    const auto dy = TArea(Gap(a.top, a.top + a.height, b.top, b.top + b.height));
    return dx * dx + dy * dy;
}

int ToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One axis of the fit: position p and length n of the window, m and mn of
// the monitor. The near edge is tested last and wins, so a window longer
// than the monitor starts on the monitor's near edge.
std::int64_t FitAxis(std::int64_t p, std::int64_t n, std::int64_t m, std::int64_t mn) {
    std::int64_t fitted = p;
    if (p + n > m + mn) fitted = m + mn - n;
    if (fitted < m) fitted = m;
    return fitted;
}

}  // namespace

TDesktopRect WindowRect(QPoint topLeft, QSize size) {
    return {topLeft.x(), topLeft.y(), std::max(size.width(), 0), std::max(size.height(), 0)};
}

TDesktopRect MonitorRect(const QRect& monitor) {
    // right() and bottom() are fields of QRect (x2, y2): no arithmetic.
    const std::int64_t width = std::int64_t{monitor.right()} - monitor.left() + 1;
    const std::int64_t height = std::int64_t{monitor.bottom()} - monitor.top() + 1;
    return {monitor.left(), monitor.top(), std::max<std::int64_t>(width, 0), std::max<std::int64_t>(height, 0)};
}

int NearestMonitor(const TDesktopRect& window, const QList<TDesktopRect>& monitors) {
    int best = -1;
    TArea bestArea = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const TArea area = OverlapArea(window, monitors[i]);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best >= 0 || monitors.isEmpty()) return best;
    best = 0;
    TArea bestGap = GapSquared(window, monitors[0]);
    for (int i = 1; i < monitors.size(); ++i) {
        const TArea gap = GapSquared(window, monitors[i]);
        if (gap < bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

QPoint FitOnMonitor(const TDesktopRect& window, const TDesktopRect& monitor) {
    return {ToInt(FitAxis(window.left, window.width, monitor.left, monitor.width)),
            ToInt(FitAxis(window.top, window.height, monitor.top, monitor.height))};
}

}  // namespace medcalc
