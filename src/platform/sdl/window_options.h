// The command line of PELKO100.EXE: how the window opens, or a request for help or the version.
// Pure, so that a table test covers every form.
#pragma once
#include <string>
#include <vector>

#include "platform/parts/settings.h"

namespace pelko {

// What the command line asks of the window; the defaults leave the settings as they are.
struct WindowOptions {
    bool fullscreen = false;
    int width = 0, height = 0;  // the window's size; 0 x 0 leaves it to the settings
    bool integerScale = false;  // whole multiples of the picture only, with black borders
    friend bool operator==(const WindowOptions&, const WindowOptions&) = default;
};

enum class CommandAction { kPlay, kHelp, kVersion, kUsageError };

struct CommandLine {
    CommandAction action = CommandAction::kPlay;
    WindowOptions window;
    std::string recordPath;      // --record FILE: write a recording of the run there
    std::string playPath;        // --play FILE: play that recording back instead of a game
    std::string settingsPath;    // --settings FILE: the settings file to use instead of the player's own
    bool resetSettings = false;  // --reset-settings: start from the default settings
    std::string error;           // for kUsageError: what was wrong
};

// Reads the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The window's settings for this run: those of the file, with what the options turn on.
WindowSettings WithOptions(WindowSettings fromFile, const WindowOptions& options);

// The one-line usage of the program called `program`, the lines that explain each option (the
// installed command takes the same options and shows them too), and the help text of
// PELKO100.EXE that starts with its usage.
std::string UsageLine(const std::string& program = "PELKO100.EXE");
std::string OptionLines();
std::string HelpText();

}  // namespace pelko
