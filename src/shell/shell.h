// The program shell's part of the game: the machine and its display, the package folder, the
// random numbers, the held keys and the sound switch, the tables read or built at start-up,
// and the score table that every way out of the program saves. The layers above extend it:
// Shell, then Session (game), World (world), Game (the whole program).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/random.h"
#include "display/display.h"
#include "display/pictures.h"
#include "shell/data_file.h"
#include "shell/error_reports.h"
#include "shell/headings.h"
#include "shell/keyboard.h"
#include "shell/package_checks.h"
#include "shell/score_file.h"

namespace pelko {

struct Shell {
    Shell(Platform& p, std::filesystem::path dir) : platform(p), display(p), folder(std::move(dir)) {}
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    Platform& platform;
    Display display;
    std::filesystem::path folder;  // where the package files live (the current directory)
    PackageLengths expectedLengths;
    Random random;
    double Rnd() { return random.Next(); }

    int DirectionCount = 80;
    int SavedVideoMode = 3;
    int SoundOn = 0;
    ErrorHandler activeHandler = ErrorHandler::FatalErrorReport;
    KeyState keys;
    HeadingTables headings;

    std::array<uint8_t, kFontBlockSize> fontBuffer{};
    PlanetDefinitions definitions;
    std::array<std::string, 16> InstructionLines{};  // 1..15 used, start-up only

    Pictures pictures;
    int ScrollX = 0;

    ScoreTable scores;
};

}  // namespace pelko
