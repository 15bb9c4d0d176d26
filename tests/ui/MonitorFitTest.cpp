// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The monitor fit and the choice of the nearest monitor.
#include <QTest>

#include "MonitorFit.h"

using namespace medcalc;

class TMonitorFitTest : public QObject {
    Q_OBJECT
private slots:
    void FitOnMonitor_data();
    void FitOnMonitor();
    void NearestMonitor_data();
    void NearestMonitor();
};

void TMonitorFitTest::FitOnMonitor_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QPoint>("expected");
    const QRect hd(0, 0, 1920, 1080);
    QTest::newRow("already on the monitor") << QRect(100, 50, 600, 400) << hd << QPoint(100, 50);
    QTest::newRow("exactly filling the far corner") << QRect(1320, 680, 600, 400) << hd << QPoint(1320, 680);
    QTest::newRow("left 3000: right edge on the monitor's") << QRect(3000, 10, 600, 400) << hd << QPoint(1320, 10);
    QTest::newRow("left -500: at left 0") << QRect(-500, 10, 600, 400) << hd << QPoint(0, 10);
    QTest::newRow("below the bottom") << QRect(10, 900, 600, 400) << hd << QPoint(10, 680);
    QTest::newRow("above the top") << QRect(10, -30, 600, 400) << hd << QPoint(10, 0);
    QTest::newRow("both corners out") << QRect(5000, -5000, 600, 400) << hd << QPoint(1320, 0);
    // Larger than the monitor: both tests hold, the near edge wins.
    QTest::newRow("wider and higher, before the near edges")
        << QRect(-10, -10, 900, 700) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("wider, inside the near edge") << QRect(50, 0, 900, 300) << QRect(0, 0, 800, 600) << QPoint(-100, 0);
    // Maximised windows overhang the monitor by their frame.
    QTest::newRow("maximised corner") << QRect(-8, -8, 1936, 1056) << hd << QPoint(0, 0);
    QTest::newRow("monitor left of the primary")
        << QRect(-2500, 100, 600, 400) << QRect(-1920, 0, 1920, 1080) << QPoint(-1920, 100);
    QTest::newRow("monitor right of the primary")
        << QRect(3500, 100, 600, 400) << QRect(1920, 0, 1280, 1024) << QPoint(2600, 100);
}

void TMonitorFitTest::FitOnMonitor() {
    QFETCH(QRect, window);
    QFETCH(QRect, monitor);
    QFETCH(QPoint, expected);
    QCOMPARE(medcalc::FitOnMonitor(window, monitor), expected);
}

void TMonitorFitTest::NearestMonitor_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("expected");
    const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QTest::newRow("wholly on the first") << QRect(100, 100, 600, 400) << two << 0;
    QTest::newRow("more on the second") << QRect(1800, 100, 600, 400) << two << 1;
    QTest::newRow("more on the first") << QRect(1500, 100, 600, 400) << two << 0;
    QTest::newRow("on none, right of both") << QRect(5000, 100, 600, 400) << two << 1;
    QTest::newRow("on none, left of both") << QRect(-3000, 100, 600, 400) << two << 0;
    QTest::newRow("on none, just below the second") << QRect(2000, 1050, 600, 400) << two << 1;
    QTest::newRow("no monitors") << QRect(0, 0, 10, 10) << QList<QRect>{} << -1;
}

void TMonitorFitTest::NearestMonitor() {
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, expected);
    QCOMPARE(medcalc::NearestMonitor(window, monitors), expected);
}

QTEST_APPLESS_MAIN(TMonitorFitTest)
#include "MonitorFitTest.moc"
