// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Platform.h"

namespace medcalc::cli {
namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view name, int error) {
    throw IoError("cannot " + std::string(what) + " " + std::string(name) + ": " + std::strerror(error));
}

}  // namespace

std::size_t FdSource::Read(char* buffer, std::size_t size) {
    const std::ptrdiff_t n = ReadSome(fd_, buffer, size);
    if (n < 0) Fail("read", name_, errno);
    return static_cast<std::size_t>(n);
}

void WriteAll(int fd, std::string_view name, std::string_view bytes, std::uint64_t* written) {
    while (!bytes.empty()) {
        const std::ptrdiff_t n = WriteSome(fd, bytes.data(), bytes.size());
        if (n < 0) Fail("write", name, errno);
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
