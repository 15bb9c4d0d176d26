// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileAccess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <vector>

namespace medcalc {

namespace {

bool InGroup(gid_t group) {
    if (getegid() == group) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    }
    return false;
}

}  // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path, qsizetype limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > limit) return std::nullopt;
    QByteArray text = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || text.size() > limit) return std::nullopt;
    return text;
}

bool PermissionBitsGrantWrite(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty() || stat(name.constData(), &info) != 0) return false;
    if (geteuid() == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(name.constData(), W_OK) == 0;
    mode_t bit = S_IWOTH;
    if (geteuid() == info.st_uid) {
        bit = S_IWUSR;
    } else if (InGroup(info.st_gid)) {
        bit = S_IWGRP;
    }
    return (info.st_mode & bit) != 0 && access(name.constData(), W_OK) == 0;
}

}  // namespace medcalc
