// The adapter's vertical retrace: a steady 60 Hz clock of the machine's own, independent of
// the monitor's refresh.
#pragma once
#include <chrono>

namespace pelko {

class RetraceClock {
public:
    using Clock = std::chrono::steady_clock;
    // The adapter's own frame rate: one vertical retrace per tick.
    static constexpr double kRetraceHz = 60.0;
    // A stall longer than this many retraces is not made up for: the clock starts afresh.
    static constexpr int kMaxCatchUp = 4;

    // The first tick comes one period after `start`.
    explicit RetraceClock(Clock::time_point start = Clock::now());

    Clock::time_point next() const { return next_; }
    Clock::duration period() const { return period_; }
    // Sleeps until the next tick, then moves on to the one after it.
    void Wait();
    // Moves on to the tick after the next, as seen at `now`. After a long stall the missed
    // retraces are dropped rather than rushed through.
    void Advance(Clock::time_point now);
    // Starts afresh: the next tick comes one period after `now` (after a pause, so that no
    // burst of retraces makes up for the time the game stood still).
    void Restart(Clock::time_point now) { next_ = now + period_; }

private:
    Clock::duration period_;
    Clock::time_point next_;
};

}  // namespace pelko
