// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// medcalc-cli when its streams fail: every row must end, exit non-zero and
// say what happened on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Progress.h"

namespace {

enum class In {
    Lines,           // a regular file of good records
    Directory,       // "/" opened as a directory
    Closed,          // no descriptor 0 at all
    ReadErrorAfter,  // the good records, then EIO from read(2)
    Endless,         // a pipe fed with good records until its reader goes
};

enum class Out {
    Capture,        // a pipe read by the test
    DevFull,        // /dev/full: every write fails with ENOSPC
    Closed,         // no descriptor 1
    FileSizeLimit,  // a regular file under RLIMIT_FSIZE, SIGXFSZ ignored: EFBIG
    BrokenPipe,     // a pipe whose reader has gone, SIGPIPE ignored: EPIPE
};

struct FailureRow {
    const char* name;
    std::vector<std::string> args;
    In in;
    Out out;
    int exitCode;
    const char* message;  // a part of standard error
};

std::ostream& operator<<(std::ostream& os, const FailureRow& row) { return os << row.name; }

std::string EscapeForTest(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\x" + std::to_string(static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

constexpr int kLines = 47982;
constexpr char kLine[] = "175\t70\n";

std::string GoodRecords() {
    std::string text;
    for (int i = 0; i < kLines; ++i) text += kLine;
    return text;
}

// A descriptor whose reads give `text` and then fail with EIO: the test's
// own memory through /proc/self/mem, with `text` placed right before an
// unmapped page. Empty when the system offers no such file.
struct ReadErrorSource {
    int fd = -1;
    void* region = nullptr;
    std::size_t size = 0;
    std::string why;

    explicit ReadErrorSource(const std::string& text) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        size = (text.size() + page - 1) / page * page;
        void* all = mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (all == MAP_FAILED) {
            why = "mmap failed";
            return;
        }
        region = all;
        munmap(static_cast<char*>(all) + size, page);
        char* start = static_cast<char*>(all) + size - text.size();
        std::memcpy(start, text.data(), text.size());
        fd = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            why = std::string("/proc/self/mem cannot be opened: ") + std::strerror(errno);
            return;
        }
        char probe;
        const auto end = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(static_cast<char*>(all) + size));
        if (pread(fd, &probe, 1, end) != -1 || errno != EIO) {
            why = "/proc/self/mem does not fail with EIO past a mapping";
            close(fd);
            fd = -1;
            return;
        }
        lseek(fd, static_cast<off_t>(reinterpret_cast<std::uintptr_t>(start)), SEEK_SET);
    }
    ~ReadErrorSource() {
        if (fd >= 0) close(fd);
        if (region) munmap(region, size);
    }
};

