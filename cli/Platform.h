// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line needs from the operating system: the standard
// streams, one read or write on a descriptor, and a clock. One file per
// system (PlatformPosix.cpp, PlatformWindows.cpp), chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace medcalc::cli {

// Called first thing. POSIX: a standard stream that is not open is taken
// by a descriptor on which every read and write fails (EBADF), so that no
// file opened later lands there and the failure is reported when the
// stream is used. Windows: the standard streams in binary mode (no "\r"
// added before "\n", no end of input at a Ctrl-Z byte), and a console
// that draws the progress line's escape sequences.
void PrepareStandardStreams();

// The size of a regular file on standard input, 0 for anything else.
std::uint64_t StandardInputSize();

// Whether standard output is the very file standard input reads (">> f <
// f", "1<>f < f", or a hard link of it): batch mode would read its own
// rows back, or overwrite what it has yet to read. Only regular files are
// compared: POSIX by device and inode, Windows by volume serial number and
// file index (GetFileInformationByHandle, which fails under wine, else
// GetFileInformationByHandleEx's FileIdInfo). Unknown when a file's
// identity cannot be found and the output is a file that is not empty.
enum class SameFile { No, Yes, Unknown };
SameFile OutputIsTheInput();

// Whether `fd` is a terminal (on Windows a console; the NUL device is not one).
bool IsTerminal(int fd);

// One read of up to `size` bytes: the count, 0 at the end, or -1 with
// errno set. Retried on EINTR and, for a descriptor left non-blocking,
// after waiting on EAGAIN.
std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size);

// One write of up to `size` bytes, retried like ReadSome: the count
// written, or -1 with errno set. Pipes and files get the bytes as they are;
// a Windows console gets the UTF-8 text as characters.
std::ptrdiff_t WriteSome(int fd, const char* bytes, std::size_t size);

// A monotonic clock in milliseconds, for the progress line.
std::int64_t MonotonicMilliseconds();

}  // namespace medcalc::cli
