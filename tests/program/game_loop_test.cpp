// Whole games in-process: the map flights and planet visits that RunGame strings together,
// lost ships, the way back beside a planet, the warp after a system, laps and game over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "game/high_scores.h"
#include "game/hud.h"
#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "program/game_loop.h"
#include "tests/world/level_support.h"
#include "world/map_screen.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// The headless machine with a look-in at every poll of the held keys (each flight pass polls
// once, before it moves the ship) and at every retrace.
struct WatchingPlatform : HeadlessPlatform {
    using HeadlessPlatform::HeadlessPlatform;
    std::function<void()> onPoll, onRetrace;
    uint8_t HeldKeys() override {
        if (onPoll) onPoll();
        return HeadlessPlatform::HeldKeys();
    }
    void OnRetrace(RetraceKind kind) override {
        HeadlessPlatform::OnRetrace(kind);
        if (onRetrace) onRetrace();
    }
};

// Ends a run from inside the game once a test has seen what it needs.
struct StopRun {};

// What a flight or a planet visit started with, seen at its first poll.
struct Start {
    int x, y, heading, fuel, ships, burstActive;
};

// A game as start-up leaves it: pictures made, sixteen small planets, the default scores.
// Planets with targets have a flat floor and twenty bunker places; "empty" planets have no
// places, so that leaving them completes them.
struct WholeGame {
    WatchingPlatform platform;
    std::unique_ptr<Game> game;
    std::vector<Start> flights, visits;
    std::function<void(int)> atFlight, atVisit;  // called at the first poll of each (1, 2, ...)
    int world = -1;                              // 1 on the map, 0 on a planet, -1 before
    int wasIntact = 1;

    explicit WholeGame(HeadlessOptions o = {}, std::initializer_list<int> emptyPlanets = {}) : platform(o) {
        game = std::make_unique<Game>(platform);
        Game& g = *game;
        Display& d = g.display;
        SetLogicalScreen(d, 1280, 350);
        MakePictures(d, g.pictures);
        SetClipWindow(d, 0, 0, 2000, 350);
        SetPaletteEntry(d, 8, 0);
        SetPaletteEntry(d, 1, 0);
        BuildHeadingTables(g.headings);
        InitPlanetTable(g.planets);
        SetProgramStartValues(g.state);
        StartHunters(g.map);
        g.scores = DefaultScoreTable();
        for (int n = 0; n < 16; ++n) {
            test::PlanetSketch p;
            p.segments = {{0, 300, 1279, 300}};
            if (std::find(emptyPlanets.begin(), emptyPlanets.end(), n) == emptyPlanets.end())
                p.places = test::PlacesInRow(20, 290, 0);
            test::InstallPlanet(g, n, p, n * 2, n * 20, 0);
        }
        platform.onPoll = [this] { Watch(); };
    }
    Game& g() { return *game; }

    // A flight starts at the first poll on the map after a planet visit or after the loss of
    // a ship (the ship is whole again); a visit at the first poll off the map.
    void Watch() {
        Game& gm = g();
        const int now = gm.modes.OnMap, intact = gm.ship.ShipIntact;
        const bool newFlight = now == 1 && (world != 1 || (wasIntact == 0 && intact == 1));
        const bool newVisit = now == 0 && world != 0;
        world = now;
        wasIntact = intact;
        if (!newFlight && !newVisit) return;
        const Start s{gm.ship.ShipX, gm.ship.ShipY,  gm.ship.ShipHeading,
                      gm.state.Fuel, gm.state.Ships, gm.burst.active};
        if (newFlight) {
            flights.push_back(s);
            if (atFlight) atFlight(static_cast<int>(flights.size()));
        } else {
            visits.push_back(s);
            if (atVisit) atVisit(static_cast<int>(visits.size()));
        }
    }

    // Plays until a hook stops the run or the retrace limit is reached.
    void Play() {
        try {
            RunGame(g());
        } catch (const StopRun&) {
        } catch (const RetraceLimitReached&) {
        }
    }

    // Moves the ship into the planet on the map whose centre is (x, y), as if flown there: it
    // is drawn afresh at the new place, so that the flight pass about to run removes it there.
    void FlyInto(int x, int y) {
        Game& gm = g();
        DrawShip(gm.display, gm.ship);
        gm.ship.ShipX = x;
        gm.ship.ShipY = y;
        ComputeShipCorners(gm.ship, gm.headings);
        DrawShip(gm.display, gm.ship);
    }
    // Up and off the planet at once: the next move takes the ship above row 23.
    void ClimbOut() { g().ship.VelY = -2000; }
};

