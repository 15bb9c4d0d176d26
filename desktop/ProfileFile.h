// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// INI files read and written the way the classic profile functions do it:
// "[section]" lines and "key=value" lines, section and key names compared
// without regard to letter case, blanks around names and values ignored,
// a value in matching quotes taken without them. A write changes or adds
// only its own line; every other section, key, comment and blank line stays
// byte for byte as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace medcalc {

// The value of the key in the first section of that name, blanks around it
// removed; nullopt when the section or key is missing.
//   ("[Options]\nLeft = 120\n", "options", "LEFT") -> "120"
//   ("[Options]\nleft=\"-5\"\n", "Options", "left") -> "-5"
//   ("[Other]\nleft=1\n", "Options", "left")       -> nullopt
std::optional<QByteArray> ProfileValue(const QByteArray& text, std::string_view section, std::string_view key);

// The text with the key set to the value: the key's first line in the first
// section of that name is rewritten as "key=value"; a missing key is added
// after the section's last non-blank line; a missing section is appended
// with the key. New lines end like the text's first line ("\n" when none).
//   ("; note\n[Options]\nleft=1\n\n[X]\n", "Options", "top", "7")
//     -> "; note\n[Options]\nleft=1\ntop=7\n\n[X]\n"
QByteArray WithProfileValue(const QByteArray& text, std::string_view section, std::string_view key,
                            const QByteArray& value);

// A profile value read as a whole number: an optional sign, then decimal
// digits, or hexadecimal digits after "$" or "0x"; the default for anything
// else and for a number outside the signed 32-bit range.
//   "120" -> 120   "-40" -> -40   "$1F" -> 31   "0x1f" -> 31   "-$10" -> -16
//   "" -> default   "12.5" -> default   "abc" -> default   "2147483648" -> default
int ProfileInteger(const QByteArray& value, int defaultValue);

// The largest profile file read or written: a larger one is neither read
// (its keys read as their defaults) nor replaced.
inline constexpr qsizetype kMaxProfileFileSize = 1024 * 1024;

// ProfileInteger of the key in the file at `path`; the default when there
// is no file there (a folder does not count), it cannot be read, it holds
// more than kMaxProfileFileSize bytes, or it lacks the section or key.
int ReadProfileInteger(const QString& path, std::string_view section, std::string_view key, int defaultValue);

// The text of the profile file at `path`; nullopt when there is no file
// there (a folder does not count), it cannot be read or it holds more than
// kMaxProfileFileSize bytes. Read it once for many keys with ProfileValue.
std::optional<QByteArray> ReadProfileFile(const QString& path);

// Is `name` one of the temporary files that a save of `fileName` writes
// before it renames it over the file: the file's name, ".", and six
// letters or digits?
//   ("medcalc.ini.Ab12xZ", "medcalc.ini") -> true
//   ("medcalc.ini.bak", "medcalc.ini")    -> false
//   ("medcalc.ini.Ab12x", "medcalc.ini")  -> false
bool IsSaveTemporaryName(const QString& name, const QString& fileName);

// A temporary file of a save older than this (by its modification time) is
// left over from a save that was killed: a save takes far less than this.
inline constexpr qint64 kStaleTemporarySeconds = 600;

// Removes the temporary files of earlier saves of `path` (IsSaveTemporaryName)
// that are left over: plain files (not links or folders) of this process's
// user with a single name, last modified more than kStaleTemporarySeconds
// before `nowSeconds` (seconds since 1970). A save still running elsewhere
// is younger, and its file is kept. Returns how many were removed.
int RemoveStaleTemporaries(const QString& path, qint64 nowSeconds);

// Sets the keys of one section to signed decimal values, creating the file
// and the section when missing. The whole new file is written to a
// temporary file beside it and then renamed over it, so a failed write
// leaves the old file as it was; the new file is flushed to the disk
// before the rename and the folder after it, and temporary files left over
// by killed saves are removed (RemoveStaleTemporaries). The new file gets the old one's owner and
// mode where the process may set them (root can; a user keeps the file
// his). A symbolic link in the file's place stays: the file it points to
// is replaced. A hard link is split: the path gets the new file, other
// names of the old one keep the old text.
// False, with nothing written, when the file cannot be written: a folder
// in its place, an unreadable file, a file or folder whose permission bits
// grant no write (also for root: PermissionBitsGrantWrite), a file larger
// than kMaxProfileFileSize or a new text that would be, a full disk.
bool WriteProfileIntegers(const QString& path, std::string_view section,
                          const std::vector<std::pair<std::string_view, int>>& values);
// The same with values as written ("mg/dL"): each a single line, without
// blanks at its ends.
bool WriteProfileValues(const QString& path, std::string_view section,
                        const std::vector<std::pair<std::string_view, QByteArray>>& values);

}  // namespace medcalc
