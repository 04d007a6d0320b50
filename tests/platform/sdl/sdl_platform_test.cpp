// The SDL machine without a screen or a sound card: SDL's dummy video driver, its disk sound
// driver writing the raw samples to a file, and key events pushed into SDL's event queue.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/parts/pad_mapping.h"

#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_env.h"
#include "tests/platform/sdl/sdl_events.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A platform on the dummy display with the graphics window shown, as after start-up.
struct WindowedPlatform {
    SdlEnv env{"dummy", "dummy"};
    SdlPlatform p;
    WindowedPlatform() {
        EXPECT_TRUE(p.IsColourDisplay());
        p.SetVideoMode(16);
    }
};

TEST(SdlKeyboard, HeldKeysGiveTheScannerBitsUntilReleasedOrFocusIsLost) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);  // the scanner's bit alone while nothing is held

    struct Case {
        SDL_Scancode key;
        uint8_t bits;
    } cases[] = {
        // clang-format off
        {SDL_SCANCODE_LEFT, 1}, {SDL_SCANCODE_A, 1},       {SDL_SCANCODE_RIGHT, 2},  {SDL_SCANCODE_D, 2},
        {SDL_SCANCODE_DOWN, 4}, {SDL_SCANCODE_LSHIFT, 4},  {SDL_SCANCODE_UP, 8},     {SDL_SCANCODE_W, 8},
        {SDL_SCANCODE_SPACE, 16}, {SDL_SCANCODE_LCTRL, 16}, {SDL_SCANCODE_RCTRL, 16}, {SDL_SCANCODE_RETURN, 32},
        // Letters that type answers are never held keys.
        {SDL_SCANCODE_S, 0}, {SDL_SCANCODE_Y, 0}, {SDL_SCANCODE_N, 0}, {SDL_SCANCODE_Q, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        PushKey(c.key, true);
        p.Retrace();
        EXPECT_EQ(p.ReadKeyFlags(), 0x80 | c.bits) << SDL_GetScancodeName(c.key);
        PushKey(c.key, false);
        p.Retrace();
        EXPECT_EQ(p.ReadKeyFlags(), 0x80) << SDL_GetScancodeName(c.key) << " released";
    }

    // Keys held together combine; releasing one of two keys of a bit keeps the bit.
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_SPACE, true);
    PushKey(SDL_SCANCODE_LEFT, false);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80 | 1 | 8 | 16);

    // Losing the focus releases everything: the key-up events will go to another window. (It
    // also pauses the game; the key pressed after it lets it go on, and is the pause's own.)
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(SDL_SCANCODE_SPACE, true);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);
}

TEST(SdlKeyboard, ATapBetweenTwoReadsIsSeenByOneRead) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);
    PushKey(SDL_SCANCODE_SPACE, true);
    PushKey(SDL_SCANCODE_SPACE, false);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80 | 16);
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);
}

TEST(SdlKeyboard, TypedKeysEnterTheBufferAsTheBiosWouldGiveThem) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    PushText("aS");
    PushText("\xc3\xa9!");  // a character outside ASCII is not typed, the "!" is
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_TAB, true);
    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_DOWN, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_RIGHT, true, KMOD_NONE, true);  // typematic repeats type again
    PushKey(SDL_SCANCODE_F3, true);                      // (F1 is the window's settings key)
    PushKey(SDL_SCANCODE_F10, true);
    PushKey(SDL_SCANCODE_Q, true);  // a letter's key types nothing itself: its text event does
    p.Retrace();
    std::vector<std::pair<int, int>> got;
    for (TypedKey k : DrainKeys(p)) got.push_back({k.ch, k.scan});
    std::vector<std::pair<int, int>> want = {{'a', 0},  {'S', 0},  {'!', 0},  {8, 0x0E}, {13, 0x1C}, {9, 0x0F},
                                             {0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}, {0, 0x3D},  {0, 0x44}};
    EXPECT_EQ(got, want);

    // The buffer holds 15 keys; what is typed into a full buffer is lost.
    PushText("ABCDEFGHIJKLMNOPQRST");
    p.Retrace();
    std::string typed;
    for (TypedKey k : DrainKeys(p)) typed += static_cast<char>(k.ch);
    EXPECT_EQ(typed, "ABCDEFGHIJKLMNO");
}

