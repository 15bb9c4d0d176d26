// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MonitorFit.h"

#include <cstdint>
#include <limits>

namespace medcalc {

namespace {

// Overlap area and gap are computed in 64 bits: rectangles near the ends of
// the int range must not overflow.
std::int64_t OverlapArea(const QRect& a, const QRect& b) {
    const std::int64_t w =
        std::int64_t{std::min(a.left() + a.width(), b.left() + b.width())} - std::max(a.left(), b.left());
    const std::int64_t h =
        std::int64_t{std::min(a.top() + a.height(), b.top() + b.height())} - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between the nearest points of two rectangles.
std::int64_t GapSquared(const QRect& a, const QRect& b) {
    auto gap = [](std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) -> std::int64_t {
        if (hi1 <= lo2) return lo2 - hi1;
        if (hi2 <= lo1) return lo1 - hi2;
        return 0;
    };
    const std::int64_t dx =
        gap(a.left(), std::int64_t{a.left()} + a.width(), b.left(), std::int64_t{b.left()} + b.width());
    const std::int64_t dy =
        gap(a.top(), std::int64_t{a.top()} + a.height(), b.top(), std::int64_t{b.top()} + b.height());
    return dx * dx + dy * dy;
}

}  // namespace

int NearestMonitor(const QRect& window, const QList<QRect>& monitors) {
    int best = -1;
    std::int64_t bestArea = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const std::int64_t area = OverlapArea(window, monitors[i]);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best >= 0) return best;
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < monitors.size(); ++i) {
        const std::int64_t gap = GapSquared(window, monitors[i]);
        if (gap < bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

QPoint FitOnMonitor(const QRect& window, const QRect& monitor) {
    const int l = window.left(), t = window.top(), w = window.width(), h = window.height();
    const int ml = monitor.left(), mt = monitor.top(), mw = monitor.width(), mh = monitor.height();
    int left = l;
    if (std::int64_t{l} + w > std::int64_t{ml} + mw) left = ml + mw - w;
    if (l < ml) left = ml;
    int top = t;
    if (std::int64_t{t} + h > std::int64_t{mt} + mh) top = mt + mh - h;
    if (t < mt) top = mt;
    return {left, top};
}

}  // namespace medcalc
