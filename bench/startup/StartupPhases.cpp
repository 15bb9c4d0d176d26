// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the start-up time goes: runs the calculator's start (as app/main.cpp
// does) or the bare window with one label (as BareWindow.cpp does) and
// prints the milliseconds since main() at the end of each phase, the
// process's time before main() (from its start time), and its peak memory
// once the first paint is done. Needs a display (bench/startup/run.sh starts
// Xvfb; see bench/startup/phases.sh).
//
//   startup_phases medcalc|bare-text
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Fonts.h"
#include "Main.h"
#include "QtPlatform.h"

namespace {

QElapsedTimer sinceMain;

void Mark(const char* phase) { std::printf("%-44s %8.1f ms\n", phase, sinceMain.nsecsElapsed() / 1e6); }

// Milliseconds from the process's start to now, by its start time in
// /proc (clock ticks since boot) and CLOCK_BOOTTIME; ticks are 10 ms.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) startTicks = std::stoull(field);
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    return nowMs - 1e3 * static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Marks the first paint of the top-level window and ends the program after it.
class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            Mark("show event");
        }
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            Mark("first paint event");
            QTimer::singleShot(0, [] {
                Mark("first paint done");
                std::printf("%-44s %8ld KiB\n", "peak memory", PeakKiB());
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool shown_ = false;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    sinceMain.start();
    std::printf("%-44s %8.1f ms (10 ms ticks)\n", "before main (since process start)", MillisecondsSinceProcessStart());
    const bool calculator = argc > 1 && std::strcmp(argv[1], "medcalc") == 0;
    QApplication application(argc, argv);
    Mark("QApplication constructed");
    FirstPaint firstPaint;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<medcalc::TQtPlatform> platform;
    if (calculator) {
        medcalc::LoadBundledFonts();
        Mark("bundled fonts registered");
        platform = std::make_unique<medcalc::TQtPlatform>();
        window = std::make_unique<medcalc::TVesmiraDlg>(*platform);
        Mark("window constructed");
    } else {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Bare"));
        window->setFixedSize(592, 315);
        auto* label = new QLabel(QStringLiteral("Рост, см или метры :"), window.get());
        label->move(53, 15);
        Mark("window constructed");
    }
    window->installEventFilter(&firstPaint);
    window->show();
    Mark("show() returned");
    application.exec();
    return 0;
}
