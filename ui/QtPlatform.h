// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// TPlatform over Qt 6 and the desktop it runs on.
#pragma once

#include <QList>
#include <QWidget>

#include "Platform.h"

class QProcess;

namespace medcalc {

class TQtPlatform : public TPlatform {
public:
    TQtPlatform() = default;
    TQtPlatform(const TQtPlatform&) = delete;
    TQtPlatform& operator=(const TQtPlatform&) = delete;
    // Openers still running are left running, and tell nothing more.
    ~TQtPlatform() override;

    void Beep() override;
    TOpenOutcome OpenDocument(const QString& target, std::function<void(const TOpenOutcome&)> ended) override;
    void InformationMessage(const QString& text) override;
    void MessageBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) override;
    void NoticeBox(QWidget* owner, const QString& text, const QString& caption, TMessageIcon icon) override;
    void ErrorBox(const QString& message) override;
    bool CtrlKeyDown() override;
    QString UserLanguage() override;
    QString ExecutablePath() override;
    bool FileExists(const QString& path) override;
    bool FolderWritable(const QString& folder) override;
    QString UserConfigFolder() override;
    void SetScreenCursor(TScreenCursor cursor) override;
    QPoint FitOnNearestMonitor(QPoint corner, QSize frameSize) override;

private:
    bool FHourGlass = false;
    // Openers started and not yet ended.
    QList<QProcess*> FOpeners;
};

}  // namespace medcalc
