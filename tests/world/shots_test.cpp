// Shots: launching, stepping along the probed path with the world's wrap, what a hit strikes,
// the edges of the plane, and clearing the table.
#include <gtest/gtest.h>

#include "common/numeric.h"
#include "tests/world/flight_support.h"
#include "tests/world/level_support.h"

namespace pelko {
namespace {

using test::MarkerImage;

struct Shots : ::testing::Test, test::FlightFixture {
    // A shot placed by hand in a slot, drawn as a launch draws it.
    Shot& Put(int slot, int x, int y, int dx, int dy, int life = 50) {
        // Put replaces the whole slot, so nothing from an earlier shot carries over; PrepareShot
        // then fills in what a launch would, including steep and minorStep, which the probe test
        // reads straight after Put.
        Shot& s = g().shots[slot];
        s = Shot{1, x, y, dx, dy, life};
        PrepareShot(g().display, g().shots, slot);
        return s;
    }
    // Each call steps every slot, not only this one. The step cap ends the loop even if the shot
    // never frees its slot.
    void StepUntilFree(int slot, int steps = 20) {
        for (int i = 0; i < steps && g().shots[slot].state; ++i) StepShots(FlightParts(g()));
    }
    // True only when every byte of the plane is 0. This is how the tests show that a shot drew
    // nothing.
    bool PlaneClear() {
        for (uint8_t p : d().plane)
            if (p) return false;
        return true;
    }
};

// Each case gives a base step from the heading plus half the ship's last step. For example, dy is
// 4 + 5 / 2 = 6, and dx is 0 + (-3) / 2 = -1. Life is 15 on the open map or in the tour, and 50
// otherwise, even in a duel.
TEST_F(Shots, APlayerShotStartsAheadOfTheNoseWithHalfTheShipsStep) {
    struct Case {
        int heading, stepX, stepY, onMap, inDuel, tutorial;
        int x, y, dx, dy, life;
    } cases[] = {
        {20, 0, 5, 0, 0, 0, 320, 110, 0, 6, 50},
        {20, -3, 0, 1, 0, 0, 320, 110, -1, 4, 15},  // the open map: short-lived
        {20, 0, 0, 1, 1, 0, 320, 110, 0, 4, 50},    // a duel
        {20, 0, 0, 0, 0, 1, 320, 110, 0, 4, 15},    // the tour
        {80, 0, 0, 0, 0, 0, 335, 100, 6, 0, 50},
    };
    // With sound on, the launch's sweep of tones is recorded, so it can be compared at the end of
    // each case.
    g().speaker.SoundOn = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " map " << c.onMap);
        // The plane and the table are reset for each case, so the new shot takes slot 0 and the
        // pixel checks see only that shot.
        d().plane.assign(d().plane.size(), 0);
        g().shots = {};
        Place(320, 100, c.heading);
        s().StepX = c.stepX;
        s().StepY = c.stepY;
        g().modes.OnMap = c.onMap;
        g().modes.InDuel = c.inDuel;
        g().modes.TutorialMode = c.tutorial;
        // The tones are counted before the launch, so that only this launch's tones are compared
        // below.
        const size_t tones = platform.tones().size();
        FirePlayerShot(g().display, g().speaker, g().shots, g().ship, g().headings, g().modes);
        const Shot& s = g().shots[0];
        EXPECT_EQ(s.state, 1);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.dx, c.dx);
        EXPECT_EQ(s.dy, c.dy);
        EXPECT_EQ(s.life, c.life);
        // Player shots are drawn in colour 11.
        EXPECT_EQ(Pixel(c.x, c.y), 11);
        const auto all = Frequencies();
        std::vector<double> f(all.begin() + tones, all.end());
        // The launch sweep is nine tones, falling by 60 from 800 to 320.
        EXPECT_EQ(f, (std::vector<double>{800, 740, 680, 620, 560, 500, 440, 380, 320}));
    }
}

