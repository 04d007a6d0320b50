// The player's settings in the window machine, on SDL's dummy video driver with pushed events:
// bindings, the settings overlay, the volume on the disk sound driver, and screenshots.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <sys/wait.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/parts/key_mapping.h"
#include "platform/parts/pad_mapping.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl/sdl_env.h"
#include "tests/platform/sdl/sdl_events.h"
#include "tests/support/commands.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A plane with a few lines drawn on it, for the window to show.
struct SmallFrame {
    std::vector<uint8_t> plane = std::vector<uint8_t>(65536 * 8, 0);
    uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    Frame frame;
    SmallFrame() {
        for (int x = 0; x < 640; ++x) plane[100 * 1280 + x] = 14;
        for (int y = 0; y < 350; ++y) plane[y * 1280 + 321] = 4;
        frame.plane = plane.data();
        frame.palette = palette;
    }
};

// The window machine on the dummy display with its picture shown, with the settings handed to
// its keeper kept here.
struct Window {
    SdlEnv env{"dummy", "dummy"};
    std::vector<Settings> kept;
    SmallFrame f;
    SdlPlatform p;
    explicit Window(const Settings& stored = {})
        : p(stored, std::nullopt, [this](const Settings& s) { kept.push_back(s); }) {
        EXPECT_TRUE(p.IsColourDisplay());
        p.SetVideoMode(16);
        p.AttachFrame(&f.frame);
        p.Retrace();
    }
};

void Tap(SDL_Scancode key) {
    PushKey(key, true);
    PushKey(key, false);
}

TEST(SdlSettings, AReboundFireKeySetsTheFireBitAndTheOldOneNoLonger) {
    Settings stored;
    stored.bindings.RebindKey(Action::kFire, kPosA);
    stored.bindings.RebindKey(Action::kSound, SDL_SCANCODE_S);
    Window w(stored);
    PushKey(SDL_SCANCODE_A, true);
    w.p.Retrace();
    EXPECT_EQ(w.p.ReadKeyFlags(), 0x80 | kKeyFire);  // A no longer turns: it fires
    PushKey(SDL_SCANCODE_A, false);
    PushKey(SDL_SCANCODE_SPACE, true);
    w.p.Retrace();
    EXPECT_EQ(w.p.ReadKeyFlags(), 0x80);
    // S, bound to the sound, types S whatever the layout prints on it; F2 is a plain function
    // key again.
    Tap(SDL_SCANCODE_F2);
    Tap(SDL_SCANCODE_S);
    w.p.Retrace();
    EXPECT_EQ(DrainKeys(w.p), (std::vector<TypedKey>{TypedFunctionKey(2), TypedKey{'S', 0}}));
    EXPECT_TRUE(w.kept.empty());  // nothing changed: nothing written
}

