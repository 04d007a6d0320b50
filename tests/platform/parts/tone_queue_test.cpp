// The speaker model sample by sample: the queue's cap, silencing, and tone changes that keep
// the square wave's phase so that nothing clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/parts/tone_queue.h"

namespace pelko {
namespace {

constexpr int kRate = 8000;

std::vector<int16_t> Render(ToneQueue& q, int n) {
    std::vector<int16_t> s(n);
    q.Render(s.data(), n);
    return s;
}

// Lengths of the runs of samples on one side of zero, the first and last runs left out.
std::vector<int> HalfPeriods(const std::vector<int16_t>& s) {
    std::vector<int> runs;
    int run = 0, sign = 0;
    for (int16_t v : s) {
        int sg = v > 0 ? 1 : (v < 0 ? -1 : 0);
        if (sg == 0) continue;
        if (sg == sign) {
            ++run;
        } else {
            if (sign != 0) runs.push_back(run);
            sign = sg;
            run = 1;
        }
    }
    if (!runs.empty()) runs.erase(runs.begin());
    return runs;
}

TEST(ToneQueue, ToneChangesKeepThePhaseSoNoHalfPeriodIsCutShortOrStretched) {
    ToneQueue q(kRate);
    // 400 Hz and 1000 Hz alternating in short tones, as the game's effects do: half periods
    // of 10 and 4 samples at 8000 Hz.
    for (int i = 0; i < 10; ++i) {
        q.Add(400, 0.0071);
        q.Add(1000, 0.0047);
    }
    std::vector<int16_t> s = Render(q, 1200);
    std::vector<int> runs = HalfPeriods(s);
    ASSERT_GT(runs.size(), 20u);
    for (int r : runs) {
        EXPECT_GE(r, 3);   // a restarted phase would leave a sliver
        EXPECT_LE(r, 11);  // or a stretched pulse
    }
}

TEST(ToneQueue, QueuedSoundIsCappedByDroppingTheOldest) {
    ToneQueue q(kRate);
    const long cap = static_cast<long>(ToneQueue::kMaxQueuedSeconds * kRate);
    for (int i = 0; i < 5; ++i) q.Add(100, 0.1);  // 0.5 s asked for
    EXPECT_EQ(q.queuedSamples(), cap);
    // The newest tone is kept whole, even when it alone is longer than the cap.
    q.Add(2000, 0.5);
    EXPECT_EQ(q.queuedSamples(), 4000);
    std::vector<int16_t> s = Render(q, 400);
    std::vector<int> runs = HalfPeriods(s);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[runs.size() / 2], 2);  // 2000 Hz at once: the 100 Hz tones are gone
    // A tone shorter than a sample is nothing.
    ToneQueue q2(kRate);
    q2.Add(440, 0.00001);
    EXPECT_EQ(q2.queuedSamples(), 0);
}

TEST(ToneQueue, SilenceDropsTheQueueAndFadesOutWithoutAClick) {
    ToneQueue q(kRate);
    q.Add(100, 0.2);
    q.Add(300, 0.2);
    std::vector<int16_t> start = Render(q, 100);
    // Starting from silence fades in: the first sample is far below the full level.
    EXPECT_LT(std::abs(start[0]), ToneQueue::kAmplitude / 4);
    EXPECT_EQ(std::abs(start[99]), ToneQueue::kAmplitude);
    q.Silence();
    EXPECT_EQ(q.queuedSamples(), 0);
    std::vector<int16_t> end = Render(q, 100);
    // The fade takes a millisecond (8 samples here) and never steps by more than its share.
    EXPECT_GT(std::abs(end[0]), ToneQueue::kAmplitude / 2);
    for (int i = 1; i < 8; ++i) EXPECT_LE(std::abs(end[i]), std::abs(end[i - 1])) << i;
    for (int i = 8; i < 100; ++i) ASSERT_EQ(end[i], 0) << i;
    // And after the silence a new tone plays again.
    q.Add(100, 0.1);
    std::vector<int16_t> again = Render(q, 100);
    EXPECT_EQ(std::abs(again[99]), ToneQueue::kAmplitude);
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// The volume scales the wave, glides to a new value without a jump, and at 0 the tones still
// take their time.
TEST(ToneQueueVolume, ScalesTheWaveGlidesAndKeepsTheQueueRunningWhenSilent) {
    constexpr int kSpeakerRate = 48000;
    ToneQueue q(kSpeakerRate);
    q.SetVolume(0.5, false);
    q.Add(20, 1.0);  // a half period of 1200 samples: no edge during a glide
    std::vector<int16_t> out(kSpeakerRate / 10);
    q.Render(out.data(), static_cast<int>(out.size()));
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_EQ(peak, ToneQueue::kAmplitude / 2);
    // To full volume (within the wave's first half period): the level rises sample by sample,
    // never by more than the glide's step, to the full amplitude.
    q.SetVolume(1.0);
    q.Render(out.data(), static_cast<int>(out.size()));
    for (size_t i = 1; i < 600; ++i) {
        ASSERT_GE(out[i], out[i - 1]) << i;
        ASSERT_LE(out[i] - out[i - 1], ToneQueue::kAmplitude / 480 + 1) << i;
    }
    EXPECT_EQ(out[300], ToneQueue::kAmplitude);
    EXPECT_EQ(out.back(), -ToneQueue::kAmplitude);
    // Silent: every sample 0 once the glide is over, and the queue empties on time.
    q.SetVolume(0);
    const long before = q.queuedSamples();
    q.Render(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(q.queuedSamples(), before - static_cast<long>(out.size()));
    for (size_t i = 480; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

}  // namespace
}  // namespace pelko
