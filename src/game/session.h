// The game's part of the program: the shell plus the state of the game in play, the planet
// table and the modes that the subsystems read.
#pragma once
#include "game/game_state.h"
#include "game/modes.h"
#include "shell/shell.h"

namespace pelko {

struct Session : Shell {
    using Shell::Shell;
    GameState state;
    PlanetTable planets{};
    Modes modes;
};

}  // namespace pelko
