// PELKO100.EXE: the game in a real window. Its options choose how the window opens; with none
// it opens as it always has.
#include <unistd.h>

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/error_box.h"
#include "platform/sdl/game_folder.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window_options.h"
#include "shell/length_slot.h"
#include "program/program.h"
#include "window_icon.h"

namespace {
// The lengths of the package files, written into this executable by the build after linking.
[[gnu::used]] volatile const pelko::LengthSlot kPackageLengths = PELKO_EMPTY_LENGTH_SLOT;
}  // namespace

int main(int argc, char** argv) {
    const pelko::CommandLine command = pelko::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (command.action) {
        case pelko::CommandAction::kHelp:
            std::cout << pelko::HelpText();
            return 0;
        case pelko::CommandAction::kVersion:
            std::cout << "PELKO100 " << PELKO_VERSION << "\n";
            return 0;
        case pelko::CommandAction::kUsageError:
            std::cerr << "PELKO100: " << command.error << "\n" << pelko::UsageLine() << "\n";
            return 2;
        case pelko::CommandAction::kPlay:
            break;
    }
    pelko::SdlPlatform platform(command.window);
    platform.SetIcon(std::vector<uint8_t>(std::begin(kWindowIconRgba), std::end(kWindowIconRgba)), kWindowIconSize);
    pelko::ProgramOptions options;
    options.folder = pelko::GameFolder(".", pelko::ExecutableFolder());
    options.expectedLengths = pelko::DecodeLengthSlot(kPackageLengths.lengths);
    const int status = pelko::RunProgram(platform, options);
    // A player who started the game from a desktop has no terminal: the lines of a failed
    // start-up check or an error report are shown in a box as well.
    if (const auto text = pelko::ErrorBoxText(platform.printedLines(), isatty(STDOUT_FILENO) == 1))
        pelko::ShowErrorBox(*text);
    return status;
}
