// Held keys and the system keys: the sound switch, the five key switches, and the quit key
// with the scores it saves.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Gives each test a whole game driven by the headless platform through g(), with platform set up
// to script the typed keys and held-key flags.
struct Keyboard : ::testing::Test, test::GameFixture {};

// Each typed S or s flips SoundOn once: "sSs" flips it three times, taking 0 to 1. Every other
// typed key is read and thrown away without any effect.
TEST_F(Keyboard, EachTypedSTogglesTheSoundAndOtherTypedKeysAreDropped) {
    struct Case {
        const char* typed;
        int before, after;
    } cases[] = {{"S", 0, 1}, {"SS", 0, 0}, {"sSs", 0, 1}, {"xSy", 1, 0}, {"YN", 1, 1}, {"", 0, 0}};
    for (const Case& c : cases) {
        g().speaker.SoundOn = c.before;
        // The typed keys wait in the platform's key buffer until PollKeys drains them.
        platform.Type(c.typed);
        PollKeys(g().platform, g().keys, g().speaker.SoundOn);
        EXPECT_EQ(g().speaker.SoundOn, c.after) << c.typed;
        TypedKey left;
        EXPECT_FALSE(platform.TakeKey(left)) << "the key buffer is emptied";
    }
}

// Each switch is set only from its own bit of one reading: 0x1F sets all five, and kKeyContinue
// sets none of them.
TEST_F(Keyboard, EachPollSetsTheFiveSwitchesFromOneReading) {
    struct Case {
        int flags, left, right, shield, thrust, fire;
    } cases[] = {
        // clang-format off
        {kKeyLeft, 1, 0, 0, 0, 0},       {kKeyRight, 0, 1, 0, 0, 0},
        {kKeyLeft | kKeyRight, 1, 1, 0, 0, 0},
        {kKeyShield, 0, 0, 1, 0, 0},     {kKeyThrust, 0, 0, 0, 1, 0},
        {kKeyFire, 0, 0, 0, 0, 1},       {kKeyContinue, 0, 0, 0, 0, 0},
        {0x1F, 1, 1, 1, 1, 1},           {0, 0, 0, 0, 0, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        platform.SetKeyFlags(c.flags);
        PollKeys(g().platform, g().keys, g().speaker.SoundOn);
        const KeyState& k = g().keys;
        // The stored KeyFlags always has kScannerResident added to what the platform reported.
        EXPECT_EQ(k.KeyFlags, c.flags | kScannerResident);
        EXPECT_EQ(k.KeyLeft, c.left) << c.flags;
        EXPECT_EQ(k.KeyRight, c.right) << c.flags;
        EXPECT_EQ(k.KeyShield, c.shield) << c.flags;
        EXPECT_EQ(k.KeyThrust, c.thrust) << c.flags;
        EXPECT_EQ(k.KeyFire, c.fire) << c.flags;
    }
}

// Each test gets its own empty folder, cleared both before and after. The saved mode 7 and the
// current mode 16 differ, so the test can see whether the mode is restored.
struct QuitKey : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("pelko-quit-" + std::to_string(::getpid()));
    HeadlessPlatform platform;
    Game g{platform, folder};
    QuitKey() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        g.shell.SavedVideoMode = 7;
        SetVideoMode(g.display, 16);
    }
    ~QuitKey() override { fs::remove_all(folder); }
    fs::path File() const { return folder / "PELKO100.SCR"; }
};

// The quit bit makes PollKeys throw QuitRequest. The test expects thrust, fire and even the left
// switch set beforehand all to be zero afterwards.
TEST_F(QuitKey, EndsTheProgramInTextModeWithTheScoresSavedAndNoSwitchSet) {
    g.scores = DefaultScoreTable();
    g.scores.loaded = true;
    g.scores.lines[1] = *LineFromText(" 1 ABC 123456 ");
    platform.SetKeyFlags(kKeyQuit | kKeyThrust | kKeyFire);
    g.keys.KeyLeft = 1;
    EXPECT_THROW(PollKeys(g.platform, g.keys, g.speaker.SoundOn), QuitRequest);
    EXPECT_EQ(g.keys.KeyThrust, 0);
    EXPECT_EQ(g.keys.KeyFire, 0);
    EXPECT_EQ(g.keys.KeyLeft, 0);
    // The request unwinds to the program entry, which ends the program here.
    EXPECT_EQ(platform.GetVideoMode(), 16);
    EXPECT_THROW(QuitProgram(g.display, g.shell, g.scores), ProgramEnd);
    EXPECT_EQ(platform.GetVideoMode(), 7);
    std::ifstream in(File(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string expected;
    for (int i = 1; i <= 9; ++i) expected += LineText(g.scores.lines[i]) + "\r\n";
    EXPECT_EQ(text.str(), expected);
}

// g.scores was never loaded here, so quitting must neither overwrite an existing score file nor
// create one where there is none.
TEST_F(QuitKey, AQuitBeforeTheScoresAreLoadedLeavesTheStoredFileAlone) {
    {
        std::ofstream out(File(), std::ios::binary);
        out << "stored";
    }
    EXPECT_THROW(QuitProgram(g.display, g.shell, g.scores), ProgramEnd);
    std::ifstream in(File(), std::ios::binary);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "stored");
    fs::remove(File());
    EXPECT_THROW(QuitProgram(g.display, g.shell, g.scores), ProgramEnd);
    EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
}  // namespace pelko
