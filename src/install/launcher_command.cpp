// The installed command's own answers: help, version, usage errors and its failure box.
#include "install/launcher_command.h"

namespace pelko {

namespace {

// The name every answer here uses: the usage line of help and errors, the version line, and the
// prefix of error lines and of the failure box.
constexpr const char* kCommand = "pelko100";

}  // namespace

std::string LauncherHelpText() {
    return UsageLine(kCommand) +
           "\n"
           "Plays PELKO100 in a window, in the player's own folder: $XDG_DATA_HOME/pelko100, or\n"
           "~/.local/share/pelko100 when XDG_DATA_HOME is unset, empty or not an absolute path.\n"
           "The folder is made on the first start; every start copies the installed package files\n"
           "that are missing there or differ, and leaves the high-score table PELKO100.SCR alone.\n"
           "A relative FILE is taken from the folder the command is started in.\n" +
           OptionLines();
}

std::optional<LauncherReply> AnswerWithoutPlaying(const CommandLine& command, const std::string& version) {
    // Help and version go to standard output with status 0, and a usage error goes to standard
    // error with status 2. Playing falls out of the switch to nothing, and the caller goes on to
    // the player's folder.
    switch (command.action) {
        case CommandAction::kHelp:
            return LauncherReply{LauncherHelpText(), "", 0};
        case CommandAction::kVersion:
            return LauncherReply{std::string(kCommand) + " " + version + "\n", "", 0};
        case CommandAction::kUsageError:
            // The error comes first, then the usage line: an error text "bad option" gives
            // "pelko100: bad option", with the usage on the next line.
            return LauncherReply{"", std::string(kCommand) + ": " + command.error + "\n" + UsageLine(kCommand) + "\n",
                                 2};
        case CommandAction::kPlay:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> LauncherFailureBoxText(const std::string& why, bool stdoutIsTerminal) {
    if (stdoutIsTerminal) return std::nullopt;
    return std::string(kCommand) + ": " + why;
}

}  // namespace pelko
