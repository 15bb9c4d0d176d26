// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Checked reading and writing of the command line's streams: every failure
// of read(2) or write(2) becomes an IoError that names the stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace medcalc::cli {

// A failed read or write: "cannot write standard output: No space left on device".
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where records come from: a file descriptor, or memory in tests and fuzzers.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 at the end. Throws IoError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Where rows go. Write may keep bytes until Flush; both throw IoError on
// the first failure, and after one every later call throws again.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::string_view bytes) = 0;
    virtual void Flush() = 0;
    // Bytes known to have reached their destination (kept ones not yet).
    virtual std::uint64_t Written() const = 0;
};

// read(2) on a descriptor, retried on EINTR and, for a non-blocking one,
// after waiting on EAGAIN.
class FdSource : public ByteSource {
public:
    FdSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    int fd_;
    std::string name_;
};

// write(2) on a descriptor through a 64 KiB buffer; a short write is
// continued, EINTR and EAGAIN retried, anything else is an IoError.
class FdSink : public ByteSink {
public:
    FdSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) { buffer_.reserve(kBufferSize); }
    void Write(std::string_view bytes) override;
    void Flush() override;
    std::uint64_t Written() const override { return written_; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    std::uint64_t written_ = 0;
    int fd_;
    std::string name_;
    std::string buffer_;
    bool failed_ = false;
};

// Collects everything written, for tests and fuzzers.
class StringSink : public ByteSink {
public:
    void Write(std::string_view bytes) override { text += bytes; }
    void Flush() override {}
    std::uint64_t Written() const override { return text.size(); }
    std::string text;
};

// Hands out `text` in pieces of at most `piece` bytes.
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string_view text, std::size_t piece = 4096) : text_(text), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string_view text_;
    std::size_t piece_;
};

// Writes all of `bytes` to the descriptor at once (help, plain and JSON
// output); throws IoError naming `name`. Adds each part written to
// `*written` when given, also before a failure.
void WriteAll(int fd, std::string_view name, std::string_view bytes, std::uint64_t* written = nullptr);

}  // namespace medcalc::cli
