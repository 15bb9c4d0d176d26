// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Help.h"

#include <QDir>
#include <QFileInfo>

namespace medcalc {

QString UserLanguageCode(const QString& platformLanguage) {
    if (platformLanguage.isEmpty()) return QString::fromLatin1(kFallbackLanguage);
    if (platformLanguage.size() > 2) return platformLanguage.left(2).toLower();
    return platformLanguage;
}

QString HelpFileName(const QString& folder, const QString& baseName, const QString& code, const QString& extension) {
    const QString separator = folder.endsWith(u'/') ? QString() : QStringLiteral("/");
    return folder + separator + baseName + u'_' + code + u'.' + extension;
}

QString FindHelpFile(const QString& folder, const QString& baseName, const QString& code,
                     const std::function<bool(const QString&)>& fileExists) {
    QString candidate;
    for (const char* extension : kHelpExtensions) {
        candidate = HelpFileName(folder, baseName, code, QString::fromLatin1(extension));
        if (fileExists(candidate)) break;
    }
    return candidate;
}

QStringList HelpFolders(const QString& executablePath) {
    const QString folder = QFileInfo(executablePath).absolutePath();
    return {folder, QDir::cleanPath(folder + u'/' + QString::fromUtf8(kDataFolderFromExecutable))};
}

QString FindHelpFile(const QStringList& folders, const QString& baseName, const QString& code,
                     const std::function<bool(const QString&)>& fileExists) {
    for (const QString& folder : folders) {
        for (const char* extension : kHelpExtensions) {
            const QString candidate = HelpFileName(folder, baseName, code, QString::fromLatin1(extension));
            if (fileExists(candidate)) return candidate;
        }
    }
    return HelpFileName(folders.value(0), baseName, code, QString::fromLatin1(kHelpExtensions[2]));
}

QString HelpNotFoundText(const QString& path) {
    return QStringLiteral("Help file ") + path + QStringLiteral(" not found.");
}

QString AboutText(const QString& windowTitle) {
    return windowTitle + QStringLiteral("\r\n") + QString::fromLatin1(kVersionLine) + QStringLiteral("\r\n") +
           QString::fromUtf8(
               "© 2012, 2026 Medcalc developers. Свободная программа: распространяется на условиях GNU GPL "
               "версии 3 или любой более поздней, без каких-либо гарантий. Программа — вспомогательное средство; "
               "решение принимает врач.");
}

}  // namespace medcalc
