// Simulation speed of the two level loops on the headless machine, which never waits for a
// retrace: planet frames with saucers and gunfire, and map frames with both hunters out.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/hud.h"
#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "world/map_screen.h"
#include "world/planet_play.h"

namespace pelko {
namespace {

// A fresh machine and game with the display as start-up leaves it and the pictures made.
struct Bench {
    explicit Bench(long maxRetraces) : platform(Options(maxRetraces)) {
        game = std::make_unique<Game>(platform);
        Display& d = game->display;
        SetLogicalScreen(d, 1280, 350);
        MakePictures(d, game->pictures);
        SetClipWindow(d, 0, 0, 2000, 350);
        FillRows(d, 0, 410, 0);
        SetPaletteEntry(d, 8, 0);
        SetPaletteEntry(d, 1, 0);
        BuildHeadingTables(game->headings);
        InitPlanetTable(game->planets);
        SetProgramStartValues(game->state);
        StartHunters(game->map);
        game->random.Seed(12345);
    }
    static HeadlessOptions Options(long maxRetraces) {
        HeadlessOptions o;
        o.maxRetraces = maxRetraces;
        return o;
    }
    HeadlessPlatform platform;
    std::unique_ptr<Game> game;
};

// Rolling hills over the whole world with rock beneath, 40 object places on them, saucers.
void InstallHills(Game& g) {
    PlanetDefinitions& d = g.definitions;
    auto& dir = d.PlanetDirectory[0];
    int segments = 0;
    for (int x = 0; x < 1280; x += 40) {
        const int y1 = (x / 40) % 2 ? 290 : 260;
        const int y2 = (x / 40) % 2 ? 260 : 290;
        d.TerrainSegments[segments++] = {x, y1, x + 40 > 1279 ? 1279 : x + 40, y2};
    }
    for (int i = 0; i < 40; ++i) d.PlanetObjects[i] = {i * 32, 255 - (i % 2) * 30, 0};
    d.FillSeeds[0] = {640, 340};
    dir[kSegmentSpan] = segments - 1;
    dir[kSaucerAltitude] = 200;
    dir[kObjectSpan] = 39;
    dir[kSeedSpan] = 0;
    dir[kFirstSegment] = dir[kFirstObject] = dir[kFirstSeed] = 0;
}

// PlayPlanet for 900 retraces per iteration, on hills with 25 bunkers firing about every
// other frame; every frame takes exactly three retraces. Hovering, the ship keeps its shield
// up among two saucers, which are felled when they ram it. Flying, it starts at full speed at
// the right edge of the pan band and thrusts to the right above the bunkers, so the view
// pans every frame; the planet has no saucers, as the ship would run into one rising to its
// height (the shield guards only against a saucer that moves into the ship). In both the
// ship must come through the run whole: a lost ship's frames would not be the frames measured.
void PlanetFrames(benchmark::State& state, bool flying) {
    constexpr long kRetraces = 900;
    for (auto _ : state) {
        state.PauseTiming();
        Bench b(kRetraces);
        Game& g = *b.game;
        InstallHills(g);
        if (flying) g.definitions.PlanetDirectory[0][kSaucerAltitude] = 0;
        g.state.System = 0;
        g.state.Planet = 1;
        g.state.TargetPercent = 82;
        BuildPlanet(g.display, g.speaker, g.random, g.level, g.state, g.definitions, g.pictures);
        if (flying) {
            PlaceShip(g.display, g.ship, g.headings, 489, 120, 80);  // nose to the right
            g.ship.VelX = 4000;
        } else {
            PlaceShip(g.display, g.ship, g.headings, 320, 120, 20);
        }
        g.ship.PullX = 0;
        g.ship.PullY = 0;
        g.ship.AttractorY = 400;
        ClearShots(g.display, g.shots, g.debris);
        g.state.FireHold = 0.5f;
        g.state.Fuel = 9999;
        b.platform.SetKeyFlags(kKeyShield | (flying ? kKeyThrust : 0));
        state.ResumeTiming();
        try {
            PlayPlanet(FlightParts(g));
        } catch (const RetraceLimitReached&) {
        }
        benchmark::DoNotOptimize(g.state.Score);
        if (g.state.Ships != 3 || g.ship.ShipIntact != 1) state.SkipWithError("the ship was lost");
    }
    state.counters["frames/s"] = benchmark::Counter(kRetraces / 3.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PlanetHovering(benchmark::State& state) { PlanetFrames(state, false); }
void BM_PlanetPanningEveryFrame(benchmark::State& state) { PlanetFrames(state, true); }

// FlyMap with both hunters out from the start: they chase, fire, duel and go home; a lost
// ship starts a new flight. A flying frame waits four retraces and an ending frame five, so
// frames are counted as retraces / 5, a lower bound.
void BM_MapWithHunters(benchmark::State& state) {
    constexpr long kRetraces = 4 * 2000;
    for (auto _ : state) {
        state.PauseTiming();
        Bench b(kRetraces);
        Game& g = *b.game;
        g.state.System = 0;
        DrawSystemMap(FlightParts(g));
        g.map.Hunters[0] = Hunter{1, 320, 165};
        g.map.Hunters[1] = Hunter{1, 320, 185};
        state.ResumeTiming();
        try {
            for (;;) {
                const PlanetEntry& sun = g.planets[1][5];
                g.state.Planet = 0;
                PlaceShip(g.display, g.ship, g.headings, 320, 30, 20);
                g.ship.PullX = g.ship.PullY = 30;
                g.ship.AttractorX = sun.mapX;
                g.ship.AttractorY = sun.mapY;
                g.ship.ShipIntact = 1;
                g.ship.ShipInPlay = 1;
                g.ship.EndCountdown = 50;
                ClearShots(g.display, g.shots, g.debris);
                FlyMap(FlightParts(g));
                if (g.state.Planet != 0) DrawSystemMap(FlightParts(g));
            }
        } catch (const RetraceLimitReached&) {
        }
        benchmark::DoNotOptimize(g.state.Score);
    }
    state.counters["frames/s"] = benchmark::Counter(kRetraces / 5.0 * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PlanetHovering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanetPanningEveryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapWithHunters)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelko
