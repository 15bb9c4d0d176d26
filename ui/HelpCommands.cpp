// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpCommands.h"

#include <QPointer>
#include <QWidget>

#include "Help.h"
#include "ProgramName.h"

namespace medcalc {

namespace {

// The error box of a failed open, over the window that asked for it (when it
// is still there), captioned with the application title.
void OpenFailureBox(TPlatform& platform, QWidget* owner, const TOpenOutcome& outcome) {
    platform.MessageBox(owner, ErrorBoxText(OpenFailureMessage(outcome)), ProgramNames(platform.ExecutablePath()).title,
                        TMessageIcon::Stop);
}

}  // namespace

bool ShellOpen(TPlatform& platform, const QString& target, QWidget* owner) {
    // The hourglass only while the opener starts: the window does not wait
    // for it to hand the target over.
    platform.SetScreenCursor(TScreenCursor::HourGlass);
    TOpenOutcome started;
    try {
        started =
            platform.OpenDocument(target, [&platform, window = QPointer<QWidget>(owner)](const TOpenOutcome& ended) {
                if (!ended.Succeeded()) OpenFailureBox(platform, window.data(), ended);
            });
    } catch (...) {
        platform.SetScreenCursor(TScreenCursor::Default);
        throw;
    }
    platform.SetScreenCursor(TScreenCursor::Default);
    if (!started.Succeeded()) OpenFailureBox(platform, owner, started);
    return started.Succeeded();
}

QString FindHelpFile(TPlatform& platform, const QString& code) {
    const QString executable = platform.ExecutablePath();
    return FindHelpFile(HelpFolders(executable), ProgramNames(executable).helpBaseName, code,
                        [&platform](const QString& path) { return platform.FileExists(path); });
}

void OpenHelp(TPlatform& platform, QWidget* owner) {
    QString candidate = FindHelpFile(platform, UserLanguageCode(platform.UserLanguage()));
    if (!platform.FileExists(candidate)) candidate = FindHelpFile(platform, QString::fromLatin1(kFallbackLanguage));
    if (platform.FileExists(candidate)) {
        ShellOpen(platform, candidate, owner);
    } else {
        platform.MessageBox(owner, HelpNotFoundText(candidate), QStringLiteral("File not found"),
                            TMessageIcon::Information);
    }
}

void ShowAbout(TPlatform& platform, const QString& windowTitle) { platform.InformationMessage(AboutText(windowTitle)); }

}  // namespace medcalc
