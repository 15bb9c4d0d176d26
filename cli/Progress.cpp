// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Progress.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "Io.h"
#include "Terminal.h"

namespace medcalc::cli {
namespace {

constexpr std::int64_t kRedrawMilliseconds = 100;
constexpr std::string_view kClearLine = "\r\x1b[K";

std::int64_t NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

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

StderrReport::StderrReport(int fd, bool terminal, std::uint64_t totalBytes)
    : fd_(fd), terminal_(terminal), totalBytes_(totalBytes) {
    if (!terminal_) return;
    start_ = NowMilliseconds();
    Draw(BatchCounts{}, 0, start_);
}

void StderrReport::Put(const std::string& text) {
    try {
        WriteAll(fd_, "standard error", text);
    } catch (const IoError&) {
    }
}

void StderrReport::Message(std::string_view text) {
    std::string line = lineShown_ ? std::string(kClearLine) : std::string();
    lineShown_ = false;
    line += "medcalc-cli: " + EscapeForTerminal(text) + "\n";
    Put(line);
}

void StderrReport::Tick(const BatchCounts& counts, std::uint64_t bytesRead) {
    if (!terminal_) return;
    const std::int64_t now = NowMilliseconds();
    if (now - lastDraw_ < kRedrawMilliseconds) return;
    Draw(counts, bytesRead, now);
}

void StderrReport::Draw(const BatchCounts& counts, std::uint64_t bytesRead, std::int64_t now) {
    lastDraw_ = now;
    const double seconds = static_cast<double>(now - start_) / 1000.0;
    const double rate = seconds > 0 ? static_cast<double>(counts.records) / seconds : 0;
    std::string line(kClearLine);
    line += "medcalc-cli: ";
    if (totalBytes_ > 0) {
        const std::uint64_t done = std::min(bytesRead, totalBytes_);
        line += std::to_string(done * 100 / totalBytes_) + "%, ";
    }
    line += ShortCount(static_cast<double>(counts.records)) + " records";
    if (seconds > 0) line += ", " + ShortCount(rate) + " records/s";
    if (totalBytes_ > 0 && seconds > 0 && bytesRead > 0 && bytesRead < totalBytes_) {
        const double left = static_cast<double>(totalBytes_ - bytesRead) * seconds / static_cast<double>(bytesRead);
        line += ", " + std::to_string(static_cast<long long>(std::ceil(left))) + " s left";
    }
    lineShown_ = true;
    Put(line);
}

void StderrReport::Finish(const BatchCounts& counts) {
    std::string line = lineShown_ ? std::string(kClearLine) : std::string();
    lineShown_ = false;
    line += "medcalc-cli: " + SummaryText(counts) + "\n";
    Put(line);
}

}  // namespace medcalc::cli
