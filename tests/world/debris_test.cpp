// Explosions and score awards: bursts that clean up after themselves wherever they start, the
// crackle, the wrap at one million and the extra ships with their jingle.
#include <gtest/gtest.h>

#include "tests/world/flight_support.h"

namespace pelko {
namespace {

// Joins gtest's fixture with FlightFixture, so each test gets a fresh headless game and the
// pixel-counting helpers.
struct Debris : ::testing::Test, test::FlightFixture {};

TEST_F(Debris, ABurstRunsTwentyFramesAndLeavesNothingBehindWhereverItStarts) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Columns 2 and 1277 put a burst at each edge of the 1280-column plane, so its particles
        // must wrap; 640 is the middle.
        for (int cx : {2, 640, 1277}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " at " << cx);
            // The plane is cleared each round, so the final count sees only what this burst left.
            d().plane.assign(d().plane.size(), 0);
            g().random.Seed(seed);
            StartDebris(g().display, g().random, g().debris, cx, 100);
            for (int frame = 1; frame <= 19; ++frame) {
                StepDebris(g().display, g().speaker, g().random, g().debris);
                for (int i = 1; i <= 7; ++i) {
                    const DebrisParticle& p = g().debris.particles[i];
                    ASSERT_TRUE(p.x >= 0 && p.x < 1280) << "x wraps into the world";
                }
            }
            // After 19 steps the burst is still active; the 20th step ends it and must have erased
            // every colour-13 dot on the whole plane.
            EXPECT_EQ(g().debris.active, 1);
            StepDebris(g().display, g().speaker, g().random, g().debris);
            EXPECT_EQ(g().debris.active, 0);
            EXPECT_EQ(Count(13, 0, 0, 1279, 349), 0);
        }
    }
}

TEST_F(Debris, ANewBurstRemovesTheRunningOneAndTheCrackleFollowsTheFramesLeft) {
    g().speaker.SoundOn = 1;
    StartDebris(g().display, g().random, g().debris, 100, 100);
    StepDebris(g().display, g().speaker, g().random, g().debris);
    StepDebris(g().display, g().speaker, g().random, g().debris);
    // A second burst started after two steps resets framesLeft to 20 and removes the first burst's
    // dots at once.
    StartDebris(g().display, g().random, g().debris, 600, 200);
    EXPECT_EQ(g().debris.framesLeft, 20);
    EXPECT_EQ(Count(13, 0, 0, 400, 349), 0) << "the first burst's dots are gone";
    EXPECT_GT(Count(13, 580, 180, 620, 220), 0);
    const size_t before = platform.tones().size();
    StepDebris(g().display, g().speaker, g().random, g().debris);
    const auto& t = platform.tones();
    // One crackle step sounds four tones: the first falls within 37..187, and the second and
    // fourth follow the 19 frames left, 50 * 19 + 100 = 1050 and 30 * 19 + 50 = 620.
    ASSERT_EQ(t.size() - before, 4u);
    EXPECT_GE(t[before].frequency, 37);
    EXPECT_LE(t[before].frequency, 187);
    EXPECT_EQ(t[before + 1].frequency, 50 * 19 + 100);
    EXPECT_EQ(t[before + 1].ticks, 0.1);
    EXPECT_EQ(t[before + 3].frequency, 30 * 19 + 50);
}

TEST_F(Debris, AwardsGrantOneShipPerMultipleOf10000ReachedInTurnAndWrapAtAMillion) {
    struct Step {
        int32_t points, score;
        int ships, next;
    };
    // Ships start at 3, NextExtraShip at 1.
    const Step steps[] = {
        // clang-format off
        {9700, 9700, 3, 1},
        {300, 10000, 4, 2},
        {20500, 30500, 5, 3},  // crosses two multiples: one ship now,
        {300, 30800, 6, 4},    // the next one with the next award
        {300, 31100, 6, 4},
        // clang-format on
    };
    // Awards are applied in order; the 20500 row reaches 30500, past both 20000 and 30000, yet
    // only one ship is granted then, and the next award grants the other.
    for (const Step& s : steps) {
        AwardPoints(g().state, g().modes, g().speaker, s.points);
        EXPECT_EQ(g().state.Score, s.score);
        EXPECT_EQ(g().state.Ships, s.ships) << s.score;
        EXPECT_EQ(g().state.NextExtraShip, s.next) << s.score;
    }
    g().state.Score = 999000;
    g().state.NextExtraShip = 100;
    g().state.Ships = 0;
    AwardPoints(g().state, g().modes, g().speaker, 31000);  // 1030000 wraps to 30000 and the count starts again at 1
    EXPECT_EQ(g().state.Score, 30000);
    EXPECT_EQ(g().state.Ships, 1);
    EXPECT_EQ(g().state.NextExtraShip, 2);
    // The first two of these awards each catch up one multiple, 20000 and then 30000; the third
    // grants nothing, leaving ships 3 and NextExtraShip 4.
    AwardPoints(g().state, g().modes, g().speaker, 250);
    AwardPoints(g().state, g().modes, g().speaker, 250);
    AwardPoints(g().state, g().modes, g().speaker, 250);
    EXPECT_EQ(g().state.Ships, 3) << "one ship per award until caught up";
    EXPECT_EQ(g().state.NextExtraShip, 4);
    g().state.Score = 999900;
    g().state.NextExtraShip = 100;
    // 999900 + 300 wraps to 200, below 10000, so no ship is granted, while HudDirty is still
    // expected to be 1.
    AwardPoints(g().state, g().modes, g().speaker, 300);
    EXPECT_EQ(g().state.Score, 200);
    EXPECT_EQ(g().state.Ships, 3);
    EXPECT_EQ(g().modes.HudDirty, 1);
}

TEST_F(Debris, TheExtraShipJingleSoundsOnlyWithSoundOn) {
    g().state.Score = 9999;
    // Reaching 10000 with SoundOn at 0 must record no tone.
    AwardPoints(g().state, g().modes, g().speaker, 1);
    EXPECT_TRUE(platform.tones().empty());
    g().speaker.SoundOn = 1;
    g().state.Score = 19999;
    AwardPoints(g().state, g().modes, g().speaker, 1);
    std::vector<std::pair<double, double>> got;
    for (const auto& t : platform.tones()) got.emplace_back(t.frequency, t.ticks);
    // Tones are compared as (frequency, ticks) pairs, so the order and every duration must match.
    const std::vector<std::pair<double, double>> jingle = {{50, 0},      {2000, 1}, {20000, 0.4}, {3000, 1.5},
                                                           {20000, 0.4}, {5000, 3}, {20000, 0.5}, {3000, 1.5},
                                                           {20000, 0.4}, {5000, 3}};
    EXPECT_EQ(got, jingle);
}

}  // namespace
}  // namespace pelko
