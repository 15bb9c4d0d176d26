// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's position between runs: where the position file is, loading
// it onto the window and fitting the window onto its monitor, saving it.
#pragma once

#include <QString>
#include <QWidget>

#include "Platform.h"

namespace medcalc {

// Full path of the position file, built anew on each call: beside the
// executable with its name and ".ini" when the program is not installed and
// its folder is writable, else in the user's configuration folder.
QString IniFileName(TPlatform& platform);

// Moves the window to the position in the position file, if there is one
// (a key missing or unusable reads as 10), then fits it onto its monitor.
void LoadWindowPosition(QWidget& window, TPlatform& platform);

// Writes the window's left and top into the position file, creating its
// folder when missing. False when the file cannot be written.
bool SaveWindowPosition(const QWidget& window, TPlatform& platform);

}  // namespace medcalc
