// A game played in the window (SDL's dummy video driver, key events pushed into SDL's queue)
// under the recording machine, then played back headless by pelko-run: the same lines, the
// same score file, and the playback's own checks (every checkpoint and the end) pass.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/record/recording_file.h"
#include "platform/record/recording_machine.h"
#include "platform/sdl/sdl_platform.h"
#include "program/program.h"
#include "shell/length_slot.h"
#include "tests/support/commands.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::Slurp;

void Push(Uint32 type, SDL_Scancode sc, const char* text = nullptr) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    } else {
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    }
    SDL_PushEvent(&e);
}

// The window machine with a player's hands: N once the game waits at its first prompt, then
// at given retraces after it, thrust, a turn and the quit key, as SDL key events.
class Hands : public ForwardingMachine {
public:
    explicit Hands(SdlPlatform& window) : ForwardingMachine(window) {}

protected:
    void OnRetrace(RetraceKind kind) override {
        ForwardingMachine::OnRetrace(kind);
        if (kind == RetraceKind::kIdle) {
            // Polled this long without a retrace, the game waits for a typed key.
            if (answeredAt_ < 0) {
                Push(SDL_KEYDOWN, SDL_SCANCODE_N);
                Push(SDL_TEXTINPUT, SDL_SCANCODE_N, "n");
                Push(SDL_KEYUP, SDL_SCANCODE_N);
                answeredAt_ = retraces_;
            }
            return;
        }
        ++retraces_;
        if (answeredAt_ < 0) return;
        const long after = retraces_ - answeredAt_;
        if (after == 270) Push(SDL_KEYDOWN, SDL_SCANCODE_UP);
        if (after == 300) Push(SDL_KEYUP, SDL_SCANCODE_UP);
        if (after == 305) Push(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
        if (after == 315) Push(SDL_KEYUP, SDL_SCANCODE_LEFT);
        if (after == 330) Push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    }

private:
    long retraces_ = 0, answeredAt_ = -1;
};

TEST(WindowRecording, AGameRecordedInTheWindowPlaysBackHeadlessTheSame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::PackageFolder windowFolder, played, scratch;
    windowFolder.CopyBuiltPackage();
    played.CopyBuiltPackage();
    const fs::path recordingPath = scratch / "window.rec";
    ProgramOptions program;
    program.folder = windowFolder.path();
    program.expectedLengths = *ReadRecordedLengths(PELKO_BUILT_EXE);
    std::vector<std::string> printed;
    int status;
    {
        std::ofstream out(recordingPath, std::ios::binary);
        record::RecordingWriter writer(out);
        writer.Header(record::ReadPackageFacts(windowFolder.path()));
        SdlPlatform window;
        Hands hands(window);
        record::RecordingMachine recorder(hands, writer);
        status = RunProgram(recorder, program);
        recorder.WriteEnd(record::EndKind::kExit, status);
        printed = window.printedLines();
        ASSERT_TRUE(writer.good());
    }
    ASSERT_EQ(status, 0);
    const std::string text = Slurp(recordingPath);
    EXPECT_NE(text.find(" key "), std::string::npos) << text;                        // the N
    EXPECT_NE(text.find(" flags ", text.find(" key ")), std::string::npos) << text;  // flight keys
    EXPECT_NE(text.find("\nend exit 0 "), std::string::npos) << text;

    const std::string command = std::string("'") + PELKO_RUN + "' --play '" + recordingPath.string() + "' --dir '" +
                                played.path().string() + "' >'" + (scratch / "out.txt").string() + "' 2>'" +
                                (scratch / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << Slurp(scratch / "err.txt");
    std::string lines;
    for (const std::string& line : printed) lines += line + "\n";
    EXPECT_EQ(Slurp(scratch / "out.txt"), lines);
    EXPECT_EQ(played.Read("PELKO100.SCR"), windowFolder.Read("PELKO100.SCR"));
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// PELKO100.EXE --play, started in a player's folder: the playback runs on a copy, so the
// player's folder and score table stay exactly as they were, and it ends as documented.
TEST(WindowPlayback, PlaysOnAPrivateCopyAndEndsWithTheDocumentedStatus) {
    test::PackageFolder recorded, player, scratch;
    recorded.CopyBuiltPackage();
    player.CopyBuiltPackage();
    const std::string table = " 1 ANN 000042 \r\n";
    player.Write("PELKO100.SCR", std::vector<uint8_t>(table.begin(), table.end()));
    const fs::path recording = scratch / "short.rec";
    // A run cut off after a second: its playback ends where it was cut off.
    const std::string record = std::string("'") + PELKO_RUN + "' --dir '" + recorded.path().string() +
                               "' --seed 5 --max-retraces 60 --record '" + recording.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(record.c_str())), 3);
    std::ofstream(scratch / "bad.rec") << "PELKO100 RECORDING 1\npackage none\n";

    const auto before = test::FolderListing(player.path());
    auto play = [&](const fs::path& file) {
        const std::string command = "cd '" + player.path().string() +
                                    "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./PELKO100.EXE --play '" +
                                    file.string() + "' >/dev/null 2>'" + (scratch / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(play(recording), 3);
    EXPECT_NE(Slurp(scratch / "err.txt").find("replay: the recorded run was cut off here, after retrace "),
              std::string::npos)
        << Slurp(scratch / "err.txt");
    EXPECT_EQ(play(scratch / "bad.rec"), 2);
    EXPECT_EQ(Slurp(scratch / "err.txt"), "PELKO100: recording line 3: the header ends early: expected 'scores HEX'\n");
    EXPECT_EQ(test::FolderListing(player.path()), before);
    const std::vector<uint8_t> after = player.Read("PELKO100.SCR");
    EXPECT_EQ(std::string(after.begin(), after.end()), table);
}

}  // namespace
}  // namespace pelko
