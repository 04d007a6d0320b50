// The ship's share of one planet frame: drift, three flight passes (removal, contact test,
// drawing with shield, beam and flame), two steps of a full shot table and one debris step,
// over drawn terrain. Retraces are not part of it: the machine here never waits.
#include <benchmark/benchmark.h>

#include "program/game.h"

namespace pelko {
namespace {

// A machine that only holds keys: no retrace is ever asked for while the frame's work runs.
class QuietMachine : public Platform {
public:
    int GetVideoMode() override { return 16; }
    void SetVideoMode(int) override {}
    bool IsColourDisplay() override { return true; }
    bool HasEga() override { return true; }
    void PrintLine(const std::string&) override {}
    void ClearTextScreen() override {}
    void QueueTone(double, double) override {}
    uint64_t TimeOfDaySeed() override { return 1; }
    int keys = 0;
    long retraces = 0;

protected:
    // The frame's work never waits for a retrace; the idle ones its many polls count are the
    // contract's, and cost nothing here.
    void OnRetrace(RetraceKind kind) override {
        if (kind == RetraceKind::kGame) ++retraces;
    }
    uint8_t HeldKeys() override { return static_cast<uint8_t>(0x80 | keys); }
    bool NextTypedKey(TypedKey&) override { return false; }
};

void Relaunch(Game& g, int slot) {
    Shot& s = g.shots[slot];
    // Each shot on rows of its own above the ship, so that none meets the ship or the ground.
    s = Shot{1, 40 + 60 * slot, 30 + 4 * slot, slot % 2 ? -5 : 5, 1, 50};
    PrepareShot(g.display, g.shots, slot);
}

void PlanetFrameShipWork(benchmark::State& state) {
    QuietMachine machine;
    Game g(machine);
    Display& d = g.display;
    SetLogicalScreen(d, 1280, 350);
    BuildHeadingTables(g.headings);
    InitPlanetTable(g.planets);
    // Ground: a two-pixel terrain line with hidden rock beneath, and a slope to the side.
    for (int dy = 0; dy < 2; ++dy) {
        DrawLine(d, kReplace, 10, 0, 240 + dy, 1279, 240 + dy);
        DrawLine(d, kReplace, 10, 500, 240 + dy, 640, 150 + dy);
    }
    FillRows(d, 242, 100, 8);
    g.state.Fuel = 5000;
    PlaceShip(g.display, g.ship, g.headings, 320, 200, 60);
    g.ship.ShipInPlay = g.ship.ShipIntact = 1;
    g.ship.PullY = 30;
    machine.keys = kKeyShield | kKeyThrust | kKeyRight | kKeyFire;
    for (int slot = 0; slot < kShotSlots; ++slot) Relaunch(g, slot);

    for (auto _ : state) {
        FlightFrame(FlightParts(g), FlightWorld::Planet);
        StepShots(FlightParts(g));
        StepShots(FlightParts(g));
        StepDebris(g.display, g.speaker, g.random, g.debris);
        // Keep the scene steady (a few stores): the ship hovers, the table stays full, a burst runs.
        g.ship.VelX = g.ship.VelY = 0;
        g.state.Fuel = 5000;
        g.ship.FireLatch = 0;
        for (int slot = 0; slot < kShotSlots; ++slot)
            if (g.shots[slot].state == 0) Relaunch(g, slot);
        if (!g.debris.active) StartDebris(g.display, g.random, g.debris, 900, 100);
    }
    if (!g.ship.ShipIntact || machine.retraces != 0) state.SkipWithError("the scene did not stay steady");
}
BENCHMARK(PlanetFrameShipWork);

}  // namespace
}  // namespace pelko
