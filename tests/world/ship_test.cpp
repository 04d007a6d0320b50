// The ship's flight: turning, drift, moving, leaving the planet, contact, the shield, the
// tractor beam, thrust, the fire latch, the map's bounce and bodies, and the pan of the view.
#include <gtest/gtest.h>

#include "tests/world/flight_support.h"
#include "tests/world/level_support.h"
#include "world/bunkers.h"
#include "world/planet_view.h"

namespace pelko {
namespace {

using test::FlightFixture;
using test::MarkerImage;

// The Ship tests reach the flight helpers through FlightFixture; gtest builds a new fixture for
// each test.
struct Ship : ::testing::Test, FlightFixture {};

TEST_F(Ship, TurnKeysStepTheHeadingAndWrapRoundAndRightWinsOverLeft) {
    struct Case {
        // Left takes one from the heading and right adds one; with both keys held, right wins.
        // Headings run from 1 to 80, so 1 turns left to 80 and 80 turns right to 1.
        int heading, keys, expected;
    } cases[] = {
        {40, kKeyLeft, 39}, {40, kKeyRight, 41}, {40, kKeyLeft | kKeyRight, 41},
        {1, kKeyLeft, 80},  {80, kKeyRight, 1},  {40, 0, 40},
    };
    for (const Case& c : cases) {
        Place(320, 100, c.heading);
        s().TurnOnlyPass = 1;
        Keys(c.keys);
        FlightPass(FlightParts(g()), FlightWorld::Planet);
        EXPECT_EQ(s().ShipHeading, c.expected) << c.heading << " keys " << c.keys;
        // Removing the ship after each case leaves the plane ready for the next Place.
        RemoveShip(g().display, g().ship, g().headings);
    }
}

TEST_F(Ship, AFrameTurnsThreeStepsButMovesOnce) {
    Place(320, 100, 20);
    s().PullY = 0;
    s().VelX = 400;  // damped to 392: one pixel
    Keys(kKeyRight);
    FlightFrame(FlightParts(g()), FlightWorld::Planet);
    // One frame gives three turn steps (20 to 23) but only a single move, since 392 / 200 is one
    // pixel. TurnOnlyPass is back at 0 afterwards.
    EXPECT_EQ(s().ShipHeading, 23);
    EXPECT_EQ(s().ShipX, 321);
    EXPECT_EQ(s().TurnOnlyPass, 0);
}

TEST_F(Ship, DriftDampsPullsAndClampsOnlyVelX) {
    struct Case {
        int velX, velY, shipX, shipY, attractorX, attractorY, pullX, pullY;
        // Each case gives the start state, then VelX and VelY after one DriftStep. VelX is scaled
        // by 0.98 and clamped to plus or minus 4000. VelY is scaled the same way and pulled, but
        // has no bound: 10000 x 0.98 + 30 = 9830.
        int expectX, expectY;
    } cases[] = {
        // clang-format off
        {5000, 0, 320, 100, 0, 400, 0, 30, 4000, 30},        // clamp; gravity below the attractor's band
        {-5000, 10000, 320, 100, 0, 400, 0, 30, -4000, 9830},  // VelY has no bound
        {25, 1000, 320, 100, 0, 400, 0, 0, 25, 980},         // 0.98 in single precision: 24.5000005 rounds up
        {0, 0, 320, 390, 0, 400, 0, 30, 0, 0},               // within 10 rows of the attractor: no pull
        {0, 0, 320, 389, 0, 400, 0, 30, 0, 30},
        {0, 0, 320, 100, 300, 175, 30, 30, -30, 30},         // the map's sun pulls on both axes
        {0, 0, 290, 186, 300, 175, 30, 30, 0, -30},
        // clang-format on
    };
    // The pull acts on an axis only when the ship is more than 10 from the attractor on that axis.
    // Row 390 against 400 gets none, while 389 gets 30; at (290, 186) against (300, 175), only Y
    // is pulled, by -30 toward the attractor.
    for (const Case& c : cases) {
        s().VelX = c.velX;
        s().VelY = c.velY;
        s().ShipX = c.shipX;
        s().ShipY = c.shipY;
        s().AttractorX = c.attractorX;
        s().AttractorY = c.attractorY;
        s().PullX = c.pullX;
        s().PullY = c.pullY;
        DriftStep(g().display, g().ship, g().state, g().modes, g().ScrollX);
        EXPECT_EQ(s().VelX, c.expectX) << c.velX << "," << c.velY;
        EXPECT_EQ(s().VelY, c.expectY) << c.velX << "," << c.velY;
    }
}

TEST_F(Ship, AFallFromRestSettlesAtSevenPixelsPerFrame) {
    s().ShipY = 100;
    for (int i = 0; i < 600; ++i) DriftStep(g().display, g().ship, g().state, g().modes, g().ScrollX);
    // The rounding holds the speed once the pull's gain drops below half a unit.
    EXPECT_EQ(s().VelY, 1476);
    // 1476 x 0.98 + 30 = 1476.48, which rounds back to 1476. From 1500 the step gives exactly
    // 1500, so that speed is fixed as well.
    s().VelY = 1500;
    DriftStep(g().display, g().ship, g().state, g().modes, g().ScrollX);
    EXPECT_EQ(s().VelY, 1500);
    Place(320, 100, 20);
    s().VelY = 1500;
    FlightPass(FlightParts(g()), FlightWorld::Planet);
    // A pass at 1500 moves 1500 / 200 = 7.5 rows, truncated to 7.
    EXPECT_EQ(s().ShipY, 107);
}

TEST_F(Ship, OnlyWholePixelsOfVelocityMoveTheShipAndTheRestIsNotCarried) {
    struct Case {
        int velX, velY, dx, dy;
    } cases[] = {{199, -199, 0, 0}, {200, 0, 1, 0}, {-399, 399, -1, 1}, {-400, 0, -2, 0}};
    for (const Case& c : cases) {
        Place(320, 100, 20);
        s().VelX = c.velX;
        s().VelY = c.velY;
        FlightPass(FlightParts(g()), FlightWorld::Planet);
        FlightPass(FlightParts(g()), FlightWorld::Planet);
        EXPECT_EQ(s().ShipX, 320 + 2 * c.dx) << c.velX;
        EXPECT_EQ(s().ShipY, 100 + 2 * c.dy) << c.velY;
        // HudDirty is raised only when a pass moved the ship.
        EXPECT_EQ(g().modes.HudDirty, c.dx != 0 || c.dy != 0);
        RemoveShip(g().display, g().ship, g().headings);
        g().modes.HudDirty = 0;
    }
}

TEST_F(Ship, LeavingThroughTheTopOrBottomEndsTheRunWithTheShipIntact) {
    struct Case {
        int y, velY;
        bool leaves;
        // A pass ends at y + VelY / 200. 30 - 7 = 23 stays, but 22 has left through the top; 335
        // stays and 336 leaves through the bottom; 330 + 20 = 350 is held at 340.
        int endY;
    } cases[] = {
        // clang-format off
        {30, -1400, false, 23}, {30, -1600, true, 22}, {330, 1000, false, 335},
        {330, 1200, true, 336}, {330, 4000, true, 340},  // the floor at 340 still counts as leaving
        // clang-format on
    };
    for (const Case& c : cases) {
        // Clearing the plane lets Count see only what this case draws.
        d().plane.assign(d().plane.size(), 0);
        Place(320, c.y, 20);
        s().VelY = c.velY;
        FlightPass(FlightParts(g()), FlightWorld::Planet);
        EXPECT_EQ(s().ShipY, c.endY) << c.y << " " << c.velY;
        EXPECT_EQ(s().ShipInPlay, c.leaves ? 0 : 1);
        EXPECT_EQ(s().ShipIntact, 1);
        if (c.leaves) {
            EXPECT_EQ(s().EndCountdown, 0);
            EXPECT_EQ(s().VelY, 0);
            EXPECT_EQ(Count(9, 300, 0, 340, 349), 0) << "a ship that left is not drawn";
        }
    }
}

TEST_F(Ship, ContactIsTheOrOfTheCornerColoursAndColour12Or8RamsBunkers) {
    struct Case {
        // Contact comes from the three corner colours ORed together. Debris colour 13 absorbs 12
        // and 8 (13 | 12 = 13, 13 | 8 = 13); results 11, 10, 1, 3 and 9 destroy the ship, and 12
        // or 8 also ram the bunker.
        int nose, rearA, rearB;
        bool contact, rams;
    } cases[] = {
        // clang-format off
        {13, 12, 0, false, false},  // 13 | 12 = 13: debris hides the bunker outline
        {13, 0, 8, false, false},
        {13, 0, 0, false, false},
        {11, 0, 0, true, false},    // the player's own shot
        {0, 10, 0, true, false},    // terrain
        {0, 0, 1, true, false},     // bunker fill
        {3, 0, 0, true, false},     // saucer
        {9, 0, 0, true, false},     // fuel tank
        {12, 0, 0, true, true},
        {0, 8, 0, true, true},
        // clang-format on
    };
    // The bunker is never drawn on the cleared plane, so removing it leaves marker colour 5 at
    // (307, 122). A rammed bunker scores 300 here.
    g().pictures.BunkerUpImage = MarkerImage(5);
    for (const Case& c : cases) {
        d().plane.assign(d().plane.size(), 0);
        g().debris.active = 0;
        g().level.TargetCount = 1;
        // A standing bunker just below the ship, within ramming reach.
        g().level.Targets[1] = {1, 320, 120, 0};
        g().state.Score = 0;
        // Heading 20 at (320, 100): nose (320, 106), rear corners (326, 96) and (314, 96).
        PlotPixel(d(), kReplace, c.nose, 320, 106);
        PlotPixel(d(), kReplace, c.rearA, 326, 96);
        PlotPixel(d(), kReplace, c.rearB, 314, 96);
        Place(320, 100, 20);
        FlightPass(FlightParts(g()), FlightWorld::Planet);
        SCOPED_TRACE(testing::Message() << c.nose << "," << c.rearA << "," << c.rearB);
        EXPECT_EQ(s().ShipIntact, c.contact ? 0 : 1);
        EXPECT_EQ(s().ShipInPlay, c.contact ? 0 : 1);
        EXPECT_EQ(g().debris.active, c.contact ? 1 : 0);
        EXPECT_EQ(Pixel(320, 96), c.contact ? 0 : 9) << "the ship (its rear edge) is drawn only without contact";
        EXPECT_EQ(g().level.Targets[1].state, c.rams ? 0 : 1);
        EXPECT_EQ(g().state.Score, c.rams ? 300 : 0);
        EXPECT_EQ(Pixel(307, 122), c.rams ? 5 : 0) << "the rammed bunker's picture is removed";
    }
}

TEST_F(Ship, TheTractorBeamCatchesATankOnlyInsideItsWindowAtHeading60) {
    struct Case {
        // Heading 60 with the shield key beams when terrain lies within 50 rows below the ship
        // (row 250 from 200 works, 251 does not). A tank is caught when its x is 296 to 344
        // (within 24 of the ship) and its y is 201 to 233.
        int terrainY, tankX, tankY, fuel;
        bool beam, caught;
        // The shield costs 7 and a caught tank adds 1000, capped at 9999: 9500 - 7 + 1000 is held
        // at 9999. With no fuel the shield costs nothing, so the catch ends at 1000.
        int expectFuel;
    } cases[] = {
        // clang-format off
        {240, 320, 220, 500, true, true, 1493},  // 500 - 7 for the shield + 1000
        {240, 344, 220, 500, true, true, 1493},
        {240, 345, 220, 500, true, false, 493},
        {240, 296, 220, 500, true, true, 1493},
        {240, 295, 220, 500, true, false, 493},
        {240, 320, 233, 500, true, true, 1493},
        {240, 320, 234, 500, true, false, 493},
        {240, 320, 201, 500, true, true, 1493},
        {240, 320, 200, 500, true, false, 493},
        {250, 320, 220, 500, true, true, 1493},   // terrain 50 rows down is still found
        {251, 320, 220, 500, false, false, 493},  // 51 rows: no beam
        {240, 320, 220, 9500, true, true, 9999},  // capped
        {240, 320, 220, 0, true, true, 1000},     // an empty tank still beams
        // clang-format on
    };
    g().pictures.FuelTankImage = MarkerImage(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.terrainY << " tank " << c.tankX << "," << c.tankY);
        d().plane.assign(d().plane.size(), 0);
        DrawLine(d(), kReplace, 10, 200, c.terrainY, 440, c.terrainY);
        g().level.TankCount = 1;
        g().level.FuelTanks[1] = {1, c.tankX, c.tankY};
        g().state.Fuel = c.fuel;
        Place(320, 200, 60);
        Keys(kKeyShield);
        FlightPass(FlightParts(g()), FlightWorld::Planet);
        EXPECT_EQ((s().ShipExtras & kExtraBeam) != 0, c.beam);
        EXPECT_EQ(g().level.FuelTanks[1].state, c.caught ? 0 : 1);
        EXPECT_EQ(g().state.Fuel, c.expectFuel);
        RemoveShip(g().display, g().ship, g().headings);
        if (c.caught) {
            // The tank was never drawn, so removing it leaves the marker 5 at (x - 8, y - 3).
            EXPECT_EQ(Pixel(c.tankX - 8, c.tankY - 3), 5) << "the tank's picture is removed";
        }
    }
}

TEST_F(Ship, RemovingTheShipUndoesShipFlameShieldAndBeam) {
    DrawLine(d(), kReplace, 10, 200, 240, 440, 240);
    // A snapshot of the terrain alone, to compare with once the ship, flame, shield and beam are
    // removed.
    const auto world = Plane();
    g().state.Fuel = 500;
    Place(320, 200, 60);
    s().PullY = 0;
    Keys(kKeyShield | kKeyThrust | kKeyRight);
    FlightFrame(FlightParts(g()), FlightWorld::Planet);
    FlightFrame(FlightParts(g()), FlightWorld::Planet);
    EXPECT_EQ(s().ShipExtras, kExtraBeam | kExtraShield);
    EXPECT_EQ(s().FlameShown, 1);
    RemoveShip(g().display, g().ship, g().headings);
    EXPECT_EQ(s().FlameShown, 0);
    auto now = Plane();
    FillRows(d(), 0, 15, 0);  // the head-up strip was redrawn meanwhile
    // Rows 0 to 14 of the 1280-wide plane hold the head-up strip, so the comparison starts at 15 x
    // 1280.
    std::vector<uint8_t> worldBelowHud(world.begin() + 15 * 1280, world.end());
    std::vector<uint8_t> nowBelowHud(d().plane.begin() + 15 * 1280, d().plane.end());
    EXPECT_EQ(nowBelowHud, worldBelowHud);
}

TEST_F(Ship, ThrustUsesTheHeadingBeforeThePassesTurnAndCostsSix) {
    g().speaker.SoundOn = 1;
    g().state.Fuel = 100;
    Place(320, 100, 20);
    Keys(kKeyThrust | kKeyRight);
    FlightPass(FlightParts(g()), FlightWorld::Planet);
    EXPECT_EQ(s().VelX, 0);
    // Thrust uses heading 20, the heading before this pass turns to 21. It adds 110 to VelY and
    // nothing to VelX, and takes fuel from 100 to 94.
    EXPECT_EQ(s().VelY, 110);
    EXPECT_EQ(s().ShipHeading, 21);
    EXPECT_EQ(g().state.Fuel, 94);
    EXPECT_EQ(s().FlameShown, 1);
    EXPECT_GT(Count(12, 300, 80, 340, 120), 0);
    EXPECT_EQ(Frequencies(), (std::vector<double>{50, 70, 70, 80, 50, 60, 70, 80}));
    // No fuel, no thrust.
    RemoveShip(g().display, g().ship, g().headings);
    g().state.Fuel = 0;
    Place(320, 100, 20);
    // With Fuel at 0, the thrust key gives neither thrust nor flame.
    FlightPass(FlightParts(g()), FlightWorld::Planet);
    EXPECT_EQ(s().VelY, 0);
    EXPECT_EQ(s().FlameShown, 0);
}

TEST_F(Ship, TheShieldCostsSevenInEveryPassAndSoundsOnThePlanetEvenWithoutFuel) {
    struct Case {
        FlightWorld world;
        int fuel, expectFuel;
        size_t tones;
    } cases[] = {
        {FlightWorld::Planet, 100, 79, 12},
        {FlightWorld::Planet, 0, 0, 12},
        {FlightWorld::Map, 100, 79, 12},
        {FlightWorld::Map, 0, 0, 0},
    };
    g().speaker.SoundOn = 1;
    for (const Case& c : cases) {
        auto before = platform.tones().size();
        d().plane.assign(d().plane.size(), 0);
        g().state.Fuel = c.fuel;
        Place(320, 100, 20);
        Keys(kKeyShield);
        FlightFrame(FlightParts(g()), c.world);
        EXPECT_EQ(g().state.Fuel, c.expectFuel);
        EXPECT_EQ(platform.tones().size() - before, c.tones);
        EXPECT_EQ(Pixel(330, 100), c.fuel > 0 ? 7 : 0) << "the shield's right end";
        RemoveShip(g().display, g().ship, g().headings);
    }
}

TEST_F(Ship, AHeldFireKeyLaunchesOneShotUntilReleased) {
    // Counts the player's shots, which use the slots below kFirstEnemySlot.
    auto flying = [&] {
        int n = 0;
        for (int i = 0; i < kFirstEnemySlot; ++i) n += g().shots[i].state;
        return n;
    };
    Place(320, 100, 20);
    s().PullY = 0;
    Keys(kKeyFire);
    // Three frames with the key held launch one shot. One frame with the key released re-arms it,
    // and the next press launches a second shot.
    for (int i = 0; i < 3; ++i) FlightFrame(FlightParts(g()), FlightWorld::Planet);
    EXPECT_EQ(flying(), 1);
    Keys(0);
    FlightFrame(FlightParts(g()), FlightWorld::Planet);
    Keys(kKeyFire);
    FlightFrame(FlightParts(g()), FlightWorld::Planet);
    EXPECT_EQ(flying(), 2);
}

TEST_F(Ship, OnTheMapALeavingStepIsReflectedAndRepeated) {
    Place(320, 335, 20);
    s().VelX = 400;
    // Y 335 + 1200 / 200 = 341 would leave the field, so the step is turned back: Y stays 335 and
    // VelY flips to -1200, while X, moving 2 per step, moves twice to 324. HudDirty stays 0 on the
    // map.
    s().VelY = 1200;
    FlightPass(FlightParts(g()), FlightWorld::Map);
    EXPECT_EQ(s().ShipY, 335);
    EXPECT_EQ(s().ShipX, 324);  // the other axis moved twice
    EXPECT_EQ(s().VelY, -1200);
    EXPECT_EQ(g().modes.HudDirty, 0);
    RemoveShip(g().display, g().ship, g().headings);
    Place(628, 200, 20);
    // 628 + 3 would pass the right edge at 630, so X stays 628 and VelX flips.
    s().VelX = 600;
    FlightPass(FlightParts(g()), FlightWorld::Map);
    EXPECT_EQ(s().ShipX, 628);
    EXPECT_EQ(s().VelX, -600);
}

TEST(MapBounce, CornerStartsEndInsideTheFieldAndBouncesThatEndedBeforeAreUnchanged) {
    struct Case {
        int x, y, velX, velY;  // start
        int endX, endY, endVelX, endVelY;
        // The field runs from (10, 23) to (630, 340). For example, (300, 25) at (400, -1000) steps
        // Y by -5 to 20, above 23, so VelY flips to 1000, Y returns to 25 and X, moving 2 twice,
        // reaches 304.
        int stepX, stepY;  // the last step taken
    } cases[] = {
        // Bounces that come back by themselves, as they always did: off the top, off a
        // corner in two repeats, and a slow climb along the left edge that takes 161.
        {300, 25, 400, -1000, 304, 25, 400, 1000, 2, 5},
        {15, 30, -1500, -1500, 22, 23, 1500, 1500, 7, 7},
        {625, 335, 3000, 2500, 625, 23, -3000, 2500, -15, 12},
        {10, 23, -4000, -400, 10, 339, 4000, -400, 20, -2},
        // Repeats that would never end: one step, turned back on each axis it left, at the edge.
        {10, 23, -2000, -1959, 10, 23, 2000, 1959, -10, -9},
        {12, 25, -2000, -1000, 10, 23, 2000, 1000, -10, -5},
        {11, 24, -400, -600, 10, 23, 400, 600, -2, -3},
        {620, 338, 2999, 1999, 630, 340, -2999, -1999, 14, 9},
        // A ship placed outside the field, not moving, is brought to the nearest corner.
        {-500, 1000, 0, 0, 10, 340, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ShipState s;
        s.ShipX = c.x;
        s.ShipY = c.y;
        s.VelX = c.velX;
        s.VelY = c.velY;
        BounceInField(s);
        const auto start = ::testing::Message()
                           << "from (" << c.x << ", " << c.y << ") at (" << c.velX << ", " << c.velY << ")";
        EXPECT_EQ(s.ShipX, c.endX) << start;
        EXPECT_EQ(s.ShipY, c.endY) << start;
        EXPECT_EQ(s.VelX, c.endVelX) << start;
        EXPECT_EQ(s.VelY, c.endVelY) << start;
        EXPECT_EQ(s.StepX, c.stepX) << start;
        EXPECT_EQ(s.StepY, c.stepY) << start;
    }
}

TEST_F(Ship, OnTheMapOnlyColour8CountsAndTheNearestBodyDecides) {
    // System 1: entry 1 at (107, 117), the sun at (320, 175).
    struct Case {
        // Each case gives the ship's position, the colour under its nose, the planet it should
        // enter (0 for none) and whether it is destroyed.
        int x, y, colour;
        int planet;
        bool destroyed;
    } cases[] = {
        // clang-format off
        {127, 117, 8, 1, false},
        {136, 117, 8, 1, false},   // 29 from the centre
        {137, 117, 8, 0, false},   // 30: a halo far from every centre is flown through
        {340, 175, 8, 0, true},    // the sun burns
        {127, 117, 10, 0, false},  // other colours do nothing on the map
        // clang-format on
    };
    // Colour 8 within 30 of entry 1's centre enters that planet: (127, 117) is 20 away and (136,
    // 117) is 29, but (137, 117) at 30 enters nothing. Colour 8 20 from the sun destroys the ship.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        d().plane.assign(d().plane.size(), 0);
        g().state.Planet = 0;
        g().debris.active = 0;
        PlotPixel(d(), kReplace, c.colour, c.x, c.y + 6);  // under the nose at heading 20
        Place(c.x, c.y, 20);
        FlightPass(FlightParts(g()), FlightWorld::Map);
        EXPECT_EQ(g().state.Planet, c.planet);
        EXPECT_EQ(s().ShipIntact, c.destroyed ? 0 : 1);
        EXPECT_EQ(s().ShipInPlay, (c.destroyed || c.planet) ? 0 : 1);
        EXPECT_EQ(g().debris.active, c.destroyed ? 1 : 0);
        if (c.planet) {
            // Entering a planet takes the ship out of play with no end countdown.
            EXPECT_EQ(s().EndCountdown, 0);
        }
    }
}

TEST_F(Ship, PanningKeepsTheShipBetweenWindowColumns150And489) {
    struct Case {
        int scroll, shipX, expectScroll, expectShipX;
        // The ship's window column is ShipX - ScrollX. A column below 150 or above 489 scrolls the
        // view until the ship is back at the edge: 1600 - 1000 = 600 scrolls to 1600 - 489 = 1111.
        bool pans;
    } cases[] = {
        // clang-format off
        {0, 300, 0, 300, false},     {0, 490, 1, 490, true},      {1000, 1600, 1111, 1600, true},
        {1200, 1770, 1, 490, true},  {0, 149, 1279, 1429, true},  {300, 449, 299, 449, true},
        // clang-format on
    };
    // The scroll wraps at 1280 and takes the ship with it: 1770 - 489 = 1281 becomes scroll 1 with
    // ShipX 490, and from scroll 0 a column of 149 gives scroll 1279 with ShipX 149 + 1280 = 1429.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll << " " << c.shipX);
        g().ScrollX = c.scroll;
        s().ShipX = c.shipX;
        g().level.PannedThisFrame = 0;
        // A head-up pixel, which a pan must clear before it scrolls.
        PlotPixel(d(), kReplace, 4, 5, 0);
        const long retraces = platform.retraces();
        PanView(FlightParts(g()));
        EXPECT_EQ(g().ScrollX, c.expectScroll);
        EXPECT_EQ(s().ShipX, c.expectShipX);
        EXPECT_EQ(g().level.PannedThisFrame, c.pans ? 1 : 0);
        // A pan costs exactly one retrace; when there is no pan, none is taken.
        EXPECT_EQ(platform.retraces() - retraces, c.pans ? 1 : 0);
        EXPECT_EQ(Pixel(5, 0), c.pans ? 0 : 4) << "the head-up strip is cleared before a pan";
        if (c.pans) {
            EXPECT_EQ(d().frame.displayStart, c.expectScroll);
        }
    }
}

