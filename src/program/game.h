// Everything the program keeps while it runs, held side by side so that a test can create a
// fresh game: the shell's parts, the game in play, the world's tables, the title and the tour.
#pragma once
#include <filesystem>

#include "common/random.h"
#include "display/display.h"
#include "display/pictures.h"
#include "game/game_state.h"
#include "game/modes.h"
#include "presentation/title.h"
#include "presentation/tour.h"
#include "shell/data_file.h"
#include "shell/headings.h"
#include "shell/keyboard.h"
#include "shell/score_file.h"
#include "shell/shell.h"
#include "world/flight.h"

namespace pelko {

struct Game {
    explicit Game(Platform& p, std::filesystem::path dir = ".") : platform(p), display(p), speaker(p) {
        shell.folder = std::move(dir);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The program shell: the machine and its display, the speaker, the package folder and the
    // ways out, the random numbers, the held keys, the tables read or built at start-up, and
    // the score table that every way out of the program saves.
    Platform& platform;
    Display display;
    Speaker speaker;
    ShellState shell;
    Random random;
    KeyState keys;
    HeadingTables headings;
    FontBlock fontBuffer{};
    PlanetDefinitions definitions;
    InstructionTexts InstructionLines{};  // 1..15 used, start-up only
    Pictures pictures;
    int ScrollX = 0;
    ScoreTable scores;

    // The game in play: its values, the planet table and the modes the subsystems read.
    GameState state;
    PlanetTable planets{};
    Modes modes;

    // The world: the ship, the planet level, the shots, explosions, the system map's hunters
    // and the completion burst.
    ShipState ship;
    LevelState level;
    ShotTable shots{};
    DebrisBurst debris;
    MapState map;
    CompletionBurst burst;

    // The title and the tour.
    TitleState title;
    TourState tour;
};

// The game's parts that a frame of play works on.
inline Flight FlightParts(Game& g) {
    return Flight{g.display, g.speaker, g.random, g.keys,  g.headings, g.pictures, g.ScrollX, g.state,
                  g.planets, g.modes,   g.ship,   g.level, g.shots,    g.debris,   g.map,     g.burst};
}

}  // namespace pelko
