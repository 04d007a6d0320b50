// What the installed command answers by itself, before it touches the disk: its help, its
// version and its usage errors, and the message box of its own failures.
#pragma once
#include <optional>
#include <string>

#include "platform/sdl/window_options.h"

namespace pelko {

// The command's answer: what goes to standard output and standard error, and its exit status.
struct LauncherReply {
    std::string out;
    std::string err;
    int status = 0;
    friend bool operator==(const LauncherReply&, const LauncherReply&) = default;
};

// The answer to --help, --version or a command line the game would refuse, in the installed
// command's own name (`pelko100`) and with its own folder rules; nothing when the command line
// plays the game, which then gets the player's folder ready and starts.
std::optional<LauncherReply> AnswerWithoutPlaying(const CommandLine& command, const std::string& version);

// The command's help: its usage, where it plays and what it copies there, and the game's options.
std::string LauncherHelpText();

// The message box of a failure of the command itself (no player's folder, a package file that
// cannot be copied, the game that cannot be started): the line standard error gets; nothing
// when standard output is a terminal, where the player reads that line.
std::optional<std::string> LauncherFailureBoxText(const std::string& why, bool stdoutIsTerminal);

}  // namespace pelko