TEST(SdlKeyboard, EscAndClosingTheWindowAreTheQuitKey) {
    {
        WindowedPlatform w;
        PushKey(SDL_SCANCODE_ESCAPE, true);
        PushKey(SDL_SCANCODE_ESCAPE, false);  // a short tap between two polls still quits
        w.p.Retrace();
        EXPECT_EQ(w.p.ReadKeyFlags(), 0x80 | 0x40);
        std::vector<TypedKey> keys = DrainKeys(w.p);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].ch, 27);
    }
    for (bool viaQuitEvent : {true, false}) {
        WindowedPlatform w;
        if (viaQuitEvent) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
        w.p.Retrace();
        EXPECT_EQ(w.p.ReadKeyFlags(), 0x80 | 0x40);
        // A prompt that reads only typed keys sees an Esc, which ends the program there too.
        std::vector<TypedKey> keys = DrainKeys(w.p);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].ch, 27);
    }
}

TEST(SdlKeyboard, FullscreenKeysToggleTheWindowAndNeverReachTheGame) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    ASSERT_TRUE(p.window().shown());
    const bool before = p.window().fullscreen();
    PushKey(SDL_SCANCODE_F11, true);
    PushKey(SDL_SCANCODE_F11, false);
    p.Retrace();
    EXPECT_NE(p.window().fullscreen(), before);
    PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);  // not the continue key
    PushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    p.Retrace();
    EXPECT_EQ(p.window().fullscreen(), before);
    EXPECT_TRUE(DrainKeys(p).empty());  // no Enter, no F11 in the buffer
}

TEST(SdlWindow, TextModesHideTheWindowAndGraphicsShowIt) {
    SdlEnv env("dummy", "dummy");
    SdlPlatform p;
    EXPECT_EQ(p.GetVideoMode(), 3);
    ASSERT_TRUE(p.IsColourDisplay());
    ASSERT_TRUE(p.HasEga());
    EXPECT_FALSE(p.window().shown());  // the checks run on the text screen
    p.SetVideoMode(16);
    EXPECT_EQ(p.GetVideoMode(), 16);
    EXPECT_TRUE(p.window().shown());
    p.SetVideoMode(3);
    EXPECT_EQ(p.GetVideoMode(), 3);
    EXPECT_FALSE(p.window().shown());
    // The text screen is the player's terminal; clearing it writes nothing, so nothing printed
    // before is wiped.
    testing::internal::CaptureStdout();
    p.PrintLine("SORRY...");
    p.ClearTextScreen();
    p.PrintLine("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SORRY...\n\n");
}

TEST(SdlWindow, WaitingForAKeySleepsOnTheRetraceClockOnceThePollsFindNothing) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    TypedKey k;
    p.Retrace();
    for (int i = 1; i < Platform::kIdlePolls; ++i) ASSERT_FALSE(p.TakeKey(k));
    // From here every kIdlePolls polls without a retrace count as one retrace, which waits for
    // the clock's tick: 10 of them take about 10 retraces where busy polls would take
    // microseconds (a clock that fell behind catches up by at most kMaxCatchUp ticks).
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 9 * Platform::kIdlePolls + 1; ++i) ASSERT_FALSE(p.TakeKey(k));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, (10 - RetraceClock::kMaxCatchUp - 0.5) / RetraceClock::kRetraceHz);
    EXPECT_LE(seconds, 10.0 / RetraceClock::kRetraceHz + 0.5);
    // A key typed meanwhile is found by the polls after the next idle retrace.
    PushText("y");
    bool got = false;
    for (int i = 0; i < Platform::kIdlePolls && !got; ++i) got = p.TakeKey(k);
    ASSERT_TRUE(got);
    EXPECT_EQ(k.ch, 'y');
}

