// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the start-up time goes: runs the calculator's start (as app/main.cpp
// does) or the bare window with one label (as BareWindow.cpp does) and
// prints the milliseconds since main() at the end of each phase, the
// process's time before main() (from its start time), and its peak memory
// once the first paint is done and, for the calculator, the pages after the
// first are built (which it does itself right after). Needs a display (bench/startup/run.sh starts
// Xvfb; see bench/startup/phases.sh).
//
//   startup_phases medcalc|bare-text
//   startup_phases pictures DIR
//
// The pictures mode saves what medcalc shows: DIR/start.png, the window as
// its first paint left it (read back from the screen), and DIR/page-N.png,
// the window with each page in front, to check that a change to the start
// leaves every pixel as it was (cmp the folders of two builds).
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "Main.h"
#include "QtPlatform.h"
#include "Style.h"

namespace {

QElapsedTimer sinceMain;

long StatusKiB(const char* field);

// The time since main() at the end of a phase, and the memory resident then.
void Mark(const char* phase) {
    std::printf("%-44s %8.1f ms\n", phase, sinceMain.nsecsElapsed() / 1e6);
    std::printf("%-44s %8ld KiB\n", (std::string("  resident: ") + phase).substr(0, 44).c_str(), StatusKiB("VmRSS:"));
}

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

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    }
    return -1;
}

long PeakKiB() { return StatusKiB("VmHWM:"); }

// Marks the first paint of the top-level window and ends the program after it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString pictures = {}) : pictures_(std::move(pictures)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            Mark("show event");
        }
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            Mark("first paint event");
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, [this, window] {
                if (!pictures_.isEmpty()) {
                    SavePictures(*window);
                    return;
                }
                Mark("first paint done");
                // What the calculator then builds, before anyone can choose
                // a page (it would do so itself right after this).
                if (auto* calculator = dynamic_cast<medcalc::TVesmiraDlg*>(window)) {
                    calculator->BuildLaterPages();
                    Mark("later pages built");
                }
                std::printf("%-44s %8ld KiB\n", "peak memory", PeakKiB());
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void SavePictures(QWidget& window) const {
        QApplication::sync();
        const QDir folder(pictures_);
        const QPixmap start = window.screen()->grabWindow(window.winId());
        bool saved = start.save(folder.filePath(QStringLiteral("start.png")));
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        for (int i = 0; pages && i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            saved = window.grab().save(folder.filePath(QStringLiteral("page-%1.png").arg(i + 1))) && saved;
        }
        if (!saved || !pages) std::fprintf(stderr, "cannot save the pictures in %s\n", qPrintable(pictures_));
        QApplication::exit(saved && pages ? 0 : 1);
    }

    QString pictures_;
    bool shown_ = false;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    sinceMain.start();
    std::printf("%-44s %8.1f ms (10 ms ticks)\n", "before main (since process start)", MillisecondsSinceProcessStart());
    const bool pictures = argc > 2 && std::strcmp(argv[1], "pictures") == 0;
    const bool calculator = pictures || (argc > 1 && std::strcmp(argv[1], "medcalc") == 0);
    QApplication application(argc, argv);
    Mark("QApplication constructed");
    FirstPaint firstPaint(pictures ? QString::fromLocal8Bit(argv[2]) : QString());
    std::unique_ptr<QWidget> window;
    std::unique_ptr<medcalc::TQtPlatform> platform;
    if (calculator) {
        medcalc::PrepareApplication();
        Mark("bundled fonts registered, style set");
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
    return application.exec();
}
