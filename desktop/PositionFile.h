// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The file that keeps the window's position between runs: section
// "Options", keys "left" and "top", in screen pixels.
#pragma once

#include <QString>
#include <string_view>

namespace medcalc {

inline constexpr std::string_view kPositionSection = "Options";
inline constexpr std::string_view kLeftKey = "left";
inline constexpr std::string_view kTopKey = "top";
// Read for a key that is missing or not a usable whole number.
inline constexpr int kDefaultPosition = 10;

// Where the position file of the executable lives: beside it, with its
// ProgramNames positionFileName; when its folder is not writable (an
// installed program in /usr/bin) the same file name in the user's
// configuration folder instead, where it can be saved.
//   ("/home/u/build/medcalc", true, "/home/u/.config/medcalc")  -> "/home/u/build/medcalc.ini"
//   ("/usr/bin/medcalc", false, "/home/u/.config/medcalc")      -> "/home/u/.config/medcalc/medcalc.ini"
QString PositionFilePath(const QString& executablePath, bool folderWritable, const QString& configFolder);

}  // namespace medcalc
