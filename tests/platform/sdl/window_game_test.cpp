// Whole games through the window machine on SDL's dummy drivers: initials entered with a
// virtual gamepad up to the saved score table, recordings played back at their recorded pace
// whichever machine made them, and a screenshot equal to pelko-run's picture of the moment.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/parts/pad_mapping.h"
#include "platform/record/playback_machine.h"
#include "platform/record/recording_file.h"
#include "platform/record/recording_machine.h"
#include "platform/sdl/sdl_platform.h"
#include "program/program.h"
#include "shell/length_slot.h"
#include "tests/platform/sdl/sdl_env.h"
#include "tests/platform/sdl/sdl_events.h"
#include "tests/support/commands.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The game is played by the lost game's script on the headless machine (no waiting) until it
// first waits for a typed key after the game is over; from then on the window machine plays,
// and `hands` is called at each of its retraces.
class ScriptThenWindow : public ForwardingMachine {
public:
    ScriptThenWindow(SdlPlatform& window, HeadlessPlatform& script, std::function<void(long)> hands)
        : ForwardingMachine(window), script_(script), hands_(std::move(hands)) {}
    uint64_t TimeOfDaySeed() override { return script_.TimeOfDaySeed(); }
    bool live() const { return live_; }

protected:
    void OnRetrace(RetraceKind kind) override {
        if (!live_) {
            if (kind == RetraceKind::kGame) {
                script_.Retrace();
                ++gameRetraces_;
            }
            // The game is over after about 1500 of its retraces; the headless machine passes
            // the idle retraces of its waits itself.
            if (kind != RetraceKind::kIdle || gameRetraces_ < 1500) return;
            live_ = true;
        }
        ForwardingMachine::OnRetrace(kind);
        hands_(++liveRetraces_);
    }
    uint8_t HeldKeys() override { return live_ ? ForwardingMachine::HeldKeys() : script_.ReadKeyFlags(); }
    bool NextTypedKey(TypedKey& key) override {
        return live_ ? ForwardingMachine::NextTypedKey(key) : script_.TakeKey(key);
    }

private:
    HeadlessPlatform& script_;
    std::function<void(long)> hands_;
    bool live_ = false;
    long gameRetraces_ = 0, liveRetraces_ = 0;
};

std::string ScoreTable(const std::vector<std::string>& lines) {
    std::string table;
    for (const std::string& line : lines) table += line + "\r\n";
    return table;
}