struct Ended {
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// Reads both pipes until both are closed.
void Drain(int out, int err, std::string& outText, std::string& errText) {
    std::vector<pollfd> fds;
    if (out >= 0) fds.push_back({out, POLLIN, 0});
    fds.push_back({err, POLLIN, 0});
    while (!fds.empty()) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (std::size_t i = 0; i < fds.size();) {
            if (fds[i].revents == 0) {
                ++i;
                continue;
            }
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (fds[i].fd == out ? outText : errText).append(buffer, static_cast<std::size_t>(n));
                ++i;
            } else {
                close(fds[i].fd);
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

class CliFailure : public testing::TestWithParam<FailureRow> {};

TEST_P(CliFailure, EndsWithAMessageAndANonZeroStatus) {
    const FailureRow& row = GetParam();
    const std::string records = GoodRecords();

    // Standard input.
    int inFd = -1;
    pid_t feeder = -1;
    std::unique_ptr<ReadErrorSource> readError;
    char inPath[] = "/tmp/medcalc-cli-in-XXXXXX";
    switch (row.in) {
    case In::Lines: {
        inFd = mkstemp(inPath);
        ASSERT_GE(inFd, 0);
        unlink(inPath);
        ASSERT_EQ(write(inFd, records.data(), records.size()), static_cast<ssize_t>(records.size()));
        lseek(inFd, 0, SEEK_SET);
        break;
    }
    case In::Directory: inFd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); break;
    case In::Closed: break;
    case In::ReadErrorAfter:
        readError = std::make_unique<ReadErrorSource>(records);
        if (readError->fd < 0) GTEST_SKIP() << "no read error to inject: " << readError->why;
        inFd = readError->fd;
        break;
    case In::Endless: {
        int pipeFds[2];
        ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
        feeder = fork();
        ASSERT_GE(feeder, 0);
        if (feeder == 0) {
            // Writes until the reader is gone; SIGPIPE at its default ends it.
            close(pipeFds[0]);
            signal(SIGPIPE, SIG_DFL);
            for (;;) {
                if (write(pipeFds[1], records.data(), records.size()) < 0) _exit(0);
            }
        }
        close(pipeFds[1]);
        inFd = pipeFds[0];
        break;
    }
    }

    // Standard output.
    int outFd = -1;
    int captured = -1;
    char outPath[] = "/tmp/medcalc-cli-out-XXXXXX";
    switch (row.out) {
    case Out::Capture: {
        int pipeFds[2];
        ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
        captured = pipeFds[0];
        outFd = pipeFds[1];
        break;
    }
    case Out::DevFull:
        outFd = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (outFd < 0) GTEST_SKIP() << "/dev/full cannot be opened: " << std::strerror(errno);
        break;
    case Out::Closed: break;
    case Out::FileSizeLimit:
        outFd = mkstemp(outPath);
        ASSERT_GE(outFd, 0);
        unlink(outPath);
        break;
    case Out::BrokenPipe: {
        int pipeFds[2];
        ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
        close(pipeFds[0]);
        outFd = pipeFds[1];
        break;
    }
    }

    int errPipe[2];
    ASSERT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    std::vector<char*> argv = {const_cast<char*>(MEDCALC_CLI_PATH)};
    for (const std::string& a : row.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (inFd >= 0) {
            dup2(inFd, 0);
        } else {
            close(0);
        }
        if (outFd >= 0) {
            dup2(outFd, 1);
        } else {
            close(1);
        }
        dup2(errPipe[1], 2);
        signal(SIGPIPE, row.out == Out::BrokenPipe ? SIG_IGN : SIG_DFL);
        if (row.out == Out::FileSizeLimit) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100000, 100000};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(MEDCALC_CLI_PATH, argv.data());
        _exit(127);
    }
    close(errPipe[1]);
    if (outFd >= 0) close(outFd);
    if (inFd >= 0 && row.in != In::ReadErrorAfter) close(inFd);

    Ended ended;
    Drain(captured, errPipe[0], ended.out, ended.err);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    if (feeder > 0) {
        int feederStatus;
        waitpid(feeder, &feederStatus, 0);
    }

    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.exitCode, row.exitCode) << ended.err;
    EXPECT_NE(ended.err.find(row.message), std::string::npos) << ended.err;
    if (row.in == In::ReadErrorAfter) {
        // Every record before the failure is answered, and nothing else.
        std::size_t rows = 0;
        for (const char c : ended.out) rows += c == '\n';
        EXPECT_EQ(rows, static_cast<std::size_t>(kLines));
    }
}

const std::vector<std::string> kBatch = {"--separator", ",", "--batch", "bmi"};
const std::vector<std::string> kPlain = {"--separator", ",", "bmi", "175", "70"};
const std::vector<std::string> kJson = {"--json", "--separator", ",", "bmi", "175", "70"};
const std::vector<std::string> kHelp = {"--help"};

