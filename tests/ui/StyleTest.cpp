// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's style: a menu bar built under it loads no image format
// plugin (the desktop's own style makes Qt load all of them for the menu
// bar's overflow arrow), and the arrow, read when drawn, is the desktop
// style's own.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include "Style.h"

using namespace medcalc;

namespace {

// Whether an image format plugin is mapped into this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/imageformats/");
}

QImage Picture(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

}  // namespace

class TStyleTest : public QObject {
    Q_OBJECT
private slots:
    // First: nothing in this process may have loaded a plugin before it.
    void MenuBarLoadsNoImagePlugin();
    void ArrowIsTheDesktopStylesOwn_data();
    void ArrowIsTheDesktopStylesOwn();
};

void TStyleTest::MenuBarLoadsNoImagePlugin() {
    QVERIFY(!ImagePluginLoaded());
    QApplication::setStyle(new TStyle);
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Файл"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!ImagePluginLoaded());
    }
    // The same under the desktop's style shows what the test is watching:
    // Qt asks every image format plugin whether it reads the arrow's PNG.
    const QStyle* desktop = static_cast<const QProxyStyle*>(QApplication::style())->baseStyle();
    QApplication::setStyle(QStyleFactory::create(desktop->name()));
    {
        QMainWindow window;
        window.menuBar();
    }
    if (!ImagePluginLoaded()) QSKIP("this system has no image format plugin to load");
}

void TStyleTest::ArrowIsTheDesktopStylesOwn_data() {
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("direction");
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::LeftToRight);
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << int(Qt::LeftToRight);
    QTest::newRow("horizontal, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::RightToLeft);
}

void TStyleTest::ArrowIsTheDesktopStylesOwn() {
    QFETCH(int, arrow);
    QFETCH(int, direction);
    const auto which = QStyle::StandardPixmap(arrow);
    TStyle style;
    QApplication::setLayoutDirection(Qt::LayoutDirection(direction));
    const QIcon deferred = style.standardIcon(which);
    const QIcon copy = deferred;
    const QImage expected = Picture(style.baseStyle()->standardIcon(which));
    const QImage drawn = Picture(deferred);
    const QImage drawnCopy = Picture(copy);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY(!expected.isNull());
    QVERIFY(!deferred.isNull());
    QCOMPARE(drawn, expected);
    QCOMPARE(drawnCopy, expected);
    // With an option the arrow follows the option's direction, read at once.
    QStyleOption option;
    option.direction = Qt::LayoutDirection(direction);
    QCOMPARE(Picture(style.standardIcon(which, &option)), Picture(style.baseStyle()->standardIcon(which, &option)));
}

QTEST_MAIN(TStyleTest)
#include "StyleTest.moc"
