// The window's settings file: found by the XDG rules (or named on the command line) and read
// at start. Writing it goes through the game's safe replacing write, handed in by the program.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/parts/settings.h"

namespace pelko {

struct SettingsFile {
    std::optional<std::filesystem::path> path;  // none when no folder for it is known
    Settings stored;                            // what it holds (the defaults when it is missing)
    std::vector<std::string> warnings;          // each a line of its own, naming file and line
};

// Reads the settings file at `path`; a missing file gives the defaults without a warning.
SettingsFile LoadSettingsFile(const std::optional<std::filesystem::path>& path);

}  // namespace pelko
