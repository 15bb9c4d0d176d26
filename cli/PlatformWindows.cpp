// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Platform.h"

namespace medcalc::cli {
namespace {

// The console behind `fd`, or nullptr for a pipe, a file or the NUL device.
HANDLE ConsoleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

// The console mode of standard error as found, put back at exit.
HANDLE errorConsole = nullptr;
DWORD errorConsoleMode = 0;

void RestoreErrorConsole() { SetConsoleMode(errorConsole, errorConsoleMode); }

// The bytes at the end of `text` that begin a UTF-8 sequence not yet
// complete (at most 3), kept for the next write to a console.
std::size_t IncompleteTail(const std::string& text) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// UTF-8 text to a console as characters (WriteConsoleW), whatever the
// console's code page; a sequence cut by the end of one write is finished
// by the next.
std::ptrdiff_t WriteConsole(int fd, HANDLE console, const char* bytes, std::size_t size) {
    static std::string pending[3];
    std::string& tail = pending[fd >= 0 && fd <= 2 ? fd : 2];
    std::string text = tail + std::string(bytes, size);
    const std::size_t keep = IncompleteTail(text);
    tail = text.substr(text.size() - keep);
    text.resize(text.size() - keep);
    if (!text.empty()) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 14));
            if (!WriteConsoleW(console, wide.data() + done, piece, &written, nullptr) || written == 0) {
                errno = EIO;
                return -1;
            }
            done += written;
        }
    }
    return static_cast<std::ptrdiff_t>(size);
}

}  // namespace

void PrepareStandardStreams() {
    // A stream that is not open stays so: reading or writing it fails with EBADF.
    for (int fd = 0; fd <= 2; ++fd) _setmode(fd, _O_BINARY);
    errorConsole = ConsoleOf(2);
    if (errorConsole != nullptr && GetConsoleMode(errorConsole, &errorConsoleMode) &&
        SetConsoleMode(errorConsole, errorConsoleMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        std::atexit(RestoreErrorConsole);
    }
}

std::uint64_t StandardInputSize() {
    struct _stat64 status {};
    if (_fstat64(0, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

namespace {

// A file's identity: its volume's serial number and its index on that
// volume (64 bits from GetFileInformationByHandle, 128 from FileIdInfo).
struct FileIdentity {
    ULONGLONG volume = 0;
    std::array<unsigned char, 16> index{};
    bool operator==(const FileIdentity&) const = default;
};

// The C runtime's st_ino is always 0 here. GetFileInformationByHandle
// fails under wine on a redirected standard stream, where
// GetFileInformationByHandleEx answers.
std::optional<FileIdentity> IdentityOf(HANDLE handle) {
    FileIdentity identity;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information)) {
        identity.volume = information.dwVolumeSerialNumber;
        const ULONGLONG index = (ULONGLONG{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
        std::memcpy(identity.index.data(), &index, sizeof index);
        return identity;
    }
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity.volume = id.VolumeSerialNumber;
        static_assert(sizeof id.FileId.Identifier == sizeof identity.index);
        std::memcpy(identity.index.data(), id.FileId.Identifier, sizeof identity.index);
        return identity;
    }
    return std::nullopt;
}

}  // namespace

SameFile OutputIsTheInput() {
    const auto input = reinterpret_cast<HANDLE>(_get_osfhandle(0));
    const auto output = reinterpret_cast<HANDLE>(_get_osfhandle(1));
    if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) return SameFile::No;
    if (GetFileType(input) != FILE_TYPE_DISK || GetFileType(output) != FILE_TYPE_DISK) return SameFile::No;
    const std::optional<FileIdentity> in = IdentityOf(input);
    const std::optional<FileIdentity> out = IdentityOf(output);
    if (in && out) return *in == *out ? SameFile::Yes : SameFile::No;
    // An empty output holds nothing to read back; one whose size is
    // unknown may.
    LARGE_INTEGER size{};
    if (GetFileSizeEx(output, &size) && size.QuadPart == 0) return SameFile::No;
    return SameFile::Unknown;
}

bool IsTerminal(int fd) { return ConsoleOf(fd) != nullptr; }

std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size) {
    const auto count = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        const int n = _read(fd, buffer, count);
        if (n >= 0 || errno != EINTR) return n;
    }
}

std::ptrdiff_t WriteSome(int fd, const char* bytes, std::size_t size) {
    if (const HANDLE console = ConsoleOf(fd)) return WriteConsole(fd, console, bytes, size);
    const auto count = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        const int n = _write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        // A pipe whose reader has gone, for which the C runtime says EINVAL.
        const DWORD error = n < 0 ? GetLastError() : ERROR_SUCCESS;
        if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) errno = EPIPE;
        return n;
    }
}

std::int64_t MonotonicMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace medcalc::cli