INSTANTIATE_TEST_SUITE_P(
    Streams, CliFailure,
    testing::Values(
        FailureRow{"HelpToFullDisk", kHelp, In::Closed, Out::DevFull, 3, "cannot write standard output: No space"},
        FailureRow{"PlainToFullDisk", kPlain, In::Closed, Out::DevFull, 3, "cannot write standard output: No space"},
        FailureRow{"JsonToFullDisk", kJson, In::Closed, Out::DevFull, 3, "cannot write standard output: No space"},
        FailureRow{"BatchToFullDisk", kBatch, In::Lines, Out::DevFull, 3,
                   "cannot write standard output: No space left on device; records from 1 (row 1, line 1) on were "
                   "not written"},
        FailureRow{"BatchPastFileSizeLimit", kBatch, In::Lines, Out::FileSizeLimit, 3,
                   "cannot write standard output: File too large"},
        FailureRow{"HelpToClosedStdout", kHelp, In::Closed, Out::Closed, 3,
                   "cannot write standard output: Bad file descriptor"},
        FailureRow{"PlainToClosedStdout", kPlain, In::Closed, Out::Closed, 3,
                   "cannot write standard output: Bad file descriptor"},
        FailureRow{"BatchToClosedStdout", kBatch, In::Lines, Out::Closed, 3,
                   "cannot write standard output: Bad file descriptor"},
        FailureRow{"DirectoryAsStdin", kBatch, In::Directory, Out::Capture, 3,
                   "cannot read standard input: Is a directory (before the first line)"},
        FailureRow{"ClosedStdin", kBatch, In::Closed, Out::Capture, 3,
                   "cannot read standard input: Bad file descriptor (before the first line)"},
        FailureRow{"ReadErrorMidway", kBatch, In::ReadErrorAfter, Out::Capture, 3,
                   "cannot read standard input: Input/output error (after line 47982)"},
        FailureRow{"EndlessInputIntoBrokenPipe", kBatch, In::Endless, Out::BrokenPipe, 3,
                   "cannot write standard output: Broken pipe"},
        FailureRow{"PlainIntoBrokenPipe", kPlain, In::Closed, Out::BrokenPipe, 3,
                   "cannot write standard output: Broken pipe"}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Standard error on a terminal: a progress line drawn from the start and
// cleared for the summary; percent done only when the input's size is
// known (a regular file), the count alone for a pipe. A message clears the
// line and takes its place, never glued to its text.
TEST(CliProgress, OnATerminalEndsWithTheSummary) {
    for (const bool regularFile : {true, false}) {
        const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
            GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
        }
        const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave < 0) GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);

        // Through the pipe, a record without its weight.
        const std::string records = regularFile ? "175\t70\n160\t50\n180\t80\n" : "175\t70\n160\t\n180\t80\n";
        int inFd;
        int feed = -1;
        char inPath[] = "/tmp/medcalc-cli-in-XXXXXX";
        if (regularFile) {
            inFd = mkstemp(inPath);
            ASSERT_GE(inFd, 0);
            unlink(inPath);
            ASSERT_EQ(write(inFd, records.data(), records.size()), static_cast<ssize_t>(records.size()));
            lseek(inFd, 0, SEEK_SET);
        } else {
            int pipeFds[2];
            ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
            inFd = pipeFds[0];
            feed = pipeFds[1];
        }
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(devNull, 0);
        const char* argv[] = {MEDCALC_CLI_PATH, "--separator", ",", "--batch", "bmi", nullptr};
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(inFd, 0);
            dup2(devNull, 1);
            dup2(slave, 2);
            execv(MEDCALC_CLI_PATH, const_cast<char**>(argv));
            _exit(127);
        }
        close(slave);
        close(inFd);
        close(devNull);
        if (feed >= 0) {
            ASSERT_EQ(write(feed, records.data(), records.size()), static_cast<ssize_t>(records.size()));
            close(feed);
        }
        // Read the terminal until the program has gone (EIO once no one holds it).
        std::string screen;
        char buffer[4096];
        ssize_t n;
        while ((n = read(master, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) screen.append(buffer, static_cast<std::size_t>(n));
        }
        close(master);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (regularFile ? 0 : 1)) << screen;

        const std::string first = regularFile ? "\r\x1b[Kmedcalc-cli: 0%, 0 records" : "\r\x1b[Kmedcalc-cli: 0 records";
        EXPECT_TRUE(screen.starts_with(first)) << EscapeForTest(screen);
        if (regularFile) {
            EXPECT_TRUE(screen.ends_with("\r\x1b[Kmedcalc-cli: 3 records written: 3 result; 0 with warnings\r\n"))
                << EscapeForTest(screen);
        } else {
            // A redraw may come between the message and the summary when
            // the machine is slow; the message is on a line of its own either way.
            EXPECT_NE(screen.find("\r\x1b[Kmedcalc-cli: record 2 (row 2, line 2): IBMWeight is empty\r\n"),
                      std::string::npos)
                << EscapeForTest(screen);
            EXPECT_TRUE(
                screen.ends_with("medcalc-cli: 3 records written: 2 result, 1 missing; 0 with warnings\r\n"
                                 "medcalc-cli: bmi: 1 missing IBMWeight\r\n"))
                << EscapeForTest(screen);
        }
    }
}

}  // namespace

