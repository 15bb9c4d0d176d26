// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's fonts. The layout was drawn for Tahoma, Cambria and
// MS Sans Serif; where a face is not installed the first installed
// stand-in of similar width with Cyrillic letters takes its place.
#pragma once

#include <QFont>
#include <QStringList>

namespace medcalc {

enum class TFontRole {
    Window,       // Tahoma 11 px: the window and the clearing buttons
    Link,         // Tahoma 11 px bold, blue: the web-site line
    InputLabel,   // Tahoma 16 px: the labels of the entry boxes
    Box,          // Tahoma 19 px bold: entry and result boxes, lists, group box
    ResultLabel,  // Cambria 19 px bold: the labels of the result boxes
    TabCaption,   // MS Sans Serif 13 px bold: the page tabs
    Note,         // MS Sans Serif 13 px: note lines and the check box
};

struct TFontSpec {
    const char* face;
    int pixelSize;
    bool bold;
};

// The designed face, size and style of a role.
//   TFontRole::ResultLabel -> {"Cambria", 19, true}
TFontSpec DesignFont(TFontRole role);

// Registers the regular Tahoma and the MS Sans Serif of Debian's fonts-wine
// (installed in a folder that fontconfig does not scan) with the
// application; files that are missing are skipped. At a display scale
// other than 1 also a bold Tahoma built from the regular one (BoldFace.h).
// Call once after the application object exists.
void LoadBundledFonts();

// The faces tried for a designed face, in order of preference: the face
// itself, then stand-ins with Cyrillic letters whose widths come close.
//   "Cambria" -> {"Cambria", "Liberation Serif", "PT Serif", ...}
QStringList StandInFamilies(const QString& face);

// The first of StandInFamilies(face) that is installed, can be drawn at
// the display's scale (at a scale other than 1 a face of bitmaps cannot)
// and, for a bold font, can show bold; the face itself when none is (then the system's
// substitution picks a font). Call after LoadBundledFonts: the answer is
// kept for the rest of the run.
//   ("MS Sans Serif", false) -> "MS Sans Serif" with fonts-wine installed
//   ("MS Sans Serif", true)  -> "Liberation Sans": that MS Sans Serif has no bold
//   ("MS Sans Serif", false) at scale 2 -> "Liberation Sans": it is bitmaps
QString InstalledFamily(const QString& face, bool bold);

// The font of a role: InstalledFamily of its face, its pixel size and
// weight.
QFont RoleFont(TFontRole role);

}  // namespace medcalc
