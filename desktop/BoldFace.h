// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A bold Tahoma for screens that draw at a device pixel ratio other than 1.
// fonts-wine has no usable bold Tahoma, so Qt draws the regular face bold
// itself: FreeType widens each glyph by a twenty-fourth of the em, but of
// the logical pixel size, after the glyph has been scaled to the screen.
// At a ratio of 2 the added stroke is half as thick as it should be and the
// bold roles look regular. The face built here has its outlines widened by
// the same twenty-fourth of the em in font units, so the stroke scales with
// the text, and is marked bold, so Qt draws it as it is.
#pragma once

#include <QByteArray>
#include <QString>

namespace medcalc {

// The largest font file read (Tahoma is 145 KB).
inline constexpr qsizetype kMaxBoldSourceBytes = 4 * 1024 * 1024;

// A bold copy of a TrueType face (glyf outlines, one face per file): every
// glyph outline widened by unitsPerEm / 24 on both axes as FreeType widens
// a synthetic bold (the left edge and the baseline stay, the right edge and
// the top move out); composite glyphs flattened, instructions and embedded
// bitmaps dropped; advances, vertical metrics, character map, kerning and
// glyph names kept; weight 700 and the bold bits set, the style named
// "Bold". Empty when the input is not such a face, is larger than
// kMaxBoldSourceBytes, or anything in it cannot be read whole.
QByteArray EmboldenedFace(const QByteArray& regular);

// Registers EmboldenedFace of the regular Tahoma file with the application
// when the application draws at a device pixel ratio other than 1; at 1
// does nothing (Qt's own bold is right there). Any failure leaves Qt's own
// bold in place. Call after the regular face is registered.
void LoadScaledBold(const QString& regularFile);

}  // namespace medcalc