TEST(GameLoop, ShipsLostOnTheMapEndInGameOverAfterTheLastOne) {
    HeadlessOptions o;
    o.maxRetraces = 40000;
    // The first flight turns and shields (burning fuel) until it falls into the sun; the
    // later ones fall without keys.
    o.script.emplace(0, ScriptEvent{ScriptEvent::Keys, kKeyShield | kKeyRight, {}});
    WholeGame w(o);
    Start endOfFirst{};
    w.atFlight = [&](int n) {
        if (n == 2) {
            w.platform.SetKeyFlags(0);
        }
    };
    w.platform.onRetrace = [&] {
        if (w.flights.size() == 1 && w.g().modes.OnMap == 1)
            endOfFirst = {0, 0, w.g().ship.ShipHeading, w.g().state.Fuel, 0, 0};
    };
    w.Play();
    Game& g = w.g();
    ASSERT_EQ(w.flights.size(), 4u);
    EXPECT_TRUE(w.visits.empty());
    EXPECT_NE(endOfFirst.heading, 20);
    EXPECT_LT(endOfFirst.fuel, 2000);
    for (int i = 0; i < 4; ++i) {
        const Start& s = w.flights[i];
        EXPECT_EQ(s.x, 320) << "flight " << i + 1;
        EXPECT_EQ(s.y, 30) << "flight " << i + 1;
        EXPECT_EQ(s.heading, 20) << "flight " << i + 1;
        EXPECT_EQ(s.fuel, 2000) << "flight " << i + 1;
        EXPECT_EQ(s.ships, 3 - i) << "flight " << i + 1;
    }
    EXPECT_EQ(g.state.Ships, -1);
    // The game-over box, then the top-scores and prompt panels, on the map at pan 0.
    Display& d = g.display;
    EXPECT_EQ(ReadPixel(d, 269, 43), 12);
    EXPECT_EQ(ReadPixel(d, 368, 59), 12);
    EXPECT_EQ(ReadPixel(d, 300, 50), 0);
    EXPECT_EQ(ReadPixel(d, 256, 68), 12);
    EXPECT_EQ(ReadPixel(d, 412, 228), 12);
}

