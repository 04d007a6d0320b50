// PELKO100.EXE's command line: each option, their combinations, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/window_options.h"

namespace pelko {
namespace {

// Each case runs one argument list through ParseCommandLine. The window options read in the order
// fullscreen, width, height, integer scale: "--fullscreen" alone gives {true, 0, 0, false}. Later
// options replace earlier ones, as the second "--play" does. The word after "--play" is taken as
// its file even when it starts with dashes, as "--help.rec" does.
TEST(ParseCommandLine, ReadsEachOptionAndRefusesWhatItDoesNotKnow) {
    using A = CommandAction;
    // The record, play and settings paths and the reset flag have defaults, so the shorter cases
    // leave them empty or false and the parse must leave them so too.
    struct Case {
        std::vector<std::string> args;
        A action;
        WindowOptions window;
        std::string error;
        std::string record = "", play = "";
        std::string settings = "";
        bool reset = false;
    } cases[] = {
        {{}, A::kPlay, {}, ""},
        {{"--fullscreen"}, A::kPlay, {true, 0, 0, false}, ""},
        {{"--window", "1280x960"}, A::kPlay, {false, 1280, 960, false}, ""},
        {{"--window=800X600"}, A::kPlay, {false, 800, 600, false}, ""},
        {{"--integer-scale"}, A::kPlay, {false, 0, 0, true}, ""},
        {{"--integer-scale", "--window", "1920x1080", "--fullscreen"}, A::kPlay, {true, 1920, 1080, true}, ""},
        {{"--help"}, A::kHelp, {}, ""},
        {{"-h"}, A::kHelp, {}, ""},
        {{"--fullscreen", "--version"}, A::kVersion, {true, 0, 0, false}, ""},
        // Help and version answer even when a wrong option follows.
        {{"--help", "--bogus"}, A::kHelp, {}, ""},
        {{"--bogus"}, A::kUsageError, {}, "unknown option: --bogus"},
        {{"fullscreen"}, A::kUsageError, {}, "unknown option: fullscreen"},
        {{"--window"}, A::kUsageError, {}, "--window needs a size, such as 1280x960"},
        {{"--window", "1280"}, A::kUsageError, {}, "not a window size: 1280 (such as 1280x960)"},
        {{"--window", "0x480"}, A::kUsageError, {}, "not a window size: 0x480 (such as 1280x960)"},
        {{"--window", "-640x480"}, A::kUsageError, {}, "not a window size: -640x480 (such as 1280x960)"},
        {{"--window", "640x480x2"}, A::kUsageError, {}, "not a window size: 640x480x2 (such as 1280x960)"},
        {{"--window", "99999x480"}, A::kUsageError, {}, "not a window size: 99999x480 (such as 1280x960)"},
        {{"--window", "640x"}, A::kUsageError, {}, "not a window size: 640x (such as 1280x960)"},
        {{"--window="}, A::kUsageError, {}, "not a window size:  (such as 1280x960)"},
        {{"--record", "run.rec"}, A::kPlay, {}, "", "run.rec", ""},
        {{"--fullscreen", "--play", "--help.rec"}, A::kPlay, {true, 0, 0, false}, "", "", "--help.rec"},
        {{"--play", "a.rec", "--play", "b.rec"}, A::kPlay, {}, "", "", "b.rec"},
        {{"--settings", "my.ini", "--reset-settings"}, A::kPlay, {}, "", "", "", "my.ini", true},
        {{"--reset-settings", "--fullscreen"}, A::kPlay, {true, 0, 0, false}, "", "", "", "", true},
        {{"--settings"}, A::kUsageError, {}, "--settings needs a file"},
        {{"--record"}, A::kUsageError, {}, "--record needs a file"},
        {{"--play", ""}, A::kUsageError, {}, "--play needs a file"},
        {{"--record", "a.rec", "--play", "b.rec"}, A::kUsageError, {}, "--record and --play do not go together"},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        // The joined arguments label any failing expectation with its command line; the case
        // {"--window", "1280"} shows as "--window 1280 ".
        SCOPED_TRACE(what);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error);
        // A refused line is checked only for its action and message. The window, paths and reset
        // flag of those cases are just defaults, so they are not compared.
        if (c.action != A::kUsageError) {
            EXPECT_EQ(line.window, c.window);
            EXPECT_EQ(line.recordPath, c.record);
            EXPECT_EQ(line.playPath, c.play);
            EXPECT_EQ(line.settingsPath, c.settings);
            EXPECT_EQ(line.resetSettings, c.reset);
        }
    }
}

TEST(ParseCommandLine, OptionsTurnOnOverTheSettingsFileForTheRun) {
    WindowSettings file;
    file.width = 800;
    file.height = 600;
    file.pauseMark = false;
    // Options with nothing set must leave the file's settings whole. The zero width and height of
    // WindowOptions{} do not replace the file's 800x600.
    const WindowSettings none = WithOptions(file, WindowOptions{});
    EXPECT_EQ(none, file);
    // Every option that is set replaces its setting. Here fullscreen, integer scale and the
    // 1920x1440 size all come from the options.
    const WindowSettings all = WithOptions(file, WindowOptions{true, 1920, 1440, true});
    EXPECT_TRUE(all.fullscreen);
    EXPECT_TRUE(all.integerScale);
    EXPECT_EQ(all.width, 1920);
    EXPECT_EQ(all.height, 1440);
    EXPECT_FALSE(all.pauseMark);  // what no option names stays the file's
}

TEST(ParseCommandLine, TheHelpStartsWithTheUsageLineAndNamesEveryOption) {
    const std::string help = HelpText();
    // rfind from position 0 can only match at the start. So this holds only when the help begins
    // with the usage line and a newline.
    EXPECT_EQ(help.rfind(UsageLine() + "\n", 0), 0u);
    // Each option must begin its own line, after a newline and two spaces of indent. A mere
    // mention of the option inside another line's text does not count.
    for (const char* option : {"--fullscreen", "--window WxH", "--integer-scale", "--settings FILE", "--reset-settings",
                               "--record FILE", "--play FILE", "--help", "--version"})
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
}

}  // namespace
}  // namespace pelko
