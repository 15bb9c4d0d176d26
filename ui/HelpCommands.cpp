// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpCommands.h"

#include <QWidget>

#include "Help.h"
#include "ProgramName.h"

namespace medcalc {

bool ShellOpen(TPlatform& platform, const QString& target) {
    // The hourglass only while the opener starts: the window does not wait
    // for it to hand the target over.
    platform.SetScreenCursor(TScreenCursor::HourGlass);
    TOpenOutcome started;
    try {
        started = platform.OpenDocument(target, [&platform](const TOpenOutcome& ended) {
            if (!ended.Succeeded()) platform.ErrorBox(OpenFailureMessage(ended));
        });
    } catch (...) {
        platform.SetScreenCursor(TScreenCursor::Default);
        throw;
    }
    platform.SetScreenCursor(TScreenCursor::Default);
    if (!started.Succeeded()) platform.ErrorBox(OpenFailureMessage(started));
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
        ShellOpen(platform, candidate);
    } else {
        platform.MessageBox(owner, HelpNotFoundText(candidate), QStringLiteral("File not found"),
                            TMessageIcon::Information);
    }
}

void ShowAbout(TPlatform& platform, const QString& windowTitle) { platform.InformationMessage(AboutText(windowTitle)); }

}  // namespace medcalc
