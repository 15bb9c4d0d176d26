// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A TPlatform that records what the window asks of it, for widget tests.
#pragma once

#include <QFileInfo>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

#include "MonitorFit.h"
#include "Platform.h"

namespace medcalc {

// How long a test waits for the window to be shown or activated: a limit
// for a hang only, since a sanitizer build on a busy machine is slow (the
// wait ends as soon as the window is there).
inline constexpr int kWindowWait = 60000;  // milliseconds

class TFakePlatform : public TPlatform {
public:
    // Answers given to the window.
    QString executablePath;
    bool folderWritable = true;
    QString configFolder;
    bool ctrlDown = false;
    QString language = QStringLiteral("ru");
    QRect monitor{0, 0, 1920, 1080};
    TOpenOutcome openOutcome;  // how the opener starts
    std::function<void(const TOpenOutcome&)> openerEnded;

    // What the window asked for, one entry per call: "Beep",
    // "Open <target>", "Info <text>", "Box <caption>|<text>",
    // "Error <text>", "Cursor hourglass|default", "Fit".
    QStringList calls;
    // The owner of each "Box", in order.
    QList<const QWidget*> boxOwners;

    void Beep() override { calls << QStringLiteral("Beep"); }
    TOpenOutcome OpenDocument(const QString& target, std::function<void(const TOpenOutcome&)> ended) override {
        calls << QStringLiteral("Open ") + target;
        openerEnded = std::move(ended);
        return openOutcome;
    }
    // Ends the opener started last, as the event loop would tell it.
    void EndOpener(const TOpenOutcome& outcome) {
        if (openerEnded) std::exchange(openerEnded, {})(outcome);
    }
    void InformationMessage(const QString& text) override { calls << QStringLiteral("Info ") + text; }
    void MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon) override {
        calls << QStringLiteral("Box ") + caption + u'|' + text;
        boxOwners << owner;
    }
    void NoticeBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon) override {
        calls << QStringLiteral("Notice ") + caption + u'|' + text;
        boxOwners << owner;
    }
    void ErrorBox(const QString& message) override { calls << QStringLiteral("Error ") + ErrorBoxText(message); }
    bool CtrlKeyDown() override { return ctrlDown; }
    QString UserLanguage() override { return language; }
    QString ExecutablePath() override { return executablePath; }
    bool FileExists(const QString& path) override { return QFileInfo(path).isFile(); }
    bool FolderWritable(const QString&) override { return folderWritable; }
    QString UserConfigFolder() override { return configFolder; }
    void SetScreenCursor(TScreenCursor cursor) override {
        calls << (cursor == TScreenCursor::HourGlass ? QStringLiteral("Cursor hourglass")
                                                     : QStringLiteral("Cursor default"));
    }
    // The rule of the real platform, on one monitor of the fake's size.
    QPoint FitOnNearestMonitor(QPoint corner, QSize frameSize) override {
        calls << QStringLiteral("Fit");
        return FitOnMonitor(WindowRect(corner, frameSize), MonitorRect(monitor));
    }
};

}  // namespace medcalc