TEST(GameLoop, PlayingAgainStartsAFreshGameThatKeepsTheLapAndTheNewTable) {
    // The last ship falls into the sun with 15500 points, which take place 4 of the default
    // table; the initials and Y are typed long after the game is over.
    HeadlessOptions o;
    o.maxRetraces = 20000;
    o.script.emplace(3000, ScriptEvent{ScriptEvent::Type, 0, {{'a', 0}, {'b', 0}, {'c', 0}}});
    o.script.emplace(3001, ScriptEvent{ScriptEvent::Type, 0, {{'y', 0}}});
    WholeGame w(o);
    const fs::path folder = fs::temp_directory_path() / ("pelko-again-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    w.g().shell.folder = folder;
    long gameOverAt = 0;
    w.platform.onRetrace = [&] {
        if (gameOverAt == 0 && w.g().state.Ships < 0) gameOverAt = w.platform.retraces();
    };
    w.atFlight = [&](int n) {
        Game& g = w.g();
        if (n == 1) {
            g.state.Score = 15500;
            g.state.Ships = 0;
            g.state.Lap = 1;
            g.planets[1][1].open = 0;
        }
        if (n == 2) throw StopRun{};
    };
    w.Play();
    Game& g = w.g();
    ASSERT_GT(gameOverAt, 0);
    ASSERT_LT(gameOverAt, 3000) << "the keys must come after the game is over";
    ASSERT_EQ(w.flights.size(), 2u);
    EXPECT_EQ(g.state.Score, 0);
    EXPECT_EQ(g.state.Ships, 3);
    EXPECT_EQ(g.state.Lap, 1);
    EXPECT_EQ(g.state.System, 0);
    EXPECT_EQ(g.planets[1][1].open, 1);
    EXPECT_EQ(w.flights[1].fuel, 2000);
    EXPECT_EQ(LineText(g.scores.lines[4]), " 4 ABC 015500 ");
    EXPECT_EQ(LineText(g.scores.lines[5]), " 5 ... 015000 ");
    EXPECT_FALSE(fs::exists(folder / "PELKO100.SCR"));
    fs::remove_all(folder);
}

TEST(GameLoop, APlanetLeftUnfinishedStaysOpenAndTheNextFlightStartsBesideIt) {
    WholeGame w;
    w.atFlight = [&](int n) {
        if (n == 1) w.FlyInto(107, 117);  // system 1, planet 1
        if (n == 2) throw StopRun{};
    };
    w.atVisit = [&](int) { w.ClimbOut(); };
    w.Play();
    Game& g = w.g();
    ASSERT_EQ(w.visits.size(), 1u);
    ASSERT_EQ(w.flights.size(), 2u);
    EXPECT_GT(g.level.TargetCount, 0);
    EXPECT_EQ(g.planets[1][1].open, 1);
    EXPECT_EQ(g.state.PlanetsLeft, 4);
    EXPECT_EQ(g.state.Ships, 3);
    // Beside the planet, on the side of the sun, nose toward it.
    EXPECT_EQ(w.flights[1].x, 152);
    EXPECT_EQ(w.flights[1].y, 124);
    EXPECT_EQ(w.flights[1].heading, 3);
    // Every planet visit starts at the top of the level, nose down.
    EXPECT_EQ(w.visits[0].x, 320);
    EXPECT_EQ(w.visits[0].y, 30);
    EXPECT_EQ(w.visits[0].heading, 20);
}

TEST(GameLoop, CompletingTheFourthSystemRaisesTheLapUpToTwoAndRestoresEveryPlanet) {
    for (int lap : {0, 1, 2}) {
        // Planet 1 of system 4 (definition 12) has nothing to destroy.
        WholeGame w({}, {12});
        w.atFlight = [&](int n) {
            Game& g = w.g();
            if (n == 1) {
                // The last planet of the fourth system is all that is left.
                g.state.System = 3;
                g.state.Lap = lap;
                g.state.PlanetsLeft = 1;
                g.state.WorthFixed = 1;
                for (int e = 2; e <= 4; ++e) g.planets[4][e].open = 0;
                // System 4's planet 1 lies where system 1's planet 3 is drawn on this screen.
                w.FlyInto(107, 292);
            }
            if (n == 2) throw StopRun{};
        };
        w.atVisit = [&](int) { w.ClimbOut(); };
        w.Play();
        Game& g = w.g();
        ASSERT_EQ(w.flights.size(), 2u) << "lap " << lap;
        EXPECT_EQ(g.state.Lap, std::min(lap + 1, 2)) << "lap " << lap;
        EXPECT_EQ(g.state.System, 0) << "lap " << lap;
        EXPECT_EQ(g.state.PlanetsLeft, 4) << "lap " << lap;
        EXPECT_EQ(g.state.WorthFixed, 0) << "lap " << lap;
        for (int s = 1; s <= 4; ++s)
            for (int e = 1; e <= 5; ++e) {
                EXPECT_EQ(g.planets[s][e].open, 1) << "lap " << lap << " system " << s << " entry " << e;
                EXPECT_EQ(g.planets[s][e].worth, e) << "lap " << lap << " system " << s << " entry " << e;
            }
        const Start& next = w.flights[1];
        EXPECT_EQ(next.x, 320);
        EXPECT_EQ(next.y, 30);
        EXPECT_EQ(next.heading, 20);
        EXPECT_EQ(next.burstActive, 0);
        EXPECT_EQ(g.map.Hunters[0].state, -50);
        EXPECT_EQ(g.map.Hunters[1].state, -90);
    }
}

TEST(GameLoop, TheCompletionBurstNeverRunsIntoALaterFlight) {
    WholeGame w({}, {0});  // system 1's planet 1 completes when left
    int burstCountdownAtEntry = 0;
    w.atFlight = [&](int n) {
        if (n == 1) w.FlyInto(107, 117);
        if (n == 2) {
            // The burst plays on the map of the flight that follows the completion ...
            EXPECT_EQ(w.g().burst.active, 1);
            w.FlyInto(533, 58);  // planet 2, entered in the first frame
        }
        if (n == 3) throw StopRun{};
    };
    w.atVisit = [&](int n) {
        if (n == 2) burstCountdownAtEntry = w.g().burst.countdown;
        w.ClimbOut();
    };
    w.Play();
    ASSERT_EQ(w.flights.size(), 3u);
    EXPECT_EQ(w.g().planets[1][1].open, 0);
    EXPECT_EQ(w.g().planets[1][2].open, 1);
    // ... but that flight ended before it did, and the next one starts without it.
    EXPECT_GT(burstCountdownAtEntry, 1);
    EXPECT_EQ(w.flights[2].burstActive, 0);
}

TEST(GameLoop, TheWarpTakesTheSameRetracesSilentOrNotAndLeavesTheNewMapClean) {
    for (int sound : {0, 1}) {
        WholeGame w;
        Game& g = w.g();
        g.speaker.SoundOn = sound;
        g.state.System = 1;
        g.state.PlanetsLeft = 0;
        g.state.WorthFixed = 1;
        g.state.ReturnX = 320;
        g.state.ReturnY = 60;
        g.state.ReturnDir = 3;
        for (int e = 1; e <= 4; ++e) g.planets[2][e].open = 0;
        DrawSystemMap(FlightParts(g));
        const long before = w.platform.retraces();
        // Once the twenty outgoing rings are drawn, the widest reaches 26 columns beside and
        // 20 rows below the ship, and no ring goes further.
        auto yellowIn = [&](int x1, int y1, int x2, int y2) {
            int n = 0;
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) n += ReadPixel(g.display, x, y) == 14;
            return n;
        };
        int atEdge = -1, beyondEdge = -1, atBottom = -1, belowBottom = -1;
        w.platform.onRetrace = [&] {
            if (w.platform.retraces() - before == 1 + 33 * 4 + 40) {
                atEdge = yellowIn(346, 40, 346, 80);
                beyondEdge = yellowIn(347, 30, 360, 90);
                atBottom = yellowIn(294, 80, 346, 80);
                belowBottom = yellowIn(280, 81, 360, 95);
            }
        };
        const size_t tonesBefore = w.platform.tones().size();
        WarpSequence(FlightParts(g));
        // 33 burst frames of 4, 80 rings of 2, a pause of 60, and the map's display start.
        EXPECT_EQ(w.platform.retraces() - before, 33 * 4 + 4 * 20 * 2 + 60 + 1) << "sound " << sound;
        EXPECT_GT(atEdge, 0);
        EXPECT_EQ(beyondEdge, 0);
        EXPECT_GT(atBottom, 0);
        EXPECT_EQ(belowBottom, 0);
        std::vector<double> ringTones;
        for (size_t i = tonesBefore; i < w.platform.tones().size(); ++i)
            if (w.platform.tones()[i].ticks > 0) ringTones.push_back(w.platform.tones()[i].frequency);
        if (sound == 0) {
            EXPECT_TRUE(ringTones.empty());
        } else {
            ASSERT_EQ(ringTones.size(), 240u);
            EXPECT_EQ((std::vector<double>(ringTones.begin(), ringTones.begin() + 3)),
                      (std::vector<double>{302, 303, 304}));
            EXPECT_EQ((std::vector<double>(ringTones.begin() + 60, ringTones.begin() + 63)),
                      (std::vector<double>{407, 404, 401}));
            EXPECT_EQ((std::vector<double>(ringTones.begin() + 120, ringTones.begin() + 123)),
                      (std::vector<double>{502, 503, 504}));
            EXPECT_EQ((std::vector<double>(ringTones.end() - 3, ringTones.end())),
                      (std::vector<double>{740, 680, 620}));
        }
        EXPECT_EQ(g.state.System, 2);
        EXPECT_EQ(g.state.Lap, 0);
        EXPECT_EQ(g.state.PlanetsLeft, 4);
        EXPECT_EQ(g.state.WorthFixed, 0);
        EXPECT_EQ(g.state.Planet, 0);
        EXPECT_EQ(g.state.ReturnX, 320);
        EXPECT_EQ(g.state.ReturnY, 30);
        EXPECT_EQ(g.state.ReturnDir, 20);
        // Rings, ship and warp text are all gone: the plane is what drawing the new map gives.
        const std::vector<uint8_t> after = g.display.plane;
        DrawSystemMap(FlightParts(g));
        EXPECT_TRUE(after == g.display.plane) << "sound " << sound;
    }
}

}  // namespace
}  // namespace pelko
