// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's entry point: one window, shown until it is closed.
#include "Main.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "QtPlatform.h"
#include "Style.h"

namespace {

// While the window system is being opened, Qt's complaints about it are
// held back: when no display can be opened Qt ends the process with an
// abort and a screenful of text. Instead the user reads one line saying
// why and what to do, and the program exits with status 1.
QtMessageHandler GDefaultHandler = nullptr;
QString GPlatformComplaint;  // the first of the held-back warnings

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa.")) {
            if (GPlatformComplaint.isEmpty()) GPlatformComplaint = message;
            return;
        }
        GDefaultHandler(type, context, message);
        return;
    }
    QString reason = !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")
                         ? QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")
                         : (GPlatformComplaint.isEmpty() ? message : GPlatformComplaint);
    reason = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
    std::fprintf(stderr,
                 "medcalc: cannot open a window (%s): start it from a desktop session, or on a machine "
                 "without one use the command-line calculator, for example: medcalc-cli bmi 175 70\n",
                 reason.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    GDefaultHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(GDefaultHandler);
    medcalc::PrepareApplication();
    medcalc::TQtPlatform platform;
    medcalc::TVesmiraDlg window(platform);
    window.show();
    application.exec();
    return 0;
}
