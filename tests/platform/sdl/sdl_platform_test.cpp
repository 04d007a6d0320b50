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

#include "platform/sdl/sdl_platform.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Sets the SDL drivers for one test and restores the environment afterwards.
class SdlEnv {
public:
    SdlEnv(const char* video, const char* audio, const std::string& audioFile = "") {
        Set("SDL_VIDEODRIVER", video);
        Set("SDL_AUDIODRIVER", audio);
        if (!audioFile.empty()) Set("SDL_DISKAUDIOFILE", audioFile.c_str());
    }
    ~SdlEnv() {
        for (auto& [name, value] : saved_) {
            if (value.second)
                setenv(name.c_str(), value.first.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, {old ? old : "", old != nullptr}});
        setenv(name, value, 1);
    }
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
};

void PushKey(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

std::vector<TypedKey> DrainKeys(SdlPlatform& p) {
    std::vector<TypedKey> keys;
    TypedKey k;
    while (p.TakeKey(k)) keys.push_back(k);
    return keys;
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
        {SDL_SCANCODE_LEFT, 1}, {SDL_SCANCODE_A, 1},       {SDL_SCANCODE_RIGHT, 2},  {SDL_SCANCODE_D, 2},
        {SDL_SCANCODE_DOWN, 4}, {SDL_SCANCODE_LSHIFT, 4},  {SDL_SCANCODE_UP, 8},     {SDL_SCANCODE_W, 8},
        {SDL_SCANCODE_SPACE, 16}, {SDL_SCANCODE_LCTRL, 16}, {SDL_SCANCODE_RCTRL, 16}, {SDL_SCANCODE_RETURN, 32},
        // Letters that type answers are never held keys.
        {SDL_SCANCODE_S, 0}, {SDL_SCANCODE_Y, 0}, {SDL_SCANCODE_N, 0}, {SDL_SCANCODE_Q, 0},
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

    // Losing the focus releases everything: the key-up events will go to another window.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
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
    PushKey(SDL_SCANCODE_F1, true);
    PushKey(SDL_SCANCODE_F10, true);
    PushKey(SDL_SCANCODE_Q, true);  // a letter's key types nothing itself: its text event does
    p.Retrace();
    std::vector<std::pair<int, int>> got;
    for (TypedKey k : DrainKeys(p)) got.push_back({k.ch, k.scan});
    std::vector<std::pair<int, int>> want = {{'a', 0}, {'S', 0},   {'!', 0},   {8, 0x0E},  {13, 0x1C}, {9, 0x0F},
                                             {0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}, {0, 0x3B}, {0, 0x44}};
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
    for (int i = 1; i < SdlPlatform::kIdlePolls; ++i) ASSERT_FALSE(p.TakeKey(k));
    // From here each poll waits for the next retrace tick or event: 30 polls take about half
    // a second where busy polls would take microseconds (a lower bound only, with room for
    // polls that window events wake early).
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) ASSERT_FALSE(p.TakeKey(k));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 20 / RetraceClock::kRetraceHz);
    // A key typed meanwhile is found at once.
    PushText("y");
    ASSERT_TRUE(p.TakeKey(k));
    EXPECT_EQ(k.ch, 'y');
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

}  // namespace
}  // namespace pelko
