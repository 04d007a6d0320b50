// Building a planet level from its definition: terrain, hidden rock, fuel tanks, bunkers
// (targets) and saucers, placed at random among the planet's object places.
#pragma once
#include <array>

#include "shell/data_layout.h"

namespace pelko {

class Random;
struct Display;
struct GameState;
struct Pictures;
struct PlanetDefinitions;
struct Speaker;

struct ObjectSlot {
    int x = 0, y = 0, free = 0, kind = 0;
};
struct FuelTank {
    int state = 0, x = 0, y = 0;
};
struct Target {
    int state = 0, x = 0, y = 0, orientation = 0;  // orientation 0 upright, 1 hanging
};
struct Saucer {
    int state = 2, x = 0, y = 0, dx = 0, dy = 0;
};

struct LevelState {
    std::array<ObjectSlot, kPlacesPerPlanet> ObjectSlots{};
    std::array<FuelTank, 11> FuelTanks{};  // 1..10 used
    std::array<Target, 41> Targets{};      // 1..40 used; row 0 stays 0
    std::array<Saucer, 2> Saucers{};
    int TankCount = 0;
    int TargetCount = 0;
    int SaucerAltitude = 0;
    int PannedThisFrame = 0;
};

// The level of planet Planet in System, from its definition, drawn on the plane.
void BuildPlanet(Display& d, Speaker& speaker, Random& random, LevelState& level, const GameState& s,
                 const PlanetDefinitions& definitions, const Pictures& pictures);

}  // namespace pelko
