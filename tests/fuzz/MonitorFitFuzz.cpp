// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The monitor fit over any window and any list of monitors, up to the ends
// of the int range: no overflow (the sanitizers stop on one), the chosen
// monitor holds at least as much of the window as any other, and the
// fitted window lies on the chosen monitor on every axis where it fits.
#include <QList>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzText.h"
#include "MonitorFit.h"

using namespace medcalc;

namespace {

// Reads the next int from the input, 0 past its end.
struct TReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    int Next() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | (at < size ? data[at++] : 0);
        int result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }
};

// The overlap of two spans, in 64 bits (the inputs are ints).
std::int64_t Overlap(std::int64_t lo1, std::int64_t n1, std::int64_t lo2, std::int64_t n2) {
    const std::int64_t hi = std::min(lo1 + n1, lo2 + n2), lo = std::max(lo1, lo2);
    return hi > lo ? hi - lo : 0;
}

// One axis of the fitted window: on the monitor when it fits, else its
// near edge on the monitor's or its far edge on the monitor's.
bool AxisOnMonitor(std::int64_t p, std::int64_t n, std::int64_t m, std::int64_t mn) {
    if (p < INT32_MIN || p > INT32_MAX) return false;
    if (n <= mn) return p >= m && p + n <= m + mn;
    return p == m || p + n == m + mn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TReader in{data, size};
    const QPoint corner(in.Next(), in.Next());
    const QSize frame(in.Next(), in.Next());
    QList<TDesktopRect> monitors;
    while (in.at < size && monitors.size() < 16) {
        const int left = in.Next(), top = in.Next(), right = in.Next(), bottom = in.Next();
        monitors.append(MonitorRect(QRect(QPoint(left, top), QPoint(right, bottom))));
    }
    const TDesktopRect window = WindowRect(corner, frame);
    FUZZ_CHECK(window.width >= 0 && window.height >= 0);
    const int nearest = NearestMonitor(window, monitors);
    if (monitors.isEmpty()) {
        FUZZ_CHECK(nearest == -1);
        return 0;
    }
    FUZZ_CHECK(nearest >= 0 && nearest < monitors.size());
    const TDesktopRect& chosen = monitors[nearest];
    // Areas of at most 2^31 x 2^32 fit in 64 bits unsigned.
    auto area = [&window](const TDesktopRect& m) {
        return std::uint64_t(Overlap(window.left, window.width, m.left, m.width)) *
               std::uint64_t(Overlap(window.top, window.height, m.top, m.height));
    };
    for (const TDesktopRect& monitor : monitors) FUZZ_CHECK(area(chosen) >= area(monitor));

    const QPoint fitted = FitOnMonitor(window, chosen);
    // Where the answer is in the int range, the fitted window is on the
    // monitor; a monitor far from any real one may ask for a corner beyond
    // it, which is held at the end of the range.
    auto inRange = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (inRange(chosen.left + chosen.width - window.width)) {
        FUZZ_CHECK(AxisOnMonitor(fitted.x(), window.width, chosen.left, chosen.width));
    }
    if (inRange(chosen.top + chosen.height - window.height)) {
        FUZZ_CHECK(AxisOnMonitor(fitted.y(), window.height, chosen.top, chosen.height));
    }
    // A window already wholly on the monitor stays where it is.
    if (window.left >= chosen.left && window.left + window.width <= chosen.left + chosen.width &&
        window.top >= chosen.top && window.top + window.height <= chosen.top + chosen.height) {
        FUZZ_CHECK(fitted == corner);
    }
    return 0;
}