TEST_F(Shots, ALaunchThatCancelsOutOrFindsNoFreeSlotFiresNothing) {
    g().speaker.SoundOn = 1;
    Place(320, 100, 80);
    const auto plane = Plane();
    // Heading 80 gives 170 / 25 = 6 columns a step; the ship's last step was 12 to the left.
    s().StepX = -12;
    s().StepY = 1;
    // Half of -12 is -6, which cancels the heading's +6; half of 1 is 0. The velocity comes out
    // (0, 0), so no shot is made.
    FirePlayerShot(g().display, g().speaker, g().shots, g().ship, g().headings, g().modes);
    EXPECT_EQ(g().shots[0].state, 0);
    s().StepX = s().StepY = 0;
    g().shots = {};
    // Every player slot, from 0 up to kFirstEnemySlot, is busy, so the second launch has nowhere
    // to go.
    for (int i = 0; i < kFirstEnemySlot; ++i) g().shots[i].state = 1;
    FirePlayerShot(g().display, g().speaker, g().shots, g().ship, g().headings, g().modes);
    // The table was zeroed, so an x of 0 in every slot shows that no slot was written.
    for (int i = 0; i < kShotSlots; ++i) EXPECT_EQ(g().shots[i].x, 0) << "slot " << i << " untouched";
    EXPECT_EQ(g().shots[kFirstEnemySlot].state, 0) << "the enemies' slots are not the player's";
    // Neither refused launch draws anything or sounds any tone.
    EXPECT_EQ(Plane(), plane);
    EXPECT_TRUE(platform.tones().empty());
}

// The plane is 1280 columns wide. From 1278 with dx 3 the probe visits 1279, then 0 and 1 (1280
// and 1281 wrapped), and ends at 1. From 1 with dx -3 it visits 0, 1279 and 1278.
TEST_F(Shots, AShotCrossingTheSeamProbesAndContinuesOnTheWrappedColumns) {
    struct Case {
        int x, dx, obstacleX, obstacleY;
        bool hits;
        int endX;
    } cases[] = {
        // clang-format off
        {1278, 3, -1, -1, false, 1},
        {1278, 3, 0, 100, true, 0},     // column 1280 is probed as column 0 of the same row
        {1278, 3, 0, 101, false, 1},    // not as the next row's first pixel
        {1, -3, 1279, 100, true, 0},
        {1, -3, -1, -1, false, 1278},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.dx << " obstacle " << c.obstacleX << "," << c.obstacleY);
        d().plane.assign(d().plane.size(), 0);
        // The obstacle is colour 10, which is neither the ship's colour 9 nor any colour a hit
        // reacts to in the other tests.
        if (c.obstacleX >= 0) PlotPixel(d(), kReplace, 10, c.obstacleX, c.obstacleY);
        Shot& s = Put(0, c.x, 100, c.dx, 0);
        StepShots(FlightParts(g()));
        EXPECT_EQ(s.state, c.hits ? 0 : 1);
        // The old pixel is blackened whether the shot hits or moves on.
        EXPECT_EQ(Pixel(c.x, 100), 0) << "removed from its old place";
        if (c.obstacleX >= 0) {
            // A hit removes only the shot; the pixel it struck keeps its colour.
            EXPECT_EQ(Pixel(c.obstacleX, c.obstacleY), 10);
        }
        if (!c.hits) {
            EXPECT_EQ(s.x, c.endX);
            // A surviving shot is redrawn at its wrapped column in colour 11.
            EXPECT_EQ(Pixel(c.endX, 100), 11);
        }
    }
}

TEST_F(Shots, TheProbeAdvancesTheMinorCoordinateBeforeEachPixel) {
    // dx 1, dy 4: rows 100..104 at columns round(100.25), round(100.5), round(100.75), 101, 101.
    struct Case {
        int obstacleX, obstacleY;
        bool hits;
    } cases[] = {{101, 102, true}, {100, 102, false}, {100, 101, true}, {101, 101, false}};
    // Each case places one obstacle either on the column the probe visits in a row or on its
    // neighbour. So a hit or a miss shows which column the rounding chose for that row.
    for (const Case& c : cases) {
        d().plane.assign(d().plane.size(), 0);
        PlotPixel(d(), kReplace, 10, c.obstacleX, c.obstacleY);
        Shot& s = Put(0, 100, 100, 1, 4);
        // With dy larger than dx, y is the major axis, and minorStep is dx / dy = 1 / 4.
        EXPECT_EQ(s.steep, 1);
        EXPECT_FLOAT_EQ(s.minorStep, 0.25f);
        StepShots(FlightParts(g()));
        EXPECT_EQ(s.state, c.hits ? 0 : 1) << c.obstacleX << "," << c.obstacleY;
        if (!c.hits) {
            // A shot that missed ends where the existing comment says the probe ends: column 101,
            // row 104.
            EXPECT_EQ(Pixel(101, 104), 11);
        }
    }
}