TEST(WindowPadInitials, APadAloneEntersTheInitialsUpToTheSavedScoreTable) {
    SdlEnv env("dummy", "dummy");
    env.Set("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    const std::string before =
        ScoreTable({" 1 RJK 018000 ", " 2 MEP 017000 ", " 3 HOB 016000 ", " 4 ... 015000 ", " 5 ... 014000 ",
                    " 6 ... 013000 ", " 7 ABC 000400 ", " 8 DEF 000250 ", " 9 GHI 000100 "});
    folder.Write("PELKO100.SCR", std::vector<uint8_t>(before.begin(), before.end()));
    // The lost game's script up to the game's end: the initials are left to the pad.
    std::string script, error;
    {
        std::ifstream in(std::string(PELKO_SOURCE_DIR) + "/tests/replays/lost_game_initials.replay");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#' && std::stol(line) < 2000) script += line + "\n";
    }
    HeadlessOptions options;
    options.seed = 7;
    options.seeded = true;
    ASSERT_TRUE(ParseInputScript(script, options.script, error)) << error;
    HeadlessPlatform headless(options);
    SdlPlatform window;
    std::unique_ptr<VirtualPad> pad;
    // B, then a deleted step; P (16 steps up), accepted with right; A, accepted with the A
    // button; D stepped to at the last place and taken with A; then X answers N.
    std::vector<int> presses = {kPadUp, kPadUp, kPadLeft};
    for (int i = 0; i < 16; ++i) presses.push_back(kPadUp);
    for (int b : {kPadRight, kPadUp, kPadA, kPadUp, kPadUp, kPadUp, kPadUp}) presses.push_back(b);
    presses.push_back(kPadA);
    presses.push_back(kPadX);
    ScriptThenWindow machine(window, headless, [&](long n) {
        if (n == 1) pad = std::make_unique<VirtualPad>();
        if (n < 6) return;
        const size_t step = static_cast<size_t>(n - 6) / 3;
        if (step >= presses.size()) return;
        const bool down = (n - 6) % 3 == 0;
        if ((n - 6) % 3 < 2) pad->Button(presses[step], down);
    });
    ProgramOptions program;
    program.folder = folder.path();
    program.expectedLengths = *ReadRecordedLengths(PELKO_BUILT_EXE);
    EXPECT_EQ(RunProgram(machine, program), 0);
    ASSERT_TRUE(machine.live());
    const std::vector<uint8_t> after = folder.Read("PELKO100.SCR");
    const std::string table(after.begin(), after.end());
    EXPECT_NE(table.find(" 8 PAD 000300 "), std::string::npos) << table;
    EXPECT_NE(table.find(" 9 DEF 000250 "), std::string::npos) << table;
}

// The window machine with a counter of its retraces, the game's and the idle ones.
class Counted : public ForwardingMachine {
public:
    explicit Counted(Platform& inner) : ForwardingMachine(inner) {}
    long retraces = 0;
    std::function<void(long, RetraceKind)> hands;

protected:
    void OnRetrace(RetraceKind kind) override {
        ForwardingMachine::OnRetrace(kind);
        ++retraces;
        if (hands) hands(retraces, kind);
    }
};

struct Played {
    int status = -1;
    long retraces = 0;
    double seconds = 0;
    std::string ended;
};

// Plays a recording in the window machine, as PELKO100.EXE --play does, on `folder`.
Played PlayInWindow(const fs::path& recordingPath, const fs::path& folder) {
    Played played;
    record::Recording recording;
    std::string error;
    EXPECT_TRUE(record::LoadRecording(recordingPath, recording, error)) << error;
    EXPECT_TRUE(record::PutRecordedScores(folder, recording.header));
    SdlPlatform window;
    Counted counted(window);
    record::PlaybackMachine playback(counted, recording, {.stopOnQuit = true});
    ProgramOptions program;
    program.folder = folder;
    program.expectedLengths = *ReadRecordedLengths(PELKO_BUILT_EXE);
    const auto start = Clock::now();
    try {
        played.status = RunProgram(playback, program);
        playback.Finish(played.status);
    } catch (const record::PlaybackEnded& ended) {
        played.ended = record::EndedMessage(ended);
        played.status = 3;
    } catch (const record::PlaybackDiverged& diverged) {
        played.ended = record::DivergedMessage(diverged);
        played.status = 4;
    }
    played.seconds = SecondsSince(start);
    played.retraces = counted.retraces;
    return played;
}

// The retraces pelko-run counted, from its last line: "end: ... after R retraces".
long PelkoRunRetraces(const std::string& err) {
    const size_t after = err.rfind(" after ");
    return after == std::string::npos ? -1 : std::stol(err.substr(after + 7));
}

TEST(WindowPlayback, ARecordingMadeHeadlessKeepsItsPaceAtThePrompt) {
    SdlEnv env("dummy", "dummy");
    test::PackageFolder recorded, played, scratch;
    recorded.CopyBuiltPackage();
    played.CopyBuiltPackage();
    // The instructions question waits about two seconds before N answers it.
    std::ofstream(scratch / "script.txt") << "400 type n\n";
    const fs::path rec = scratch / "headless.rec";
    const std::string command = std::string("'") + PELKO_RUN + "' --dir '" + recorded.path().string() +
                                "' --seed 3 --input '" + (scratch / "script.txt").string() +
                                "' --max-retraces 460 --record '" + rec.string() + "' >/dev/null 2>'" +
                                (scratch / "err.txt").string() + "'";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 3);
    const long recordedRetraces = PelkoRunRetraces(test::Slurp(scratch / "err.txt"));
    ASSERT_EQ(recordedRetraces, 460);
    const Played p = PlayInWindow(rec, played.path());
    EXPECT_EQ(p.status, 3) << p.ended;
    // Every retrace pelko-run counted, the prompt's idle ones among them, passes in the
    // window at 60 a second.
    // (The clock starts with the machine, before the game's start-up, and makes up for at
    // most kMaxCatchUp retraces of a late start.)
    EXPECT_NEAR(p.retraces, recordedRetraces, 1);
    EXPECT_GE(p.seconds, (recordedRetraces - RetraceClock::kMaxCatchUp - 1) / 60.0);
    EXPECT_LE(p.seconds, recordedRetraces / 60.0 + 1.0);
}

