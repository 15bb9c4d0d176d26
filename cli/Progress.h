// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Batch messages, progress and summary on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Batch.h"

namespace medcalc::cli {

// Writes "medcalc-cli: MESSAGE" lines with control characters escaped.
// On a terminal it also keeps one progress line, redrawn at most ten times
// a second: for input of a known size (a regular file) the percent done,
// records per second and time left, else the count and the rate. The
// summary line ends the run. A failure to write to standard error is
// ignored: there is nowhere left to report it.
class StderrReport : public BatchReport {
public:
    // `totalBytes`: the input's size, 0 when unknown.
    StderrReport(int fd, bool terminal, std::uint64_t totalBytes);
    void Message(std::string_view text) override;
    void Tick(const BatchCounts& counts, std::uint64_t bytesRead) override;
    void Finish(const BatchCounts& counts) override;

private:
    void Put(const std::string& text);
    void Draw(const BatchCounts& counts, std::uint64_t bytesRead, std::int64_t now);

    int fd_;
    bool terminal_;
    std::uint64_t totalBytes_;
    std::int64_t start_ = 0;  // monotonic clock, milliseconds
    std::int64_t lastDraw_ = 0;
    bool lineShown_ = false;
};

// Counts and rates, short: 1234567 -> "1.2M", 45678 -> "46k", 950 -> "950".
std::string ShortCount(double value);

}  // namespace medcalc::cli
