// The hang watchdog of headless runs: a loop that burns processor time without a retrace or a
// poll of the keys is reported; a game that keeps polling, or a run that only waits, is not.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/headless/hang_watchdog.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

constexpr double kShortHang = 0.2;  // seconds of processor time

// Burns processor time until `seconds` of it have passed or `until` is set, calling `step` on
// the way; returns the processor time spent.
template <typename Step>
double Spin(double seconds, const std::atomic<bool>& until, Step step) {
    const double start = ProcessCpuSeconds();
    volatile uint64_t work = 0;
    while (!until.load() && ProcessCpuSeconds() - start < seconds) {
        for (int i = 0; i < 10000; ++i) work = work + 1;
        step();
    }
    return ProcessCpuSeconds() - start;
}

TEST(HangWatchdog, ALoopWithoutRetraceOrKeyPollIsReportedAfterItsProcessorTime) {
    HeadlessPlatform platform;
    std::atomic<bool> hung{false};
    HangWatchdog watchdog(platform.pulse(), kShortHang, [&] { hung = true; });
    const double spent = Spin(5, hung, [] {});
    EXPECT_TRUE(hung);
    EXPECT_GE(spent, kShortHang);
    EXPECT_LT(spent, 2.0);
}

TEST(HangWatchdog, RetracesOrKeyPollsKeepTheRunAlive) {
    HeadlessPlatform platform;
    std::atomic<bool> hung{false};
    {
        HangWatchdog watchdog(platform.pulse(), kShortHang, [&] { hung = true; });
        // A wait for a typed key polls without retraces; a frame loop retraces.
        Spin(1.5 * kShortHang, hung, [&] { platform.ReadKeyFlags(); });
        TypedKey key;
        Spin(1.5 * kShortHang, hung, [&] { platform.TakeKey(key); });
        Spin(1.5 * kShortHang, hung, [&] { platform.Retrace(); });
        // Time that the process does not run (waiting, paused, outrun by others) is no hang.
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(2000 * kShortHang)));
    }
    EXPECT_FALSE(hung);
}

TEST(HangWatchdogDeathTest, PelkoRunReportsTheHangWithItsRetracesAndEndsWithStatus5) {
    test::PackageFolder scratch;
    const auto tonesPath = scratch / "tones.txt";
    EXPECT_EXIT(
        {
            std::ofstream tones(tonesPath);
            HeadlessOptions o;
            o.toneOut = &tones;
            o.keepTones = false;
            HeadlessPlatform platform(o);
            HangWatchdog watchdog(platform.pulse(), kShortHang, [&] { ReportHangAndExit(platform, kShortHang); });
            for (int i = 0; i < 12; ++i) {
                platform.QueueTone(200 + i, 1);
                platform.Retrace();
            }
            std::atomic<bool> never{false};
            Spin(30, never, [] {});
        },
        testing::ExitedWithCode(5), "hang: no retrace for 0\\.2 s of processor time after 12 retraces");
    // The tones queued before the hang are all in the file, whole.
    std::ifstream in(tonesPath);
    std::stringstream got;
    got << in.rdbuf();
    std::string want;
    for (int i = 0; i < 12; ++i) want += std::to_string(i) + " " + std::to_string(200 + i) + " 1\n";
    EXPECT_EQ(got.str(), want);
}

}  // namespace
}  // namespace pelko
