// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The monitor fit and the choice of the nearest monitor, with windows and
// monitors up to the ends of the int range (a position file may hold any
// int; the sanitizer build checks that no sum overflows).
#include <QTest>
#include <climits>

#include "MonitorFit.h"

using namespace medcalc;

namespace {

// A monitor from its corners: QRect(x, y, w, h) would add in int.
QRect Corners(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

}  // namespace

class TMonitorFitTest : public QObject {
    Q_OBJECT
private slots:
    void FitOnMonitor_data();
    void FitOnMonitor();
    void NearestMonitor_data();
    void NearestMonitor();
    void MonitorRect_data();
    void MonitorRect();
};

void TMonitorFitTest::FitOnMonitor_data() {
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QPoint>("expected");
    const QRect hd(0, 0, 1920, 1080);
    const QSize w(600, 400);
    QTest::newRow("already on the monitor") << QPoint(100, 50) << w << hd << QPoint(100, 50);
    QTest::newRow("exactly filling the far corner") << QPoint(1320, 680) << w << hd << QPoint(1320, 680);
    QTest::newRow("left 3000: right edge on the monitor's") << QPoint(3000, 10) << w << hd << QPoint(1320, 10);
    QTest::newRow("left -500: at left 0") << QPoint(-500, 10) << w << hd << QPoint(0, 10);
    QTest::newRow("below the bottom") << QPoint(10, 900) << w << hd << QPoint(10, 680);
    QTest::newRow("above the top") << QPoint(10, -30) << w << hd << QPoint(10, 0);
    QTest::newRow("both corners out") << QPoint(5000, -5000) << w << hd << QPoint(1320, 0);
    // Larger than the monitor: the near edge wins wherever the window was,
    // so the title bar, the menu and the first tab stay on the monitor.
    QTest::newRow("wider and higher, before the near edges")
        << QPoint(-10, -10) << QSize(900, 700) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("wider, inside the near edge")
        << QPoint(50, 0) << QSize(900, 300) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("higher, inside the near edge")
        << QPoint(0, 120) << QSize(700, 700) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("wider, on a monitor right of the primary")
        << QPoint(2000, 100) << QSize(1188, 700) << QRect(1920, 0, 1024, 768) << QPoint(1920, 68);
    // Maximised windows overhang the monitor by their frame.
    QTest::newRow("maximised corner") << QPoint(-8, -8) << QSize(1936, 1056) << hd << QPoint(0, 0);
    QTest::newRow("monitor left of the primary")
        << QPoint(-2500, 100) << w << QRect(-1920, 0, 1920, 1080) << QPoint(-1920, 100);
    QTest::newRow("monitor right of the primary")
        << QPoint(3500, 100) << w << QRect(1920, 0, 1280, 1024) << QPoint(2600, 100);

    // Positions from a crafted file: the far edge lies beyond the int range.
    QTest::newRow("left 2147483056") << QPoint(2147483056, 10) << w << hd << QPoint(1320, 10);
    QTest::newRow("top 2147483317") << QPoint(10, 2147483317) << w << hd << QPoint(10, 680);
    QTest::newRow("left INT_MAX") << QPoint(INT_MAX, 10) << w << hd << QPoint(1320, 10);
    QTest::newRow("top INT_MAX") << QPoint(10, INT_MAX) << w << hd << QPoint(10, 680);
    QTest::newRow("left INT_MIN") << QPoint(INT_MIN, 10) << w << hd << QPoint(0, 10);
    QTest::newRow("top INT_MIN") << QPoint(10, INT_MIN) << w << hd << QPoint(10, 0);
    QTest::newRow("both INT_MAX") << QPoint(INT_MAX, INT_MAX) << w << hd << QPoint(1320, 680);
    QTest::newRow("both INT_MIN") << QPoint(INT_MIN, INT_MIN) << w << hd << QPoint(0, 0);
    QTest::newRow("INT_MAX, INT_MIN") << QPoint(INT_MAX, INT_MIN) << w << hd << QPoint(1320, 0);
    QTest::newRow("largest window at INT_MAX")
        << QPoint(INT_MAX, INT_MAX) << QSize(INT_MAX, INT_MAX) << hd << QPoint(0, 0);
    // Monitors at the ends of the range.
    const QRect farRight = Corners(INT_MAX - 1919, INT_MAX - 1079, INT_MAX, INT_MAX);
    const QRect farLeft = Corners(INT_MIN, INT_MIN, INT_MIN + 1919, INT_MIN + 1079);
    QTest::newRow("monitor at the far end, window at INT_MAX")
        << QPoint(INT_MAX, INT_MAX) << w << farRight << QPoint(INT_MAX - 599, INT_MAX - 399);
    QTest::newRow("monitor at the far end, window at 0")
        << QPoint(0, 0) << w << farRight << QPoint(INT_MAX - 1919, INT_MAX - 1079);
    QTest::newRow("monitor at the near end, window at INT_MIN")
        << QPoint(INT_MIN, INT_MIN) << w << farLeft << QPoint(INT_MIN, INT_MIN);
    QTest::newRow("monitor at the near end, window at INT_MAX")
        << QPoint(INT_MAX, INT_MAX) << w << farLeft << QPoint(INT_MIN + 1320, INT_MIN + 680);
    // A monitor spanning the whole range: the window stays where it is.
    QTest::newRow("monitor of the whole range")
        << QPoint(INT_MAX - 599, INT_MIN) << w << Corners(INT_MIN, INT_MIN, INT_MAX, INT_MAX)
        << QPoint(INT_MAX - 599, INT_MIN);
    // A window larger than a far monitor starts on its near edge, not
    // before the int range.
    QTest::newRow("larger than a monitor at the near end")
        << QPoint(0, 0) << QSize(INT_MAX, 400) << farLeft << QPoint(INT_MIN, INT_MIN + 680);
}

void TMonitorFitTest::FitOnMonitor() {
    QFETCH(QPoint, corner);
    QFETCH(QSize, size);
    QFETCH(QRect, monitor);
    QFETCH(QPoint, expected);
    QCOMPARE(medcalc::FitOnMonitor(WindowRect(corner, size), medcalc::MonitorRect(monitor)), expected);
}

void TMonitorFitTest::NearestMonitor_data() {
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("expected");
    const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QList<QRect> stacked{QRect(0, -1080, 1920, 1080), QRect(0, 0, 1920, 1080)};
    const QSize w(600, 400);
    QTest::newRow("wholly on the first") << QPoint(100, 100) << w << two << 0;
    QTest::newRow("more on the second") << QPoint(1800, 100) << w << two << 1;
    QTest::newRow("more on the first") << QPoint(1500, 100) << w << two << 0;
    QTest::newRow("on none, right of both") << QPoint(5000, 100) << w << two << 1;
    QTest::newRow("on none, left of both") << QPoint(-3000, 100) << w << two << 0;
    QTest::newRow("on none, just below the second") << QPoint(2000, 1050) << w << two << 1;
    QTest::newRow("no monitors") << QPoint(0, 0) << QSize(10, 10) << QList<QRect>{} << -1;
    QTest::newRow("left 2147483056: the right one") << QPoint(2147483056, 10) << w << two << 1;
    QTest::newRow("left INT_MAX: the right one") << QPoint(INT_MAX, 10) << w << two << 1;
    QTest::newRow("left INT_MIN: the left one") << QPoint(INT_MIN, 10) << w << two << 0;
    QTest::newRow("top 2147483317: the lower one") << QPoint(10, 2147483317) << w << stacked << 1;
    QTest::newRow("top INT_MIN: the upper one") << QPoint(10, INT_MIN) << w << stacked << 0;
    QTest::newRow("both INT_MAX") << QPoint(INT_MAX, INT_MAX) << w << two << 1;
    QTest::newRow("both INT_MIN") << QPoint(INT_MIN, INT_MIN) << w << stacked << 0;
    QTest::newRow("largest window, monitors at both ends")
        << QPoint(0, 0) << QSize(INT_MAX, INT_MAX)
        << QList<QRect>{Corners(INT_MIN, INT_MIN, -1, -1), Corners(0, 0, INT_MAX, INT_MAX)} << 1;
    QTest::newRow("closest of monitors at both ends")
        << QPoint(-1000, -1000) << w
        << QList<QRect>{Corners(INT_MIN, INT_MIN, INT_MIN + 1919, INT_MIN + 1079),
                        Corners(INT_MAX - 1919, INT_MAX - 1079, INT_MAX, INT_MAX)}
        << 0;
    // Gaps of 2^32 on both axes: their squares go beyond 64 bits.
    QTest::newRow("window at INT_MIN, monitors at the far end and at 0")
        << QPoint(INT_MIN, INT_MIN) << w
        << QList<QRect>{Corners(INT_MAX - 1919, INT_MAX - 1079, INT_MAX, INT_MAX), QRect(0, 0, 1920, 1080)} << 1;
}

void TMonitorFitTest::NearestMonitor() {
    QFETCH(QPoint, corner);
    QFETCH(QSize, size);
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, expected);
    QList<TDesktopRect> rects;
    for (const QRect& monitor : monitors) rects.append(medcalc::MonitorRect(monitor));
    QCOMPARE(medcalc::NearestMonitor(WindowRect(corner, size), rects), expected);
}

void TMonitorFitTest::MonitorRect_data() {
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << qint64(1920) << qint64(1080);
    QTest::newRow("the whole int range") << Corners(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << (qint64(1) << 32)
                                         << (qint64(1) << 32);
    QTest::newRow("empty") << QRect() << qint64(0) << qint64(0);
    QTest::newRow("corners the wrong way round") << Corners(INT_MAX, 0, INT_MIN, 10) << qint64(0) << qint64(11);
}

void TMonitorFitTest::MonitorRect() {
    QFETCH(QRect, monitor);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    const TDesktopRect rect = medcalc::MonitorRect(monitor);
    QCOMPARE(rect.left, monitor.left());
    QCOMPARE(rect.top, monitor.top());
    QCOMPARE(rect.width, width);
    QCOMPARE(rect.height, height);
}

QTEST_APPLESS_MAIN(TMonitorFitTest)
#include "MonitorFitTest.moc"
