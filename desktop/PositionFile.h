// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The file that keeps the window's position between runs: section
// "Options", keys "left" and "top", in screen pixels. The same section
// keeps the unit chosen beside each entry box, under the unit list's name
// ("BilirubinUnit=mg/dL", the unit's ASCII text).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

namespace medcalc {

inline constexpr std::string_view kPositionSection = "Options";
inline constexpr std::string_view kLeftKey = "left";
inline constexpr std::string_view kTopKey = "top";
// Read for a key that is missing or not a usable whole number.
inline constexpr int kDefaultPosition = 10;

// Where the position file of the executable lives: beside it, with its
// ProgramNames positionFileName, when the program is not installed and its
// folder is writable (a build folder); otherwise the same file name in the
// user's configuration folder, where it can be saved.
//   ("/home/u/build/medcalc", true, "/home/u/.config/medcalc")  -> "/home/u/build/medcalc.ini"
//   ("/usr/bin/medcalc", false, "/home/u/.config/medcalc")      -> "/home/u/.config/medcalc/medcalc.ini"
QString PositionFilePath(const QString& executablePath, bool besideExecutable, const QString& configFolder);

// The folders an installed copy runs from, as the build knows them (the
// install folder of the build, and /usr/bin of the Debian package).
QStringList InstalledProgramFolders();

// Is the executable an installed copy: does its folder, links resolved,
// name one of the installed folders? Such a copy keeps its position file in
// the configuration folder whoever runs it, root included, so that
// "sudo medcalc" writes nothing into the system's program folder.
//   ("/usr/bin/medcalc", {"/usr/bin"})          -> true
//   ("/home/u/build/app/medcalc", {"/usr/bin"}) -> false
bool IsInstalledCopy(const QString& executablePath, const QStringList& installedFolders);

// Does the executable sit in an installed layout, wherever it was
// installed ("cmake --install --prefix" anywhere): is there the data folder
// that the installation puts beside its program folder (dataFromExecutable,
// "../share/medcalc" for the usual folders)? A build folder, or a copy of
// the program put somewhere by hand, has none.
//   ("/opt/m/bin/medcalc", "../share/medcalc", exists("/opt/m/share/medcalc")) -> true
bool HasInstalledLayout(const QString& executablePath, const QString& dataFromExecutable,
                        const std::function<bool(const QString&)>& folderExists);

// The user's configuration folder for a program: $XDG_CONFIG_HOME/<name>
// when that is an absolute path, else <home>/.config/<name>; a relative or
// empty XDG_CONFIG_HOME is ignored, as the XDG rules say.
//   ("/cfg", "/home/u", "medcalc")    -> "/cfg/medcalc"
//   ("rel/cfg", "/home/u", "medcalc") -> "/home/u/.config/medcalc"
//   ("", "/home/u", "medcalc")        -> "/home/u/.config/medcalc"
QString ConfigFolder(const QString& xdgConfigHome, const QString& homeFolder, const QString& programName);

}  // namespace medcalc