TEST_F(Ship, RammingTakesEveryStandingBunkerWithinReachOfTheWrappedShip) {
    LevelState& lv = g().level;
    lv.TargetCount = 4;
    lv.Targets[1] = {1, 26, 120, 0};  // in reach of ShipX 1300 = column 20
    lv.Targets[2] = {1, 6, 80, 1};    // in reach too
    lv.Targets[3] = {1, 35, 100, 0};  // 15 columns away: out of reach
    lv.Targets[4] = {0, 20, 100, 0};  // already destroyed
    g().state.Lap = 1;
    g().state.System = 2;
    g().state.FireHold = 0.95f;
    // Reach stops short of 15 columns from the wrapped ship: bunkers 6 and 14 columns away are
    // rammed, the one 15 away is not, and the bunker already at state 0 scores nothing.
    s().ShipX = 1300;
    s().ShipY = 100;
    RamTargets(FlightParts(g()));
    EXPECT_EQ(lv.Targets[1].state, 0);
    EXPECT_EQ(lv.Targets[2].state, 0);
    EXPECT_EQ(lv.Targets[3].state, 1);
    // At lap 1 in system 2 each bunker is worth 450, and each one adds 0.001 to FireHold: 0.95 + 2
    // x 0.001 = 0.952.
    EXPECT_EQ(g().state.Score, 2 * 450);
    EXPECT_FLOAT_EQ(g().state.FireHold, 0.952f);
}

}  // namespace
}  // namespace pelko