TEST(SdlSettings, TheOverlayHoldsTheGameRebindsByPressingAndClosesWithNoCatchUp) {
    Window w;
    const long uploads = w.p.window().uploads();
    Tap(SDL_SCANCODE_F1);
    const auto start = std::chrono::steady_clock::now();
    std::thread hands([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Down to fire, choose it, press X: X is the fire key. Then down to the volume line
        // and one step left, and Esc closes.
        for (int i = 0; i < static_cast<int>(Action::kFire); ++i) Tap(SDL_SCANCODE_DOWN);
        Tap(SDL_SCANCODE_RETURN);
        PushText("\r");
        Tap(SDL_SCANCODE_X);
        PushText("x");
        while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int i = static_cast<int>(Action::kFire); i < SettingsOverlay::kVolumeLine; ++i) Tap(SDL_SCANCODE_DOWN);
        Tap(SDL_SCANCODE_LEFT);
        Tap(SDL_SCANCODE_ESCAPE);
    });
    w.p.Retrace();
    hands.join();
    EXPECT_GE(SecondsSince(start), 0.28);
    EXPECT_FALSE(w.p.overlayOpen());
    EXPECT_GE(w.p.window().uploads(), uploads + 2);  // with the overlay, then without
    // None of the overlay's keys reached the game.
    EXPECT_EQ(w.p.ReadKeyFlags(), 0x80);
    EXPECT_TRUE(DrainKeys(w.p).empty());
    // Kept as the file holds them: X fires, the volume is 90.
    ASSERT_FALSE(w.kept.empty());
    EXPECT_EQ(w.kept.back().bindings.KeysOf(Action::kFire), std::vector<int>{SDL_SCANCODE_X});
    EXPECT_EQ(w.kept.back().volume, 90);
    EXPECT_EQ(w.p.speaker().volume(), 90);
    // No burst of the retraces the overlay held back.
    const auto after = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) w.p.Retrace();
    EXPECT_GE(SecondsSince(after), 5.5 / RetraceClock::kRetraceHz);
    PushKey(SDL_SCANCODE_X, true);
    w.p.Retrace();
    EXPECT_EQ(w.p.ReadKeyFlags(), 0x80 | kKeyFire);
    PushKey(SDL_SCANCODE_X, false);
    PushKey(SDL_SCANCODE_SPACE, true);
    w.p.Retrace();
    EXPECT_EQ(w.p.ReadKeyFlags(), 0x80);
}

TEST(SdlSettings, TheOverlayOpensFromThePadAndIsWalkedByItAlone) {
    SdlEnv joystickEvents("dummy", "dummy");
    joystickEvents.Set("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    Window w;
    VirtualPad pad;
    w.p.Retrace();
    ASSERT_EQ(w.p.gamepads().count(), 1);
    auto press = [&](int button) {
        pad.Button(button, true);
        SDL_PumpEvents();
        pad.Button(button, false);
        SDL_PumpEvents();
    };
    std::thread hands([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Down to the pause-mark line (up from the first line wraps to the last), switch it,
        // then B closes.
        press(kPadUp);
        press(kPadUp);
        press(kPadUp);
        press(kPadRight);
        press(kPadB);
    });
    pad.Button(kPadGuide, true);
    w.p.Retrace();  // opens, and stands still until B
    hands.join();
    EXPECT_FALSE(w.p.overlayOpen());
    ASSERT_FALSE(w.kept.empty());
    EXPECT_FALSE(w.kept.back().window.pauseMark);
    pad.Button(kPadGuide, false);
    w.p.Retrace();
    EXPECT_EQ(w.p.ReadKeyFlags(), 0x80);  // the d-pad and B neither thrust nor shield
}

TEST(SdlSettings, WithoutThePauseMarkAPausedGameShowsItsPictureUnchanged) {
    for (bool mark : {true, false}) {
        SCOPED_TRACE(mark ? "with the mark" : "without it");
        Settings stored;
        stored.window.pauseMark = mark;
        Window w(stored);
        const long uploads = w.p.window().uploads();
        Tap(SDL_SCANCODE_PAUSE);
        std::thread hands([] {
            // Space only once the machine has taken the Pause: both in one pump would never
            // show a paused picture.
            while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Tap(SDL_SCANCODE_SPACE);
        });
        w.p.Retrace();
        hands.join();
        EXPECT_FALSE(w.p.paused());
        // The mark is a picture of its own, made when it comes and again when it goes.
        EXPECT_EQ(w.p.window().uploads(), uploads + (mark ? 2 : 0));
    }
}

TEST(SdlSettings, ThePointerHidesInFullscreenAndOnceItStandsStill) {
    Window w;
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Tap(SDL_SCANCODE_F11);
    w.p.Retrace();
    EXPECT_TRUE(w.p.window().fullscreen());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Tap(SDL_SCANCODE_F11);
    w.p.Retrace();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    ASSERT_EQ(w.kept.size(), 2u);  // fullscreen on and off again, kept each time
    EXPECT_FALSE(w.kept.back().window.fullscreen);
    const auto start = std::chrono::steady_clock::now();
    while (SecondsSince(start) < 2.1) w.p.Retrace();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&e);
    w.p.Retrace();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(SdlSettings, TheWindowComesBackWhereAndAsLargeAsItWasLeft) {
    Settings stored;
    stored.window.pauseMark = false;
    WindowSettings left;
    {
        Window w(stored);
        int x, y, width, height;
        ASSERT_TRUE(w.p.window().Place(x, y, width, height));
        w.p.KeepWindowPlace();
        EXPECT_TRUE(w.kept.empty());  // not moved, nothing kept
        // The player moves and resizes it (the machine's one window, by SDL's numbering).
        SDL_Window* shown = nullptr;
        for (Uint32 id = 1; !shown && id < 64; ++id) shown = SDL_GetWindowFromID(id);
        ASSERT_NE(shown, nullptr);
        SDL_SetWindowSize(shown, 900, 700);
        SDL_SetWindowPosition(shown, 40, 30);
        w.p.KeepWindowPlace();
        ASSERT_EQ(w.kept.size(), 1u);
        left = w.kept.back().window;
        EXPECT_EQ(left, (WindowSettings{900, 700, true, 40, 30, false, false, false, false}));
    }
    stored.window = left;
    Window again(stored);
    int x, y, width, height;
    ASSERT_TRUE(again.p.window().Place(x, y, width, height));
    EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({40, 30, 900, 700}));
}

