// The hang watchdog of a headless run and pelko-run's report of a hang.
#include "platform/headless/hang_watchdog.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace pelko {

namespace {
// How often the watchdog looks at the pulse; a hang is reported at most this much late.
constexpr std::chrono::milliseconds kLookEvery{20};
// How long the report waits for a tone line in writing before it gives up on the tones file.
constexpr std::chrono::milliseconds kToneOutputWait{500};

void WriteAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}
}  // namespace

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

HangWatchdog::HangWatchdog(const MachinePulse& pulse, double cpuSeconds, std::function<void()> onHang)
    : pulse_(pulse), cpuSeconds_(cpuSeconds), onHang_(std::move(onHang)), thread_([this] { Watch(); }) {}

HangWatchdog::~HangWatchdog() {
    {
        std::lock_guard guard(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HangWatchdog::Watch() {
    uint64_t lastBeats = pulse_.beats.load(std::memory_order_relaxed);
    double quietSince = ProcessCpuSeconds();
    std::unique_lock guard(lock_);
    while (!wake_.wait_for(guard, kLookEvery, [this] { return stop_; })) {
        const uint64_t beats = pulse_.beats.load(std::memory_order_relaxed);
        const double now = ProcessCpuSeconds();
        if (beats != lastBeats) {
            lastBeats = beats;
            quietSince = now;
        } else if (now - quietSince >= cpuSeconds_) {
            onHang_();
            return;
        }
    }
}

void ReportHangAndExit(HeadlessPlatform& platform, double cpuSeconds) {
    const bool tonesWritten = platform.SealToneOutput(kToneOutputWait);
    char line[160];
    int n = std::snprintf(line, sizeof line, "hang: no retrace for %g s of processor time after %ld retraces\n",
                          cpuSeconds, platform.pulse().retraces.load(std::memory_order_relaxed));
    if (!tonesWritten) {
        static const char kCut[] = "pelko-run: the tones file may end early\n";
        WriteAll(2, kCut, sizeof kCut - 1);
    }
    WriteAll(2, line, static_cast<size_t>(n));
    ::_exit(5);
}

}  // namespace pelko
