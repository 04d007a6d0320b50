// The hang watchdog of a headless run: the game runs on the main thread and cannot notice
// that one of its loops never ends, so a thread of its own watches the machine's pulse.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/headless/headless_platform.h"

namespace pelko {

// The processor time the whole process has used, in seconds.
double ProcessCpuSeconds();

// Once the process has spent `cpuSeconds` of processor time with no beat of the machine (no
// retrace, no poll of the keys), the game is taken to be stuck and `onHang` is called, once,
// on the watchdog's thread. Processor time, not the clock: a run that is slowed down, paused
// or waiting to write its output is never taken for a hang.
class HangWatchdog {
public:
    HangWatchdog(const MachinePulse& pulse, double cpuSeconds, std::function<void()> onHang);
    ~HangWatchdog();  // stops watching
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

private:
    void Watch();

    const MachinePulse& pulse_;
    const double cpuSeconds_;
    std::function<void()> onHang_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// What pelko-run does on a hang: the tones written so far go to their file, standard error
// gets "hang: no retrace for S s of processor time after R retraces", and the process ends
// at once with status 5 (the game's thread is stuck, so nothing else can end it).
[[noreturn]] void ReportHangAndExit(HeadlessPlatform& platform, double cpuSeconds);

}  // namespace pelko
