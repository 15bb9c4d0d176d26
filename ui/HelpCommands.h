// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The help command, the web-site line and the About message: the commands
// that lead outside the calculators. An opener's failure goes to an error
// box over the window.
#pragma once

#include <QString>
#include <QWidget>

#include "Platform.h"

namespace medcalc {

// Starts the desktop's opener on a document or address, with the
// hourglass while it starts; the window goes on meanwhile. When it cannot
// start, the cursor is reset first, then an error box owned by `owner`
// (placed over it) shows OpenFailureMessage; when it ends with a failure
// later, the box shows it then (without an owner if the window has gone).
// True when the opener started.
bool ShellOpen(TPlatform& platform, const QString& target, QWidget* owner);

// The first help document found for a language code (beside the
// executable, then in the data folder), else the "htm" name beside it.
QString FindHelpFile(TPlatform& platform, const QString& code);

// Opens the help document in the user's language, else in English, else
// says in a box owned by `owner` that none was found.
void OpenHelp(TPlatform& platform, QWidget* owner);

// The About message: the window's title, the version and the rights notice.
void ShowAbout(TPlatform& platform, const QString& windowTitle);

}  // namespace medcalc
