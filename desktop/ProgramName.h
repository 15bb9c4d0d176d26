// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's names, all made here from the executable's path: the title
// its boxes carry, the base name of its help documents and the name of its
// position file. Each cuts the file name at a different full stop, as the
// desktop toolkits of old did; ProgramNameTest shows them side by side.
#pragma once

#include <QString>

namespace medcalc {

struct TProgramNames {
    // The file name up to its first full stop, the first character as it
    // is and the others lower-cased: the caption of the About message and
    // the error box.
    QString title;
    // The file name without its last extension, lower-cased, then its first
    // character upper-cased: the start of the help documents' names.
    QString helpBaseName;
    // The file name with its last extension replaced by ".ini" (appended
    // when it has none), letter case kept: the position file.
    QString positionFileName;
};

// The names for an executable path ("/" separates folders).
//   "/opt/Med.Calc.bin" -> {"Med", "Med.calc", "Med.Calc.ini"}
//   "/usr/bin/medcalc"  -> {"medcalc", "Medcalc", "medcalc.ini"}
//   "/opt/VOZAVAD.EXE"  -> {"Vozavad", "Vozavad", "VOZAVAD.ini"}
TProgramNames ProgramNames(const QString& executablePath);

}  // namespace medcalc
