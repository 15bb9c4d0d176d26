#include "PositionFile.h"

#include <QDir>

namespace medcalc {

QString ReplaceLastExtension(const QString& path, const QString& extension) {
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot >= nameStart ? path.left(dot) : path) + extension;
}

QString PositionFilePath(const QString& executablePath, bool folderWritable, const QString& configFolder) {
    const QString beside = ReplaceLastExtension(executablePath, QStringLiteral(".ini"));
    if (folderWritable) return beside;
    return QDir(configFolder).filePath(beside.mid(beside.lastIndexOf(u'/') + 1));
}

}  // namespace medcalc
