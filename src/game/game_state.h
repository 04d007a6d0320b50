// The state of a game that every subsystem reads or changes: the GameState, the
// PlanetTable with its constant map positions, the CompletionBurst, and the one sound
// operation QueueTone.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

namespace pelko {

struct Game;

constexpr int kFuelFull = 2000;
constexpr int32_t kExtraShipStep = 10000;

struct GameState {
    int32_t Score = 0;
    int Ships = 3;            // ships in reserve, the ship in play not counted
    int System = 0;           // 0..3
    int Planet = 0;           // planet entry chosen on the map, 1..4; 0 = none
    int Lap = 0;              // 0..2, set to 0 only at program start
    int Fuel = kFuelFull;
    int PlanetsLeft = 4;
    int WorthFixed = 0;
    int NextExtraShip = 1;
    int TargetPercent = 50;
    float FireHoldBase = 0.95f;
    float FireHold = 0.95f;
    int ReturnX = 320, ReturnY = 30, ReturnDir = 20;
    int OutOfShips = 0;
    int PlanetOver = 0;
};

// One body of a system: entries 1..4 are planets, entry 5 the sun.
struct PlanetEntry {
    int open = 1;
    int worth = 0;
    int baseWorth = 0;
    int mapX = 0, mapY = 0;
};

// Indexed [system 1..4][entry 1..5]; row 0 and column 0 are never used.
using PlanetTable = std::array<std::array<PlanetEntry, 6>, 5>;

struct BurstParticle {
    int life = 0, x = 0, y = 0, dx = 0, dy = 0;
};

// The spray of dots shown on the map at a completed planet.
struct CompletionBurst {
    int active = 0;
    int countdown = 0;
    std::array<BurstParticle, 21> particles{};  // 1..20 used
};

// Program start values of the GameState (Score, Ships, System, NextExtraShip, Fuel,
// TargetPercent, the hunters' states).
void SetProgramStartValues(Game& g);
// PlanetTable from the built-in map positions: every entry open, worth = baseWorth = entry.
void InitPlanetTable(Game& g);
// open = 1 and worth = baseWorth = entry number for every entry of every system.
void RestorePlanets(Game& g);
// TargetPercent and FireHoldBase from Planet and Lap.
void SetPlanetConstants(Game& g);
// Starts the CompletionBurst at a map position.
void StartCompletionBurst(Game& g, int mapX, int mapY);
// One frame of the CompletionBurst.
void AnimateBurst(Game& g);

// Queues a speaker tone (Hz, clock ticks of 1/18.2 s) for background play; 0 ticks
// silences the speaker. Callers queue tones only while SoundOn is set, except the stop.
void QueueTone(Game& g, double frequency, double ticks);
// Queues each frequency for `ticks` when SoundOn is set; nothing otherwise.
void PlayTones(Game& g, std::initializer_list<double> frequencies, double ticks);

}  // namespace pelko