// A plane with nothing drawn on it, for the window to show.
struct BlankFrame {
    std::vector<uint8_t> plane = std::vector<uint8_t>(65536 * 8, 0);
    uint8_t palette[16] = {};
    Frame frame;
    BlankFrame() {
        frame.plane = plane.data();
        frame.palette = palette;
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `push` on another thread after `ms` milliseconds, while this one waits in the game.
class Later {
public:
    template <typename F>
    Later(int ms, F push)
        : thread_([ms, push] {
              std::this_thread::sleep_for(std::chrono::milliseconds(ms));
              push();
          }) {}
    ~Later() { thread_.join(); }

private:
    std::thread thread_;
};

TEST(SdlPause, ThePauseKeyHoldsTheGameInItsRetraceUntilAnyKeyWithNoBurstAfterwards) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    BlankFrame f;
    p.AttachFrame(&f.frame);
    p.Retrace();
    const long uploads = p.window().uploads();
    PushKey(SDL_SCANCODE_PAUSE, true);
    PushKey(SDL_SCANCODE_PAUSE, false);
    const auto start = std::chrono::steady_clock::now();
    {
        // Space, the fire key, lets the game go on; it neither fires nor types its blank.
        Later resume(300, [] {
            PushKey(SDL_SCANCODE_SPACE, true);
            PushText(" ");
        });
        p.Retrace();
    }
    EXPECT_GE(SecondsSince(start), 0.28);
    EXPECT_FALSE(p.paused());
    EXPECT_EQ(p.window().uploads(), uploads + 2);  // the picture with the mark, then without it
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);
    EXPECT_TRUE(DrainKeys(p).empty());
    // The clock starts afresh: six retraces take six periods, not one burst of the missed ones.
    const auto after = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) p.Retrace();
    EXPECT_GE(SecondsSince(after), 5.5 / RetraceClock::kRetraceHz);
    // Keys work again.
    PushKey(SDL_SCANCODE_SPACE, true);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80 | kKeyFire);
}

TEST(SdlPause, LosingTheFocusOrMinimisingPausesAndClosingTheWindowStillEndsTheGame) {
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(static_cast<int>(event));
        WindowedPlatform w;
        SdlPlatform& p = w.p;
        PushWindowEvent(event);
        const auto start = std::chrono::steady_clock::now();
        {
            Later close(200, [] {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            });
            p.Retrace();
        }
        EXPECT_GE(SecondsSince(start), 0.18);
        EXPECT_FALSE(p.paused());
        EXPECT_EQ(p.ReadKeyFlags(), 0x80 | kKeyQuit);
        const std::vector<TypedKey> keys = DrainKeys(p);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0], kTypedEsc);
    }
}

// The text screen (the window hidden) has no pause: nothing could let it go there.
TEST(SdlPause, TheTextScreenNeverPauses) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    PushKey(SDL_SCANCODE_PAUSE, true);
    p.SetVideoMode(3);  // hiding the window also takes its focus
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(SDL_SCANCODE_PAUSE, true);
    const auto start = std::chrono::steady_clock::now();
    p.Retrace();
    p.Retrace();
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_FALSE(p.paused());
}

TEST(SdlPause, APromptWaitingForAKeyPausesTooAndTheResumingKeyAnswersNothing) {
    WindowedPlatform w;
    SdlPlatform& p = w.p;
    TypedKey k;
    p.Retrace();
    for (int i = 1; i < Platform::kIdlePolls; ++i) ASSERT_FALSE(p.TakeKey(k));
    PushKey(SDL_SCANCODE_PAUSE, true);
    const auto start = std::chrono::steady_clock::now();
    {
        Later resume(200, [] {
            PushKey(SDL_SCANCODE_Y, true);
            PushText("y");
        });
        EXPECT_FALSE(p.TakeKey(k));  // the Y that resumed is no answer
    }
    EXPECT_GE(SecondsSince(start), 0.18);
    // The prompt reads on and gets the next key typed, which comes with the next idle retrace.
    PushKey(SDL_SCANCODE_N, true);
    PushText("n");
    bool got = false;
    for (int i = 0; i < 2 * Platform::kIdlePolls && !got; ++i) got = p.TakeKey(k);
    ASSERT_TRUE(got);
    EXPECT_EQ(k, (TypedKey{'n', 0}));
}

