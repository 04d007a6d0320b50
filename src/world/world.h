// The world's part of the program: the game session plus the ship, the planet level, the
// shots, explosions, the system map's hunters and the completion burst.
#pragma once
#include "game/session.h"
#include "world/completion_burst.h"
#include "world/debris.h"
#include "world/map_flight.h"
#include "world/planet_build.h"
#include "world/ship.h"
#include "world/shots.h"

namespace pelko {

struct World : Session {
    using Session::Session;
    ShipState ship;
    LevelState level;
    ShotTable shots{};
    DebrisBurst debris;
    MapState map;
    CompletionBurst burst;
};

}  // namespace pelko