// Each case's first step takes the shot past the top or bottom row, at -1, 410 or 409. The shot is
// still flying, but nothing is drawn.
TEST_F(Shots, ShotsBeyondThePlanesRowsReadBlackAndNeverTouchIt) {
    struct Case {
        int x, y, dy;
    } cases[] = {{100, 2, -3}, {1300, 1, -3}, {100, 407, 3}, {900, 408, 1}};
    for (const Case& c : cases) {
        d().plane.assign(d().plane.size(), 0);
        Shot& s = Put(0, c.x, c.y, 0, c.dy);
        StepShots(FlightParts(g()));
        EXPECT_EQ(s.state, 1);
        EXPECT_TRUE(PlaneClear()) << c.x << "," << c.y;
        StepShots(FlightParts(g()));
        // On the next step the off-plane pixel reads as 0 instead of 11. The shot is then treated
        // as drawn over, the same rule as in the next test, and dies.
        EXPECT_EQ(s.state, 0) << "its pixel reads black, not its colour";
        EXPECT_TRUE(PlaneClear());
    }
}

TEST_F(Shots, AShotDiesWhenItsLifeRunsOutOrItsPixelWasDrawnOver) {
    // With a life of 2, the shot survives one step and dies on the second.
    Shot& s = Put(0, 100, 100, 3, 0, 2);
    StepShots(FlightParts(g()));
    EXPECT_EQ(s.state, 1);
    StepShots(FlightParts(g()));
    EXPECT_EQ(s.state, 0);
    EXPECT_TRUE(PlaneClear());
    Shot& t = Put(1, 200, 100, 3, 0);
    // The shot's own pixel is overwritten before the step. The shot dies without moving, so x
    // stays 200.
    PlotPixel(d(), kReplace, 10, 200, 100);
    StepShots(FlightParts(g()));
    EXPECT_EQ(t.state, 0);
    EXPECT_EQ(t.x, 200);
}

// Colour 9 stands for the ship. Only the shield extra protects it; the beam extra does not, and
// ends the same way as no extra.
TEST_F(Shots, AnEnemyShotHarmsTheShipOnlyThroughColour9WithoutTheShield) {
    struct Case {
        int extras;
        bool onMap, destroyed;
        int shipX, shipY;
    } cases[] = {
        // clang-format off
        {0, false, true, 320, 30},    // a new ship comes down at row 30
        {0, true, true, 320, 175},    // on the map the ship is put on the sun
        {kExtraShield, false, false, 320, 100},
        {kExtraBeam, false, true, 320, 30},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "extras " << c.extras << " map " << c.onMap);
        d().plane.assign(d().plane.size(), 0);
        g().debris.active = 0;
        g().modes.OnMap = c.onMap;
        Place(330, 100, 20);  // System 1's sun is at (320, 175)
        s().ShipX = 320;      // placed again where the test wants it, drawn once
        RemoveShip(g().display, g().ship, g().headings);
        Place(320, 100, 20);
        s().ShipExtras = c.extras;
        Put(kFirstEnemySlot, 320, 120, 0, -3);  // up into the nose at (320, 106)
        // The shot is stepped until its slot frees, either by hitting the nose or by running out
        // of life.
        StepUntilFree(kFirstEnemySlot);
        EXPECT_EQ(g().shots[kFirstEnemySlot].state, 0);
        EXPECT_EQ(s().ShipIntact, c.destroyed ? 0 : 1);
        EXPECT_EQ(s().ShipInPlay, c.destroyed ? 0 : 1);
        // Destroying the ship starts the debris burst.
        EXPECT_EQ(g().debris.active, c.destroyed ? 1 : 0);
        // After a loss the ship is moved to where the next one appears, which is row 30, or the
        // sun on the map. A shielded ship stays at (320, 100).
        EXPECT_EQ(s().ShipX, c.shipX);
        EXPECT_EQ(s().ShipY, c.shipY);
        // (320, 96) reads colour 9 while the ship is drawn and 0 once it is removed.
        EXPECT_EQ(Pixel(320, 96), c.destroyed ? 0 : 9) << "the destroyed ship is removed";
    }
}

