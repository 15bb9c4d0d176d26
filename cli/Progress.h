// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch messages, progress and summary on standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Batch.h"

namespace medcalc::cli {

// Writes "medcalc-cli: MESSAGE" lines with control characters escaped,
// gathered in one buffer and written together: when it holds
// kFlushBytes, on a terminal with each redraw of the progress line, else
// at least once a second while messages come, at the end and by Flush.
// On a terminal it also keeps one progress line, redrawn at most every
// kRedrawMilliseconds: for input of a known size (a regular file) the
// percent done, records per second and time left, else the count and the
// rate; messages are written above it and it is drawn again after them.
// The summary (SummaryLines) ends the run. Quiet: record messages and the
// progress line are left out, faults of the run and the summary are not.
// After a failed write to standard error nothing more is written there
// (there is nowhere left to say so) and Failed() is true.
class StderrReport : public BatchReport {
public:
    static constexpr std::size_t kFlushBytes = 64 * 1024;
    static constexpr std::int64_t kRedrawMilliseconds = 100;
    static constexpr std::int64_t kMessageFlushMilliseconds = 1000;

    // `totalBytes`: the input's size, 0 when unknown. `clock`: the
    // monotonic clock in milliseconds (MonotonicMilliseconds when empty).
    StderrReport(int fd, bool terminal, std::uint64_t totalBytes, bool quiet = false,
                 std::function<std::int64_t()> clock = {});
    StderrReport(const StderrReport&) = delete;
    StderrReport& operator=(const StderrReport&) = delete;
    // Writes what is left, as Flush.
    ~StderrReport() override;
    void Message(std::string_view text) override;
    void RecordMessage(std::string_view text) override;
    void Tick(const BatchCounts& counts, std::uint64_t bytesRead) override;
    void Finish(const BatchCounts& counts) override;
    // Writes the buffered messages now.
    void Flush();
    // A write to standard error failed: messages were lost.
    bool Failed() const { return failed_; }

private:
    void Add(std::string_view text);
    void Draw(const BatchCounts& counts, std::uint64_t bytesRead, std::int64_t now);

    int fd_;
    bool terminal_;
    std::uint64_t totalBytes_;
    bool quiet_;
    std::function<std::int64_t()> clock_;
    std::string buffer_;
    bool failed_ = false;
    std::int64_t start_ = 0;  // monotonic clock, milliseconds
    std::int64_t lastDraw_ = 0;
    std::int64_t lastFlush_ = 0;
    bool lineShown_ = false;  // the progress line is on the screen (or in buffer_)
};

// Counts and rates, short: 1234567 -> "1.2M", 45678 -> "46k", 950 -> "950".
std::string ShortCount(double value);

}  // namespace medcalc::cli
