// The parts a frame of play reads and changes, named together for the operations that
// truly touch most of them: the flight passes, the shots' hits, the enemies, the map and
// planet loops. Files, the score table and the start-up texts are not among them. It is
// passed by value: a copy holds the same references, never copies of the parts.
#pragma once
#include "common/random.h"
#include "display/display.h"
#include "display/pictures.h"
#include "game/game_state.h"
#include "game/modes.h"
#include "shell/headings.h"
#include "shell/keyboard.h"
#include "world/completion_burst.h"
#include "world/debris.h"
#include "world/map_flight.h"
#include "world/planet_build.h"
#include "world/ship.h"
#include "world/shots.h"

namespace pelko {

struct Flight {
    Display& display;  // the plane, and the machine behind it (retraces, held keys)
    Speaker& speaker;
    Random& random;
    KeyState& keys;
    const HeadingTables& headings;
    const Pictures& pictures;
    int& ScrollX;  // the window's start column on the plane
    GameState& state;
    PlanetTable& planets;
    Modes& modes;
    ShipState& ship;
    LevelState& level;
    ShotTable& shots;
    DebrisBurst& debris;
    MapState& map;
    CompletionBurst& burst;
};

// PollKeys on the flight's machine, keys and sound switch.
inline void PollKeys(Flight w) { PollKeys(w.display.platform, w.keys, w.speaker.SoundOn); }

}  // namespace pelko