TEST(SdlGamepad, APadPluggedInFliesContinuesQuitsAndAnswersAndLetsGoWhenUnplugged) {
    SdlEnv env("dummy", "dummy");
    env.Set("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    SdlPlatform p;
    ASSERT_TRUE(p.IsColourDisplay());
    p.SetVideoMode(16);
    EXPECT_EQ(p.gamepads().count(), 0);
    VirtualPad pad;
    p.Retrace();
    ASSERT_EQ(p.gamepads().count(), 1);

    struct Case {
        const char* what;
        int button, axis, value;  // a button (axis -1) or an axis (button -1)
        uint8_t bits;
        std::vector<TypedKey> typed;
    } cases[] = {
        {"A fires", kPadA, -1, 0, kKeyFire, {}},
        {"B shields", kPadB, -1, 0, kKeyShield, {}},
        {"right shoulder thrusts", kPadRightShoulder, -1, 0, kKeyThrust, {}},
        {"d-pad left turns", kPadLeft, -1, 0, kKeyLeft, {}},
        {"stick right turns", -1, kPadLeftX, 32767, kKeyRight, {}},
        {"right trigger thrusts", -1, kPadRightTrigger, 32767, kKeyThrust, {}},
        {"Start continues", kPadStart, -1, 0, kKeyContinue, {kTypedEnter}},
        {"Y answers yes", kPadY, -1, 0, 0, {TypedKey{'Y', 0}}},
        {"X answers no", kPadX, -1, 0, 0, {TypedKey{'N', 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.button >= 0) pad.Button(c.button, true);
        if (c.axis >= 0) pad.Axis(c.axis, c.value);
        p.Retrace();
        EXPECT_EQ(p.ReadKeyFlags(), 0x80 | c.bits);
        EXPECT_EQ(DrainKeys(p), c.typed);
        if (c.button >= 0) pad.Button(c.button, false);
        if (c.axis >= 0) pad.Axis(c.axis, c.axis == kPadRightTrigger ? -32768 : 0);  // a trigger at rest
        p.Retrace();
        EXPECT_EQ(p.ReadKeyFlags(), 0x80);
    }
    // Unplugged while fire is held: the ship stops firing.
    pad.Button(kPadA, true);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80 | kKeyFire);
    pad.Unplug();
    p.Retrace();
    EXPECT_EQ(p.gamepads().count(), 0);
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);

    // Plugged in again: any button lets a paused game go on, and does nothing else.
    VirtualPad again;
    p.Retrace();
    ASSERT_EQ(p.gamepads().count(), 1);
    PushKey(SDL_SCANCODE_PAUSE, true);
    const auto start = std::chrono::steady_clock::now();
    {
        Later resume(200, [&again] { again.Button(kPadA, true); });
        p.Retrace();
    }
    EXPECT_GE(SecondsSince(start), 0.18);
    EXPECT_FALSE(p.paused());
    EXPECT_EQ(p.ReadKeyFlags(), 0x80);  // the A that resumed does not fire
    again.Button(kPadA, false);
    p.Retrace();
    // Back quits as Esc does.
    again.Button(kPadBack, true);
    p.Retrace();
    EXPECT_EQ(p.ReadKeyFlags(), 0x80 | kKeyQuit);
    EXPECT_EQ(DrainKeys(p), std::vector<TypedKey>{kTypedEsc});
}

TEST(SdlPlatformStart, NoDisplayIsReportedAndTheSoundDeviceIsNeverProbedBeforeThePicture) {
    SdlEnv env("no-such-video-driver", "no-such-audio-driver");
    testing::internal::CaptureStderr();
    bool colour;
    {
        SdlPlatform p;
        colour = p.IsColourDisplay();
        EXPECT_FALSE(p.speaker().open());
        p.QueueTone(440, 5);  // silently nothing
        EXPECT_FALSE(p.speaker().playing());
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(colour);  // the game then says a colour display is required
    EXPECT_EQ(err.find("sound"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot open a display"), std::string::npos) << err;
}

TEST(SdlPlatformStart, NoSoundDeviceIsSaidOnceWhenThePictureFirstShows) {
    SdlEnv env("dummy", "no-such-audio-driver");
    testing::internal::CaptureStderr();
    {
        SdlPlatform p;
        ASSERT_TRUE(p.IsColourDisplay());
        p.SetVideoMode(16);
        p.SetVideoMode(3);
        p.SetVideoMode(16);
        EXPECT_FALSE(p.speaker().open());
        p.QueueTone(440, 5);
        EXPECT_FALSE(p.speaker().playing());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("PELKO100: no sound device, playing silently ("), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(SdlSpeaker, WhatIsWrittenToStandardErrorWhileProbingGoesNowhere) {
    testing::internal::CaptureStderr();
    ASSERT_EQ(write(STDERR_FILENO, "before\n", 7), 7);
    WithStandardErrorSilenced([] { ASSERT_EQ(write(STDERR_FILENO, "ALSA lib\n", 9), 9); });
    ASSERT_EQ(write(STDERR_FILENO, "after\n", 6), 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "before\nafter\n");
}

// Reads the raw 16-bit mono samples that the disk sound driver wrote.
std::vector<int16_t> ReadSamples(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SdlSpeaker, AQueuedToneComesOutAsASquareWaveOfItsFrequencyAndLength) {
    fs::path file = fs::temp_directory_path() / ("pelko-tone-" + std::to_string(getpid()) + ".raw");
    {
        SdlEnv env("dummy", "disk", file.string());
        SdlPlatform p;
        EXPECT_FALSE(p.speaker().open());  // not before the picture shows
        ASSERT_TRUE(p.IsColourDisplay());
        p.SetVideoMode(16);
        ASSERT_TRUE(p.speaker().open());
        p.QueueTone(440, 4.55);  // 4.55 ticks of 1/18.2 s: a quarter of a second
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (p.speaker().playing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the fade-out and one buffer more
    }
    std::vector<int16_t> s = ReadSamples(file);
    fs::remove(file);
    const double rate = SdlSpeaker::kSampleRate;
    long first = -1, last = -1;
    for (long i = 0; i < static_cast<long>(s.size()); ++i)
        if (s[i] != 0) {
            if (first < 0) first = i;
            last = i;
        }
    ASSERT_GE(first, 0) << "no sound in " << s.size() << " samples";
    // Length: 0.25 s, plus the millisecond of fade-out after it.
    EXPECT_NEAR((last - first + 1) / rate, 0.251, 0.0015);
    // Frequency: count whole periods between the first and the last rising edge.
    std::vector<long> rising;
    for (long i = first + 1; i <= last; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) rising.push_back(i);
    ASSERT_GE(rising.size(), 100u);
    double frequency = (rising.size() - 1) * rate / (rising.back() - rising.front());
    EXPECT_NEAR(frequency, 440.0, 0.5);
    // A square wave: at full level except at its edges, half the time up, about -12 dBFS.
    long up = 0, down = 0, edge = 0;
    for (long i = first + 96; i <= last - 96; ++i) {
        if (s[i] == ToneQueue::kAmplitude)
            ++up;
        else if (s[i] == -ToneQueue::kAmplitude)
            ++down;
        else
            ++edge;
    }
    EXPECT_EQ(ToneQueue::kAmplitude, 8192);
    EXPECT_NEAR(static_cast<double>(up) / down, 1.0, 0.02);
    EXPECT_LE(edge, 2 * static_cast<long>(rising.size()) + 2);  // at most one smoothed sample per edge
}

TEST(SdlSpeaker, TheDeviceRestsUntilATonePlaysIsSilentWhileHeldAndRestsAgainAfterwards) {
    fs::path file = fs::temp_directory_path() / ("pelko-rest-" + std::to_string(getpid()) + ".raw");
    {
        SdlEnv env("dummy", "disk", file.string());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);  // kept up between the speaker's
        SdlSpeaker speaker;
        speaker.Open();
        ASSERT_TRUE(speaker.open());
        EXPECT_FALSE(speaker.running());
        speaker.Rest();
        speaker.Queue(440, 4.55);  // a quarter of a second
        EXPECT_TRUE(speaker.running());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        speaker.Rest();  // still playing: runs on
        EXPECT_TRUE(speaker.running());
        speaker.Hold(true);  // paused: silent, the rest of the tone kept
        EXPECT_FALSE(speaker.running());
        EXPECT_TRUE(speaker.playing());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        speaker.Queue(880, 1);  // a tone queued while held waits for the pause to end
        EXPECT_FALSE(speaker.running());
        speaker.Queue(0, 0);
        speaker.Queue(440, 4.55);
        speaker.Hold(false);
        EXPECT_TRUE(speaker.running());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (speaker.playing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the fade-out
        speaker.Rest();
        EXPECT_FALSE(speaker.running());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::vector<int16_t> s = ReadSamples(file);
    fs::remove(file);
    // The tone sounds for about 0.05 s, then nothing for the 0.3 s held, then a quarter second.
    long first = -1, sounding = 0, longestGap = 0, gap = 0;
    for (long i = 0; i < static_cast<long>(s.size()); ++i) {
        if (s[i] == 0) {
            ++gap;
            continue;
        }
        if (first >= 0) longestGap = std::max(longestGap, gap);
        gap = 0;
        if (first < 0) first = i;
        ++sounding;
    }
    ASSERT_GE(first, 0);
    const double rate = SdlSpeaker::kSampleRate;
    EXPECT_GE(longestGap / rate, 0.25);
    EXPECT_NEAR(sounding / rate, 0.30, 0.04);
}

}  // namespace
}  // namespace pelko
