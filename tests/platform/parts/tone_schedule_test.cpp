// The speaker on an audio clock: tones end to end from the clock's present, finished tones
// forgotten, and the oldest sound dropped when more than a quarter second is queued.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/parts/tone_schedule.h"

namespace pelko {
namespace {

using Change = ToneSchedule::Change;
using Tones = std::vector<ScheduledTone>;

void ExpectTones(const ToneSchedule& s, const Tones& want) {
    ASSERT_EQ(s.tones().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(s.tones()[i].frequency, want[i].frequency);
        EXPECT_NEAR(s.tones()[i].start, want[i].start, 1e-12);
        EXPECT_NEAR(s.tones()[i].end, want[i].end, 1e-12);
    }
}

TEST(ToneSchedule, TonesFollowEachOtherFromNowAndFinishedOnesAreForgotten) {
    ToneSchedule s;
    EXPECT_EQ(s.Add(10.0, 440, 0.05), Change::kAppended);
    EXPECT_EQ(s.Add(10.01, 880, 0.05), Change::kAppended);
    ExpectTones(s, {{440, 10.0, 10.05}, {880, 10.05, 10.10}});
    // The first is over at 10.06: forgotten; the new one follows the second.
    EXPECT_EQ(s.Add(10.06, 220, 0.1), Change::kAppended);
    ExpectTones(s, {{880, 10.05, 10.10}, {220, 10.10, 10.20}});
    // After a silence the next tone starts at once.
    EXPECT_EQ(s.Add(11.0, 300, 0.02), Change::kAppended);
    ExpectTones(s, {{300, 11.0, 11.02}});
}

TEST(ToneSchedule, SilentOrEmptyTonesChangeNothing) {
    ToneSchedule s;
    s.Add(1.0, 440, 0.1);
    for (auto [frequency, seconds] : {std::pair{440.0, 0.0}, {440.0, -1.0}, {0.0, 0.1}, {-5.0, 0.1}, {440.0, 1e-7}})
        EXPECT_EQ(s.Add(1.0, frequency, seconds), Change::kNone) << frequency << " Hz, " << seconds << " s";
    ExpectTones(s, {{440, 1.0, 1.1}});
    s.Silence();
    EXPECT_TRUE(s.tones().empty());
}

TEST(ToneSchedule, MoreThanAQuarterSecondDropsTheOldestSoundAndKeepsTheNewestWhole) {
    ToneSchedule s;
    s.Add(0.0, 100, 0.1);
    s.Add(0.0, 200, 0.1);
    // 0.1 s over: the first tone goes entirely, the rest plays from now.
    EXPECT_EQ(s.Add(0.0, 300, 0.15), Change::kRescheduled);
    ExpectTones(s, {{200, 0.0, 0.1}, {300, 0.1, 0.25}});
    // Into the 200 Hz tone: 0.03 s over, cut from the tone that is playing.
    EXPECT_EQ(s.Add(0.02, 400, 0.05), Change::kRescheduled);
    ExpectTones(s, {{200, 0.02, 0.07}, {300, 0.07, 0.22}, {400, 0.22, 0.27}});
    // A tone longer than the whole queue is kept whole, and alone.
    EXPECT_EQ(s.Add(0.1, 500, 0.4), Change::kRescheduled);
    ExpectTones(s, {{500, 0.1, 0.5}});
}

}  // namespace
}  // namespace pelko
