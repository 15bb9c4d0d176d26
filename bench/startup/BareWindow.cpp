// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardsticks for the start-up benchmark: an empty Qt Widgets window of
// the calculator's size, and (built with BARE_WINDOW_WITH_TEXT) the same
// window with one line of text, which makes Qt load the font configuration
// as every window with text must.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(592, 315);
#ifdef BARE_WINDOW_WITH_TEXT
    QLabel label(QStringLiteral("Рост, см или метры :"), &window);
    label.move(53, 15);
#endif
    window.show();
    return application.exec();
}
