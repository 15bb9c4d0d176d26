// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of a windowed program under an X server: the time from starting
// the process to the X server mapping its first top-level window, and the
// process's peak resident memory once the window is up. Runs each program
// in turn, several times, and prints the medians.
//
//   startup_bench RUNS PROGRAM...      (needs DISPLAY, e.g. from Xvfb)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// How long the program may take to show its window before the run fails.
constexpr auto kTimeout = std::chrono::seconds(20);
// Time given to the first paint after the window is mapped, before the peak
// memory is read.
constexpr auto kSettle = std::chrono::milliseconds(300);

struct TRun {
    double milliseconds = 0;
    long peakKiB = 0;
};

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

bool RunOnce(const char* program, TRun& run) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    while (!mapped && std::chrono::steady_clock::now() - start < kTimeout) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
    }
    const auto shown = std::chrono::steady_clock::now();
    if (mapped) {
        std::this_thread::sleep_for(kSettle);
        run.milliseconds = std::chrono::duration<double, std::milli>(shown - start).count();
        run.peakKiB = PeakKiB(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    return mapped;
}

template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    std::vector<std::vector<double>> times(programs);
    std::vector<std::vector<long>> peaks(programs);
    // One warm-up start of each, then the programs in turn, so that a slow
    // moment of the machine does not fall on one program only.
    for (int p = 0; p < programs; ++p) {
        TRun run;
        if (!RunOnce(argv[2 + p], run)) {
            std::fprintf(stderr, "%s did not show a window\n", argv[2 + p]);
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < programs; ++p) {
            TRun run;
            if (!RunOnce(argv[2 + p], run)) return 1;
            times[p].push_back(run.milliseconds);
            peaks[p].push_back(run.peakKiB);
        }
    }
    std::printf("%-40s %14s %14s\n", "program", "start (ms)", "peak (KiB)");
    for (int p = 0; p < programs; ++p) {
        std::printf("%-40s %14.1f %14ld\n", argv[2 + p], Median(times[p]), Median(peaks[p]));
    }
    for (int p = 1; p < programs; ++p) {
        std::printf("ratio %s / %s: time %.2f, memory %.2f\n", argv[2], argv[2 + p],
                    Median(times[0]) / Median(times[p]), double(Median(peaks[0])) / double(Median(peaks[p])));
    }
    return 0;
}
