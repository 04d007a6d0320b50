// The installed command's own answers: help, version and usage errors in its own name, given
// before anything is made on the disk, and the box of its own failures.
#include "install/launcher_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelko {
namespace {

// The usage line the tests expect: the help text must begin with it, and every usage error repeats
// it after its own message.
const std::string kUsage =
    "usage: pelko100 [--fullscreen] [--window WxH] [--integer-scale] [--settings FILE] [--reset-settings] "
    "[--record FILE | --play FILE] [--help] [--version]";

// Expected reply for an answer that succeeds: the text, an empty second text and 0.
LauncherReply Out(const std::string& text) { return {text, "", 0}; }
// Expected reply for a usage error: nothing in the first text; the second has the command's name,
// the reason and the usage line; the status is 2. For example, "--bogus" gives "pelko100: unknown
// option: --bogus", a newline, then the usage line.
LauncherReply UsageError(const std::string& why) { return {"", "pelko100: " + why + "\n" + kUsage + "\n", 2}; }

TEST(LauncherCommand, AnswersHelpVersionAndUsageErrorsInItsOwnName) {
    const struct {
        std::vector<std::string> args;
        // std::nullopt means the launcher has no answer of its own and goes on to start the game,
        // as with no arguments or with "--fullscreen --play game.rec".
        std::optional<LauncherReply> want;
    } cases[] = {
        {{"--version"}, Out("pelko100 1.0.0\n")},
        {{"--fullscreen", "--version"}, Out("pelko100 1.0.0\n")},
        {{"--help"}, Out(LauncherHelpText())},
        {{"-h"}, Out(LauncherHelpText())},
        {{"--bogus"}, UsageError("unknown option: --bogus")},
        {{"--window", "0x0"}, UsageError("not a window size: 0x0 (such as 1280x960)")},
        {{"--record", "a.rec", "--play", "b.rec"}, UsageError("--record and --play do not go together")},
        {{}, std::nullopt},
        {{"--fullscreen", "--play", "game.rec"}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // The version passed in is the one printed, so "1.0.0" comes back as "pelko100 1.0.0",
        // even after another option such as --fullscreen.
        EXPECT_EQ(AnswerWithoutPlaying(ParseCommandLine(c.args), "1.0.0"), c.want);
    }
}

TEST(LauncherCommand, TheHelpNamesTheCommandItsFolderRulesAndEveryOption) {
    const std::string help = LauncherHelpText();
    EXPECT_EQ(help.rfind(kUsage + "\n", 0), 0u);
    for (const char* part : {"$XDG_DATA_HOME/pelko100", "~/.local/share/pelko100", "PELKO100.SCR", "--fullscreen",
                             "--window WxH", "--integer-scale", "--record FILE", "--play FILE", "--help", "--version"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // The help is the command's own, so it must not carry the package program's name.
    EXPECT_EQ(help.find("PELKO100.EXE"), std::string::npos) << "the package program's usage";
}

TEST(LauncherCommand, ItsFailuresShowInABoxOnlyWithoutATerminal) {
    // The second argument says whether a terminal is attached: without one the message comes back
    // prefixed with the command's name, and with one there is nothing to show in a box.
    EXPECT_EQ(LauncherFailureBoxText("cannot create /data/pelko100: Read-only file system", false),
              "pelko100: cannot create /data/pelko100: Read-only file system");
    EXPECT_EQ(LauncherFailureBoxText("cannot create /data/pelko100: Read-only file system", true), std::nullopt);
}

}  // namespace
}  // namespace pelko
