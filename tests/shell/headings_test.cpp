// The heading tables against their check values, the one hand-set beam entry, and halves
// rounding to even in the thrust table.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/fixtures.h"

namespace pelko {
namespace {

struct Headings : ::testing::Test, test::GameFixture {};

TEST_F(Headings, CheckValues) {
    struct Case {
        int h;
        Point nose, rearA, rearB, beamA, beamB, exhaust, thrust;
    } cases[] = {
        {1, {9, 0}, {-6, -5}, {-7, 4}, {-46, -20}, {-50, 15}, {-11, -1}, {169, 9}},
        {20, {0, 6}, {6, -4}, {-6, -4}, {25, -34}, {-25, -34}, {0, -8}, {0, 110}},  // 110.5 rounds to 110
        {34, {-8, 3}, {9, 2}, {3, -6}, {54, 0}, {32, -31}, {10, -4}, {-151, 50}},
        {40, {-9, 0}, {6, 4}, {6, -4}, {48, 17}, {48, -17}, {11, 0}, {-170, 0}},
        {60, {0, -6}, {-6, 4}, {6, 4}, {-25, 34}, {25, 34}, {0, 8}, {0, -110}},
        {80, {9, 0}, {-6, -4}, {-6, 4}, {-48, -17}, {-48, 17}, {-11, 0}, {170, 0}},
    };
    const HeadingTables& t = g().headings;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.h);
        auto eq = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
        EXPECT_PRED2(eq, t.NoseTable[c.h], c.nose);
        EXPECT_PRED2(eq, t.RearATable[c.h], c.rearA);
        EXPECT_PRED2(eq, t.RearBTable[c.h], c.rearB);
        EXPECT_PRED2(eq, t.BeamATable[c.h], c.beamA);
        EXPECT_PRED2(eq, t.BeamBTable[c.h], c.beamB);
        EXPECT_PRED2(eq, t.ExhaustTable[c.h], c.exhaust);
        EXPECT_PRED2(eq, t.ThrustTable[c.h], c.thrust);
    }
    // The one hand-set entry: that beam edge ends at (54, -20), not at the formula's (46, -20).
    EXPECT_EQ(t.BeamATable[27].x, 54);
    EXPECT_EQ(t.BeamATable[27].y, -20);
}

TEST_F(Headings, EntryZeroStaysEmptyAndTheTablesRunOnSmoothlyAcrossTheWrap) {
    const HeadingTables& t = g().headings;
    for (const HeadingTable* table :
         {&t.NoseTable, &t.RearATable, &t.RearBTable, &t.BeamATable, &t.BeamBTable, &t.ExhaustTable, &t.ThrustTable})
        EXPECT_TRUE((*table)[0] == Point{});
    // Neighbouring headings never differ by more than one step of the circle they lie on.
    for (int h = 1; h <= 80; ++h) {
        const int n = h == 80 ? 1 : h + 1;
        EXPECT_LE(std::abs(t.ThrustTable[n].x - t.ThrustTable[h].x), 14) << h;
        EXPECT_LE(std::abs(t.ThrustTable[n].y - t.ThrustTable[h].y), 9) << h;
        EXPECT_LE(std::abs(t.NoseTable[n].x - t.NoseTable[h].x), 1) << h;
        EXPECT_LE(std::abs(t.NoseTable[n].y - t.NoseTable[h].y), 1) << h;
    }
}

}  // namespace
}  // namespace pelko
