// Everything the program keeps while it runs, owned together so that a test can create a
// fresh game: display and platform, game state, tables, level, ship, shots and the rest.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/random.h"
#include "display/display.h"
#include "display/pictures.h"
#include "game/game_state.h"
#include "game/high_scores.h"
#include "presentation/title.h"
#include "presentation/tour.h"
#include "shell/data_file.h"
#include "shell/headings.h"
#include "shell/keyboard.h"
#include "shell/package_checks.h"
#include "world/debris.h"
#include "world/map_flight.h"
#include "world/planet_build.h"
#include "world/ship.h"
#include "world/shots.h"

namespace pelko {

struct Game {
    explicit Game(Platform& p, std::filesystem::path dir = ".") : platform(p), display(p), folder(std::move(dir)) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    Display display;
    std::filesystem::path folder;  // where the package files live (the current directory)
    PackageLengths expectedLengths;
    Random random;
    double Rnd() { return random.Next(); }

    // Program-wide values.
    int DirectionCount = 80;
    int SavedVideoMode = 3;
    int SoundOn = 0;
    ErrorHandler activeHandler = ErrorHandler::FatalErrorReport;

    KeyState keys;
    GameState state;
    PlanetTable planets{};
    CompletionBurst burst;
    HeadingTables headings;

    std::array<uint8_t, kFontBlockSize> fontBuffer{};
    PlanetDefinitions definitions;
    std::array<std::string, 16> InstructionLines{};  // 1..15 used, start-up only

    Pictures pictures;
    int ScrollX = 0;

    ShipState ship;
    LevelState level;
    ShotTable shots{};
    DebrisBurst debris;
    MapState map;

    TitleState title;
    TourState tour;
    ScoreTable scores;
};

}  // namespace pelko
