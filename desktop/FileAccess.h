// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Who may write where, by the permission bits, and reading a file whole
// within a size limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace medcalc {

// True when the permission bits of the file or folder at `path` (links
// followed) grant write access. For a user: the owner's bits when the
// process owns it, else the group's when it is in the group, else the
// others' bits, and the system agrees (no read-only mount or access list in
// the way). For root, who may write past any bits: some write bit must be
// set, so root leaves alone what its owner made read-only (a folder of mode
// 555, a file of mode 444). False when there is nothing at the path.
//   folder 0755 of the process's user -> true    folder 0555 -> false
//   folder 0755 of another user        -> false for a user, true for root
bool PermissionBitsGrantWrite(const QString& path);

// The whole file, or nothing when it cannot be read or holds more than
// `limit` bytes: never more than the limit and one byte is read, whatever
// the file says its size is.
std::optional<QByteArray> ReadWholeFile(const QString& path, qsizetype limit);

}  // namespace medcalc
