// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include "BoldFace.h"

namespace medcalc {

namespace {

// Where Debian's fonts-wine puts its faces. Not its tahomabd.ttf: that
// "bold" face has the bold widths but the regular strokes (the same ink as
// the regular face), so bold text would look regular; Qt draws the regular
// face bold instead, and at display scales other than 1 a bold face built
// from it (BoldFace.h).
constexpr const char* kTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kBundledFontFiles[] = {
    kTahomaFile,
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
};

// A face drawn at the display's scale: any face at scale 1, only a face
// of outlines at another; a face of fixed bitmaps (fonts-wine's MS Sans
// Serif) would be drawn at its designed pixels, half the size at scale 2.
bool CanShowAtScale(const QString& family) {
    return !qGuiApp || qGuiApp->devicePixelRatio() == 1.0 || QFontDatabase::isSmoothlyScalable(family);
}

// A face with a bold style, or one that can be drawn bold from its
// outlines; a face of fixed bitmaps without a bold style draws no bold.
bool CanShowBold(const QString& family) {
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::bold(family, style)) return true;
    }
    return QFontDatabase::isSmoothlyScalable(family);
}

}  // namespace

TFontSpec DesignFont(TFontRole role) {
    switch (role) {
    case TFontRole::Window: return {"Tahoma", 11, false};
    case TFontRole::Link: return {"Tahoma", 11, true};
    case TFontRole::InputLabel: return {"Tahoma", 16, false};
    case TFontRole::Box: return {"Tahoma", 19, true};
    case TFontRole::ResultLabel: return {"Cambria", 19, true};
    case TFontRole::TabCaption: return {"MS Sans Serif", 13, true};
    case TFontRole::Note: return {"MS Sans Serif", 13, false};
    }
    return {"Tahoma", 11, false};
}

void LoadBundledFonts() {
    for (const char* file : kBundledFontFiles) {
        if (QFileInfo(QString::fromLatin1(file)).isFile()) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    LoadScaledBold(QString::fromLatin1(kTahomaFile));
}

QStringList StandInFamilies(const QString& face) {
    // Measured on the result and label texts at the designed sizes: these
    // come within a few pixels of the designed widths.
    if (face == u"Cambria") {
        // Not Caladea: it has Cambria's widths but no Cyrillic letters.
        return {face, QStringLiteral("Liberation Serif"), QStringLiteral("PT Serif"),
                QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("DejaVu Serif")};
    }
    // The MS Sans Serif of fonts-wine is a set of bitmaps without bold; in
    // bold, Liberation Sans keeps the six tab captions within the window.
    if (face == u"MS Sans Serif") {
        return {face, QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma"),
                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    }
    return {face, QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}

QString InstalledFamily(const QString& face, bool bold) {
    static QHash<QString, QString> resolved;
    const QString key = face + (bold ? u'+' : u'-');
    const auto known = resolved.constFind(key);
    if (known != resolved.constEnd()) return *known;
    // The real families only: asking for a missing face by name would run
    // the system's substitution for it, which is slow, and could answer with
    // a face of the same widths but without Cyrillic letters.
    static const QStringList installed = QFontDatabase::families();
    QString family = face;
    for (const QString& candidate : StandInFamilies(face)) {
        if (installed.contains(candidate, Qt::CaseInsensitive) && (!bold || CanShowBold(candidate)) &&
            CanShowAtScale(candidate)) {
            family = candidate;
            break;
        }
    }
    resolved.insert(key, family);
    return family;
}

QFont RoleFont(TFontRole role) {
    const TFontSpec spec = DesignFont(role);
    QFont font(InstalledFamily(QString::fromLatin1(spec.face), spec.bold));
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    return font;
}

}  // namespace medcalc
