// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "Platform.h"

namespace medcalc::cli {
namespace {

// A descriptor left non-blocking by whoever started us: wait until it is
// ready instead of taking EAGAIN for a failure.
bool WaitAfter(int error, int fd, short events) {
    if (error == EINTR) return true;
    if (error != EAGAIN && error != EWOULDBLOCK) return false;
    pollfd ready{fd, events, 0};
    return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

void PrepareStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/", O_PATH | O_CLOEXEC);
        if (held >= 0 && held != fd) close(held);  // a lower one was free after all
    }
}

std::uint64_t StandardInputSize() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

SameFile OutputIsTheInput() {
    struct stat in {};
    struct stat out {};
    // A stream that cannot be looked at fails when it is used.
    if (fstat(STDIN_FILENO, &in) != 0 || fstat(STDOUT_FILENO, &out) != 0) return SameFile::No;
    const bool same = S_ISREG(in.st_mode) && S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
    return same ? SameFile::Yes : SameFile::No;
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0) return n;
        const int error = errno;
        if (!WaitAfter(error, fd, POLLIN)) {
            errno = error;
            return -1;
        }
    }
}

std::ptrdiff_t WriteSome(int fd, const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t n = write(fd, bytes, size);
        if (n >= 0) return n;
        const int error = errno;
        if (!WaitAfter(error, fd, POLLOUT)) {
            errno = error;
            return -1;
        }
    }
}

std::int64_t MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace medcalc::cli