TEST(WindowPlayback, ARecordingMadeInTheWindowKeepsItsPaceAtThePrompt) {
    SdlEnv env("dummy", "dummy");
    test::PackageFolder recorded, played, scratch;
    recorded.CopyBuiltPackage();
    played.CopyBuiltPackage();
    const fs::path rec = scratch / "window.rec";
    long recordedRetraces = 0;
    double recordedSeconds = 0;
    {
        std::ofstream out(rec, std::ios::binary);
        record::RecordingWriter writer(out);
        writer.Header(record::ReadPackageFacts(recorded.path()));
        SdlPlatform window;
        Counted counted(window);
        // Sixty idle retraces (a second) at the first prompt, then N; Esc held a
        // little later in flight.
        long idle = 0, answeredAt = -1;
        counted.hands = [&](long n, RetraceKind kind) {
            if (kind == RetraceKind::kIdle && answeredAt < 0 && ++idle == 60) {
                PushKey(SDL_SCANCODE_N, true);
                PushText("n");
                PushKey(SDL_SCANCODE_N, false);
                answeredAt = n;
            }
            if (answeredAt > 0 && n == answeredAt + 60) PushKey(SDL_SCANCODE_ESCAPE, true);
        };
        record::RecordingMachine recorder(counted, writer);
        ProgramOptions program;
        program.folder = recorded.path();
        program.expectedLengths = *ReadRecordedLengths(PELKO_BUILT_EXE);
        const auto start = Clock::now();
        const int status = RunProgram(recorder, program);
        recordedSeconds = SecondsSince(start);
        recorder.WriteEnd(record::EndKind::kExit, status);
        ASSERT_EQ(status, 0);
        recordedRetraces = counted.retraces;
    }
    const Played p = PlayInWindow(rec, played.path());
    EXPECT_EQ(p.status, 0) << p.ended;
    // The title's wait and the prompt's wait are played as long as they were recorded.
    EXPECT_NEAR(p.retraces, recordedRetraces, 1);
    EXPECT_NEAR(p.seconds, recordedSeconds, 0.5);
    EXPECT_GE(p.seconds, (recordedRetraces - RetraceClock::kMaxCatchUp - 1) / 60.0);
}

// A libpng simple read as RGB (an indexed picture through its palette).
std::vector<uint8_t> ReadRgb(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    return rgb;
}

TEST(WindowScreenshot, EqualsPelkoRunsPictureOfTheSameMomentOfARecording) {
    SdlEnv env("dummy", "dummy");
    test::PackageFolder recorded, played, snapped, scratch;
    recorded.CopyBuiltPackage();
    played.CopyBuiltPackage();
    snapped.CopyBuiltPackage();
    const fs::path rec = scratch / "title.rec";
    const std::string record = std::string("'") + PELKO_RUN + "' --dir '" + recorded.path().string() +
                               "' --seed 9 --max-retraces 200 --record '" + rec.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(record.c_str())), 3);
    // F12 pushed after the window's 150th retrace is taken at the 151st, which shows the
    // picture pelko-run snaps when retrace 151 completes.
    const std::string snap = std::string("'") + PELKO_RUN + "' --play '" + rec.string() + "' --dir '" +
                             snapped.path().string() + "' --snap 151:'" + (scratch / "snap.png").string() +
                             "' >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(snap.c_str())), 3);

    record::Recording recording;
    std::string error;
    ASSERT_TRUE(record::LoadRecording(rec, recording, error)) << error;
    ASSERT_TRUE(record::PutRecordedScores(played.path(), recording.header));
    SdlPlatform window;
    window.SetScreenshotFolders(scratch / "shots", scratch / "player");
    Counted counted(window);
    counted.hands = [](long n, RetraceKind) {
        if (n == 150) {
            PushKey(SDL_SCANCODE_F12, true);
            PushKey(SDL_SCANCODE_F12, false);
        }
    };
    record::PlaybackMachine playback(counted, recording);
    ProgramOptions program;
    program.folder = played.path();
    program.expectedLengths = *ReadRecordedLengths(PELKO_BUILT_EXE);
    EXPECT_THROW(RunProgram(playback, program), record::PlaybackEnded);
    ASSERT_EQ(window.screenshots().size(), 1u);
    const std::vector<uint8_t> shot = ReadRgb(window.screenshots()[0]);
    const std::vector<uint8_t> expected = ReadRgb(scratch / "snap.png");
    ASSERT_EQ(shot.size(), 640u * 350u * 3u);
    EXPECT_TRUE(shot == expected);
    long lit = 0;
    for (uint8_t v : shot) lit += v != 0;
    EXPECT_GT(lit, 1000);  // the title, not a blank screen
}

}  // namespace
}  // namespace pelko
