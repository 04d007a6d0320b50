// The program entry and the start-up sequence.
#pragma once
#include <filesystem>

#include "shell/package_checks.h"

namespace pelko {

class Platform;
struct Game;

struct ProgramOptions {
    std::filesystem::path folder = ".";  // the folder holding the package files
    PackageLengths expectedLengths;
};

// Runs the whole program on a platform; returns its exit code (always 0 when it ended).
int RunProgram(Platform& platform, const ProgramOptions& options);
// The entry's steps on an existing game (tests drive it in-process).
[[noreturn]] void ProgramEntry(Game& g);
// ProgramEntry with the active handler taking any run-time error; returns the exit code.
int RunEntry(Game& g);
void RunStartUp(Game& g);

}  // namespace pelko