TEST_F(Shots, AnEnemyShotOnTheShieldVanishesAndOneOnAFuelTankDestroysTheShip) {
    Place(320, 100, 20);
    DrawShield(g().display, g().ship);
    s().ShipExtras = kExtraShield;
    // The shot moves left from 336 and meets the shield at column 330, colour 7. The shot vanishes
    // and both the ship and the shield stay.
    Shot& s1 = Put(kFirstEnemySlot, 336, 100, -3, 0);
    StepUntilFree(kFirstEnemySlot);
    EXPECT_EQ(s1.state, 0);
    EXPECT_EQ(s().ShipIntact, 1);
    EXPECT_EQ(Pixel(330, 100), 7) << "the shield's right end is untouched";
    // A tank far from the ship, struck while the shield is down.
    RemoveShip(g().display, g().ship, g().headings);
    Place(320, 100, 20);
    // Two colour 9 lines, each 17 pixels long from 600 to 616, stand for a fuel tank far from the
    // ship.
    DrawLine(d(), kReplace, 9, 600, 300, 616, 300);
    DrawLine(d(), kReplace, 9, 600, 305, 616, 305);
    // Moving down 3 a step from row 280, the shot reaches row 300 on its seventh step.
    Put(kFirstEnemySlot + 1, 608, 280, 0, 3);
    StepUntilFree(kFirstEnemySlot + 1);
    EXPECT_EQ(s().ShipIntact, 0);
    EXPECT_EQ(s().ShipInPlay, 0);
    EXPECT_EQ(Pixel(320, 96), 0);
    // The two lines are 2 × 17 = 34 pixels; the hit leaves every one of them.
    EXPECT_EQ(Count(9, 600, 300, 616, 305), 34) << "the tank stays";
}

TEST_F(Shots, AnEnemyShotOnATankAfterTheShipIsLostDrawsNoSecondShip) {
    // The ship was destroyed and is not drawn; its last corners are still known.
    Place(320, 100, 20);
    RemoveShip(g().display, g().ship, g().headings);
    // RemoveShip only erases the ship, so the lost state is set by hand.
    s().ShipIntact = 0;
    s().ShipInPlay = 0;
    DrawLine(d(), kReplace, 9, 600, 300, 616, 300);
    Put(kFirstEnemySlot, 608, 280, 0, 3);
    StepUntilFree(kFirstEnemySlot);
    EXPECT_EQ(g().shots[kFirstEnemySlot].state, 0);
    EXPECT_EQ(Pixel(320, 96), 0) << "removing a ship that is not drawn would draw it";
    EXPECT_EQ(g().debris.active, 0);
    // ShipY stays 100, so the hit did not count as a second loss.
    EXPECT_EQ(s().ShipY, 100);
}

TEST_F(Shots, APlayerShotFellsTheFirstStandingBunkerNearItsMuzzlePoint) {
    struct Case {
        int ox, oy, colour, onMap;
        bool destroyed;
    } cases[] = {
        {13, 10, 12, 0, true}, {-13, -10, 1, 0, true}, {14, 0, 12, 0, false},
        {0, 11, 12, 0, false}, {0, 0, 10, 0, false},   {0, 0, 12, 1, false},
    };
    // With a marker picture, erasing the bunker leaves colour 5 at (387, 202), which shows that
    // the erase ran.
    g().pictures.BunkerUpImage = MarkerImage(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ox << "," << c.oy << " colour " << c.colour);
        d().plane.assign(d().plane.size(), 0);
        g().modes.OnMap = c.onMap;
        LevelState& lv = g().level;
        lv.TargetCount = 3;
        // Targets[1] is already down and is skipped. Targets[2] and Targets[3] are both near most
        // hit points, so only the first standing target falls.
        lv.Targets[1] = {0, 400, 200, 0};  // destroyed already
        lv.Targets[2] = {1, 400, 200, 0};
        lv.Targets[3] = {1, 399, 200, 0};  // in reach of most hits too: only the first falls
        g().state = GameState{};
        g().state.Lap = 1;
        g().state.System = 2;
        g().debris.active = 0;
        g().modes.HudDirty = 0;
        // The cases show that reach reaches 13 columns and 10 rows but not 14 or 11. Colours 12
        // and 1 fell the bunker, colour 10 does not, and nothing falls on the map.
        PlotPixel(d(), kReplace, c.colour, 400 + c.ox, 200 + c.oy);
        // The shot starts 3 columns left of the struck pixel and moves right 3, so its first step
        // probes onto that pixel.
        Put(0, 400 + c.ox - 3, 200 + c.oy, 3, 0);
        StepShots(FlightParts(g()));
        EXPECT_EQ(g().shots[0].state, 0);
        EXPECT_EQ(lv.Targets[2].state, c.destroyed ? 0 : 1);
        EXPECT_EQ(lv.Targets[3].state, 1);
        EXPECT_EQ(g().state.Score, c.destroyed ? 450 : 0);
        EXPECT_EQ(Pixel(387, 202), c.destroyed ? 5 : 0) << "the bunker picture is removed";
        EXPECT_EQ(g().debris.active, c.destroyed ? 1 : 0);
        EXPECT_EQ(g().modes.HudDirty, c.destroyed ? 1 : 0);
        // A felled bunker raises FireHold from 0.95 to 0.951.
        EXPECT_FLOAT_EQ(g().state.FireHold, c.destroyed ? 0.951f : 0.95f);
    }
}