// Reads the raw 16-bit mono samples that the disk sound driver wrote.
std::vector<int16_t> ReadSamples(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SdlSettings, TheVolumeScalesTheSpeakerAndSilenceStillLetsTheTonesTakeTheirTime) {
    const fs::path file = fs::temp_directory_path() / ("pelko-volume-" + std::to_string(getpid()) + ".raw");
    double silentSeconds = 0;
    {
        SdlEnv env("dummy", "disk", file.string());
        Settings stored;
        stored.volume = 30;
        SdlPlatform p(stored);
        ASSERT_TRUE(p.IsColourDisplay());
        p.SetVideoMode(16);
        ASSERT_TRUE(p.speaker().open());
        auto playOut = [&p] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (p.speaker().playing() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        p.QueueTone(440, 4.55);
        playOut();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // Down to 0 with the volume key, three steps, while nothing plays.
        Tap(SDL_SCANCODE_PAGEDOWN);
        Tap(SDL_SCANCODE_PAGEDOWN);
        Tap(SDL_SCANCODE_PAGEDOWN);
        p.Retrace();
        EXPECT_EQ(p.speaker().volume(), 0);
        EXPECT_EQ(p.notice(), "VOLUME 0");
        const auto start = std::chrono::steady_clock::now();
        p.QueueTone(440, 4.55);
        playOut();
        silentSeconds = SecondsSince(start);
    }
    const std::vector<int16_t> s = ReadSamples(file);
    fs::remove(file);
    int peak = 0;
    long loud = 0;
    for (int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        loud += v != 0;
    }
    EXPECT_EQ(peak, 2458);                                                           // 30 % of the full 8192
    EXPECT_NEAR(loud / static_cast<double>(SdlSpeaker::kSampleRate), 0.251, 0.003);  // the first tone alone
    EXPECT_NEAR(silentSeconds, 0.25, 0.1);  // the silent tone still took its quarter second
}

// An RGB picture read back with libpng's simple reader (an indexed one through its palette).
std::vector<uint8_t> ReadRgb(const fs::path& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return rgb;
}

TEST(SdlSettings, F12WritesThePictureAsShownUnderANewNameEachTime) {
    const fs::path folder = fs::temp_directory_path() / ("pelko-shots-" + std::to_string(getpid()));
    fs::remove_all(folder);
    Window w;
    w.p.SetScreenshotFolders(folder / "pictures", folder / "player");
    Tap(SDL_SCANCODE_PAUSE);  // paused: the mark is the window's, never in the screenshot
    std::thread hands([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Tap(SDL_SCANCODE_F12);
        Tap(SDL_SCANCODE_F12);
        while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Tap(SDL_SCANCODE_SPACE);
    });
    w.p.Retrace();
    hands.join();
    ASSERT_EQ(w.p.screenshots().size(), 2u);
    EXPECT_NE(w.p.screenshots()[0], w.p.screenshots()[1]);
    EXPECT_EQ(w.p.screenshots()[0].parent_path(), folder / "pictures");
    EXPECT_EQ(w.p.notice(), "SCREENSHOT " + w.p.screenshots()[1].filename().string());
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = ReadRgb(w.p.screenshots()[0], width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 350);
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
        return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    };
    EXPECT_EQ(at(10, 100), 0xFFFF55);  // colour 14: palette 62, bright yellow
    EXPECT_EQ(at(321, 10), 0xAA0000);  // colour 4: palette 4, red
    EXPECT_EQ(at(10, 10), 0x000000);
    EXPECT_EQ(at(320, 175), 0x000000);  // no paused mark
    // Where the pictures folder cannot be made, the player's folder takes them.
    std::ofstream(folder / "blocked") << "a file";
    w.p.SetScreenshotFolders(folder / "blocked" / "pelko100", folder / "player");
    Tap(SDL_SCANCODE_F12);
    w.p.Retrace();
    ASSERT_EQ(w.p.screenshots().size(), 3u);
    EXPECT_EQ(w.p.screenshots()[2].parent_path(), folder / "player");
    fs::remove_all(folder);
}

