// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpCommands.h"

#include <QWidget>

#include "Help.h"
#include "ProgramName.h"

namespace medcalc {

bool ShellOpen(TPlatform& platform, const QString& target) {
    platform.SetScreenCursor(TScreenCursor::HourGlass);
    TOpenOutcome outcome;
    try {
        outcome = platform.OpenDocument(target);
    } catch (...) {
        platform.SetScreenCursor(TScreenCursor::Default);
        throw;
    }
    platform.SetScreenCursor(TScreenCursor::Default);
    if (!outcome.Succeeded()) platform.ErrorBox(OpenFailureMessage(outcome));
    return outcome.Succeeded();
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