TEST_F(Shots, ASaucerColourFellsEverySaucerWithinReach) {
    struct Case {
        int hitX;
        bool first, second;
    } cases[] = {{505, true, true}, {520, false, true}, {484, true, false}};
    g().pictures.PlanetSaucerImage = MarkerImage(5);
    for (const Case& c : cases) {
        d().plane.assign(d().plane.size(), 0);
        g().state.Score = 0;
        auto& saucers = g().level.Saucers;
        saucers[0] = {1, 500, 150, 4, 0};
        saucers[1] = {1, 510, 155, -4, 0};
        PlotPixel(d(), kReplace, 3, c.hitX, 152);
        Put(0, c.hitX, 149, 0, 3);
        StepShots(FlightParts(g()));
        // A felled saucer's state is set to -480.
        EXPECT_EQ(saucers[0].state, c.first ? -480 : 1) << c.hitX;
        EXPECT_EQ(saucers[1].state, c.second ? -480 : 1) << c.hitX;
        EXPECT_EQ(g().state.Score, 250 * (c.first + c.second));
        for (int i = 0; i < 20; ++i)
            StepDebris(g().display, g().speaker, g().random, g().debris);  // the burst's dots gone
        // The marker colour 5 at a saucer's position shows that its picture was erased.
        EXPECT_EQ(Pixel(500, 150), c.first ? 5 : 0);
        EXPECT_EQ(Pixel(510, 155), c.second ? 5 : 0);
    }
}

TEST_F(Shots, OnTheMapOnlyTheFirstHunterInFlightCanBeShot) {
    struct Case {
        int state0, hitX, hitY, inDuel;
        bool first, second;
    } cases[] = {
        // clang-format off
        {1, 319, 209, 0, true, false},   // 19 columns, 9 rows: in reach
        {1, 320, 200, 0, false, false},  // 20 columns
        {1, 345, 200, 0, false, false},  // near hunter 1, but hunter 0 is the one tested
        {-30, 345, 200, 0, false, true},
        {1, 300, 200, 1, true, false},   // in a duel the hit wins it
        // clang-format on
    };
    g().pictures.HunterImage = MarkerImage(5);
    g().modes.OnMap = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state0 << " hit " << c.hitX << "," << c.hitY);
        d().plane.assign(d().plane.size(), 0);
        g().state.Score = 0;
        auto& hunters = g().map.Hunters;
        // Hunter 0's state decides whether it is in flight. At -30 it is not, so hunter 1 becomes
        // the one tested.
        hunters[0] = {c.state0, 300, 200};
        hunters[1] = {1, 350, 200};
        g().modes.InDuel = c.inDuel;
        s().ShipInPlay = 1;
        PlotPixel(d(), kReplace, 12, c.hitX, c.hitY);
        Put(0, c.hitX - 3, c.hitY, 3, 0);
        StepShots(FlightParts(g()));
        // Any state in -150..-75 counts as felled, not only one exact value.
        auto felled = [](int state) { return state >= -150 && state <= -75; };
        EXPECT_EQ(felled(hunters[0].state), c.first);
        EXPECT_EQ(felled(hunters[1].state), c.second);
        EXPECT_EQ(g().state.Score, (c.first || c.second) ? 350 : 0);
        EXPECT_EQ(Pixel(289, 198), c.first ? 5 : 0);
        EXPECT_EQ(Pixel(339, 198), c.second ? 5 : 0);
        // In a duel, felling the hunter also takes the ship out of play.
        EXPECT_EQ(s().ShipInPlay, c.inDuel && c.first ? 0 : 1);
    }
}