// PELKO100.EXE with a settings file: every bad line is said on standard error, naming the
// file and the line, and the game goes on (here to its refusal of an unusable recording);
// --reset-settings keeps the defaults in the file at once.
TEST(SdlSettingsFile, WarningsNameFileAndLineAndAResetKeepsTheDefaults) {
    test::PackageFolder player, scratch;
    player.CopyBuiltPackage();
    const fs::path ini = scratch / "my.ini";
    std::ofstream(ini) << "[keys]\nfire = Space, Jump\n[sound]\nvolume = 40\nloud = 1\n";
    std::ofstream(scratch / "bad.rec") << "PELKO100 RECORDING 1\npackage none\n";
    auto run = [&](const std::string& options, const std::string& env = "") {
        const std::string command = "cd '" + player.path().string() + "' && " + env +
                                    " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./PELKO100.EXE " + options +
                                    " --play '" + (scratch / "bad.rec").string() + "' >/dev/null 2>'" +
                                    (scratch / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("--settings '" + ini.string() + "'"), 2);
    EXPECT_EQ(test::Slurp(scratch / "err.txt"),
              "PELKO100: " + ini.string() +
                  " line 2: fire: unknown key 'Jump'; using the default (Space, LeftCtrl, RightCtrl)\n" +
                  "PELKO100: " + ini.string() + " line 5: unknown setting 'loud' in [sound]; ignored\n" +
                  "PELKO100: recording line 3: the header ends early: expected 'scores HEX'\n");
    // Nothing changed: the file stays as the player wrote it.
    EXPECT_EQ(test::Slurp(ini), "[keys]\nfire = Space, Jump\n[sound]\nvolume = 40\nloud = 1\n");
    EXPECT_EQ(run("--settings '" + ini.string() + "' --reset-settings"), 2);
    EXPECT_EQ(test::Slurp(scratch / "err.txt"),
              "PELKO100: recording line 3: the header ends early: expected 'scores HEX'\n");
    EXPECT_EQ(test::Slurp(ini), WriteSettings(Settings{}));
    // The player's own file, found by XDG_CONFIG_HOME, in a folder made for it.
    EXPECT_EQ(run("--reset-settings", "XDG_CONFIG_HOME='" + (scratch / "config").string() + "'"), 2);
    EXPECT_EQ(test::Slurp(scratch / "config" / "pelko100" / "settings.ini"), WriteSettings(Settings{}));
}

}  // namespace
}  // namespace pelko
