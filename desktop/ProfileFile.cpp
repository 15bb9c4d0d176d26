// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdint>

#include "FileAccess.h"

namespace medcalc {

namespace {

// One line of the file: where its text starts and ends (without the line
// break) and where the next line starts.
struct TLine {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

std::vector<TLine> SplitLines(const QByteArray& text) {
    std::vector<TLine> lines;
    qsizetype begin = 0;
    while (begin < text.size()) {
        const qsizetype newline = text.indexOf('\n', begin);
        TLine line;
        line.begin = begin;
        line.next = newline < 0 ? text.size() : newline + 1;
        line.end = newline < 0 ? text.size() : newline;
        if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
        lines.push_back(line);
        begin = line.next;
    }
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Ends the text's last line, so that a line added after it stands on its
// own: a lone carriage return at the very end gets its "\n" (the line reads
// the same), a line without any break gets `lineBreak`.
void EndLastLine(QByteArray& text, const QByteArray& lineBreak) {
    if (text.isEmpty() || text.endsWith('\n')) return;
    text += text.endsWith('\r') ? QByteArray("\n") : lineBreak;
}

QByteArray Trimmed(const QByteArray& text, qsizetype begin, qsizetype end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool SameName(const QByteArray& name, std::string_view wanted) {
    return name.compare(QByteArray::fromRawData(wanted.data(), qsizetype(wanted.size())), Qt::CaseInsensitive) == 0;
}

// The section named by a "[name]" line, if the line is one.
std::optional<QByteArray> SectionName(const QByteArray& text, const TLine& line) {
    QByteArray content = Trimmed(text, line.begin, line.end);
    if (line.begin == 0 && content.startsWith("\xEF\xBB\xBF")) content = Trimmed(content, 3, content.size());
    if (!content.startsWith('[')) return std::nullopt;
    const qsizetype close = content.indexOf(']');
    return Trimmed(content, 1, close < 0 ? content.size() : close);
}

// The key of a "key=value" line, if the line is one.
std::optional<QByteArray> KeyName(const QByteArray& text, const TLine& line) {
    const qsizetype equals = text.indexOf('=', line.begin);
    if (equals < 0 || equals >= line.end) return std::nullopt;
    return Trimmed(text, line.begin, equals);
}

// The lines of the first section of that name: [first, last) after its
// header; first == 0 when the section is missing.
struct TSection {
    std::size_t header = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    bool found = false;
};

TSection FindSection(const QByteArray& text, const std::vector<TLine>& lines, std::string_view section) {
    TSection result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(text, lines[i]);
        if (!name) continue;
        if (result.found) {
            result.last = i;
            return result;
        }
        if (SameName(*name, section)) {
            result = {i, i + 1, lines.size(), true};
        }
    }
    return result;
}

std::optional<std::size_t> FindKey(const QByteArray& text, const std::vector<TLine>& lines, const TSection& section,
                                   std::string_view key) {
    for (std::size_t i = section.first; i < section.last; ++i) {
        const auto name = KeyName(text, lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

QByteArray LineBreakOf(const std::vector<TLine>& lines) {
    if (!lines.empty() && lines[0].next > lines[0].end + 1) return "\r\n";
    return "\n";
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

}  // namespace

std::optional<QByteArray> ProfileValue(const QByteArray& text, std::string_view section, std::string_view key) {
    const std::vector<TLine> lines = SplitLines(text);
    const TSection found = FindSection(text, lines, section);
    if (!found.found) return std::nullopt;
    const auto index = FindKey(text, lines, found, key);
    if (!index) return std::nullopt;
    const TLine& line = lines[*index];
    QByteArray value = Trimmed(text, text.indexOf('=', line.begin) + 1, line.end);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    return value;
}

QByteArray WithProfileValue(const QByteArray& text, std::string_view section, std::string_view key,
                            const QByteArray& value) {
    const std::vector<TLine> lines = SplitLines(text);
    const QByteArray lineBreak = LineBreakOf(lines);
    const QByteArray keyLine = QByteArray(key.data(), qsizetype(key.size())) + '=' + value;
    const TSection found = FindSection(text, lines, section);
    if (!found.found) {
        QByteArray result = text;
        EndLastLine(result, lineBreak);
        result += '[' + QByteArray(section.data(), qsizetype(section.size())) + ']' + lineBreak;
        return result + keyLine + lineBreak;
    }
    if (const auto index = FindKey(text, lines, found, key)) {
        const TLine& line = lines[*index];
        return text.left(line.begin) + keyLine + text.mid(line.end);
    }
    // After the section's last non-blank line (its header when it has none).
    std::size_t after = found.header;
    for (std::size_t i = found.first; i < found.last; ++i) {
        if (!Trimmed(text, lines[i].begin, lines[i].end).isEmpty()) after = i;
    }
    const TLine& line = lines[after];
    QByteArray head = text.left(line.next);
    EndLastLine(head, lineBreak);
    return head + keyLine + lineBreak + text.mid(line.next);
}

int ProfileInteger(const QByteArray& value, int defaultValue) {
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    int base = 10;
    if (i < value.size() && value[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == value.size()) return defaultValue;
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // magnitude of the most negative value
    std::int64_t magnitude = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (base == 10 ? !(c >= '0' && c <= '9') : !IsHexDigit(c)) return defaultValue;
        magnitude = magnitude * base + HexValue(c);
        if (magnitude > kLimit) return defaultValue;
    }
    if (!negative && magnitude == kLimit) return defaultValue;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

namespace {

// Gives the new file, still under its temporary name, the owner and mode
// of the file it replaces, where this process may set them: root saving a
// user's file leaves it the user's, and a file of mode 644 stays 644.
// Owner first: changing it may clear set-id bits of the mode.
void KeepOwnerAndMode(QSaveFile& out, const struct stat& old) {
    const int fd = out.handle();
    struct stat now {};
    if (fd < 0 || fstat(fd, &now) != 0) return;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // Refused (EPERM) for anyone but root, unless only the group
        // changes to one of the process's own: then the file stays ours.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    (void)fchmod(fd, old.st_mode & 07777);
}

}  // namespace

bool IsSaveTemporaryName(const QString& name, const QString& fileName) {
    constexpr qsizetype kRandomLength = 6;
    if (name.size() != fileName.size() + 1 + kRandomLength || !name.startsWith(fileName) ||
        name[fileName.size()] != u'.') {
        return false;
    }
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    }
    return true;
}

int RemoveStaleTemporaries(const QString& path, qint64 nowSeconds) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QDir folder = info.absoluteDir();
    int removed = 0;
    const QStringList names =
        folder.entryList({fileName + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsSaveTemporaryName(name, fileName)) continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        // lstat: a link of that name is not ours, whatever it points to.
        if (lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_uid != geteuid() || st.st_nlink != 1) continue;
        if (nowSeconds - static_cast<qint64>(st.st_mtime) <= kStaleTemporarySeconds) continue;
        if (unlink(native.constData()) == 0) ++removed;
    }
    return removed;
}

std::optional<QByteArray> ReadProfileFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    return ReadWholeFile(path, kMaxProfileFileSize);
}

int ReadProfileInteger(const QString& path, std::string_view section, std::string_view key, int defaultValue) {
    const auto text = ReadProfileFile(path);
    if (!text) return defaultValue;
    const auto value = ProfileValue(*text, section, key);
    return value ? ProfileInteger(*value, defaultValue) : defaultValue;
}

bool WriteProfileIntegers(const QString& path, std::string_view section,
                          const std::vector<std::pair<std::string_view, int>>& values) {
    std::vector<std::pair<std::string_view, QByteArray>> texts;
    texts.reserve(values.size());
    for (const auto& [key, value] : values) texts.emplace_back(key, QByteArray::number(value));
    return WriteProfileValues(path, section, texts);
}

bool WriteProfileValues(const QString& path, std::string_view section,
                        const std::vector<std::pair<std::string_view, QByteArray>>& values) {
    const QFileInfo info(path);
    // A symbolic link keeps pointing where it did: the file it names is
    // replaced (and must lie in a folder we may write).
    const QString target = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (target.isEmpty() || !PermissionBitsGrantWrite(QFileInfo(target).absolutePath())) return false;
    QByteArray text;
    struct stat old {};
    const bool exists = info.exists() || info.isSymLink();
    if (exists) {
        if (!info.isFile() || !PermissionBitsGrantWrite(target)) return false;
        if (stat(QFile::encodeName(target).constData(), &old) != 0) return false;
        const auto read = ReadWholeFile(path, kMaxProfileFileSize);
        if (!read) return false;
        text = *read;
    }
    for (const auto& [key, value] : values) text = WithProfileValue(text, section, key, value);
    // A file the next run would not read is not written.
    if (text.size() > kMaxProfileFileSize) return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (exists) KeepOwnerAndMode(out, old);
    // QSaveFile::commit renames a short temporary file over the old one when
    // a write failed on flushing (Qt 6.4, e.g. past a file size limit): check
    // the flush first, and let the destructor discard the temporary file.
    // On the disk before the rename, so that a crash of the system cannot
    // leave the new name with an empty file.
    if (out.write(text) != text.size() || !out.flush() || out.error() != QFileDevice::NoError ||
        fsync(out.handle()) != 0) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) return false;
    // The rename itself on the disk too; the file is saved either way.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
    RemoveStaleTemporaries(target, QDateTime::currentSecsSinceEpoch());
    return true;
}

}  // namespace medcalc
