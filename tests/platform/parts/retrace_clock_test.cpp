// The retrace clock's deadlines: one period apart, late ticks caught up after a short stall,
// dropped after a long one.
#include <gtest/gtest.h>

#include "platform/parts/retrace_clock.h"

namespace pelko {
namespace {

TEST(RetraceClock, LateTicksAreCaughtUpOnlyAfterAShortStall) {
    using Clock = RetraceClock::Clock;
    const Clock::time_point start{};
    RetraceClock probe(start);
    const Clock::duration p = probe.period();
    EXPECT_EQ(p, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60)));
    EXPECT_EQ(probe.next(), start + p);
    struct Case {
        const char* what;
        Clock::duration seenAt;  // when the tick at `start + p` is passed, after start
        Clock::duration next;    // the following deadline, after start
    } cases[] = {
        {"on time", p, 2 * p},
        {"early wake-up", p / 2, 2 * p},
        {"three retraces late: caught up", 4 * p, 2 * p},
        {"exactly the most made up for", 6 * p, 2 * p},
        {"a longer stall: afresh from now", 6 * p + Clock::duration(1), 7 * p + Clock::duration(1)},
        {"a second's stall", 61 * p, 62 * p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RetraceClock clock(start);
        clock.Advance(start + c.seenAt);
        EXPECT_EQ(clock.next() - start, c.next);
    }
}

}  // namespace
}  // namespace pelko
