// The state of a game that every subsystem reads or changes: the GameState, the
// PlanetTable with its constant map positions, and the one sound operation QueueTone.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

namespace pelko {

class Platform;

constexpr int kFuelFull = 2000;
constexpr int32_t kExtraShipStep = 10000;
// Where a ship starts: at the top of the map or planet, nose down.
constexpr int kStartX = 320, kStartY = 30, kStartHeading = 20;

struct GameState {
    int32_t Score = 0;
    int Ships = 3;   // ships in reserve, the ship in play not counted
    int System = 0;  // 0..3
    int Planet = 0;  // planet entry chosen on the map, 1..4; 0 = none
    int Lap = 0;     // 0..2, set to 0 only at program start
    int Fuel = kFuelFull;
    int PlanetsLeft = 4;
    int WorthFixed = 0;
    int NextExtraShip = 1;
    int TargetPercent = 50;
    float FireHoldBase = 0.95f;
    float FireHold = 0.95f;
    int ReturnX = kStartX, ReturnY = kStartY, ReturnDir = kStartHeading;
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
constexpr int kSunEntry = 5;
using PlanetTable = std::array<std::array<PlanetEntry, 6>, 5>;

// The values every new game starts from: no score, three ships in reserve, the first
// system, the first extra ship due at 10000 points and a full tank.
void SetNewGameValues(GameState& s);
// The new-game values and the first planet's share of bunkers, at program entry.
void SetProgramStartValues(GameState& s);
// PlanetTable from the built-in map positions: every entry open, worth = baseWorth = entry.
void InitPlanetTable(PlanetTable& planets);
// open = 1 and worth = baseWorth = entry number for every entry of every system.
void RestorePlanets(PlanetTable& planets);
// TargetPercent and FireHoldBase from Planet and Lap.
void SetPlanetConstants(GameState& s);
// The sun of a system (0..3).
inline const PlanetEntry& Sun(const PlanetTable& planets, int system) { return planets[system + 1][kSunEntry]; }

// The speaker: the machine's background tone queue and the sound switch ("S" toggles it).
struct Speaker {
    explicit Speaker(Platform& machine) : platform(machine) {}
    Platform& platform;
    int SoundOn = 0;
};

// Queues a speaker tone (Hz, clock ticks of 1/18.2 s) for background play; 0 ticks
// silences the speaker. Callers queue tones only while SoundOn is set, except the stop.
void QueueTone(Speaker& speaker, double frequency, double ticks);
// Queues each frequency for `ticks` when SoundOn is set; nothing otherwise.
void PlayTones(Speaker& speaker, std::initializer_list<double> frequencies, double ticks);

}  // namespace pelko
