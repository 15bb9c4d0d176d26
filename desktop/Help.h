// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding the help document and the texts of the help and About commands.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace medcalc {

// Help document extensions, in the order they are tried.
inline constexpr const char* kHelpExtensions[] = {"pdf", "hlp", "htm"};
inline constexpr const char* kFallbackLanguage = "en";
inline constexpr const char* kVersionLine = "Version: 2012.06.04";
// Where an installed program keeps its help documents, relative to the
// executable's folder (set by the build from the install folders).
inline constexpr const char* kDataFolderFromExecutable = MEDCALC_DATA_FOLDER_FROM_BIN;

// The two-letter code of the user's language: the platform's code, "en"
// when it names none, its first two letters lower-cased when longer.
//   "ru" -> "ru"   "" -> "en"   "RUS" -> "ru"   "x" -> "x"
QString UserLanguageCode(const QString& platformLanguage);

// "%s%s_%s.%s" of the folder (a final "/" added when missing), the base
// name, the language code and the extension.
//   ("/opt/med", "Medcalc", "ru", "pdf") -> "/opt/med/Medcalc_ru.pdf"
QString HelpFileName(const QString& folder, const QString& baseName, const QString& code, const QString& extension);

// The first of the "pdf", "hlp" and "htm" names for the code at which a
// file exists, else the "htm" name.
QString FindHelpFile(const QString& folder, const QString& baseName, const QString& code,
                     const std::function<bool(const QString&)>& fileExists);

// The folders that may hold the help documents, in the order they are
// searched: the executable's folder, then the installed data folder.
//   "/usr/bin/medcalc" -> {"/usr/bin", "/usr/share/medcalc"}
//   "/home/u/build/app/medcalc" -> {"/home/u/build/app", "/home/u/build/share/medcalc"}
QStringList HelpFolders(const QString& executablePath);

// FindHelpFile over several folders: the "pdf", "hlp" and "htm" names of
// the first folder, then those of the next; the first at which a file
// exists, else the "htm" name of the first folder.
//   ({"/usr/bin", "/usr/share/medcalc"}, "Medcalc", "ru"), only /usr/share/medcalc/Medcalc_ru.htm exists
//     -> "/usr/share/medcalc/Medcalc_ru.htm"
//   the same with no file at all -> "/usr/bin/Medcalc_ru.htm"
QString FindHelpFile(const QStringList& folders, const QString& baseName, const QString& code,
                     const std::function<bool(const QString&)>& fileExists);

// The message for a missing help document: "Help file <path> not found."
QString HelpNotFoundText(const QString& path);

// The About text: the window title, the version and the licence notice
// (GPL 3 or later, no warranty), joined by CR LF.
QString AboutText(const QString& windowTitle);

}  // namespace medcalc