TEST_F(Shots, HuntersAimStraightAtTheShipFromAheadOfThemselves) {
    struct Case {
        EnemyShot variant;
        int x, y, dx, dy, life;
    } cases[] = {
        // Hunter at (100, 100), ship at (200, 160): distance round(116.6) = 117.
        {EnemyShot::MapHunter, 116, 108, 2, 1, 17},   // round(350) / 117, round(210) / 117
        {EnemyShot::DuelHunter, 122, 111, 4, 2, 95},  // 500 / 117, 300 / 117; start + 5.6 steps
    };
    // Sound is on so that the launch's sweep is recorded for the check at the end.
    g().speaker.SoundOn = 1;
    for (const Case& c : cases) {
        g().shots = {};
        d().plane.assign(d().plane.size(), 0);
        s().ShipX = 200;
        s().ShipY = 160;
        const size_t tones = platform.tones().size();
        LaunchEnemyShot(g().display, g().speaker, g().random, g().shots, g().ship, c.variant, 100, 100);
        const Shot& s = g().shots[kFirstEnemySlot];
        EXPECT_EQ(s.state, 1);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.dx, c.dx);
        EXPECT_EQ(s.dy, c.dy);
        EXPECT_EQ(s.life, c.life);
        // Enemy shots are drawn in colour 12.
        EXPECT_EQ(Pixel(c.x, c.y), 12);
        const auto all = Frequencies();
        std::vector<double> f(all.begin() + tones, all.end());
        // The enemy sweep is nine tones, falling by 40 from 700 to 380.
        EXPECT_EQ(f, (std::vector<double>{700, 660, 620, 580, 540, 500, 460, 420, 380}));
    }
}

TEST_F(Shots, ABunkerFiresAcrossTheSeamFromItsMuzzleOneTurnOnAndNotAtItsOwnMuzzle) {
    // The ship seen past the seam: ShipX 1700 is column 420.
    s().ShipX = 1700;
    s().ShipY = 100;
    LaunchEnemyShot(g().display, g().speaker, g().random, g().shots, g().ship, EnemyShot::Bunker, 400, 120);
    const Shot& s1 = g().shots[kFirstEnemySlot];
    // The shot starts at the muzzle one turn on, 400 + 1280 = 1680, in the same frame as the
    // ship's 1700.
    EXPECT_EQ(s1.x, 1680);
    EXPECT_GT(s1.dx, 0);
    EXPECT_EQ(s1.life, 80);
    StepShots(FlightParts(g()));
    // After a step, x wraps back to the plane's columns by subtracting 1280.
    EXPECT_EQ(s1.x, 1680 + s1.dx - 1280);
    // Find a seed whose aim point falls on the muzzle itself: no direction, so no shot.
    s().ShipX = 500;
    s().ShipY = 200;
    // The test searches for the first seed whose two draws put the aim point, within ±20 columns
    // and ±10 rows of the ship, on the bunker's muzzle at (500, 200). It relies on Seed giving the
    // same draws as Random(seed).
    uint64_t seed = 0;
    for (;; ++seed) {
        Random r(seed);
        const double a = r.Next(), b = r.Next();
        if (RoundHalfEven(500 - 20 + 40 * a) == 500 && RoundHalfEven(200 - 10 + 20 * b) == 200) break;
    }
    g().shots = {};
    d().plane.assign(d().plane.size(), 0);
    g().random.Seed(seed);
    LaunchEnemyShot(g().display, g().speaker, g().random, g().shots, g().ship, EnemyShot::Bunker, 500, 200);
    // An aim point on the muzzle gives no direction, so no slot is taken and nothing is drawn.
    for (const Shot& s : g().shots) EXPECT_EQ(s.state, 0);
    EXPECT_TRUE(PlaneClear());
}

TEST_F(Shots, ClearingBlackensEveryFlyingShotAndStopsTheBurst) {
    Put(0, 50, 50, 1, 0);
    Put(kFirstEnemySlot, 60, 60, 1, 0);
    // This shot's pixel is drawn over, yet clearing still blackens the pixel.
    PlotPixel(d(), kReplace, 10, 60, 60);  // something drawn over a shot
    // A free slot with a position set. Clearing leaves its pixel, colour 7, alone.
    g().shots[5] = Shot{0, 70, 70, 1, 0, 5};
    PlotPixel(d(), kReplace, 7, 70, 70);  // a free slot's old place
    StartDebris(g().display, g().random, g().debris, 600, 200);
    ClearShots(g().display, g().shots, g().debris);
    EXPECT_EQ(Pixel(50, 50), 0);
    EXPECT_EQ(Pixel(60, 60), 0);
    EXPECT_EQ(Pixel(70, 70), 7);
    for (const Shot& s : g().shots) EXPECT_EQ(s.state, 0);
    EXPECT_EQ(g().debris.active, 0);
    // Clearing stops the burst, but the dots it has already drawn in colour 13 stay on the plane.
    EXPECT_GT(Count(13, 590, 190, 610, 210), 0) << "the burst's dots stay";
}

}  // namespace
}  // namespace pelko
