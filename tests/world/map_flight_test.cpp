// The system map: the way back beside a planet, the hunters leaving the sun and firing,
// entering a planet, and a duel the ship loses.
#include <gtest/gtest.h>

#include "game/hud.h"
#include "tests/support/fixtures.h"
#include "tests/world/level_support.h"
#include "world/map_screen.h"

namespace pelko {
namespace {

using test::GameFixture;
using test::StopAfter;
using test::StopsAtRetraceLimit;

// The map of the current system drawn and the ship placed as the game loop does before a
// map flight.
void StartMapFlight(GameFixture& f, int x, int y, int heading) {
    test::PreparePictures(f);
    Game& g = f.g();
    g.state.Planet = 0;
    DrawSystemMap(FlightParts(g));
    PlaceShip(g.display, g.ship, g.headings, x, y, heading);
    const PlanetEntry& sun = g.planets[g.state.System + 1][5];
    g.ship.PullX = g.ship.PullY = 30;
    g.ship.AttractorX = sun.mapX;
    g.ship.AttractorY = sun.mapY;
    g.ship.ShipIntact = 1;
    g.ship.ShipInPlay = 1;
    g.ship.EndCountdown = 50;
    ClearShots(g.display, g.shots, g.debris);
}

TEST(MapWayBack, ShipReturnsBesideThePlanetFacingTheSun) {
    struct Case {
        int system, entry, dir, x, y;
    } cases[] = {
        {0, 1, 3, 152, 124},   // right of the planet and a little above: 151.55, 124.02
        {0, 2, 35, 491, 69},   // the sun lies to the left
        {0, 3, 74, 148, 278},  // 292 - 13.5 = 278.5 goes to the even 278
        {3, 3, 60, 426, 203},  // straight below the sun: nose up
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.g().state.System = c.system;
        SetWayBack(f.g().state, f.g().planets, f.g().headings, c.entry);
        const GameState& s = f.g().state;
        EXPECT_EQ(s.ReturnDir, c.dir) << "system " << c.system + 1 << " entry " << c.entry;
        EXPECT_EQ(s.ReturnX, c.x) << "system " << c.system + 1 << " entry " << c.entry;
        EXPECT_EQ(s.ReturnY, c.y) << "system " << c.system + 1 << " entry " << c.entry;
    }
}

TEST(MapHunters, HuntersLeaveTheSunAfterFortyEightAndEightyEightFrames) {
    struct Case {
        int hunter, start, frames, dy;
    } cases[] = {{0, -50, 48, -10}, {1, -90, 88, 10}};
    for (const Case& c : cases) {
        GameFixture f;
        test::PreparePictures(f);
        Game& g = f.g();
        g.state.System = 0;  // sun at (320, 175)
        g.ship.ShipX = 600;
        g.ship.ShipY = 320;
        g.ship.ShipIntact = 1;
        Hunter& h = g.map.Hunters[c.hunter];
        h.state = c.start;
        g.map.Hunters[1 - c.hunter].state = -1000;
        for (int frame = 1; frame < c.frames; ++frame) StepHunters(FlightParts(g));
        EXPECT_EQ(h.state, c.start + c.frames - 1);
        g.ship.ShipIntact = 0;
        StepHunters(FlightParts(g));
        EXPECT_EQ(h.state, c.start + c.frames - 1) << "no countdown while the ship is lost";
        g.ship.ShipIntact = 1;
        StepHunters(FlightParts(g));
        EXPECT_EQ(h.state, 1);
        EXPECT_EQ(h.x, 320);
        EXPECT_EQ(h.y, 175 + c.dy);
        const ImageBuffer& pic = g.pictures.HunterImage;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                ASSERT_EQ(ReadPixel(f.d(), h.x - 11 + x, h.y - 2 + y), pic.pixels[y * pic.width + x]);
    }
}

TEST(MapHunters, FiringHunterZeroHoldsHunterOneForTheFrame) {
    GameFixture f;
    test::PreparePictures(f);
    Game& g = f.g();
    g.ship.ShipX = 600;
    g.ship.ShipY = 320;
    g.ship.ShipIntact = 1;
    g.map.Hunters[0] = Hunter{1, 100, 60};
    g.map.Hunters[1] = Hunter{1, 100, 100};
    int held = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const Hunter before = g.map.Hunters[1];
        StepHunters(FlightParts(g));
        // A shot of hunter 0 starts eight of its steps away from it.
        const Shot& shot = g.shots[kFirstEnemySlot];
        const Hunter& h0 = g.map.Hunters[0];
        if (shot.state == 1 && shot.x == h0.x + 8 * shot.dx && shot.y == h0.y + 8 * shot.dy) {
            EXPECT_EQ(g.map.Hunters[1].x, before.x);
            EXPECT_EQ(g.map.Hunters[1].y, before.y);
            ++held;
        }
        ClearShots(g.display, g.shots, g.debris);
    }
    EXPECT_GT(held, 5);
}

TEST(MapFlight, FlyingIntoAPlanetEntersItAndSetsTheWayBack) {
    GameFixture f(StopAfter(4 * 200));
    StartMapFlight(f, 107, 75, 20);  // just above planet 1 of system 1 at (107, 117)
    Game& g = f.g();
    g.ship.VelY = 600;

    EXPECT_FALSE(StopsAtRetraceLimit([&] { FlyMap(FlightParts(g)); }));

    EXPECT_EQ(g.state.Planet, 1);
    EXPECT_EQ(g.ship.ShipIntact, 1);
    EXPECT_EQ(g.state.ReturnDir, 3);
    EXPECT_EQ(g.state.ReturnX, 152);
    EXPECT_EQ(g.state.ReturnY, 124);
    EXPECT_EQ(g.modes.OnMap, 0);
}

TEST(MapFlight, GuidedTourLeavesTheHuntersAtTheSun) {
    for (int tutorial : {0, 1}) {
        GameFixture f(StopAfter(4 * 10));
        StartMapFlight(f, 600, 320, 60);
        Game& g = f.g();
        g.modes.TutorialMode = tutorial;
        g.map.Hunters[0].state = -50;
        EXPECT_TRUE(StopsAtRetraceLimit([&] { FlyMap(FlightParts(g)); }));
        EXPECT_EQ(g.modes.OnMap, 1);
        EXPECT_EQ(g.map.Hunters[0].state, tutorial ? -50 : -40);
    }
}

TEST(MapFlight, ShipLostInADuelIsNotDrawnAgainAndTheFlightEndsFiftyFramesLater) {
    GameFixture f(StopAfter(100000));
    StartMapFlight(f, 320, 300, 60);
    Game& g = f.g();
    g.map.Hunters[0] = Hunter{1, 330, 300};  // close enough for a duel at once
    g.map.Hunters[1].state = -90;
    PutImage(f.d(), kXor, 330 - 11, 300 - 2, g.pictures.HunterImage);

    EXPECT_FALSE(StopsAtRetraceLimit([&] { FlyMap(FlightParts(g)); }));

    const GameState& s = g.state;
    EXPECT_EQ(g.ship.ShipIntact, 0);
    EXPECT_EQ(s.Planet, 0);
    EXPECT_EQ(s.ReturnX, 320);
    EXPECT_EQ(s.ReturnY, 30);
    EXPECT_EQ(s.ReturnDir, 20);
    EXPECT_EQ(g.modes.InDuel, 0);
    EXPECT_EQ(g.modes.OnMap, 0);
    EXPECT_EQ(g.ship.PullX, 30);
    EXPECT_EQ(g.ship.PullY, 30);

    // The map was drawn again when the duel ended (the speaker is silenced there); from then
    // on the rest of that frame and fifty frames without a ship.
    long redrawn = -1;
    for (const auto& t : f.platform.tones())
        if (t.frequency == 50 && t.ticks == 0) redrawn = t.retrace;
    ASSERT_GT(redrawn, 4);
    EXPECT_EQ(f.platform.retraces(), redrawn + 4 + 50 * (1 + 4));

    const auto window = f.platform.Window();
    for (int y = 17; y < 350; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_NE(window[y * 640 + x], 9) << "ship pixel at " << x << "," << y;
}

}  // namespace
}  // namespace pelko
