// Play on a planet: leaving and completing, lost ships, panning, the bunkers' guns and the saucers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/hud.h"
#include "tests/support/fixtures.h"
#include "tests/world/level_support.h"
#include "world/planet_play.h"

namespace pelko {
namespace {

using test::GameFixture;
using test::InstallPlanet;
using test::PlacesInRow;
using test::PlanetSketch;
using test::StopAfter;
using test::StopsAtRetraceLimit;

struct ShipStart {
    int x = 320, y = 30, heading = 20;
};

// Builds the planet as entry `planet` of `system` and starts the level the way the game loop
// does. The guns hold fire (FireHold 1) unless a test wants them.
void EnterLevel(GameFixture& f, const PlanetSketch& p, ShipStart ship = {}, int system = 0, int planet = 1,
                int percent = 58) {
    test::PreparePictures(f);
    Game& g = f.g();
    InstallPlanet(g, system * 4 + planet - 1, p);
    g.state.System = system;
    g.state.Planet = planet;
    g.state.TargetPercent = percent;
    BuildPlanet(g.display, g.speaker, g.random, g.level, g.state, g.definitions, g.pictures);
    g.ScrollX = 0;
    f.d().frame.displayStart = 0;
    PlaceShip(g.display, g.ship, g.headings, ship.x, ship.y, ship.heading);
    g.ship.PullX = 0;
    g.ship.PullY = 30;
    g.ship.AttractorX = 0;
    g.ship.AttractorY = 400;
    ClearShots(g.display, g.shots, g.debris);
    g.state.FireHold = 1.0f;
}

// Ground along the whole world at row 300 with rock below it.
PlanetSketch FlatGround(std::vector<ObjectPlace> places = {}) {
    PlanetSketch p;
    p.segments = {{0, 300, 1279, 300}};
    p.seeds = {{640, 340}};
    p.places = std::move(places);
    return p;
}

// --- Leaving and completion -------------------------------------------------------------

TEST(PlanetPlay, LeavingCompletesOnlyWhenNoBunkerStands) {
    struct Case {
        const char* what;
        int places;  // all far from the ship; 1 place: no bunker, 6 places at 50%: one bunker
        int lap, system, planet;
        int worthFixed;
        int32_t award;
        bool completed;
    } cases[] = {
        {"first completion in a system", 1, 0, 2, 3, 0, 5000, true},
        {"worth already fixed at 3", 1, 1, 2, 1, 1, 1000 * (3 + 4 + 2), true},
        {"one bunker left standing", 6, 0, 2, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        Game& g = f.g();
        GameState& s = g.state;
        s.Lap = c.lap;
        s.WorthFixed = c.worthFixed;
        if (c.worthFixed)
            for (int e = 1; e <= 4; ++e) g.planets[c.system + 1][e].worth = 3;
        s.FireHoldBase = 0.7f;
        s.TargetPercent = 50;
        EnterLevel(f, FlatGround(PlacesInRow(c.places, 280, 0, 700)), {}, c.system, c.planet, 50);
        ASSERT_EQ(g.level.TargetCount, c.places == 1 ? 0 : 1);
        g.ship.VelY = -2000;  // off the top of the screen in the first frame

        PlayPlanet(FlightParts(g));

        EXPECT_EQ(f.platform.retraces(), 3) << "one frame of three retraces";
        EXPECT_EQ(s.PlanetOver, 1);
        EXPECT_EQ(s.OutOfShips, 0);
        EXPECT_EQ(g.ship.ShipIntact, 1);
        EXPECT_EQ(s.Score, c.award);
        const PlanetEntry& entry = g.planets[c.system + 1][c.planet];
        EXPECT_EQ(entry.open, c.completed ? 0 : 1);
        EXPECT_EQ(s.PlanetsLeft, c.completed ? 3 : 4);
        EXPECT_EQ(g.burst.active, c.completed ? 1 : 0);
        if (c.completed) {
            EXPECT_EQ(g.burst.countdown, 30);
            EXPECT_LE(std::abs(g.burst.particles[1].x - entry.mapX), 5);
            EXPECT_EQ(s.WorthFixed, 1);
            for (int e = 1; e <= 4; ++e) EXPECT_EQ(g.planets[c.system + 1][e].worth, 3);
        }
        if (c.completed && !c.worthFixed) {
            // Planet 3 at lap 0: 0.9, less 0.025 for each system beyond the first.
            EXPECT_FLOAT_EQ(s.FireHoldBase, 0.9f - 0.05f);
            EXPECT_FLOAT_EQ(s.FireHold, s.FireHoldBase);
            EXPECT_EQ(s.TargetPercent, 74);
        } else {
            EXPECT_FLOAT_EQ(s.FireHoldBase, 0.7f);
            EXPECT_EQ(s.TargetPercent, 50);
        }
    }
}

// --- Lost ships ---------------------------------------------------------------------------

TEST(PlanetPlay, LastShipLostEndsTheVisitOutOfShips) {
    GameFixture f;
    Game& g = f.g();
    EnterLevel(f, FlatGround(), {400, 280, 20});
    g.state.Ships = 0;
    g.state.Fuel = 500;
    g.ship.VelY = 2000;  // into the ground in the second frame

    PlayPlanet(FlightParts(g));

    EXPECT_EQ(g.state.OutOfShips, 1);
    EXPECT_EQ(g.state.PlanetOver, 0);
    EXPECT_EQ(g.state.Ships, -1);
    EXPECT_EQ(g.state.Fuel, kFuelFull);
    // Two flying frames of three retraces, then fifty ending frames of four.
    EXPECT_EQ(f.platform.retraces(), 2 * 3 + 50 * 4);
}

TEST(PlanetPlay, NewShipAfterALossStartsAboveTheOldPlaceNoseDown) {
    GameFixture f(StopAfter(2 * 3 + 50 * 4 + 3));  // stop after the new ship's first frame
    Game& g = f.g();
    EnterLevel(f, FlatGround(), {400, 280, 60});
    g.state.Ships = 1;
    g.state.Fuel = 500;
    g.ship.VelY = 2000;

    EXPECT_TRUE(StopsAtRetraceLimit([&] { PlayPlanet(FlightParts(g)); }));

    const ShipState& sh = g.ship;
    EXPECT_EQ(g.state.Ships, 0);
    EXPECT_EQ(g.state.Fuel, kFuelFull);
    EXPECT_EQ(sh.ShipX, 400);
    EXPECT_EQ(sh.ShipY, 30);
    EXPECT_EQ(sh.ShipHeading, 20);
    EXPECT_EQ(sh.VelX, 0);
    EXPECT_EQ(sh.VelY, 30) << "one frame of the planet's pull";
    EXPECT_EQ(sh.ShipIntact, 1);
    EXPECT_EQ(sh.ShipInPlay, 1);
    EXPECT_EQ(sh.Nose.x, 400);
    EXPECT_GT(sh.Nose.y, 30);
    EXPECT_EQ(ReadPixel(f.d(), sh.Nose.x, sh.Nose.y), 9) << "the new ship is drawn";
}

// --- Panning --------------------------------------------------------------------------------

TEST(PlanetPlay, ViewFollowsTheShipAroundTheWorldAndTheHudWithIt) {
    constexpr int kFrames = 80;
    GameFixture f(StopAfter(3 * kFrames));
    Game& g = f.g();
    EnterLevel(f, PlanetSketch{}, {480, 150, 80});
    g.ship.PullY = 0;
    g.ship.VelX = 4000;
    g.state.Fuel = 9999;
    f.platform.SetKeyFlags(kKeyThrust | kKeyShield);

    EXPECT_TRUE(StopsAtRetraceLimit([&] { PlayPlanet(FlightParts(g)); }));

    // Every frame panned; a panned frame still takes three retraces, one of them the pan's.
    EXPECT_EQ(g.state.Fuel, 9999 - kFrames * (6 + 3 * 7));
    // The view wrapped past 1279 and took the ship with it.
    EXPECT_LT(g.ship.ShipX, 1280);
    EXPECT_GE(g.ScrollX, 0);
    EXPECT_LT(g.ScrollX, 1280);
    EXPECT_EQ(g.ship.ShipX - g.ScrollX, 489);
    EXPECT_EQ(f.d().frame.displayStart, g.ScrollX);

    // The head-up strip shows only inside the window: no copy is left at an old place.
    const auto& plane = f.d().plane;
    int shown = 0;
    for (int a = 0; a < 15 * 1280; ++a) {
        if (plane[a] == 0) continue;
        const int column = ((a - g.ScrollX) % 1280 + 1280) % 1280;
        ASSERT_LT(column, 640) << "head-up pixel outside the window at address " << a;
        ++shown;
    }
    EXPECT_GT(shown, 0);
    // The first reserve ship's icon at the window's left.
    const auto window = f.platform.Window();
    EXPECT_EQ(window[11 * 640 + 210], 9);
    EXPECT_EQ(window[4 * 640 + 210], 9);
}

// --- Guns -----------------------------------------------------------------------------------

TEST(PlanetGuns, OnlyBunkersNearTheViewFire) {
    struct Case {
        int scrollX, x;
        bool fires;
    } cases[] = {
        // clang-format off
        {0, 1250, true},    // beyond the seam, to the left of the view
        {0, 1180, true},  {0, 1179, false}, {0, 739, true}, {0, 740, false},
        {1000, 10, true},   // view centre 40 after the wrap
        {1000, 500, false}, {600, 60, true}, {600, 61, false},
        // clang-format on
    };
    for (const Case& c : cases) {
        GameFixture f;
        Game& g = f.g();
        g.ScrollX = c.scrollX;
        g.ship.ShipX = c.scrollX + 320;
        g.ship.ShipY = 150;
        g.state.FireHold = 0.0f;
        g.level.TargetCount = 1;
        g.level.Targets[1] = Target{1, c.x, 200, 0};
        for (int i = 0; i < 20; ++i) TargetsFire(FlightParts(g));
        int flying = 0;
        for (int s = kFirstEnemySlot; s < kShotSlots; ++s) flying += g.shots[s].state;
        EXPECT_EQ(flying > 0, c.fires) << "view at " << c.scrollX << ", bunker at " << c.x;
        if (flying > 0) {
            EXPECT_EQ(g.shots[kFirstEnemySlot].y, 200) << "fired from the muzzle";
        }
    }
}

TEST(PlanetGuns, SearchSkipsDestroyedAndDistantBunkersAndFireHoldHolds) {
    GameFixture f;
    Game& g = f.g();
    g.ship.ShipX = 320;
    g.ship.ShipY = 150;
    LevelState& lv = g.level;
    lv.TargetCount = 4;
    lv.Targets[1] = Target{1, 900, 200, 0};  // out of range
    lv.Targets[2] = Target{1, 400, 210, 0};  // the only one that may fire
    lv.Targets[3] = Target{0, 300, 220, 0};  // destroyed
    lv.Targets[4] = Target{1, 800, 230, 0};  // out of range
    g.state.FireHold = 0.0f;
    for (int i = 0; i < 30; ++i) {
        TargetsFire(FlightParts(g));
        for (int s = kFirstEnemySlot; s < kShotSlots; ++s)
            if (g.shots[s].state) {
                EXPECT_EQ(g.shots[s].y, 210);
            }
        ClearShots(g.display, g.shots, g.debris);
    }
    g.state.FireHold = 1.0f;
    for (int i = 0; i < 200; ++i) TargetsFire(FlightParts(g));
    for (int s = kFirstEnemySlot; s < kShotSlots; ++s) EXPECT_EQ(g.shots[s].state, 0);
}

TEST(PlanetGuns, ShotBunkerFallsAndTheGunsHoldFireLonger) {
    GameFixture f(StopAfter(3 * 30));
    Game& g = f.g();
    // Six standing places at 50 percent: one fuel tank and one bunker.
    EnterLevel(f, FlatGround(PlacesInRow(6, 280, 0, 150)), {}, 0, 1, 50);
    ASSERT_EQ(g.level.TargetCount, 1);
    const Target bunker = g.level.Targets[1];
    // Start again right above the bunker, nose down, hovering, with the fire key held.
    RemoveShip(g.display, g.ship, g.headings);
    PlaceShip(g.display, g.ship, g.headings, bunker.x, 150, 20);
    g.ship.PullY = 0;
    f.platform.SetKeyFlags(kKeyFire);

    EXPECT_TRUE(StopsAtRetraceLimit([&] { PlayPlanet(FlightParts(g)); }));

    EXPECT_EQ(g.level.Targets[1].state, 0);
    EXPECT_FLOAT_EQ(g.state.FireHold, 1.0f + 0.001f);
    EXPECT_EQ(g.state.Score, 300);
    EXPECT_EQ(g.ship.ShipIntact, 1);
    for (int y = bunker.y + 2; y < bunker.y + 12; ++y)
        for (int x = bunker.x - 13; x < bunker.x + 12; ++x) {
            const int c = ReadPixel(f.d(), x, y);
            EXPECT_TRUE(c != 12 && c != 1) << "bunker picture left at " << x << "," << y;
        }
}

// --- Saucers --------------------------------------------------------------------------------

// Saucer i flying at (x, y), its picture drawn; the other saucer absent.
void Launch(GameFixture& f, int i, int x, int y) {
    Saucer& s = f.g().level.Saucers[i];
    s = Saucer{1, x, y, i == 0 ? 4 : -4, 0};
    f.g().level.Saucers[1 - i].state = 2;
    PutImage(f.d(), kXor, x, y, f.g().pictures.PlanetSaucerImage);
}

bool OnlyBlackOrDebris(const Display& d, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (ReadPixel(d, x, y) != 0 && ReadPixel(d, x, y) != 13) return false;
    return true;
}

TEST(PlanetSaucers, ShieldedShipDestroysATouchingSaucer) {
    GameFixture f;
    test::PreparePictures(f);
    Game& g = f.g();
    g.level.SaucerAltitude = 200;
    Launch(f, 0, 500, 100);
    g.level.Saucers[1] = Saucer{1, 1000, 30, -4, 0};
    g.ship.ShipX = 516;  // the saucer moves to (504, 103), right beside the ship
    g.ship.ShipY = 103;
    g.ship.ShipInPlay = 1;
    g.ship.ShipIntact = 1;
    g.ship.ShipExtras = kExtraShield;

    StepSaucers(FlightParts(g));

    EXPECT_EQ(g.state.Score, 250);
    EXPECT_EQ(g.modes.HudDirty, 1);
    EXPECT_EQ(g.ship.ShipIntact, 1);
    EXPECT_EQ(g.ship.ShipInPlay, 1);
    EXPECT_EQ(g.level.Saucers[0].state, -480);
    EXPECT_EQ(g.debris.active, 1);
    EXPECT_TRUE(OnlyBlackOrDebris(f.d(), 496, 96, 24, 16)) << "the saucer's picture is gone";
    EXPECT_EQ(g.level.Saucers[1].x, 1000) << "the other saucer waits for the next frame";
}

TEST(PlanetSaucers, UnshieldedBothAreLostAndTheSaucerReturnsOnTheFarSide) {
    GameFixture f;
    test::PreparePictures(f);
    Game& g = f.g();
    g.level.SaucerAltitude = 200;
    Launch(f, 0, 680, 100);
    PlaceShip(g.display, g.ship, g.headings, 696, 103, 20);
    g.ship.ShipInPlay = 1;
    g.ship.ShipIntact = 1;

    StepSaucers(FlightParts(g));

    EXPECT_EQ(g.ship.ShipIntact, 0);
    EXPECT_EQ(g.ship.ShipInPlay, 0);
    EXPECT_EQ(g.state.Score, 0);
    EXPECT_EQ(g.level.Saucers[0].state, -480);
    EXPECT_TRUE(OnlyBlackOrDebris(f.d(), 670, 85, 40, 30)) << "ship and saucer are both gone";

    for (int frame = 1; frame <= 480; ++frame) StepSaucers(FlightParts(g));
    EXPECT_EQ(g.level.Saucers[0].state, 0);
    StepSaucers(FlightParts(g));
    const Saucer& s = g.level.Saucers[0];
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.x, 696 + 640 - 1280);
    EXPECT_EQ(s.y, 40);
    EXPECT_EQ(s.dx, 4);
    const ImageBuffer& pic = g.pictures.PlanetSaucerImage;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            EXPECT_EQ(ReadPixel(f.d(), s.x + x, s.y + y), pic.pixels[y * pic.width + x]);
}

TEST(PlanetSaucers, SaucersSinkNoLowerThanTheirFloor) {
    struct Case {
        int saucer, shipY;
        bool touched;
    } cases[] = {
        // clang-format off
        {0, 109, false}, {0, 108, true},  // floor 100
        {1, 99, false},  {1, 98, true},   // floor 90
        // clang-format on
    };
    for (const Case& c : cases) {
        GameFixture f;
        test::PreparePictures(f);
        Game& g = f.g();
        g.level.SaucerAltitude = 100;
        Launch(f, c.saucer, c.saucer == 0 ? 920 : 1000, c.saucer == 0 ? 40 : 30);
        g.ship.ShipX = 640;
        g.ship.ShipY = c.shipY;
        g.ship.ShipInPlay = 1;
        g.ship.ShipIntact = 1;
        int deepest = 0;
        for (int frame = 0; frame < 400 && g.ship.ShipIntact == 1; ++frame) {
            StepSaucers(FlightParts(g));
            deepest = std::max(deepest, g.level.Saucers[c.saucer].y);
        }
        EXPECT_EQ(g.ship.ShipIntact == 0, c.touched) << "saucer " << c.saucer << ", ship at row " << c.shipY;
        EXPECT_LE(deepest, c.saucer == 0 ? 100 : 90);
    }
}

}  // namespace
}  // namespace pelko
