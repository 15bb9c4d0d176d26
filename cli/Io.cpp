// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Io.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace medcalc::cli {
namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view name, int error) {
    throw IoError("cannot " + std::string(what) + " " + std::string(name) + ": " + std::strerror(error));
}

// A descriptor left non-blocking by whoever started us: wait until it is
// ready instead of taking EAGAIN for a failure.
bool WaitAfter(int error, int fd, short events) {
    if (error == EINTR) return true;
    if (error != EAGAIN && error != EWOULDBLOCK) return false;
    pollfd ready{fd, events, 0};
    return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

std::size_t FdSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        const int error = errno;
        if (!WaitAfter(error, fd_, POLLIN)) Fail("read", name_, error);
    }
}

void WriteAll(int fd, std::string_view name, std::string_view bytes, std::uint64_t* written) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            const int error = errno;
            if (WaitAfter(error, fd, POLLOUT)) continue;
            Fail("write", name, error);
        }
        if (n == 0) Fail("write", name, EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (written != nullptr) *written += static_cast<std::uint64_t>(n);
    }
}

void FdSink::Write(std::string_view bytes) {
    if (failed_) throw IoError("cannot write " + name_ + ": an earlier write failed");
    if (buffer_.size() + bytes.size() > kBufferSize) {
        Flush();
        if (bytes.size() >= kBufferSize) {
            failed_ = true;
            WriteAll(fd_, name_, bytes, &written_);
            failed_ = false;
            return;
        }
    }
    buffer_ += bytes;
}

void FdSink::Flush() {
    if (failed_) throw IoError("cannot write " + name_ + ": an earlier write failed");
    failed_ = true;
    WriteAll(fd_, name_, buffer_, &written_);
    failed_ = false;
    buffer_.clear();
}

std::size_t StringSource::Read(char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, piece_, text_.size()});
    std::memcpy(buffer, text_.data(), n);
    text_.remove_prefix(n);
    return n;
}

}  // namespace medcalc::cli
