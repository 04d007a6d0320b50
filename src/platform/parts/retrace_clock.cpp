// The retrace deadline: ticks one period apart, caught up after short stalls only.
#include "platform/parts/retrace_clock.h"

#include <thread>

namespace pelko {

RetraceClock::RetraceClock(Clock::time_point start)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kRetraceHz))),
      next_(start + period_) {}

void RetraceClock::Wait() {
    std::this_thread::sleep_until(next_);
    Advance(Clock::now());
}

void RetraceClock::Advance(Clock::time_point now) {
    next_ += period_;
    if (now - next_ > kMaxCatchUp * period_) next_ = now + period_;
}

}  // namespace pelko
