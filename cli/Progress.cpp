// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Progress.h"

#include <algorithm>
#include <cmath>

#include "Io.h"
#include "Platform.h"
#include "Terminal.h"

namespace medcalc::cli {
namespace {

constexpr std::string_view kClearLine = "\r\x1b[K";

}  // namespace

std::string ShortCount(double value) {
    // Integer arithmetic: no locale can change the decimal point.
    const auto n = static_cast<std::uint64_t>(value + 0.5);
    if (n >= 1000000) {
        const std::uint64_t tenths = (n + 50000) / 100000;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "M";
    }
    if (n >= 10000) return std::to_string((n + 500) / 1000) + "k";
    return std::to_string(n);
}

StderrReport::StderrReport(int fd, bool terminal, std::uint64_t totalBytes, bool quiet,
                           std::function<std::int64_t()> clock)
    : fd_(fd),
      terminal_(terminal && !quiet),
      totalBytes_(totalBytes),
      quiet_(quiet),
      clock_(clock ? std::move(clock) : std::function<std::int64_t()>(MonotonicMilliseconds)) {
    start_ = clock_();
    lastFlush_ = start_;
    if (!terminal_) return;
    Draw(BatchCounts{}, 0, start_);
}

StderrReport::~StderrReport() { Flush(); }

void StderrReport::Flush() {
    if (buffer_.empty()) return;
    if (!failed_) {
        try {
            WriteAll(fd_, "standard error", buffer_);
        } catch (const IoError&) {
            failed_ = true;
        }
    }
    buffer_.clear();
}

void StderrReport::Add(std::string_view text) {
    // Messages go above the progress line: it is cleared first, and drawn
    // again when the buffer is written.
    if (lineShown_) buffer_ += kClearLine;
    lineShown_ = false;
    buffer_ += "medcalc-cli: ";
    AppendEscapedForTerminal(buffer_, text);
    buffer_ += '\n';
    if (buffer_.size() >= kFlushBytes && !terminal_) Flush();
}

void StderrReport::Message(std::string_view text) { Add(text); }

void StderrReport::RecordMessage(std::string_view text) {
    if (!quiet_) Add(text);
}

void StderrReport::Tick(const BatchCounts& counts, std::uint64_t bytesRead) {
    if (buffer_.empty() && !terminal_) return;
    const std::int64_t now = clock_();
    if (terminal_) {
        if (now - lastDraw_ >= kRedrawMilliseconds || buffer_.size() >= kFlushBytes) Draw(counts, bytesRead, now);
        return;
    }
    if (now - lastFlush_ >= kMessageFlushMilliseconds) {
        lastFlush_ = now;
        Flush();
    }
}

void StderrReport::Draw(const BatchCounts& counts, std::uint64_t bytesRead, std::int64_t now) {
    lastDraw_ = now;
    const double seconds = static_cast<double>(now - start_) / 1000.0;
    const double rate = seconds > 0 ? static_cast<double>(counts.records) / seconds : 0;
    buffer_ += kClearLine;
    buffer_ += "medcalc-cli: ";
    if (totalBytes_ > 0) {
        const std::uint64_t done = std::min(bytesRead, totalBytes_);
        buffer_ += std::to_string(done * 100 / totalBytes_) + "%, ";
    }
    buffer_ += ShortCount(static_cast<double>(counts.records)) + " records";
    if (seconds > 0) buffer_ += ", " + ShortCount(rate) + " records/s";
    if (totalBytes_ > 0 && seconds > 0 && bytesRead > 0 && bytesRead < totalBytes_) {
        const double left = static_cast<double>(totalBytes_ - bytesRead) * seconds / static_cast<double>(bytesRead);
        buffer_ += ", " + std::to_string(static_cast<long long>(std::ceil(left))) + " s left";
    }
    lineShown_ = true;
    Flush();
}

void StderrReport::Finish(const BatchCounts& counts) {
    for (const std::string& line : SummaryLines(counts)) Add(line);
    Flush();
}

}  // namespace medcalc::cli