namespace {

// Everything readable now from a non-blocking descriptor.
std::string ReadNow(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// On a terminal, messages wait in the buffer and go out with the next
// redraw, above the progress line, which is drawn again after them: the
// line stays on the screen. The summary replaces it at the end.
TEST(StderrReport, MessagesGoAboveTheProgressLineInOneWrite) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    std::int64_t now = 1000;
    {
        medcalc::cli::StderrReport report(fds[1], true, 0, false, [&] { return now; });
        EXPECT_EQ(ReadNow(fds[0]), "\r\x1b[Kmedcalc-cli: 0 records");
        report.RecordMessage("record 1 (row 1, line 1): IBMWeight is empty");
        report.RecordMessage("record 2 (row 2, line 2): a\tb");
        medcalc::cli::BatchCounts counts;
        counts.records = 2;
        now += medcalc::cli::StderrReport::kRedrawMilliseconds - 1;
        report.Tick(counts, 0);
        EXPECT_EQ(ReadNow(fds[0]), "");  // buffered until the redraw
        now += 1;
        report.Tick(counts, 0);
        EXPECT_EQ(ReadNow(fds[0]),
                  "\r\x1b[Kmedcalc-cli: record 1 (row 1, line 1): IBMWeight is empty\n"
                  "medcalc-cli: record 2 (row 2, line 2): a\\tb\n"
                  "\r\x1b[Kmedcalc-cli: 2 records, 20 records/s");
        report.Message("cannot read standard input: Input/output error (after line 2)");
        report.Finish(counts);
        EXPECT_EQ(ReadNow(fds[0]),
                  "\r\x1b[Kmedcalc-cli: cannot read standard input: Input/output error (after line 2)\n"
                  "medcalc-cli: 2 records written, 0 answers: 0 result; 0 with warnings\n");
        EXPECT_FALSE(report.Failed());
    }
    close(fds[0]);
    close(fds[1]);
}

// --quiet: no record messages, no progress line; faults of the run and
// the summary still come. Not on a terminal, messages are written when
// the buffer fills, a second after the last write, or at the end.
TEST(StderrReport, QuietKeepsFaultsAndTheSummary) {
    for (const bool quiet : {false, true}) {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
        std::int64_t now = 0;
        medcalc::cli::StderrReport report(fds[1], true, 0, quiet, [&] { return now; });
        if (quiet) {
            EXPECT_EQ(ReadNow(fds[0]), "");
        }
        report.RecordMessage("record 1 (row 1, line 1): IBMWeight is empty");
        report.Message("column \"bili\" is not in the header");
        medcalc::cli::BatchCounts counts;
        if (quiet) {
            now += medcalc::cli::StderrReport::kMessageFlushMilliseconds - 1;
            report.Tick(counts, 0);
            EXPECT_EQ(ReadNow(fds[0]), "");
            now += 1;
            report.Tick(counts, 0);
            EXPECT_EQ(ReadNow(fds[0]), "medcalc-cli: column \"bili\" is not in the header\n");
            report.Finish(counts);
            EXPECT_EQ(ReadNow(fds[0]), "medcalc-cli: 0 records written: 0 result; 0 with warnings\n");
        } else {
            report.Finish(counts);
            EXPECT_EQ(ReadNow(fds[0]),
                      "\r\x1b[Kmedcalc-cli: 0 records"
                      "\r\x1b[Kmedcalc-cli: record 1 (row 1, line 1): IBMWeight is empty\n"
                      "medcalc-cli: column \"bili\" is not in the header\n"
                      "medcalc-cli: 0 records written: 0 result; 0 with warnings\n");
        }
        close(fds[0]);
        close(fds[1]);
    }
}

// A standard error that takes nothing: the rows are all written, every
// message is lost, and the status says a write failed (3). Each message
// is not tried on its own: the run makes few writes whatever it reports.
TEST(CliStandardError, FullOrClosedLosesMessagesNotRows) {
    std::string records;
    for (int i = 0; i < 2000; ++i) records += i % 2 == 0 ? "175\t\n" : "175\t70\n";
    for (const bool closed : {false, true}) {
        char inPath[] = "/tmp/medcalc-cli-in-XXXXXX";
        const int inFd = mkstemp(inPath);
        ASSERT_GE(inFd, 0);
        unlink(inPath);
        ASSERT_EQ(write(inFd, records.data(), records.size()), static_cast<ssize_t>(records.size()));
        lseek(inFd, 0, SEEK_SET);
        int outPipe[2];
        ASSERT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full < 0) GTEST_SKIP() << "/dev/full cannot be opened: " << std::strerror(errno);
        const char* argv[] = {MEDCALC_CLI_PATH, "--separator", ",", "--batch", "bmi", nullptr};
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(inFd, 0);
            dup2(outPipe[1], 1);
            if (closed) {
                close(2);
            } else {
                dup2(full, 2);
            }
            execv(MEDCALC_CLI_PATH, const_cast<char**>(argv));
            _exit(127);
        }
        close(inFd);
        close(full);
        close(outPipe[1]);
        std::string out;
        char buffer[65536];
        ssize_t n;
        while ((n = read(outPipe[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
        }
        close(outPipe[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << closed << " " << status;
        std::size_t rows = 0;
        for (const char c : out) rows += c == '\n' ? 1 : 0;
        EXPECT_EQ(rows, 2000U) << closed;
        EXPECT_TRUE(out.ends_with("175\t70\tНормальный вес\t22,9\t 60  -  76\tresult\t0\t\t\n")) << closed;
    }
}

}  // namespace
